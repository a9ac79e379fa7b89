// ElidedLabel: a one-line label that never asks for more width than its place
// gives it: a text too long for the label is drawn cut short with "…", and the
// whole text is then the label's tool tip. text() is always the whole text.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
public:
    // `mode` says where the text is cut: Qt::ElideMiddle keeps the end of a
    // chart's title in view, from one of its ", " on where it can (the date
    // and place after a long name).
    explicit ElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideMiddle);

    // The whole text (plain); the tool tip follows.
    void setText(const QString& text);
    // True while the text is drawn cut short.
    bool isElided() const;
    // The text as it is drawn at the present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void syncToolTip();

    Qt::TextElideMode mode_;
};
