// The two wheel canvases: QPainter on a QImage, and the recorder for tests.
#include "wheel/WheelCanvas.h"

#include "wheel/canvas/coverage_raster.h"

#include <QFontMetricsF>
#include <QHash>
#include <mutex>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every wheel picture is laid out at 96 dpi so that font sizes in points
// map to the logical pixel sizes of the drawing rules.
constexpr int kDotsPerMeter = 3780;  // 96 dpi
// 72 / 96 = 0.75. A size of 16 logical pixels becomes 12 points, which on a 96-dpi device measures
// 16 px again.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// A fixed 96-dpi device for text measurement, independent of the screen.
const QImage& MeasureDevice() {
    // Built once, on the first call, by a function-local static. A 1×1 bitmap at 3780 dots per
    // metre is enough for QFontMetricsF to report in 96-dpi pixels.
    static const QImage dev = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(kDotsPerMeter);
        img.setDotsPerMeterY(kDotsPerMeter);
        return img;
    }();
    return dev;
}

// Any cap other than Round or Square maps to Qt::FlatCap.
Qt::PenCapStyle QtCap(WheelCap c) {
    switch (c) {
    case WheelCap::Round: return Qt::RoundCap;
    case WheelCap::Square: return Qt::SquareCap;
    default: return Qt::FlatCap;
    }
}

// Any join other than Round or Bevel maps to Qt::MiterJoin.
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

