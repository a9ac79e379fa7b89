// Fading notice.
#include "ui/FadingNotice.h"

#include <algorithm>

#include "ui/Animation.h"

// The notice starts hidden, and showNotice shows it. Auto-fill makes the set Window colour paint
// as the background behind the dark text.
FadingNotice::FadingNotice(QWidget* parent) : QLabel(parent) {
    setObjectName("FadingNotice");
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(8);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xDC));
    p.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    setPalette(p);
    hide();
}

// Negative delays or fade times are clamped to 0.
void FadingNotice::setTiming(int delayMs, int fadeMs) {
    delay_ = std::max(0, delayMs);
    fade_ = std::max(0, fadeMs);
}

// The flag fading_ stays true until FadeWidget runs the callback, which clears it and emits faded.
void FadingNotice::showNotice(const QString& text) {
    setText(text);
    if (parentWidget()) adjustSize();
    fading_ = true;
    show();
    raise();
    emit noticeShown(text);
    FadeWidget(this, 1.0, 0.0, delay_, fade_, true, [this] {
        fading_ = false;
        emit faded();
    });
}

double FadingNotice::opacity() const { return WidgetOpacity(this); }
