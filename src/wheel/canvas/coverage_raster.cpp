// Distance-coverage rasterisation of the wheel's strokes and fills.
#include "wheel/canvas/coverage_raster.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <atomic>
#include <latch>
#include <cmath>
#include <limits>
#include <vector>

namespace wheelraster {

namespace {

// Qt's exact byte multiply of the four channels of x by a/255.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u);
    x &= 0xff00ff00u;
    return x | t;
}

// Source-over of a premultiplied colour at coverage a (0..255).
inline void Blend(std::uint32_t* p, std::uint32_t s, int a) {
    if (a <= 0) return;
    if (a < 255) s = ByteMul(s, static_cast<std::uint32_t>(a));
    const std::uint32_t sa = s >> 24;
    *p = sa == 255 ? s : s + ByteMul(*p, 255 - sa);
}

// Box-filter coverage of a pixel whose centre lies d (>= 0) from the middle
// of a band of half-width h: the overlap of [d - 1/2, d + 1/2] with [-h, h].
inline float Across(float d, float h) {
    const float c = std::min(d + 0.5f, h) - std::max(d - 0.5f, -h);
    return c <= 0 ? 0.f : (c >= 1 ? 1.f : c);
}

// The same along a segment: overlap of [t - 1/2, t + 1/2] with [lo, hi].
inline float Along(float t, float lo, float hi) {
    const float c = std::min(t + 0.5f, hi) - std::max(t - 0.5f, lo);
    return c <= 0 ? 0.f : (c >= 1 ? 1.f : c);
}

// A run of fully covered pixels.
inline void FillSpan(std::uint32_t* p, int n, std::uint32_t s) {
    if (n <= 0) return;
    if ((s >> 24) == 255) {
        std::fill(p, p + n, s);
        return;
    }
    for (int k = 0; k < n; ++k) Blend(p + k, s, 255);
}

inline int Alpha(float cov) { return static_cast<int>(cov * 255.f + 0.5f); }

inline bool Finite(double v) { return std::isfinite(v); }
inline bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Floor of a value known to be finite, without a library call.
inline int FloorI(double v) {
    v = std::clamp(v, -1e8, 1e8);
    const int i = static_cast<int>(v);
    return i - (v < i);
}

// First pixel index whose centre is at or after v, within [lo, hi].
inline int FirstCentre(double v, int lo, int hi) {
    const int k = -FloorI(0.5 - v);  // ceil(v - 1/2)
    return k <= lo ? lo : (k >= hi ? hi : k);
}
// One past the last pixel index whose centre is at or before v, within [lo, hi].
inline int EndCentre(double v, int lo, int hi) {
    const int k = FloorI(v - 0.5) + 1;
    return k <= lo ? lo : (k >= hi ? hi : k);
}

}  // namespace

// ---- straight lines --------------------------------------------------------

namespace {

inline int CeilI(double v) { return -FloorI(-v); }

#ifdef __SSE2__
// d' = s + d (255 - sa) / 255 on four premultiplied pixels, ByteMul's rounding.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c80 = _mm_set1_epi16(0x80);
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // the factor in both halves of each pixel
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia));
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), c80), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), c80), 8);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}
#endif

}  // namespace

// The pixels i of a row where lo < f < hi, for f linear in the pixel's
// centre: f = (i + 1/2 - ax) k + Y g with Y = j + 1/2 - ay. The bounds on i
// are linear in Y.
void SegmentPlan::Bound::set(double ax, double k, double g_, double lo_, double hi_) {
    g = g_;
    lo = lo_;
    hi = hi_;
    rows = std::fabs(k) < 1e-9;
    if (rows) return;
    double x0 = ax - 0.5 + lo / k, x1 = ax - 0.5 + hi / k;
    if (x0 > x1) std::swap(x0, x1);
    a0 = x0;
    a1 = x1;
    b = -g / k;
}

inline bool SegmentPlan::Bound::narrow(double Y, double& i0, double& i1) const {
    if (rows) {
        const double f = Y * g;
        return f > lo && f < hi;
    }
    i0 = std::max(i0, a0 + b * Y);
    i1 = std::min(i1, a1 + b * Y);
    return i0 <= i1;
}