namespace {

// Fonts and their metrics by family, size and weight: the wheel asks for a
// handful, thousands of times a redraw. One list per thread (layers may be
// drawn on a worker).
struct FontEntry {
    // family, size and bold form the key that CachedFont compares. size is the clamped logical
    // pixel size, not points.
    QString family;
    double size;
    bool bold;
    QFont font;
    QFontMetricsF metrics;
    // The metrics' height and ascent, asked for by every text of a redraw.
    double height;
    double ascent;
    // Advances of the texts measured (the same few dozen every redraw).
    mutable QHash<QString, double> advances;
    double advance(const QString& text) const {
        auto it = advances.constFind(text);
        if (it != advances.constEnd()) return *it;
        // On a miss with more than 4096 entries stored, the whole table is dropped rather than one
        // entry, so memory stays bounded at about 4097 strings.
        if (advances.size() > 4096) advances.clear();
        const double w = metrics.horizontalAdvance(text);
        advances.insert(text, w);
        return w;
    }
};

// Linear search with exact double equality on size. A size at or below 0.5, negative or NaN
// becomes 0.5. The returned reference points into this thread's vector, so hold it only until the
// next CachedFont call on the same thread: an insert may reallocate or shift the vector.
const FontEntry& CachedFont(const WheelCanvasState& st) {
    static thread_local std::vector<FontEntry> cache;
    const double size = st.fontSize > 0.5 ? st.fontSize : 0.5;
    for (const FontEntry& e : cache)
        if (e.size == size && e.bold == st.bold && e.family == st.fontFamily) return e;
    // At 64 entries the oldest (front) entry is evicted, whatever its use.
    if (cache.size() >= 64) cache.erase(cache.begin());
    QFont f(st.fontFamily);
    // Points = pixels × 0.75, so on the 96-dpi measuring device the font comes back at size
    // logical pixels.
    f.setPointSizeF(size * kPointsPerPixel);
    f.setBold(st.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetricsF metrics(f, &MeasureDevice());
    // Height and ascent are read once here. The advance memo starts empty.
    cache.push_back(FontEntry{st.fontFamily, size, st.bold, f, metrics, metrics.height(), metrics.ascent(), {}});
    return cache.back();
}

}  // namespace

QFont WheelCanvas::currentFont() const { return CachedFont(st_).font; }

// The reference lives in the thread-local font cache, with the same lifetime rule as CachedFont.
const QFontMetricsF& WheelCanvas::currentFontMetrics() const { return CachedFont(st_).metrics; }

// Width is the advance (not the ink), height the font's line height, both in 96-dpi logical
// pixels.
QSizeF WheelCanvas::textSize(const QString& text) const {
    const FontEntry& font = CachedFont(st_);
    return QSizeF(font.advance(text), font.height);
}

QRectF WheelCanvas::textInkBounds(const QRectF& r, const QString& text, bool singleLine) const {
    const FontEntry& font = CachedFont(st_);
    QRectF box;
    // Same test as fillText: a single-line call, or text without spaces or newlines, is placed by
    // advance and height centred on r, as drawCentredLine does. Anything else uses the
    // word-wrapped layout box.
    if (singleLine || (!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n')))) {
        const double w = font.advance(text), h = font.height;
        box = QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
    } else {
        box = font.metrics.boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    // A glyph's ink may reach past its advance and its line (overhangs,
    // accents, a fallback font): a whole em on every side covers that.
    const double m = std::max(st_.fontSize, 1.0) + 2;
    // The result always contains r itself. Example: fontSize 12 gives m = 14 on every side; a
    // fontSize below 1 still gives m = 3.
    return box.united(r.normalized()).adjusted(-m, -m, m, m);
}

// ---- QPainterCanvas --------------------------------------------------------

namespace {

// Batches of finished canvases, kept with their memory: a redraw makes a
// canvas per step, each queueing hundreds of calls.
std::mutex g_batchesLock;
// Pool guarded by g_batchesLock, holding at most four batches.
std::vector<std::unique_ptr<wheelraster::Batch>> g_batches;

// A pooled batch keeps the capacity of its vectors, so a new canvas queues without reallocating.
std::unique_ptr<wheelraster::Batch> TakeBatch() {
    std::lock_guard<std::mutex> lock(g_batchesLock);
    if (g_batches.empty()) return std::make_unique<wheelraster::Batch>();
    std::unique_ptr<wheelraster::Batch> b = std::move(g_batches.back());
    g_batches.pop_back();
    return b;
}

// Past four pooled batches, b is destroyed when it goes out of scope here.
void GiveBatch(std::unique_ptr<wheelraster::Batch> b) {
    std::lock_guard<std::mutex> lock(g_batchesLock);
    if (g_batches.size() < 4) g_batches.push_back(std::move(b));
}

// Fills a picture with a colour, a large new one in bands (see
// PictureBandRows); the pixel is QImage's own fill.
void FillPicture(QImage& image, const QColor& color, bool fresh) {
    // One band covering the whole height, or a format other than premultiplied ARGB32, falls back
    // to QImage::fill on this thread.
    const int band = wheelraster::PictureBandRows(image.bytesPerLine(), image.height(), fresh);
    if (band >= image.height() || image.format() != QImage::Format_ARGB32_Premultiplied) {
        image.fill(color);
        return;
    }
    // Filling a 1×1 image lets QImage convert the colour to its 32-bit premultiplied value exactly
    // as fill() would, so the banded fill matches it bit for bit.
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(color);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(one.constBits())[0];
    uchar* bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    const int width = image.width();
    // Each band writes only rows [y0, y1), which keeps ForRowBands's rule that bands touch nothing
    // of each other's.
    wheelraster::ForRowBands(image.height(), band, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(bits + y * line), width, pixel);
    });
}

}  // namespace

// The image is held by reference, so the canvas must not outlive it.
QPainterCanvas::QPainterCanvas(QImage& image) : image_(image), batch_(TakeBatch()) {}

// The scene ends first, so queued raster calls land in the image and the painter is released
// before the batch goes back to the pool.
QPainterCanvas::~QPainterCanvas() {
    endScene();
    GiveBatch(std::move(batch_));
}

// Any open scene ends first. Sizes clamp to at least 1×1, and a scale that is zero, negative or
// NaN becomes 1. The bitmap is reallocated only when its size or format changes. Otherwise its
// memory is reused and fresh is false, which lets PictureBandRows pick a single-thread fill.
void QPainterCanvas::clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) {
    endScene();
    if (pixelWidth < 1) pixelWidth = 1;
    if (pixelHeight < 1) pixelHeight = 1;
    if (!(scale > 0)) scale = 1;
    const bool fresh = image_.width() != pixelWidth || image_.height() != pixelHeight ||
                       image_.format() != QImage::Format_ARGB32_Premultiplied;
    if (fresh) image_ = QImage(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(scale);
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
    FillPicture(image_, color, fresh);
}

namespace {

// The whole bitmap as one band: rows [0, h).
wheelraster::Target MakeTarget(std::uint32_t* bits, int w, int h, int stride) {
    wheelraster::Target t;
    t.bits = bits;
    t.width = w;
    t.height = h;
    t.stride = stride;
    t.rowBegin = 0;
    t.rowEnd = h;
    return t;
}

// Same mapping as QtCap: anything other than Round or Square is Flat.
wheelraster::SegmentCap RasterCap(WheelCap c) {
    switch (c) {
    case WheelCap::Round: return wheelraster::SegmentCap::Round;
    case WheelCap::Square: return wheelraster::SegmentCap::Square;
    default: return wheelraster::SegmentCap::Flat;
    }
}

// Points of an elliptic arc in device pixels: Qt's parametric angles, counter-
// clockwise in degrees, fine enough that a chord strays under 0.1 px.
std::vector<QPointF> ArcPoints(QPointF c, double rx, double ry, double startQt, double sweepQt) {
    std::vector<QPointF> pts;
    const double rmax = std::max(std::fabs(rx), std::fabs(ry));
    // A chord of angle θ on radius r strays about rθ²/8 from the arc, so θ² = 0.8 / r keeps that
    // near 0.1 px. Example: r = 80 gives θ = 0.1 rad, so a full turn needs ceil(6.283 / 0.1) = 63
    // chords. The 0.5 floor keeps a zero radius finite.
    const double step = std::sqrt(0.8 / std::max(rmax, 0.5));  // radians per chord
    const double sweep = sweepQt * M_PI / 180.0;
    // Between 2 and 4000 chords; n + 1 points are produced, and for a full turn the last repeats
    // the first.
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 2, 4000);
    pts.reserve(n + 1);
    const double a0 = startQt * M_PI / 180.0;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + sweep * k / n;
        // y is subtracted because device y grows downward while the angles run counter-clockwise.
        pts.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    }
    return pts;
}

}  // namespace

