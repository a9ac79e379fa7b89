// The wheel picture composed from kept layers (see layers.h).
#include "wheel/kresli/layers.h"

#include <algorithm>
#include <atomic>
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
std::atomic<long long> g_inkOutside = 0;  // transparent layers may be drawn at once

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

namespace {

constexpr int kHeader = static_cast<int>(WheelLayer::Header);
constexpr int kAspects = static_cast<int>(WheelLayer::Aspects);
constexpr int kUpper = static_cast<int>(WheelLayer::InnerHouses);  // first transparent layer

// Rows per band of a picture (see PictureBandRows).
int BandRows(const QImage& img, bool fresh) {
    return wheelraster::PictureBandRows(img.bytesPerLine(), img.height(), fresh);
}

// Whether img's own memory can take a copy of `like`.
bool Reusable(const QImage& img, const QImage& like) {
    return img.isDetached() && img.size() == like.size() && img.format() == like.format() &&
           img.bytesPerLine() == like.bytesPerLine();
}

// Every pixel of a new picture transparent.
void MakeTransparent(QImage& img) {
    uchar* bits = img.bits();
    const qsizetype line = img.bytesPerLine();
    wheelraster::ForRowBands(img.height(), BandRows(img, true), [&](int y0, int y1) {
        std::memset(bits + y0 * line, 0, static_cast<size_t>((y1 - y0) * line));
    });
}

// dst becomes a copy of src, in dst's own memory when it can be reused.
void CopyInto(QImage& dst, const QImage& src) {
    const bool fresh = !Reusable(dst, src);
    if (fresh) {
        dst = QImage(src.size(), src.format());
        if (dst.isNull() || dst.bytesPerLine() != src.bytesPerLine()) {
            dst = src.copy();
            return;
        }
    }
    uchar* to = dst.bits();
    const uchar* from = src.constBits();
    const qsizetype line = src.bytesPerLine();
    wheelraster::ForRowBands(src.height(), BandRows(src, fresh), [&](int y0, int y1) {
        std::memcpy(to + y0 * line, from + y0 * line, static_cast<size_t>((y1 - y0) * line));
    });
    dst.setDevicePixelRatio(src.devicePixelRatio());
    dst.setDotsPerMeterX(src.dotsPerMeterX());
    dst.setDotsPerMeterY(src.dotsPerMeterY());
}

}  // namespace

void LayerCache::SetInkCheck(bool on) {
    g_inkCheck = on;
    g_inkOutside = 0;
}

long long LayerCache::InkOutsideTiles() { return g_inkOutside; }

void LayerCache::forget() {
    for (Key& k : keys_) k.valid = false;
    for (Picture* p : {&ring_, &pointers_, &aspects_, &composites_[0], &composites_[1]}) p->valid = false;
}

void LayerCache::release() {
    forget();
    recorder_.reset();
    pixels_ = QSize();
    scale_ = 0;
    gridW_ = gridH_ = 0;
    hoverImage_ = QImage();
    for (Key& k : keys_) k = Key();
    for (Tiles& t : tiles_) t = Tiles();
    for (Picture* p : {&ring_, &pointers_, &aspects_, &composites_[0], &composites_[1]}) *p = Picture();
    drawCount_ = {};
    mask_ = {};
}

void LayerCache::setSize(QSize pixels, double scale) {
    if (pixels == pixels_ && scale == scale_) return;
    forget();
    pixels_ = pixels;
    scale_ = scale;
    gridW_ = (pixels.width() + kTile - 1) / kTile;
    gridH_ = (pixels.height() + kTile - 1) / kTile;
    for (Tiles& t : tiles_) t = Tiles();
}

unsigned LayerCache::keyOf(WheelLayer l, bool& changed) {
    const std::vector<WheelOp>& ops = recorder_.layer(l);
    changed = false;
    if (ops.empty()) return 0;  // nothing to show; what is kept stays for later
    Key& k = keys_[static_cast<int>(l)];
    if (!k.valid || !SameCalls(k.ops, ops)) {
        k.ops = ops;
        k.valid = true;
        k.version = nextVersion_++;
        changed = true;
    }
    return k.version;
}

