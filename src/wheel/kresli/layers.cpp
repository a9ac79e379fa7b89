// The wheel picture composed from kept layers (see layers.h).
#include "wheel/kresli/layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "wheel/canvas/coverage_raster.h"

namespace kresli {

namespace {

constexpr int kTile = 32;  // side of a kept tile, device pixels
constexpr int kRing = static_cast<int>(WheelLayer::Ring);
constexpr int kHover = static_cast<int>(WheelLayer::Hover);

// Every picture is laid out at 96 dpi (as the canvas does).
constexpr int kDotsPerMeter = 3780;

bool g_inkCheck = false;
long long g_inkOutside = 0;

bool SameCalls(const std::vector<WheelOp>& a, const std::vector<WheelOp>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameDrawing(a[i], b[i])) return false;
    return true;
}

// The tiles a layer's calls can ink, from each call's reach.
class TileMask {
public:
    TileMask(std::vector<char>& mask, int gridW, int gridH, double scale)
        : m_(mask), gw_(gridW), gh_(gridH), scale_(scale) {
        m_.assign(static_cast<size_t>(gw_) * gh_, 0);
    }

    void add(const WheelOp& op) {
        const WheelCanvasState& st = op.state;
        // Half a stroke and its corners (square caps, mitres) stay within
        // one stroke width of the geometry; antialiasing adds a pixel.
        const double stroke = std::max(st.strokeWidth, 1.0) + 1;
        switch (op.kind) {
        case WheelOp::Line: line(op.a, op.b, stroke); break;
        case WheelOp::Ellipse:
        case WheelOp::Rect: rect(op.rect.normalized(), stroke); break;
        case WheelOp::FillEllipse:
        case WheelOp::FillRoundRect: rect(op.rect.normalized(), 1); break;
        case WheelOp::Arc: {
            const double r = std::max(std::fabs(op.rx), std::fabs(op.ry));
            rect(QRectF(op.a.x() - r, op.a.y() - r, 2 * r, 2 * r), stroke);
            break;
        }
        case WheelOp::Text: {
            measure_.setState(st);
            rect(measure_.textInkBounds(op.rect, op.text, op.singleLine), 1);
            break;
        }
        default: break;
        }
    }

private:
    // A logical rectangle grown by pad logical units and two device pixels.
    void rect(const QRectF& r, double pad) {
        const double x0 = (r.left() - pad) * scale_ - 2, x1 = (r.right() + pad) * scale_ + 2;
        const double y0 = (r.top() - pad) * scale_ - 2, y1 = (r.bottom() + pad) * scale_ + 2;
        device(x0, y0, x1, y1);
    }
    void device(double x0, double y0, double x1, double y1) {
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
            std::fill(m_.begin(), m_.end(), 1);  // no known reach: every tile
            return;
        }
        const int tx0 = std::clamp(static_cast<int>(std::floor(x0 / kTile)), 0, gw_ - 1);
        const int tx1 = std::clamp(static_cast<int>(std::floor(x1 / kTile)), 0, gw_ - 1);
        const int ty0 = std::clamp(static_cast<int>(std::floor(y0 / kTile)), 0, gh_ - 1);
        const int ty1 = std::clamp(static_cast<int>(std::floor(y1 / kTile)), 0, gh_ - 1);
        if (x1 < 0 || y1 < 0 || x0 >= gw_ * kTile || y0 >= gh_ * kTile) return;
        for (int ty = ty0; ty <= ty1; ++ty)
            std::fill(m_.begin() + ty * gw_ + tx0, m_.begin() + ty * gw_ + tx1 + 1, 1);
    }
    // A long line marks the tiles along it, piece by piece.
    void line(QPointF a, QPointF b, double pad) {
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y()) * scale_;
        if (!std::isfinite(len)) {
            device(NAN, NAN, NAN, NAN);
            return;
        }
        const int n = std::clamp(static_cast<int>(std::ceil(len / (kTile / 2))), 1, 100000);
        for (int k = 0; k < n; ++k) {
            const QPointF p = a + (b - a) * (double(k) / n), q = a + (b - a) * (double(k + 1) / n);
            rect(QRectF(p, q).normalized(), pad);
        }
    }

    std::vector<char>& m_;
    int gw_, gh_;
    double scale_;
    RecordingCanvas measure_;
};

}  // namespace

// ---- recorder -----------------------------------------------------------------

LayerRecorder::LayerRecorder() { reset(); }

void LayerRecorder::beginLayer(WheelLayer layer) { setSink(&layers_[static_cast<int>(layer)]); }

void LayerRecorder::reset() {
    setState(WheelCanvasState{});  // every redraw starts from a new canvas's state
    for (auto& l : layers_) l.clear();
    ops.clear();
    setSink(&layers_[kRing]);
}

