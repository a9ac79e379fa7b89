// The colour pickers.
#include "settings/color/picker.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "ui/Handler.h"

namespace color {

// Left empty, choose() falls back to the modal QColorDialog; when set, its answer replaces the
// dialog, and nullopt counts as a cancel.
std::function<std::optional<QColor>(const QColor& current)> ColorPicker::ChooseSeam;

ColorPicker::ColorPicker(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setIconSize(QSize(36, 16));
    setMinimumWidth(170);
    // Paints the first swatch and "#000000" text, so the button never appears blank before a
    // caller's own setColor.
    setColor(Qt::black);
    On(this, this, &QPushButton::clicked, &ColorPicker::choose);
}

void ColorPicker::setColor(const QColor& c) {
    color_ = c;
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    {
        // The painter has its own scope so that it ends its work on the pixmap before the pixmap
        // is turned into the icon.
        QPainter p(&swatch);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.setBrush(c);
        // One pixel less than the pixmap, so the right and bottom border lines fall inside it.
        p.drawRect(QRect(QPoint(0, 0), swatch.size() - QSize(1, 1)));
    }
    setIcon(QIcon(swatch));
    // The colour's "#RRGGBB": a stored colour name is English and means nothing to
    // a Czech or Slovak reader.
    setText(c.name(QColor::HexRgb).toUpper());
}

void ColorPicker::choose() {
    std::optional<QColor> picked;
    if (ChooseSeam) {
        picked = ChooseSeam(color_);
    } else {
        const QColor c = QColorDialog::getColor(color_, this, title_);
        if (c.isValid()) picked = c;
    }
    if (!picked || !picked->isValid()) return;
    // Alpha is forced to 255 before the comparison, so picking the shown colour with another alpha
    // changes nothing and emits nothing.
    QColor opaque = *picked;
    opaque.setAlpha(255);
    if (opaque.rgba() == color_.rgba()) return;
    setColor(opaque);
    emit colorPicked(opaque);
}

}  // namespace color
