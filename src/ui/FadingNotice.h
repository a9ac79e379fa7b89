// A notice label that appears at full opacity and fades out: after a pause
// (1 s) its opacity falls to 0 (in 1 s) and it hides. The owner places it
// (move) before showing. With AnimationsImmediate (ui/Animation.h) the notice
// is faded and hidden at once; `noticeShown` still tells what it said.
#pragma once

#include <QLabel>

class FadingNotice : public QLabel {
    Q_OBJECT
public:
    explicit FadingNotice(QWidget* parent = nullptr);

    void setTiming(int delayMs, int fadeMs);
    int delayMs() const { return delay_; }
    int fadeMs() const { return fade_; }

    // Shows the text in front of its siblings at full opacity, then fades it out.
    // A notice still fading starts again from full opacity.
    void showNotice(const QString& text);
    // True while the notice is shown and not yet faded.
    bool isFading() const { return fading_; }
    double opacity() const;

signals:
    void noticeShown(const QString& text);
    void faded();

private:
    int delay_ = 1000, fade_ = 1000;
    bool fading_ = false;
};