bool LayerRecorder::empty() const {
    return std::all_of(layers_.begin(), layers_.end(), [](const auto& l) { return l.empty(); });
}

// ---- cache --------------------------------------------------------------------

void LayerCache::SetInkCheck(bool on) {
    g_inkCheck = on;
    g_inkOutside = 0;
}

long long LayerCache::InkOutsideTiles() { return g_inkOutside; }

void LayerCache::forget() {
    ringValid_ = false;
    for (Layer& l : layers_) l.valid = false;
    for (Composite& c : composites_) c.valid = false;
}

void LayerCache::release() {
    forget();
    recorder_.reset();
    pixels_ = QSize();
    scale_ = 0;
    gridW_ = gridH_ = 0;
    scratch_ = ring_ = hoverImage_ = QImage();
    ringOps_ = {};
    for (Layer& l : layers_) l = Layer();
    for (Composite& c : composites_) c = Composite();
    drawCount_ = {};
    mask_ = {};
}

void LayerCache::setSize(QSize pixels, double scale) {
    if (pixels == pixels_ && scale == scale_ && !scratch_.isNull()) return;
    forget();
    pixels_ = pixels;
    scale_ = scale;
    gridW_ = (pixels.width() + kTile - 1) / kTile;
    gridH_ = (pixels.height() + kTile - 1) / kTile;
    scratch_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    scratch_.setDevicePixelRatio(scale);
    scratch_.setDotsPerMeterX(kDotsPerMeter);
    scratch_.setDotsPerMeterY(kDotsPerMeter);
    scratch_.fill(0);
    for (Layer& l : layers_) {
        l.tiles.clear();
        l.pixels.clear();
    }
}

void LayerCache::drawRing(const std::vector<WheelOp>& ops) {
    QPainterCanvas canvas(ring_);
    ReplayOps(canvas, ops.data(), ops.data() + 1);  // the clearing call
    canvas.beginScene();
    ReplayOps(canvas, ops.data() + 1, ops.data() + ops.size());
    canvas.endScene();
    ringOps_ = ops;
    ringValid_ = true;
    ringVersion_ = nextVersion_++;
    ++drawCount_[kRing];
}

void LayerCache::drawLayer(Layer& layer, const std::vector<WheelOp>& ops) {
    TileMask mask(mask_, gridW_, gridH_, scale_);
    for (const WheelOp& op : ops) mask.add(op);
    {
        QPainterCanvas canvas(scratch_);
        canvas.beginScene();
        ReplayOps(canvas, ops.data(), ops.data() + ops.size());
        canvas.endScene();
    }
    // Keep the inked tiles and leave the scratch picture transparent again.
    layer.tiles.clear();
    layer.pixels.clear();
    layer.blockOf.assign(mask_.size(), -1);
    auto* bits = reinterpret_cast<std::uint32_t*>(scratch_.bits());
    const int stride = static_cast<int>(scratch_.bytesPerLine() / 4);
    for (int t = 0; t < gridW_ * gridH_; ++t) {
        if (!mask_[t]) continue;
        const int x0 = (t % gridW_) * kTile, y0 = (t / gridW_) * kTile;
        const int w = std::min(kTile, pixels_.width() - x0), h = std::min(kTile, pixels_.height() - y0);
        const size_t at = layer.pixels.size();
        layer.pixels.resize(at + kTile * kTile);
        std::uint32_t* block = layer.pixels.data() + at;
        std::uint32_t inked = 0;
        for (int y = 0; y < h; ++y) {
            std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y0 + y) * stride + x0;
            std::uint32_t* out = block + static_cast<size_t>(y) * kTile;
            for (int x = 0; x < w; ++x) inked |= out[x] = row[x];
            std::fill(out + w, out + kTile, 0u);
            std::memset(row, 0, w * 4u);
        }
        if (!inked) {
            layer.pixels.resize(at);
            continue;
        }
        std::fill(block + static_cast<size_t>(h) * kTile, block + kTile * kTile, 0u);
        layer.blockOf[t] = static_cast<int>(layer.tiles.size());
        layer.tiles.push_back(t);
    }
    if (g_inkCheck) {
        for (int y = 0; y < pixels_.height(); ++y) {
            std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < pixels_.width(); ++x)
                if (row[x] != 0) {
                    ++g_inkOutside;
                    row[x] = 0;
                }
        }
    }
    layer.ops = ops;
    layer.valid = true;
    layer.version = nextVersion_++;
    ++drawCount_[&layer - layers_.data()];
}