void LayerCache::drawCalls(QImage& img, WheelLayer first, WheelLayer last) {
    QPainterCanvas canvas(img);
    canvas.beginScene();
    for (int l = static_cast<int>(first); l <= static_cast<int>(last); ++l) {
        const std::vector<WheelOp>& ops = recorder_.layer(static_cast<WheelLayer>(l));
        if (ops.empty()) continue;
        ReplayOps(canvas, ops.data(), ops.data() + ops.size());
        ++drawCount_[l];
    }
    canvas.endScene();
}

void LayerCache::drawStage(Picture& stage, const QImage& from, WheelLayer first, WheelLayer last) {
    QImage img = std::move(stage.image);
    CopyInto(img, from);
    drawCalls(img, first, last);
    stage.image = std::move(img);
    stage.valid = true;
    stage.version = nextVersion_++;
}

void LayerCache::drawTiles(WheelLayer which) {
    const int l = static_cast<int>(which);
    const std::vector<WheelOp>& ops = recorder_.layer(which);
    Tiles& layer = tiles_[l];
    QImage& img = layer.image;
    if (img.size() != pixels_ || img.format() != QImage::Format_ARGB32_Premultiplied) {
        img = QImage(pixels_, QImage::Format_ARGB32_Premultiplied);
        MakeTransparent(img);
        layer.mask.assign(static_cast<size_t>(gridW_) * gridH_, 0);
    }
    img.setDevicePixelRatio(scale_);
    img.setDotsPerMeterX(kDotsPerMeter);
    img.setDotsPerMeterY(kDotsPerMeter);
    clearTiles(layer);  // what the last drawing reached
    TileMask mask(layer.mask, gridW_, gridH_, scale_);
    for (const WheelOp& op : ops) mask.add(op);
    {
        QPainterCanvas canvas(img);
        canvas.beginScene();
        ReplayOps(canvas, ops.data(), ops.data() + ops.size());
        canvas.endScene();
    }
    const auto* bits = reinterpret_cast<const std::uint32_t*>(img.constBits());
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    if (g_inkCheck) {
        for (int y = 0; y < pixels_.height(); ++y) {
            const std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < pixels_.width(); ++x)
                if (row[x] != 0 && !layer.mask[(y / kTile) * gridW_ + x / kTile]) ++g_inkOutside;
        }
    }
    // Only the tiles that took ink are laid over and cleared later.
    for (int t = 0; t < gridW_ * gridH_; ++t) {
        if (!layer.mask[t]) continue;
        const int x0 = (t % gridW_) * kTile, y0 = (t / gridW_) * kTile;
        const int w = std::min(kTile, pixels_.width() - x0), h = std::min(kTile, pixels_.height() - y0);
        std::uint32_t any = 0;
        for (int y = 0; y < h && !any; ++y) {
            const std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y0 + y) * stride + x0;
            for (int x = 0; x < w; ++x) any |= row[x];
        }
        layer.mask[t] = any != 0;
    }
    ++drawCount_[l];
}

void LayerCache::clearTiles(Tiles& layer) {
    QImage& img = layer.image;
    auto* bits = reinterpret_cast<std::uint32_t*>(img.bits());
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    for (int t = 0; t < gridW_ * gridH_; ++t) {
        if (!layer.mask[t]) continue;
        const int x0 = (t % gridW_) * kTile, y0 = (t / gridW_) * kTile;
        const int w = std::min(kTile, pixels_.width() - x0), h = std::min(kTile, pixels_.height() - y0);
        for (int y = 0; y < h; ++y) std::memset(bits + static_cast<std::ptrdiff_t>(y0 + y) * stride + x0, 0, w * 4u);
        layer.mask[t] = 0;
    }
}

