// The look of the position tables.
#include "analyses/polohy/layout.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace polohy {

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
    l.alignment = row > 0 && col <= 1 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
}

int BodyRowHeight(const QFont& textFont) {
    // The arrow's own outline, not the line height of so large a font.
    const int arrow = QFontMetrics(ArrowFont()).tightBoundingRect(QStringLiteral("←→")).height();
    return std::max(QFontMetrics(textFont).height(), arrow) + 8;
}

void FixSizeOnScreen(QWidget* w, QSize wanted) {
    QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QScreen* screen = parent && parent->isVisible() ? parent->screen() : w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    QSize size = wanted;
    if (screen) {
        // Room for the frame and title the system adds around the window (not
        // known before its first show: a title bar's worth then).
        const QSize frame = (w->frameGeometry().size() - w->geometry().size()).expandedTo(QSize(0, 32));
        const QSize room = screen->availableGeometry().size() - frame;
        size = size.boundedTo(room);
    }
    w->setFixedSize(size);
}

}  // namespace polohy
