// FrameNumeraBunka: TFrameNumera, one cell of the numerology window: a title,
// a number in large type, and a bevel that the digit, life-number and weekday
// cells show.
#pragma once

#include <QFrame>

class QGraphicsDropShadowEffect;
class QLabel;

class TFrameNumera : public QFrame {
public:
    // The cell with its object name ("FrameNumera5").
    TFrameNumera(QWidget* parent, const char* objectName);

    void SetTitle(const QString& title);
    // The number shown; empty text for none.
    void SetNumber(const QString& text);
    void SetBevel(bool on);

    QLabel* LabelNadpis;
    QLabel* LabelPocet;
    QGraphicsDropShadowEffect* ShadowEffect1;
};
