// The two wheel canvases: QPainter on a QImage, and the recorder for tests.
#include "wheel/WheelCanvas.h"

#include <QFontMetricsF>
#include <QPen>

#include <cmath>

namespace {

// Every wheel picture is laid out at 96 dpi so that font sizes in points
// map to the logical pixel sizes of the drawing rules.
constexpr int kDotsPerMeter = 3780;  // 96 dpi
constexpr double kPointsPerPixel = 72.0 / 96.0;

// A fixed 96-dpi device for text measurement, independent of the screen.
const QImage& MeasureDevice() {
    static const QImage dev = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(kDotsPerMeter);
        img.setDotsPerMeterY(kDotsPerMeter);
        return img;
    }();
    return dev;
}

Qt::PenCapStyle QtCap(WheelCap c) {
    switch (c) {
    case WheelCap::Round: return Qt::RoundCap;
    case WheelCap::Square: return Qt::SquareCap;
    default: return Qt::FlatCap;
    }
}

Qt::PenJoinStyle QtJoin(WheelJoin j) {
    switch (j) {
    case WheelJoin::Round: return Qt::RoundJoin;
    case WheelJoin::Bevel: return Qt::BevelJoin;
    default: return Qt::MiterJoin;
    }
}

// Qt angles run counter-clockwise in 1/16 degree: both signs flip here, once.
int QtAngle16(double degrees) { return static_cast<int>(std::lround(-degrees * 16.0)); }

}  // namespace