bool SegmentPlan::make(QPointF a, QPointF b, double h, SegmentCap cap_, QRgb c) {
    valid = false;
    if (!Finite(a) || !Finite(b) || !Finite(h) || h <= 0 || qAlpha(c) == 0) return false;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    if (!Finite(len)) return false;
    const bool degenerate = len < 1e-9;
    if (degenerate && cap_ == SegmentCap::Flat) return false;  // a flat line of no length has no area
    const double ux = degenerate ? 1 : dx / len, uy = degenerate ? 0 : dy / len;
    // How far ink reaches across the axis; along it, where ink can be and
    // where the ends play no part.
    const double reach = h + 0.5;
    double allLo, allHi, inLo, inHi;
    switch (cap_) {
    case SegmentCap::Round: allLo = -reach, allHi = len + reach, inLo = 0, inHi = len; break;
    case SegmentCap::Square: allLo = -h - 0.5, allHi = len + h + 0.5, inLo = 0.5 - h, inHi = len + h - 0.5; break;
    default: allLo = -0.5, allHi = len + 0.5, inLo = 0.5, inHi = len - 0.5; break;
    }
    // across = (i + 1/2 - ax)(-uy) + Y ux, along = (i + 1/2 - ax) ux + Y uy.
    across.set(a.x(), -uy, ux, -reach, reach);
    all.set(a.x(), ux, uy, allLo, allHi);
    inner.set(a.x(), ux, uy, inLo, inHi);
    const double ext = reach + 1;
    j0 = FloorI(std::min(a.y(), b.y()) - ext);
    j1 = CeilI(std::max(a.y(), b.y()) + ext) + 1;
    ay = a.y();
    cap = cap_;
    colour = c;
    fh = static_cast<float>(h);
    flen = static_cast<float>(len);
    fux = static_cast<float>(ux);
    fuy = static_cast<float>(uy);
    fkp = static_cast<float>(-uy);
    fax = static_cast<float>(0.5 - a.x());
    capLo = cap == SegmentCap::Square ? -fh : 0.f;
    capHi = cap == SegmentCap::Square ? flen + fh : flen;
    valid = true;
    return true;
}

void SegmentPlan::draw(const Target& t) const {
    if (!valid || !t.bits) return;
    const int rb = std::max(t.rowBegin, j0), re = std::min(t.rowEnd, j1);
    const std::uint32_t c = colour;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i col = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), zero);
    const __m128i c80 = _mm_set1_epi16(0x80);
    const __m128 vh = _mm_set1_ps(fh), vnh = _mm_set1_ps(-fh), vhalf = _mm_set1_ps(0.5f), v1 = _mm_set1_ps(1.f),
                 v0 = _mm_setzero_ps(), v255 = _mm_set1_ps(255.f), vkp = _mm_set1_ps(fkp),
                 vabs = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), vstep = _mm_set_ps(3.f, 2.f, 1.f, 0.f),
                 vfax = _mm_set1_ps(fax);
