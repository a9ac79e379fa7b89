// The look of the position tables.
#include "analyses/polohy/layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace polohy {

// The same family and size are set on column 2's cells in BodyCellLayout, so the row height
// measured from this font fits those cells.
QFont ArrowFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(kArrowFontSize);
    return f;
}

void BodyCellLayout(int col, int row, ui::CellLayout& l) {
    if (row == 0) {
        l.alignment = Qt::AlignCenter;
        return;
    }
    switch (col) {
    // Columns not listed keep whatever alignment the layout already held.
    case 0: case 1: case 3: case 4: case 5: case 9: l.alignment = Qt::AlignRight | Qt::AlignVCenter; break;
    case 2: case 6: case 7: l.alignment = Qt::AlignCenter; break;
    default: break;
    }
    if (col == 2) {
        l.fontSize = kArrowFontSize;
        l.fontFamily = QStringLiteral("DejaVu Sans");
    }
}

void PointCellLayout(int col, int row, ui::CellLayout& l) {
    // Data cells of the first two columns are right-aligned; every other cell, captions included,
    // is centred.
    l.alignment = row > 0 && col <= 1 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
}

int BodyRowHeight(const QFont& textFont) {
    // The arrow's own outline, not the line height of so large a font.
    const int arrow = QFontMetrics(ArrowFont()).tightBoundingRect(QStringLiteral("←→")).height();
    // The taller of a text line and the arrow outline, plus 8 pixels of padding.
    return std::max(QFontMetrics(textFont).height(), arrow) + 8;
}

namespace {

// The parts of a strength text, each but the last with its comma.
QStringList StrengthParts(const QString& text) {
    // Splitting at ", " and dropping empty parts turns "a, b, c" into "a,", "b," and "c".
    QStringList parts = text.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < parts.size(); ++i) parts[i] += QLatin1Char(',');
    return parts;
}

}  // namespace

// Fills lines greedily: a part is joined to the current line with a space while the result still
// fits `width`, otherwise the line is closed and the part starts the next one.
QStringList WrapStrength(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    QString line;
    auto add = [&](const QString& piece) {
        if (line.isEmpty()) {
            line = piece;
        } else if (fm.horizontalAdvance(line + QLatin1Char(' ') + piece) <= width) {
            line += QLatin1Char(' ') + piece;
        } else {
            lines << line;
            line = piece;
        }
    };
    for (const QString& part : StrengthParts(text)) {
        if (fm.horizontalAdvance(part) <= width) {
            add(part);
            continue;
        }
        // A part wider than the column: on a line of its own, broken at its spaces.
        if (!line.isEmpty()) lines << line;
        line.clear();
        for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) add(word);
        // Closing the last broken line here makes the next part start on a fresh line.
        lines << line;
        line.clear();
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// The narrowest width at which WrapStrength never has to cut a word: the widest single word of any
// part.
int LeastStrengthWidth(const QString& text, const QFontMetrics& fm) {
    int widest = 0;
    for (const QString& part : StrengthParts(text))
        for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
}

int StrengthColumnWidth(const QStringList& texts, const QFontMetrics& fm, int room, int margins) {
    int whole = 0, least = 0;
    for (const QString& t : texts) {
        whole = std::max(whole, fm.horizontalAdvance(t));
        least = std::max(least, LeastStrengthWidth(t, fm));
    }
    // e.g. whole 300, least 80, room 200, margins 9 gives max(80, 191) + 9 = 200; with room 50 it
    // gives max(80, 41) + 9 = 89, so words are never cut even if the column overflows.
    return std::max(least, std::min(whole, room - margins)) + margins;
}

int StrengthRowHeight(const QString& text, const QFontMetrics& fm, int columnWidth, int margins, int least) {
    const auto lines = static_cast<int>(WrapStrength(text, fm, columnWidth - margins).size());
    // One line keeps the least height; e.g. 3 lines at a spacing of 15 give max(least, 53).
    return lines <= 1 ? least : std::max(least, lines * fm.lineSpacing() + 8);
}

int StrengthDelegate::Margins(const QWidget* view) {
    QStyle* style = view ? view->style() : QApplication::style();
    // The text margin of the toolkit's own cells, on both sides, and a pixel for the grid line.
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
}

void StrengthDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // The text is cleared so the style draws only the background and selection, and the wrapped
    // lines are drawn over it afterwards.
    o.text.clear();
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    const QFontMetrics fm(o.font);
    // Half the total margin per side, rounded down: 7 gives 3.
    const int margin = Margins(w) / 2;
    const QRect r = o.rect.adjusted(margin, 0, -margin, 0);
    const QStringList lines = WrapStrength(text, fm, r.width());
    const int height = static_cast<int>(lines.size()) * fm.lineSpacing();
    // The block of lines is centred vertically; when it is taller than the cell its top lies above
    // the cell and the clip below cuts off the overflow.
    QRect line(r.left(), r.top() + (r.height() - height) / 2, r.width(), fm.lineSpacing());
    p->save();
    p->setClipRect(o.rect);
    p->setFont(o.font);
    const bool selected = o.state & QStyle::State_Selected;
    p->setPen(o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    for (const QString& l : lines) {
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, l);
        line.translate(0, fm.lineSpacing());
    }
    p->restore();
}

QSize StrengthDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QFontMetrics fm(o.font);
    // Widest word plus margins, so the view never asks for less than WrapStrength can lay out
    // without cutting a word.
    return QSize(LeastStrengthWidth(o.text, fm) + Margins(option.widget), fm.height() + 6);
}

void FixSizeOnScreen(QWidget* w, QSize wanted) {
    QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    // Uses the screen of the parent's window when that window is shown, else the widget's own,
    // else the primary screen.
    QScreen* screen = parent && parent->isVisible() ? parent->screen() : w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    QSize size = wanted;
    if (screen) {
        // Room for the frame and title the system adds around the window (not
        // known before its first show: a title bar's and two borders' worth then).
        const QSize frame = (w->frameGeometry().size() - w->geometry().size()).expandedTo(kLeastFrame);
        const QSize room = screen->availableGeometry().size() - frame;
        // Only shrinks: the wanted size is never enlarged to fill the screen.
        size = size.boundedTo(room);
    }
    // Without any screen the wanted size is fixed unchanged.
    w->setFixedSize(size);
}

}  // namespace polohy