void QPainterCanvas::beginScene() {
    // A second call while a scene is open, or a null image, does nothing.
    if (painter_ || image_.isNull()) return;
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    // The painter has detached the image, so its pixels stay put until the
    // scene ends; QPainter's raster engine writes straight into them too, so
    // both kinds of drawing interleave in call order.
    batch_->end();
    // The raster path runs only on premultiplied ARGB32 with a stride that is a whole number of
    // pixels. Otherwise the batch stays inactive and every call goes through QPainter.
    if (image_.format() == QImage::Format_ARGB32_Premultiplied && image_.bytesPerLine() % 4 == 0) {
        // QPainter applies the device pixel ratio itself; the batch takes device pixels, so direct
        // calls multiply by scale_.
        scale_ = image_.devicePixelRatio() > 0 ? image_.devicePixelRatio() : 1;
        batch_->begin(MakeTarget(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                                 image_.height(), static_cast<int>(image_.bytesPerLine() / 4)));
    }
}

// True only between beginScene and endScene on a bitmap the raster path can address.
bool QPainterCanvas::direct() const { return batch_->active(); }

// Every QPainter call is preceded by this flush, so what is queued lands beneath it in call order.
void QPainterCanvas::flushDirect() { batch_->flush(); }

void QPainterCanvas::endScene() {
    batch_->end();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}