#endif
    for (int j = rb; j < re; ++j) {
        const double Y = j + 0.5 - ay;
        double i0 = 0, i1 = t.width - 1;
        if (!across.narrow(Y, i0, i1) || !all.narrow(Y, i0, i1)) continue;
        const int s0 = std::max(0, CeilI(i0)), s1 = std::min(t.width, FloorI(i1) + 1);
        if (s0 >= s1) continue;
        // [f0, f1): pixels away from the ends, where only the distance across counts.
        double n0 = s0, n1 = s1 - 1;
        int f0 = s1, f1 = s1;
        if (inner.narrow(Y, n0, n1)) {
            f0 = std::clamp(CeilI(n0), s0, s1);
            f1 = std::clamp(FloorI(n1) + 1, f0, s1);
        }
        std::uint32_t* row = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        const float fY = static_cast<float>(Y);
        const float fp0 = fY * fux;  // the distance across at i + 1/2 - ax = 0
        auto end = [&](int i) {
            const float px = static_cast<float>(i) + fax;
            const float along = px * fux + fY * fuy;
            float cov;
            if (cap == SegmentCap::Round) {
                const float tt = std::clamp(along, 0.f, flen);
                const float qx = px - fux * tt, qy = fY - fuy * tt;
                cov = Across(std::sqrt(qx * qx + qy * qy), fh);
            } else {
                cov = Across(std::fabs(px * fuy - fY * fux), fh) * Along(along, capLo, capHi);
            }
            Blend(row + i, c, Alpha(cov));
        };
        for (int i = s0; i < f0; ++i) end(i);
        int i = f0;
#ifdef __SSE2__
        // Four pixels at a time; the last group may reach past f1 (not past
        // the row), its extra pixels taking no ink and keeping their value.
        const __m128 vp0 = _mm_set1_ps(fp0);
        const __m128i last = _mm_set1_epi32(f1 - 1);
        for (; i < f1 && i + 4 <= t.width; i += 4) {
            const __m128 vi = _mm_add_ps(_mm_add_ps(_mm_set1_ps(static_cast<float>(i)), vstep), vfax);
            const __m128 d = _mm_and_ps(_mm_add_ps(vp0, _mm_mul_ps(vi, vkp)), vabs);
            __m128 cov = _mm_sub_ps(_mm_min_ps(_mm_add_ps(d, vhalf), vh), _mm_max_ps(_mm_sub_ps(d, vhalf), vnh));
            cov = _mm_min_ps(_mm_max_ps(cov, v0), v1);
            __m128i al = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(cov, v255), vhalf));
            const __m128i idx = _mm_add_epi32(_mm_set1_epi32(i), _mm_set_epi32(3, 2, 1, 0));
            al = _mm_andnot_si128(_mm_cmpgt_epi32(idx, last), al);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
            // The colour at each pixel's coverage, then over the picture.
            const __m128i a2 = _mm_or_si128(al, _mm_slli_epi32(al, 16));
            __m128i lo = _mm_mullo_epi16(col, _mm_unpacklo_epi32(a2, a2));
            __m128i hi = _mm_mullo_epi16(col, _mm_unpackhi_epi32(a2, a2));
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), c80), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), c80), 8);
            __m128i* dp = reinterpret_cast<__m128i*>(row + i);
            _mm_storeu_si128(dp, Over4(_mm_packus_epi16(lo, hi), _mm_loadu_si128(dp)));
        }
        if (i > f1) i = f1;
#endif
        for (; i < f1; ++i) Blend(row + i, c, Alpha(Across(std::fabs(fp0 + (static_cast<float>(i) + fax) * fkp), fh)));
        for (int k = f1; k < s1; ++k) end(k);
    }
}

void StrokeSegment(const Target& t, QPointF a, QPointF b, double h, SegmentCap cap, QRgb c) {
    SegmentPlan plan;
    if (t.bits && plan.make(a, b, h, cap, c)) plan.draw(t);
}

bool StrokePolyline(const Target& t, const QPointF* pts, int n, bool closed, double h, QRgb c) {
    if (!t.bits || n < 1 || !Finite(h) || h <= 0 || qAlpha(c) == 0) return true;
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (int k = 0; k < n; ++k) {
        if (!Finite(pts[k])) return true;
        x0 = std::min(x0, pts[k].x());
        x1 = std::max(x1, pts[k].x());
        y0 = std::min(y0, pts[k].y());
        y1 = std::max(y1, pts[k].y());
    }
    const double reach = h + 0.5;
    const int i0 = FirstCentre(x0 - reach - 0.5, 0, t.width), i1 = EndCentre(x1 + reach + 0.5, 0, t.width);
    const int j0 = FirstCentre(y0 - reach - 0.5, t.rowBegin, t.rowEnd), j1 = EndCentre(y1 + reach + 0.5, t.rowBegin, t.rowEnd);
    // The size test ignores the row range, so every band of a picture
    // makes the same choice.
    const int fj0 = FirstCentre(y0 - reach - 0.5, 0, t.height), fj1 = EndCentre(y1 + reach + 0.5, 0, t.height);
    if (static_cast<long long>(i1 - i0) * (fj1 - fj0) > kMaxPolylineArea) return false;
    if (i0 >= i1 || j0 >= j1) return true;
    const int bw = i1 - i0, bh = j1 - j0;

    // Nearest distance to the polyline per pixel, then one blend per pixel,
    // so joins are round and no pixel is inked twice.
    thread_local std::vector<float> dist;
    const float far = std::numeric_limits<float>::max();
    dist.assign(static_cast<size_t>(bw) * bh, far);
    const int segments = closed ? n : n - 1;
    auto segment = [&](QPointF a, QPointF b) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double len = std::hypot(dx, dy);
        const float flen = static_cast<float>(len);
        const float fux = len > 1e-9 ? static_cast<float>(dx / len) : 1.f;
        const float fuy = len > 1e-9 ? static_cast<float>(dy / len) : 0.f;
        const int si0 = std::max(i0, FirstCentre(std::min(a.x(), b.x()) - reach - 0.5, 0, t.width));
        const int si1 = std::min(i1, EndCentre(std::max(a.x(), b.x()) + reach + 0.5, 0, t.width));
        const int sj0 = std::max(j0, FirstCentre(std::min(a.y(), b.y()) - reach - 0.5, t.rowBegin, t.rowEnd));
        const int sj1 = std::min(j1, EndCentre(std::max(a.y(), b.y()) + reach + 0.5, t.rowBegin, t.rowEnd));
        for (int j = sj0; j < sj1; ++j) {
            float* row = dist.data() + static_cast<size_t>(j - j0) * bw - i0;
            const float py = static_cast<float>(j + 0.5 - a.y());
            for (int i = si0; i < si1; ++i) {
                const float px = static_cast<float>(i + 0.5 - a.x());
                const float tt = std::clamp(px * fux + py * fuy, 0.f, flen);
                const float qx = px - fux * tt, qy = py - fuy * tt;
                row[i] = std::min(row[i], qx * qx + qy * qy);
            }
        }
    };
    if (segments <= 0) segment(pts[0], pts[0]);
    for (int k = 0; k < segments; ++k) segment(pts[k], pts[(k + 1) % n]);

    const float fh = static_cast<float>(h), r2 = static_cast<float>(reach * reach);
    for (int j = j0; j < j1; ++j) {
        const float* row = dist.data() + static_cast<size_t>(j - j0) * bw - i0;
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        for (int i = i0; i < i1; ++i)
            if (row[i] < r2) Blend(out + i, c, Alpha(Across(std::sqrt(row[i]), fh)));
    }
    return true;
}