void LayerCache::compose(QImage& img, const QImage* lower, const std::array<unsigned, kWheelLayers + 1>& made,
                         bool fresh) {
    // Tile by tile, so each stays in the cache while the lower picture is
    // copied in and its layers go over it.
    const Tiles* over[kWheelLayers];
    int n = 0;
    for (int l = kUpper; l < kHover; ++l)
        if (made[l] != 0) over[n++] = &tiles_[l];
    if (n == 0 && !lower) return;
    auto* bits = reinterpret_cast<std::uint32_t*>(img.bits());
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    const auto* low = lower ? reinterpret_cast<const std::uint32_t*>(lower->constBits()) : nullptr;
    const int lowStride = lower ? static_cast<int>(lower->bytesPerLine() / 4) : 0;
    auto tileRows = [&](int ty0, int ty1) {
        for (int t = ty0 * gridW_; t < ty1 * gridW_; ++t) {
            const int x0 = (t % gridW_) * kTile, y0 = (t / gridW_) * kTile;
            const int w = std::min(kTile, pixels_.width() - x0), h = std::min(kTile, pixels_.height() - y0);
            std::uint32_t* dst = bits + static_cast<std::ptrdiff_t>(y0) * stride + x0;
            if (low) {
                const std::uint32_t* from = low + static_cast<std::ptrdiff_t>(y0) * lowStride + x0;
                for (int y = 0; y < h; ++y) std::memcpy(dst + y * stride, from + y * lowStride, w * 4u);
            }
            for (int k = 0; k < n; ++k) {
                if (!over[k]->mask[t]) continue;
                const QImage& src = over[k]->image;
                const int srcStride = static_cast<int>(src.bytesPerLine() / 4);
                wheelraster::ComposeOver(dst, stride,
                                         reinterpret_cast<const std::uint32_t*>(src.constBits()) +
                                             static_cast<std::ptrdiff_t>(y0) * srcStride + x0,
                                         srcStride, w, h);
            }
        }
    };
    // Bands of whole tile rows.
    const int bandRows = BandRows(img, fresh);
    wheelraster::ForRowBands(gridH_, bandRows >= img.height() ? gridH_ : std::max(bandRows / kTile, 1), tileRows);
}