std::uint32_t QPainterCanvas::premul(const QColor& c) const {
    const QRgb rgb = c.rgba();
    double a = qAlpha(rgb) * std::clamp(st_.opacity, 0.0, 1.0);
    if (!std::isfinite(a)) a = 0;
    return qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), static_cast<int>(std::lround(a))));
}

void QPainterCanvas::applyPen() {
    flushDirect();
    QPen pen(st_.stroke);
    // A zero or negative width becomes 0.01 rather than Qt's one-pixel cosmetic pen.
    pen.setWidthF(st_.strokeWidth > 0 ? st_.strokeWidth : 0.01);
    // Only Dashed becomes DashLine; every other dash value is solid.
    pen.setStyle(st_.dash == WheelDash::Dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(QtCap(st_.cap));
    pen.setJoinStyle(QtJoin(st_.join));
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->setOpacity(st_.opacity);
}

void QPainterCanvas::applyNoPen() {
    flushDirect();
    painter_->setPen(Qt::NoPen);
    // Fills take the brush only, with no outline.
    painter_->setBrush(st_.fill);
    painter_->setOpacity(st_.opacity);
}

namespace {
// Half the stroke width in device pixels (QPainter's floor of 0.01 included).
double HalfWidth(double w, double scale) { return (w > 0 ? w : 0.01) * scale / 2; }
}  // namespace

void QPainterCanvas::drawLine(QPointF a, QPointF b) {
    if (!painter_) return;
    // Dashed lines always go through QPainter; solid ones are queued in device pixels. Example:
    // width 2 at scale 1.5 gives half-width 1.5 px.
    if (direct() && st_.dash == WheelDash::Solid) {
        batch_->segment(a * scale_,
                                   b * scale_, HalfWidth(st_.strokeWidth, scale_), RasterCap(st_.cap),
                                   premul(st_.stroke));
        return;
    }
    applyPen();
    painter_->drawLine(a, b);
}

void QPainterCanvas::drawEllipse(const QRectF& r) {
    if (!painter_) return;
    if (direct() && st_.dash == WheelDash::Solid) {
        const QRectF d(r.topLeft() * scale_, r.bottomRight() * scale_);
        const double rx = std::fabs(d.width()) / 2, ry = std::fabs(d.height()) / 2;
        const double h = HalfWidth(st_.strokeWidth, scale_);
        // Equal radii within 1e-6 take the dedicated circle stroke.
        if (std::fabs(rx - ry) < 1e-6) {
            batch_->circle(d.center(), rx, h, premul(st_.stroke));
            return;
        }
        const std::vector<QPointF> pts = ArcPoints(d.center(), rx, ry, 0, 360);
        // The count leaves out the repeated closing point, since a closed polyline joins the last
        // point to the first. When the polyline is refused for its size, drawing falls through to
        // QPainter.
        if (batch_->polyline(pts.data(), static_cast<int>(pts.size()) - 1, true, h, premul(st_.stroke)))
            return;
    }
    applyPen();
    painter_->drawEllipse(r);
}

void QPainterCanvas::fillEllipse(const QRectF& r) {
    if (!painter_) return;
    // Only circles go direct, compared in logical units. Fills ignore the dash setting.
    if (direct() && std::fabs(std::fabs(r.width()) - std::fabs(r.height())) < 1e-6) {
        const QRectF d(r.topLeft() * scale_, r.bottomRight() * scale_);
        batch_->disc(d.center(), std::fabs(d.width()) / 2, premul(st_.fill));
        return;
    }
    applyNoPen();
    painter_->drawEllipse(r);
}

void QPainterCanvas::drawRect(const QRectF& r) {
    if (!painter_) return;
    // Stroked rectangles always go through QPainter.
    applyPen();
    painter_->drawRect(r);
}

void QPainterCanvas::fillRoundRect(const QRectF& r, double rx, double ry) {
    if (!painter_) return;
    // Exact equality: elliptic corners take QPainter.
    if (direct() && rx == ry) {
        const QRectF d(r.topLeft() * scale_, r.bottomRight() * scale_);
        batch_->roundRect(d, rx * scale_, premul(st_.fill));
        return;
    }
    applyNoPen();
    painter_->drawRoundedRect(r, rx, ry, Qt::AbsoluteSize);
}

void QPainterCanvas::drawArc(QPointF c, double rx, double ry, double start, double sweep) {
    if (!painter_) return;
    // Rounding to 1/16 degree first makes both paths draw the same span. Dividing the negated
    // value by 16 gives the counter-clockwise degrees that ArcPoints expects, e.g. start 90
    // becomes −90.
    const int start16 = QtAngle16(start), sweep16 = QtAngle16(sweep);
    if (direct() && st_.dash == WheelDash::Solid && st_.cap == WheelCap::Round) {
        // Round caps and joins: the polyline stroke is exactly that shape.
        const std::vector<QPointF> pts =
            ArcPoints(c * scale_, rx * scale_, ry * scale_, start16 / 16.0, sweep16 / 16.0);
        // An open arc uses all n + 1 points. Any other cap falls to QPainter, since the polyline's
        // ends are always round.
        if (batch_->polyline(pts.data(), static_cast<int>(pts.size()), false,
                             HalfWidth(st_.strokeWidth, scale_), premul(st_.stroke)))
            return;
    }
    applyPen();
    painter_->drawArc(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), start16, sweep16);
}