void StrokeCircle(const Target& t, QPointF c, double r, double h, QRgb col) {
    if (!t.bits || !Finite(c) || !Finite(r) || !Finite(h) || r < 0 || h <= 0 || qAlpha(col) == 0) return;
    const double reach = h + 0.5;
    const double ro = r + reach, ri = std::max(0.0, r - reach);
    const float fr = static_cast<float>(r), fh = static_cast<float>(h);
    auto span = [&](int j, double lo, double hi, double dy) {
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        const float fdy2 = static_cast<float>(dy * dy);
        for (int i = FirstCentre(lo, 0, t.width), e = EndCentre(hi, 0, t.width); i < e; ++i) {
            const float dx = static_cast<float>(i + 0.5 - c.x());
            Blend(out + i, col, Alpha(Across(std::fabs(std::sqrt(dx * dx + fdy2) - fr), fh)));
        }
    };
    for (int j = FirstCentre(c.y() - ro, t.rowBegin, t.rowEnd), e = EndCentre(c.y() + ro, t.rowBegin, t.rowEnd); j < e; ++j) {
        const double dy = j + 0.5 - c.y();
        if (dy * dy >= ro * ro) continue;
        const double xo = std::sqrt(ro * ro - dy * dy);
        if (dy * dy < ri * ri) {
            const double xi = std::sqrt(ri * ri - dy * dy);
            span(j, c.x() - xo, c.x() - xi, dy);
            span(j, c.x() + xi, c.x() + xo, dy);
        } else {
            span(j, c.x() - xo, c.x() + xo, dy);
        }
    }
}

void FillDisc(const Target& t, QPointF c, double r, QRgb col) {
    if (!t.bits || !Finite(c) || !Finite(r) || r <= 0 || qAlpha(col) == 0) return;
    const double ro = r + 0.5;
    const float fr = static_cast<float>(r);
    for (int j = FirstCentre(c.y() - ro, t.rowBegin, t.rowEnd), e = EndCentre(c.y() + ro, t.rowBegin, t.rowEnd); j < e; ++j) {
        const double dy = j + 0.5 - c.y();
        if (dy * dy >= ro * ro) continue;
        const double xo = std::sqrt(ro * ro - dy * dy);
        // Pixels well inside the disc are simply covered.
        const double inner = r - 0.5 > std::fabs(dy) ? std::sqrt((r - 0.5) * (r - 0.5) - dy * dy) : -1;
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        const float fdy2 = static_cast<float>(dy * dy);
        const int begin = FirstCentre(c.x() - xo, 0, t.width), end = EndCentre(c.x() + xo, 0, t.width);
        int inB = end, inE = end;
        if (inner > 0) {
            inB = std::max(begin, FirstCentre(c.x() - inner, 0, t.width));
            inE = std::max(inB, std::min(end, EndCentre(c.x() + inner, 0, t.width)));
        }
        auto edge = [&](int i) {
            const float fdx = static_cast<float>(i + 0.5 - c.x());
            Blend(out + i, col, Alpha(Across(std::sqrt(fdx * fdx + fdy2), fr)));
        };
        for (int i = begin; i < inB; ++i) edge(i);
        FillSpan(out + inB, inE - inB, col);
        for (int i = inE; i < end; ++i) edge(i);
    }
}

