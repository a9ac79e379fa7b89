#include "ui/ElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// A title up to this many average characters asks for its whole width; a
// longer one takes what the window has.
constexpr int kHintCharacters = 60;

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    syncToolTip();
}

QString ElidedLabel::shownText() const {
    const int width = std::max(0, contentsRect().width() - 2 * margin());
    const QFontMetrics fm = fontMetrics();
    const QString whole = text();
    if (fm.horizontalAdvance(whole) <= width) return whole;
    if (mode_ == Qt::ElideMiddle) {
        // A title of parts ("name, date, place"): the longest ending from a
        // ", " that leaves the start a quarter of the width stays whole, and
        // the start is cut (a long name, its date and place in view).
        const QString separator = QStringLiteral(", ");
        const int ellipsis = fm.horizontalAdvance(QChar(0x2026));
        for (qsizetype at = whole.indexOf(separator); at > 0; at = whole.indexOf(separator, at + separator.size())) {
            const QString ending = whole.mid(at);
            const int endingWidth = fm.horizontalAdvance(ending);
            if (endingWidth + ellipsis <= width * 3 / 4)
                return fm.elidedText(whole.left(at), Qt::ElideRight, width - endingWidth) + ending;
        }
    }
    return fm.elidedText(whole, mode_, width);
}

bool ElidedLabel::isElided() const { return !text().isEmpty() && shownText() != text(); }

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const int extra = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    const int width = std::min(fm.horizontalAdvance(text()), fm.averageCharWidth() * kHintCharacters);
    return {width + extra, minimumSizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    return {fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * margin(),
            fm.height() + m.top() + m.bottom() + 2 * margin()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    // A text changed through QLabel::setText gets its tool tip here.
    syncToolTip();
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, r, int(alignment()), option.palette, isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    syncToolTip();
}

void ElidedLabel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        updateGeometry();
        syncToolTip();
    }
}

void ElidedLabel::syncToolTip() {
    const QString tip = isElided() ? text() : QString();
    if (toolTip() != tip) setToolTip(tip);
}