bool QPainterCanvas::prepareText(const QString& text) {
    // Empty text returns before flushing, so it costs nothing.
    if (!painter_ || text.isEmpty()) return false;
    flushDirect();
    // Text takes the fill colour; Qt writes text with the pen.
    painter_->setPen(QPen(st_.fill));
    painter_->setBrush(Qt::NoBrush);
    painter_->setOpacity(st_.opacity);
    painter_->setFont(currentFont());
    return true;
}

void QPainterCanvas::drawCentredLine(const QRectF& r, const QString& text) {
    // Centred by the font's own advance and height (at the pictures' 96 dpi):
    // no layout, no wrap.
    const FontEntry& font = CachedFont(st_);
    // Uses the same memoised advance as textInkBounds, so the measured box and the drawn text
    // agree.
    const double x = r.center().x() - font.advance(text) / 2;
    // The baseline sits one ascent below the top of a line-height box centred on r. Example:
    // centre y 50, height 20, ascent 15 gives a baseline at 55.
    const double y = r.center().y() - font.height / 2 + font.ascent;
    painter_->drawText(QPointF(x, y), text);
}

void QPainterCanvas::fillText(const QRectF& r, const QString& text) {
    if (!prepareText(text)) return;
    // A single word cannot wrap: place it centred by its metrics, which is
    // what the word-wrapping layout does too, at a fraction of the cost.
    if (!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n'))) {
        drawCentredLine(r, text);
        return;
    }
    // Text with a space or newline goes through Qt's word-wrapping layout.
    painter_->drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void QPainterCanvas::fillTextLine(const QRectF& r, const QString& text) {
    if (!prepareText(text)) return;
    // Never wraps, even with spaces.
    drawCentredLine(r, text);
}

// ---- RecordingCanvas -------------------------------------------------------

WheelOp& RecordingCanvas::add(WheelOp::Kind k) {
    // Records into sink_ when set, else into ops. The whole state is copied, so a replay can
    // restore it. The returned reference holds only until the next add, since emplace_back may
    // reallocate.
    std::vector<WheelOp>& v = sink_ ? *sink_ : ops;
    WheelOp& op = v.emplace_back();
    op.kind = k;
    op.state = st_;
    return op;
}

void RecordingCanvas::clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) {
    WheelOp& op = add(WheelOp::Clear);
    // Arguments are stored unclamped; clamping happens when a QPainterCanvas replays them.
    op.pixels = QSize(pixelWidth, pixelHeight);
    op.scale = scale;
    op.color = color;
}
// Scene boundaries are recorded as markers only.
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
void RecordingCanvas::fillTextLine(const QRectF& r, const QString& text) {
    WheelOp& op = add(WheelOp::Text);
    op.rect = r;
    op.text = text;
    // The flag lets the replay and SameDrawing tell fillTextLine apart from fillText.
    op.singleLine = true;
}
// The name is copied as Latin-1 text; replay draws nothing for a Mark.
void RecordingCanvas::mark(const char* name) { add(WheelOp::Mark).text = QString::fromLatin1(name); }