void LayerCache::draw(QImage& image, bool keep) {
    const std::vector<WheelOp>& ring = recorder_.layer(WheelLayer::Ring);
    if (ring.empty() || ring.front().kind != WheelOp::Clear) return;
    setSize(ring.front().pixels.expandedTo(QSize(1, 1)), ring.front().scale > 0 ? ring.front().scale : 1);
    if (!keep) forget();

    // The versions of every layer's calls; a layer with new calls is drawn again.
    std::array<unsigned, kWheelLayers + 1> made{};
    std::array<bool, kWheelLayers> changed{};
    for (int l = 0; l < kHover; ++l) made[l] = keyOf(static_cast<WheelLayer>(l), changed[l]);
    const std::vector<WheelOp>& hover = recorder_.layer(WheelLayer::Hover);
    auto drawRing = [&](QImage& img) {
        QPainterCanvas canvas(img);
        ReplayOps(canvas, ring.data(), ring.data() + 1);  // the clearing call
        canvas.beginScene();
        ReplayOps(canvas, ring.data() + 1, ring.data() + ring.size());
        canvas.endScene();
        ++drawCount_[kRing];
    };
    auto drawHover = [&](QImage& img) {
        QPainterCanvas canvas(img);
        canvas.beginScene();
        ReplayOps(canvas, hover.data(), hover.data() + hover.size());
        canvas.endScene();
        ++drawCount_[kHover];
    };

    // The transparent layers to draw again: each on a worker of its own
    // while the lower stages are drawn here (they touch nothing of each
    // other's), or at once when it would be alone.
    bool aspectLines = made[kAspects] != 0;
    if (keep && aspectLines) {
        // Whether the kept aspect stage will do: its own calls and the
        // stages under it unchanged.
        bool lowerSame = ring_.valid && !changed[kRing] && pointers_.valid && pointers_.made[kRing] == ring_.version;
        for (int l = kHeader; l < kAspects && lowerSame; ++l) lowerSame = pointers_.made[l] == made[l];
        aspectLines = !(lowerSame && aspects_.valid && aspects_.made[kRing] == pointers_.version &&
                        aspects_.made[kAspects] == made[kAspects]);
    }
    int toDraw = 0;
    for (int l = kUpper; l < kHover; ++l) toDraw += changed[l];
    std::array<wheelraster::BackgroundJob, kWheelLayers> upperJobs;
    int started = 0;
    const int capacity = wheelraster::BackgroundJob::Capacity();
    const int apart = aspectLines ? capacity : std::min(capacity, toDraw - 1);
    for (int l = kUpper; l < kHover; ++l) {
        if (!changed[l]) continue;
        const auto layer = static_cast<WheelLayer>(l);
        if (started < apart) {
            upperJobs[l].start([this, layer] { drawTiles(layer); });
            ++started;
        } else {
            drawTiles(layer);
        }
    }
    auto waitUpper = [&upperJobs] {
        for (auto& job : upperJobs) job.wait();
    };

    if (!keep) {
        // The same steps, one after the other in the caller's memory.
        QImage img = std::move(image);
        drawRing(img);
        drawCalls(img, WheelLayer::Header, WheelLayer::OuterPointers);
        if (made[kAspects] != 0) drawCalls(img, WheelLayer::Aspects, WheelLayer::Aspects);
        waitUpper();
        // Each transparent layer laid over, and made transparent again for
        // the next drawing.
        for (int l = kUpper; l < kHover; ++l) {
            if (made[l] == 0) continue;
            std::array<unsigned, kWheelLayers + 1> one{};
            one[l] = made[l];
            compose(img, nullptr, one);
            clearTiles(tiles_[l]);
        }
        if (!hover.empty()) drawHover(img);
        image = std::move(img);
        return;
    }

    // The lower stages, each from the one below it.
    if (!ring_.valid || changed[kRing]) {
        drawRing(ring_.image);
        ring_.valid = true;
        ring_.version = nextVersion_++;
    }
    std::array<unsigned, kWheelLayers + 1> key{};
    key[kRing] = ring_.version;
    for (int l = kHeader; l < kAspects; ++l) key[l] = made[l];
    if (!(pointers_.valid && pointers_.made == key)) {
        drawStage(pointers_, ring_.image, WheelLayer::Header, WheelLayer::OuterPointers);
        pointers_.made = key;
    }
    const Picture* lower = &pointers_;
    if (made[kAspects] != 0) {
        key = {};
        key[kRing] = pointers_.version;
        key[kAspects] = made[kAspects];
        if (!(aspects_.valid && aspects_.made == key)) {
            drawStage(aspects_, pointers_.image, WheelLayer::Aspects, WheelLayer::Aspects);
            aspects_.made = key;
        }
        lower = &aspects_;
    }

    waitUpper();

    // The composed picture of those versions, kept or made.
    key = {};
    key[kRing] = lower->version;
    for (int l = kUpper; l < kHover; ++l) key[l] = made[l];
    if (!(composites_[0].valid && composites_[0].made == key)) {
        if (composites_[1].valid && composites_[1].made == key) {
            std::swap(composites_[0], composites_[1]);
        } else {
            // The older picture's memory is reused when nothing else holds it.
            QImage img = std::move(composites_[1].image);
            composites_[1] = std::move(composites_[0]);
            const QImage& from = lower->image;
            const bool fresh = !Reusable(img, from);
            if (fresh) img = QImage(from.size(), from.format());
            img.setDevicePixelRatio(from.devicePixelRatio());
            img.setDotsPerMeterX(from.dotsPerMeterX());
            img.setDotsPerMeterY(from.dotsPerMeterY());
            compose(img, &from, key, fresh);
            composites_[0].image = std::move(img);
            composites_[0].made = key;
            composites_[0].valid = true;
        }
    }

    if (hover.empty()) {
        image = composites_[0].image;
        return;
    }
    // The hovered object's aspects straight onto a copy of the composed picture.
    QImage out = std::move(hoverImage_);
    image = QImage();  // lets go of the last hover picture, so its memory is reused
    CopyInto(out, composites_[0].image);
    drawHover(out);
    hoverImage_ = out;
    image = std::move(out);
}

}  // namespace kresli