void FillRoundRect(const Target& t, const QRectF& rect, double rr, QRgb col) {
    const QRectF r = rect.normalized();
    if (!t.bits || !Finite(r.left()) || !Finite(r.top()) || !Finite(r.right()) || !Finite(r.bottom()) ||
        !Finite(rr) || r.width() <= 0 || r.height() <= 0 || qAlpha(col) == 0)
        return;
    rr = std::clamp(rr, 0.0, std::min(r.width(), r.height()) / 2);
    const double cx = r.center().x(), cy = r.center().y();
    const float hx = static_cast<float>(r.width() / 2 - rr), hy = static_cast<float>(r.height() / 2 - rr);
    const float frr = static_cast<float>(rr);
    for (int j = FirstCentre(r.top() - 0.5, t.rowBegin, t.rowEnd), e = EndCentre(r.bottom() + 0.5, t.rowBegin, t.rowEnd); j < e; ++j) {
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        const float qy = std::fabs(static_cast<float>(j + 0.5 - cy)) - hy;
        const int begin = FirstCentre(r.left() - 0.5, 0, t.width), end = EndCentre(r.right() + 0.5, 0, t.width);
        // Between the corners a row is covered where its centre lies half a
        // pixel inside the straight edges.
        int inB = end, inE = end;
        if (qy <= -0.5f) {
            inB = std::max(begin, FirstCentre(r.left() + 0.5, 0, t.width));
            inE = std::max(inB, std::min(end, EndCentre(r.right() - 0.5, 0, t.width)));
        }
        auto edge = [&](int i) {
            const float qx = std::fabs(static_cast<float>(i + 0.5 - cx)) - hx;
            const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            // Signed distance to the rounded outline (negative inside).
            const float sd = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - frr;
            Blend(out + i, col, Alpha(std::clamp(0.5f - sd, 0.f, 1.f)));
        };
        for (int i = begin; i < inB; ++i) edge(i);
        FillSpan(out + inB, inE - inB, col);
        for (int i = inE; i < end; ++i) edge(i);
    }
}

void ComposeOver(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int w, int h) {
    for (int j = 0; j < h; ++j, dst += dstStride, src += srcStride) {
        int i = 0;
#ifdef __SSE2__
        // Four pixels at a time, with the same byte arithmetic as ByteMul:
        // d' = s + d (255 - sa) / 255 per channel; a transparent source
        // leaves d, an opaque one gives s.
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= w; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
            __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(dp, Over4(s, _mm_loadu_si128(dp)));
        }
#endif
        for (; i < w; ++i) {
            const std::uint32_t s = src[i];
            if (s == 0) continue;
            const std::uint32_t sa = s >> 24;
            dst[i] = sa == 255 ? s : s + ByteMul(dst[i], 255 - sa);
        }
    }
}

// ---- Batch ------------------------------------------------------------------

namespace {

// The wheel's own workers, so a busy shared pool never stalls a redraw.
QThreadPool& Workers() {
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 0, 7));
        pool.setExpiryTimeout(60000);
        return true;
    }();
    (void)sized;
    return pool;
}

// Below this many touched pixels a run is drawn on the calling thread.
constexpr double kParallelWork = 40000;

}  // namespace

void Batch::begin(const Target& t) {
    ops_.clear();
    pts_.clear();
    plans_.clear();
    work_ = 0;
    target_ = t;
}

void Batch::end() {
    flush();
    target_ = Target();
}