void LayerCache::compose(QImage& img, const std::array<unsigned, kWheelLayers>& versions) {
    // Tile by tile, so each stays in the cache while its layers go over it.
    const Layer* over[kWheelLayers];
    int n = 0;
    for (int l = kRing + 1; l < kHover; ++l)
        if (versions[l] != 0) over[n++] = &layers_[l];
    auto* bits = reinterpret_cast<std::uint32_t*>(img.bits());
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    const auto* ring = reinterpret_cast<const std::uint32_t*>(ring_.constBits());
    const int ringStride = static_cast<int>(ring_.bytesPerLine() / 4);
    for (int t = 0; t < gridW_ * gridH_; ++t) {
        const int x0 = (t % gridW_) * kTile, y0 = (t / gridW_) * kTile;
        const int w = std::min(kTile, pixels_.width() - x0), h = std::min(kTile, pixels_.height() - y0);
        std::uint32_t* dst = bits + static_cast<std::ptrdiff_t>(y0) * stride + x0;
        const std::uint32_t* src = ring + static_cast<std::ptrdiff_t>(y0) * ringStride + x0;
        for (int y = 0; y < h; ++y) std::memcpy(dst + y * stride, src + y * ringStride, w * 4u);
        for (int k = 0; k < n; ++k) {
            const int b = over[k]->blockOf[t];
            if (b >= 0)
                wheelraster::ComposeOver(dst, stride, over[k]->pixels.data() + static_cast<size_t>(b) * kTile * kTile,
                                         kTile, w, h);
        }
    }
}

void LayerCache::draw(QImage& image) {
    const LayerRecorder& rec = recorder_;
    const std::vector<WheelOp>& ring = rec.layer(WheelLayer::Ring);
    if (ring.empty() || ring.front().kind != WheelOp::Clear) return;
    setSize(ring.front().pixels.expandedTo(QSize(1, 1)), ring.front().scale > 0 ? ring.front().scale : 1);

    // The layers whose calls changed are drawn again.
    if (!ringValid_ || !SameCalls(ringOps_, ring)) drawRing(ring);
    std::array<unsigned, kWheelLayers> versions{};
    versions[kRing] = ringVersion_;
    for (int l = kRing + 1; l < kHover; ++l) {
        const std::vector<WheelOp>& ops = rec.layer(static_cast<WheelLayer>(l));
        if (ops.empty()) continue;  // nothing to show; a kept picture stays for later
        Layer& layer = layers_[l];
        if (!layer.valid || !SameCalls(layer.ops, ops)) drawLayer(layer, ops);
        versions[l] = layer.version;
    }

    // The composed picture of those versions, kept or made.
    if (!(composites_[0].valid && composites_[0].versions == versions)) {
        if (composites_[1].valid && composites_[1].versions == versions) {
            std::swap(composites_[0], composites_[1]);
        } else {
            // Reuse the older picture's memory when nothing else holds it.
            QImage img = std::move(composites_[1].image);
            composites_[1] = std::move(composites_[0]);
            if (!(img.isDetached() && img.size() == ring_.size() && img.format() == ring_.format() &&
                  img.bytesPerLine() == ring_.bytesPerLine()))
                img = QImage(ring_.size(), ring_.format());
            img.setDevicePixelRatio(ring_.devicePixelRatio());
            img.setDotsPerMeterX(ring_.dotsPerMeterX());
            img.setDotsPerMeterY(ring_.dotsPerMeterY());
            compose(img, versions);
            composites_[0].image = std::move(img);
            composites_[0].versions = versions;
            composites_[0].valid = true;
        }
    }

    const std::vector<WheelOp>& hover = rec.layer(WheelLayer::Hover);
    if (hover.empty()) {
        image = composites_[0].image;
        return;
    }
    // The hovered object's aspects straight onto a copy of the composed picture.
    const QImage& comp = composites_[0].image;
    QImage out = std::move(hoverImage_);
    image = QImage();  // lets go of the last hover picture, so its memory is reused
    if (out.isDetached() && out.size() == comp.size() && out.format() == comp.format() &&
        out.bytesPerLine() == comp.bytesPerLine()) {
        std::memcpy(out.bits(), comp.constBits(), static_cast<size_t>(comp.sizeInBytes()));
        out.setDevicePixelRatio(comp.devicePixelRatio());
        out.setDotsPerMeterX(comp.dotsPerMeterX());
        out.setDotsPerMeterY(comp.dotsPerMeterY());
    } else {
        out = comp.copy();
    }
    {
        QPainterCanvas canvas(out);
        canvas.beginScene();
        ReplayOps(canvas, hover.data(), hover.data() + hover.size());
        canvas.endScene();
    }
    ++drawCount_[kHover];
    hoverImage_ = out;
    image = std::move(out);
}

}  // namespace kresli