// ---- comparing and replaying recorded calls ---------------------------------

namespace {

bool SameStroke(const WheelCanvasState& a, const WheelCanvasState& b) {
    // Only stroke fields and opacity, with exact equality; fill and font are ignored.
    return a.strokeWidth == b.strokeWidth && a.dash == b.dash && a.join == b.join && a.cap == b.cap &&
           a.stroke == b.stroke && a.opacity == b.opacity;
}
bool SameFill(const WheelCanvasState& a, const WheelCanvasState& b) {
    return a.fill == b.fill && a.opacity == b.opacity;
}
bool SameFont(const WheelCanvasState& a, const WheelCanvasState& b) {
    return a.fontFamily == b.fontFamily && a.fontSize == b.fontSize && a.bold == b.bold;
}

}  // namespace

// Compares only the geometry each kind uses and the state that affects it. For example, two Lines
// differing only in fill colour count as the same drawing.
bool SameDrawing(const WheelOp& a, const WheelOp& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case WheelOp::Clear: return a.pixels == b.pixels && a.scale == b.scale && a.color == b.color;
    case WheelOp::Begin:
    case WheelOp::End: return true;
    case WheelOp::Mark: return a.text == b.text;
    case WheelOp::Line: return a.a == b.a && a.b == b.b && SameStroke(a.state, b.state);
    case WheelOp::Ellipse:
    case WheelOp::Rect: return a.rect == b.rect && SameStroke(a.state, b.state);
    case WheelOp::FillEllipse: return a.rect == b.rect && SameFill(a.state, b.state);
    case WheelOp::FillRoundRect:
        return a.rect == b.rect && a.rx == b.rx && a.ry == b.ry && SameFill(a.state, b.state);
    case WheelOp::Arc:
        return a.a == b.a && a.rx == b.rx && a.ry == b.ry && a.start == b.start && a.sweep == b.sweep &&
               SameStroke(a.state, b.state);
    case WheelOp::Text:
        return a.rect == b.rect && a.text == b.text && a.singleLine == b.singleLine &&
               SameFill(a.state, b.state) && SameFont(a.state, b.state);
    }
    return false;
}

void ReplayOps(WheelCanvas& c, const WheelOp* begin, const WheelOp* end) {
    for (const WheelOp* op = begin; op != end; ++op) {
        // State is set before every op, markers included. Begin and End draw nothing here. On a
        // QPainterCanvas, a replayed Clear ends any open scene, and shapes drawn with no open
        // scene are dropped.
        c.setState(op->state);
        switch (op->kind) {
        case WheelOp::Clear: c.clear(op->pixels.width(), op->pixels.height(), op->scale, op->color); break;
        case WheelOp::Begin:
        case WheelOp::End:
        case WheelOp::Mark: break;
        case WheelOp::Line: c.drawLine(op->a, op->b); break;
        case WheelOp::Ellipse: c.drawEllipse(op->rect); break;
        case WheelOp::FillEllipse: c.fillEllipse(op->rect); break;
        case WheelOp::Rect: c.drawRect(op->rect); break;
        case WheelOp::FillRoundRect: c.fillRoundRect(op->rect, op->rx, op->ry); break;
        case WheelOp::Arc: c.drawArc(op->a, op->rx, op->ry, op->start, op->sweep); break;
        case WheelOp::Text:
            if (op->singleLine) c.fillTextLine(op->rect, op->text);
            else c.fillText(op->rect, op->text);
            break;
        }
    }
}