void Batch::segment(QPointF a, QPointF b, double h, SegmentCap cap, QRgb c) {
    SegmentPlan plan;
    if (!plan.make(a, b, h, cap, c)) return;  // nothing to draw
    Op op{Kind::Segment, a, b};
    op.first = static_cast<int>(plans_.size());
    plans_.push_back(plan);
    ops_.push_back(op);
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (std::isfinite(len) && std::isfinite(h)) work_ += (len + 2 * h + 2) * (2 * h + 3);
}

bool Batch::polyline(const QPointF* pts, int n, bool closed, double h, QRgb c) {
    if (n < 1) return true;
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (int k = 0; k < n; ++k) {
        x0 = std::min(x0, pts[k].x());
        x1 = std::max(x1, pts[k].x());
        y0 = std::min(y0, pts[k].y());
        y1 = std::max(y1, pts[k].y());
    }
    const double reach = h + 0.5;
    const int i0 = FirstCentre(x0 - reach - 0.5, 0, target_.width), i1 = EndCentre(x1 + reach + 0.5, 0, target_.width);
    const int j0 = FirstCentre(y0 - reach - 0.5, 0, target_.height), j1 = EndCentre(y1 + reach + 0.5, 0, target_.height);
    const long long area = static_cast<long long>(i1 - i0) * (j1 - j0);
    if (area > kMaxPolylineArea) return false;
    Op op{Kind::Polyline};
    op.h = h;
    op.closed = closed;
    op.first = static_cast<int>(pts_.size());
    op.count = n;
    op.colour = c;
    pts_.insert(pts_.end(), pts, pts + n);
    ops_.push_back(op);
    work_ += static_cast<double>(area) + n * (2 * h + 3) * (2 * h + 3);
    return true;
}

void Batch::circle(QPointF c, double r, double h, QRgb col) {
    Op op{Kind::Circle, c};
    op.r = r;
    op.h = h;
    op.colour = col;
    ops_.push_back(op);
    if (std::isfinite(r) && std::isfinite(h)) work_ += 2 * 3.1416 * r * (2 * h + 2);
}

void Batch::disc(QPointF c, double r, QRgb col) {
    Op op{Kind::Disc, c};
    op.r = r;
    op.colour = col;
    ops_.push_back(op);
    if (std::isfinite(r)) work_ += 3.1416 * (r + 1) * (r + 1);
}

void Batch::roundRect(const QRectF& r, double rr, QRgb col) {
    Op op{Kind::RoundRect};
    op.rect = r;
    op.r = rr;
    op.colour = col;
    ops_.push_back(op);
    const double area = (std::fabs(r.width()) + 1) * (std::fabs(r.height()) + 1);
    if (std::isfinite(area)) work_ += area;
}

void Batch::replay(const Target& t) const {
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Kind::Segment: plans_[op.first].draw(t); break;
        case Kind::Polyline: StrokePolyline(t, pts_.data() + op.first, op.count, op.closed, op.h, op.colour); break;
        case Kind::Circle: StrokeCircle(t, op.a, op.r, op.h, op.colour); break;
        case Kind::Disc: FillDisc(t, op.a, op.r, op.colour); break;
        case Kind::RoundRect: FillRoundRect(t, op.rect, op.r, op.colour); break;
        }
    }
}

void Batch::flush() {
    if (ops_.empty() || !active()) {
        ops_.clear();
        pts_.clear();
        plans_.clear();
        work_ = 0;
        return;
    }
    QThreadPool& pool = Workers();
    const int helpers = work_ >= kParallelWork ? pool.maxThreadCount() : 0;
    if (helpers <= 0) {
        replay(target_);
    } else {
        // Bands of about 32 rows, handed out one at a time.
        const int rows = target_.rowEnd - target_.rowBegin;
        const int bands = std::clamp(rows / 32, 1, 64);
        std::atomic<int> next{0};
        auto work = [&] {
            for (int b; (b = next.fetch_add(1)) < bands;) {
                Target band = target_;
                band.rowBegin = target_.rowBegin + static_cast<int>(static_cast<long long>(rows) * b / bands);
                band.rowEnd = target_.rowBegin + static_cast<int>(static_cast<long long>(rows) * (b + 1) / bands);
                replay(band);
            }
        };
        const int started = std::min(helpers, bands - 1);
        std::latch done(started);
        for (int k = 0; k < started; ++k)
            pool.start([&] {
                work();
                done.count_down();
            });
        work();
        done.wait();
    }
    ops_.clear();
    pts_.clear();
    plans_.clear();
    work_ = 0;
}

}  // namespace wheelraster