QFont WheelCanvas::currentFont() const {
    QFont f(st_.fontFamily);
    double size = st_.fontSize > 0.5 ? st_.fontSize : 0.5;
    f.setPointSizeF(size * kPointsPerPixel);
    f.setBold(st_.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QSizeF WheelCanvas::textSize(const QString& text) const {
    QFontMetricsF fm(currentFont(), &MeasureDevice());
    return QSizeF(fm.horizontalAdvance(text), fm.height());
}

// ---- QPainterCanvas --------------------------------------------------------

QPainterCanvas::QPainterCanvas(QImage& image) : image_(image) {}

QPainterCanvas::~QPainterCanvas() { endScene(); }

void QPainterCanvas::clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) {
    endScene();
    if (pixelWidth < 1) pixelWidth = 1;
    if (pixelHeight < 1) pixelHeight = 1;
    if (!(scale > 0)) scale = 1;
    if (image_.width() != pixelWidth || image_.height() != pixelHeight ||
        image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_ = QImage(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(scale);
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
    image_.fill(color);
}

void QPainterCanvas::beginScene() {
    if (painter_ || image_.isNull()) return;
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

void QPainterCanvas::endScene() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void QPainterCanvas::applyPen() {
    QPen pen(st_.stroke);
    pen.setWidthF(st_.strokeWidth > 0 ? st_.strokeWidth : 0.01);
    pen.setStyle(st_.dash == WheelDash::Dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(QtCap(st_.cap));
    pen.setJoinStyle(QtJoin(st_.join));
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->setOpacity(st_.opacity);
}

void QPainterCanvas::applyNoPen() {
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(st_.fill);
    painter_->setOpacity(st_.opacity);
}

void QPainterCanvas::drawLine(QPointF a, QPointF b) {
    if (!painter_) return;
    const QPointF d = b - a;
    if (st_.cap == WheelCap::Round && st_.dash == WheelDash::Solid && st_.opacity >= 1 &&
        st_.stroke.alpha() == 255 && st_.strokeWidth > 0 && d.x() * d.x() + d.y() * d.y() > 1600) {
        // A long solid opaque round-capped line is a flat-capped line plus a
        // disc at each end; Qt's raster engine draws that many times faster
        // than its round-cap stroker (aspect lines are the bulk of a redraw).
        QPen pen(st_.stroke);
        pen.setWidthF(st_.strokeWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(QtJoin(st_.join));
        painter_->setPen(pen);
        painter_->setBrush(Qt::NoBrush);
        painter_->setOpacity(1);
        painter_->drawLine(a, b);
        const double rad = st_.strokeWidth / 2;
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(st_.stroke);
        painter_->drawEllipse(a, rad, rad);
        painter_->drawEllipse(b, rad, rad);
        return;
    }
    applyPen();
    painter_->drawLine(a, b);
}

void QPainterCanvas::drawEllipse(const QRectF& r) {
    if (!painter_) return;
    applyPen();
    painter_->drawEllipse(r);
}

void QPainterCanvas::fillEllipse(const QRectF& r) {
    if (!painter_) return;
    applyNoPen();
    painter_->drawEllipse(r);
}

void QPainterCanvas::drawRect(const QRectF& r) {
    if (!painter_) return;
    applyPen();
    painter_->drawRect(r);
}

void QPainterCanvas::fillRoundRect(const QRectF& r, double rx, double ry) {
    if (!painter_) return;
    applyNoPen();
    painter_->drawRoundedRect(r, rx, ry, Qt::AbsoluteSize);
}

void QPainterCanvas::drawArc(QPointF c, double rx, double ry, double start, double sweep) {
    if (!painter_) return;
    applyPen();
    painter_->drawArc(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), QtAngle16(start),
                      QtAngle16(sweep));
}

void QPainterCanvas::fillText(const QRectF& r, const QString& text) {
    if (!painter_ || text.isEmpty()) return;
    // Text takes the fill colour; Qt writes text with the pen.
    painter_->setPen(QPen(st_.fill));
    painter_->setBrush(Qt::NoBrush);
    painter_->setOpacity(st_.opacity);
    const QFont font = currentFont();
    painter_->setFont(font);
    // A single word cannot wrap: place it centred by its metrics, which is
    // what the word-wrapping layout does too, at a fraction of the cost.
    if (!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n'))) {
        QFontMetricsF fm(font, &image_);
        const double x = r.center().x() - fm.horizontalAdvance(text) / 2;
        const double y = r.center().y() - fm.height() / 2 + fm.ascent();
        painter_->drawText(QPointF(x, y), text);
        return;
    }
    painter_->drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// ---- RecordingCanvas -------------------------------------------------------

WheelOp& RecordingCanvas::add(WheelOp::Kind k) {
    ops.emplace_back();
    ops.back().kind = k;
    ops.back().state = st_;
    return ops.back();
}

void RecordingCanvas::clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) {
    WheelOp& op = add(WheelOp::Clear);
    op.pixels = QSize(pixelWidth, pixelHeight);
    op.scale = scale;
    op.color = color;
}
void RecordingCanvas::beginScene() { add(WheelOp::Begin); }
void RecordingCanvas::endScene() { add(WheelOp::End); }
void RecordingCanvas::drawLine(QPointF a, QPointF b) {
    WheelOp& op = add(WheelOp::Line);
    op.a = a;
    op.b = b;
}
void RecordingCanvas::drawEllipse(const QRectF& r) { add(WheelOp::Ellipse).rect = r; }
void RecordingCanvas::fillEllipse(const QRectF& r) { add(WheelOp::FillEllipse).rect = r; }
void RecordingCanvas::drawRect(const QRectF& r) { add(WheelOp::Rect).rect = r; }
void RecordingCanvas::fillRoundRect(const QRectF& r, double rx, double ry) {
    WheelOp& op = add(WheelOp::FillRoundRect);
    op.rect = r;
    op.rx = rx;
    op.ry = ry;
}
void RecordingCanvas::drawArc(QPointF c, double rx, double ry, double start, double sweep) {
    WheelOp& op = add(WheelOp::Arc);
    op.a = c;
    op.rx = rx;
    op.ry = ry;
    op.start = start;
    op.sweep = sweep;
}
void RecordingCanvas::fillText(const QRectF& r, const QString& text) {
    WheelOp& op = add(WheelOp::Text);
    op.rect = r;
    op.text = text;
}
void RecordingCanvas::mark(const char* name) { add(WheelOp::Mark).text = QString::fromLatin1(name); }
