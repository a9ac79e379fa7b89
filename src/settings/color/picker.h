// The colour pickers of the colour window: a button showing a swatch and the
// colour's "#RRGGBB"; a click opens the colour dialog. Opaque colours only.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

namespace color {

class ColorPicker : public QPushButton {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // Shows a colour; emits nothing.
    void setColor(const QColor& c);
    // Title of the colour dialog.
    void setDialogTitle(const QString& title) { title_ = title; }

    // Test seam: answers in place of the colour dialog (nothing: cancelled).
    static std::function<std::optional<QColor>(const QColor& current)> ChooseSeam;

signals:
    // The user chose a colour other than the one shown (it is shown already).
    void colorPicked(const QColor& c);

private:
    void choose();

    QColor color_ = Qt::black;
    QString title_;
};

}  // namespace color
