// Distance-coverage rasterisation of the wheel's strokes and fills.
#include "wheel/canvas/coverage_raster.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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
    // Red and blue sit in the low bytes of two 16-bit lanes, so one multiply scales both. Adding
    // the lane's own high byte plus 0x80 and shifting by 8 divides by 255 with rounding: channel
    // 255 at a = 255 gives 65025 + 254 + 128 = 65407, shifted 255; channel 128 at a = 128 gives
    // 16576, shifted 64.
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    // Green and alpha take the same steps from one byte lower. Their results land in the high byte
    // of each lane, already in place, so the mask 0xff00ff00 keeps them without a shift back.
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u);
    x &= 0xff00ff00u;
    return x | t;
}

// Source-over of a premultiplied colour at coverage a (0..255).
inline void Blend(std::uint32_t* p, std::uint32_t s, int a) {
    // No coverage leaves the pixel as it was.
    if (a <= 0) return;
    // Partial coverage scales all four premultiplied channels, alpha included, so the colour stays
    // premultiplied.
    if (a < 255) s = ByteMul(s, static_cast<std::uint32_t>(a));
    // The alpha is taken after the coverage scaling: a half-covered opaque colour blends as a
    // translucent one, and only a full-covered opaque one replaces the pixel outright.
    const std::uint32_t sa = s >> 24;
    *p = sa == 255 ? s : s + ByteMul(*p, 255 - sa);
}

// Box-filter coverage of a pixel whose centre lies d (>= 0) from the middle
// of a band of half-width h: the overlap of [d - 1/2, d + 1/2] with [-h, h].
inline float Across(float d, float h) {
    // With d = 1 and h = 1 the overlap is min(1.5, 1) - max(0.5, -1) = 0.5, a half-covered pixel.
    // With h = 0.25 a pixel centred on the band gets 0.5 - (-0.25)... clamped to the band's full
    // width 2h = 0.5.
    const float c = std::min(d + 0.5f, h) - std::max(d - 0.5f, -h);
    // The difference is negative for a pixel wholly outside the band, hence the floor at zero.
    return c <= 0 ? 0.f : (c >= 1 ? 1.f : c);
}

// The same along a segment: overlap of [t - 1/2, t + 1/2] with [lo, hi].
inline float Along(float t, float lo, float hi) {
    // A pixel centred on a flat end (t = 0, lo = 0) is half covered: min(0.5, hi) - max(-0.5, 0) =
    // 0.5 when hi is at least 0.5.
    const float c = std::min(t + 0.5f, hi) - std::max(t - 0.5f, lo);
    return c <= 0 ? 0.f : (c >= 1 ? 1.f : c);
}

// A run of fully covered pixels.
inline void FillSpan(std::uint32_t* p, int n, std::uint32_t s) {
    // An empty or negative run draws nothing.
    if (n <= 0) return;
    // An opaque colour is simply stored; no blend is needed.
    if ((s >> 24) == 255) {
        std::fill(p, p + n, s);
        return;
    }
    // A translucent colour still needs a blend per pixel, at full coverage.
    for (int k = 0; k < n; ++k) Blend(p + k, s, 255);
}

// Rounds to the nearest alpha: coverage 0.5 gives 127.5 + 0.5 = 128, coverage 1 gives 255.
inline int Alpha(float cov) { return static_cast<int>(cov * 255.f + 0.5f); }

// NaN and infinite inputs are turned away here, before anything is converted to an int.
inline bool Finite(double v) { return std::isfinite(v); }
inline bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Floor of a value known to be finite, without a library call.
inline int FloorI(double v) {
    // The clamp keeps the conversion to int in range, whatever the coordinate.
    v = std::clamp(v, -1e8, 1e8);
    // Truncation goes towards zero; a negative value with a fraction is one too high and loses
    // one: -2.5 gives -2, then -3; 2.5 gives 2.
    const int i = static_cast<int>(v);
    return i - (v < i);
}

// First pixel index whose centre is at or after v, within [lo, hi].
inline int FirstCentre(double v, int lo, int hi) {
    // Pixel k's centre k + 1/2 is at or after v when k >= v - 1/2. For v = 3.6, floor(0.5 - 3.6) =
    // -4, so k = 4; pixel 3's centre 3.5 lies before 3.6.
    const int k = -FloorI(0.5 - v);  // ceil(v - 1/2)
    // The index is clamped into [lo, hi], so a range past the picture's edge becomes empty rather
    // than out of bounds.
    return k <= lo ? lo : (k >= hi ? hi : k);
}
// One past the last pixel index whose centre is at or before v, within [lo, hi].
inline int EndCentre(double v, int lo, int hi) {
    // The last centre at or before v is pixel floor(v - 1/2): for v = 3.6 that is 3 (centre 3.5),
    // so the end is 4; for v = 3.4 it is 2, end 3.
    const int k = FloorI(v - 0.5) + 1;
    return k <= lo ? lo : (k >= hi ? hi : k);
}

}  // namespace

// ---- straight lines --------------------------------------------------------

namespace {

// Ceiling by negated floor, with FloorI's same clamp.
inline int CeilI(double v) { return -FloorI(-v); }

#ifdef __SSE2__
// d' = s + d (255 - sa) / 255 on four premultiplied pixels, ByteMul's rounding.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c80 = _mm_set1_epi16(0x80);
    // The weight of the destination, 255 less the source alpha, in the low half of each pixel's 32
    // bits.
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // the factor in both halves of each pixel
    // Destination bytes are widened to 16 bits, two pixels per half; each pixel's eight bytes are
    // multiplied by its own weight, repeated four times by the 32-bit unpack.
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia));
    // ByteMul's rounded division by 255 on every 16-bit lane.
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), c80), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), c80), 8);
    // The weighted destination is packed back to bytes and the source added byte by byte. For an
    // opaque source the weight is 0 and each lane rounds to 0, so the result is the source, as in
    // the scalar path.
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}
#endif

}  // namespace

// The pixels i of a row where lo < f < hi, for f linear in the pixel's
// centre: f = (i + 1/2 - ax) k + Y g with Y = j + 1/2 - ay. The bounds on i
// are linear in Y.
void SegmentPlan::Bound::set(double ax, double k, double g_, double lo_, double hi_) {
    // g, lo and hi are kept for rows where f does not depend on i at all.
    g = g_;
    lo = lo_;
    hi = hi_;
    // A near-zero k means f is the same along the whole row: the row lies wholly inside or wholly
    // outside, decided by Y g alone.
    rows = std::fabs(k) < 1e-9;
    if (rows) return;
    // From lo < (i + 1/2 - ax) k + Y g: i > ax - 1/2 + lo / k - Y g / k for k > 0, and likewise
    // for hi; x0 and x1 are those bounds at Y = 0.
    double x0 = ax - 0.5 + lo / k, x1 = ax - 0.5 + hi / k;
    // A negative k turns the inequalities round, so the two bounds change places.
    if (x0 > x1) std::swap(x0, x1);
    a0 = x0;
    a1 = x1;
    // Both bounds move by -g / k per unit of Y, so a row's bounds are a0 + b Y and a1 + b Y.
    b = -g / k;
}

inline bool SegmentPlan::Bound::narrow(double Y, double& i0, double& i1) const {
    // A row-wide bound leaves i0 and i1 as they are and only accepts or rejects the row.
    if (rows) {
        const double f = Y * g;
        return f > lo && f < hi;
    }
    // Narrows the caller's pixel range to this bound's at the row's Y; an empty result rejects the
    // row.
    i0 = std::max(i0, a0 + b * Y);
    i1 = std::min(i1, a1 + b * Y);
    return i0 <= i1;
}

bool SegmentPlan::make(QPointF a, QPointF b, double h, SegmentCap cap_, QRgb c) {
    valid = false;
    // Non-finite ends or width, no width, or a colour with no alpha leave the plan invalid, and
    // draw() then does nothing.
    if (!Finite(a) || !Finite(b) || !Finite(h) || h <= 0 || qAlpha(c) == 0) return false;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // A length that overflows to infinity is rejected just below.
    const double len = std::hypot(dx, dy);
    if (!Finite(len)) return false;
    const bool degenerate = len < 1e-9;
    if (degenerate && cap_ == SegmentCap::Flat) return false;  // a flat line of no length has no area
    // A segment of no length takes +x as its direction: a round cap then becomes a disc of radius
    // h about a, a square cap a square of side 2h centred on a.
    const double ux = degenerate ? 1 : dx / len, uy = degenerate ? 0 : dy / len;
    // How far ink reaches across the axis; along it, where ink can be and
    // where the ends play no part.
    const double reach = h + 0.5;
    double allLo, allHi, inLo, inHi;
    switch (cap_) {
    // Round: ink reaches h past each end, and between the ends the nearest point lies on the axis,
    // so the distance across alone gives the coverage.
    case SegmentCap::Round: allLo = -reach, allHi = len + reach, inLo = 0, inHi = len; break;
    // Square: the band is lengthened by h at each end; a pixel is full along when its unit box
    // lies inside [-h, len + h].
    case SegmentCap::Square: allLo = -h - 0.5, allHi = len + h + 0.5, inLo = 0.5 - h, inHi = len + h - 0.5; break;
    // Flat: for len = 10, ink lies along in [-0.5, 10.5] and the pixels with centres from 0.5 to
    // 9.5 along take the simple path.
    default: allLo = -0.5, allHi = len + 0.5, inLo = 0.5, inHi = len - 0.5; break;
    }
    // across = (i + 1/2 - ax)(-uy) + Y ux, along = (i + 1/2 - ax) ux + Y uy.
    across.set(a.x(), -uy, ux, -reach, reach);
    // Both along bounds use k = ux and g = uy: one where ink may be, one where the ends play no
    // part.
    all.set(a.x(), ux, uy, allLo, allHi);
    inner.set(a.x(), ux, uy, inLo, inHi);
    // The rows tried span the ends' y range widened by the reach plus one pixel; j1 is one past
    // the last.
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
    // i + fax is the x offset of pixel i's centre from a, in single precision for the per-pixel
    // work.
    fax = static_cast<float>(0.5 - a.x());
    // The along limits of the box-shaped end test: a square cap reaches h past each end, a flat
    // one stops at them.
    capLo = cap == SegmentCap::Square ? -fh : 0.f;
    capHi = cap == SegmentCap::Square ? flen + fh : flen;
    // The rows where every pixel of the band across lies away from the ends:
    // there the band alone bounds the row. Along the band's edges the
    // distance along is c + Y / uy (linear in Y).
    m0 = m1 = 0;
    // Only possible when both the across band and the inner range depend on i, that is, for a line
    // that is neither horizontal nor vertical.
    if (!across.rows && !inner.rows) {
        // Along an edge of the band i = a + b Y, so the along distance is (a + 1/2 - ax) ux + Y (b
        // ux + uy); e0 and e1 are its values at Y = 0.
        const double slope = across.b * ux + uy;
        const double e0 = (across.a0 + 0.5 - a.x()) * ux, e1 = (across.a1 + 0.5 - a.x()) * ux;
        double y0 = -1e9, y1 = 1e9;
        for (double e : {e0, e1}) {
            // The Y values where this edge's along distance enters and leaves [inLo, inHi]; a
            // negative slope gives them the other way round.
            double p = (inLo - e) / slope, q = (inHi - e) / slope;
            if (p > q) std::swap(p, q);
            y0 = std::max(y0, p);
            y1 = std::min(y1, q);
        }
        if (std::isfinite(y0) && std::isfinite(y1) && y0 < y1) {
            // One row of margin on each side for rounding.
            m0 = CeilI(y0 - 0.5 + ay) + 1;
            m1 = FloorI(y1 - 0.5 + ay);
            // A range that rounding emptied falls back to no middle rows.
            if (m1 < m0) m0 = m1 = 0;
        }
    }
    // Set only once every field is filled, so draw() never runs on a half-made plan.
    valid = true;
    return true;
}

bool SegmentPlan::beginRow(const Target& t, int j, Row& r) const {
    // Offset of this row's centre below a.
    const double Y = j + 0.5 - ay;
    if (!rowSpan(t, j, Y, r)) return false;
    // The stride counts whole pixels, since bits points to 32-bit values.
    r.row = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
    r.fY = static_cast<float>(Y);
    // Pixels before f0 lie near an end and take the slower end test one by one.
    for (int i = r.s0; i < r.f0; ++i) drawEndPixel(r.row, i, r.fY);
    // The signed distance across at pixel f0, growing by fkp per pixel.
    r.q = r.fY * fux + (static_cast<float>(r.f0) + fax) * fkp;
    return true;
}

bool SegmentPlan::rowSpan(const Target& t, int j, double Y, Row& r) const {
    // In a middle row the interior is the whole span, so f0 and f1 equal s0 and s1 and no end
    // pixels are drawn.
    if (j >= m0 && j < m1) {
        // Away from the ends: the band across gives the row's pixels.
        r.s0 = std::max(0, CeilI(std::max(0.0, across.a0 + across.b * Y)));
        r.s1 = std::min(t.width, FloorI(std::min(t.width - 1.0, across.a1 + across.b * Y)) + 1);
        r.f0 = r.s0;
        r.f1 = r.s1;
        return r.s0 < r.s1;
    }
    // Starts from the full row and narrows it by the across band and by where any ink may lie
    // along.
    double i0 = 0, i1 = t.width - 1;
    if (!across.narrow(Y, i0, i1) || !all.narrow(Y, i0, i1)) return false;
    // The real bounds become pixel indices inside the picture; an empty span skips the row.
    r.s0 = std::max(0, CeilI(i0));
    r.s1 = std::min(t.width, FloorI(i1) + 1);
    if (r.s0 >= r.s1) return false;
    double n0 = r.s0, n1 = r.s1 - 1;
    // Without an interior every pixel of the span goes through the end test: beginRow draws s0 to
    // f0, and the f1 to s1 loop has nothing left.
    r.f0 = r.f1 = r.s1;
    // The interior is where the ends play no part; the clamps keep s0 <= f0 <= f1 <= s1.
    if (inner.narrow(Y, n0, n1)) {
        r.f0 = std::clamp(CeilI(n0), r.s0, r.s1);
        r.f1 = std::clamp(FloorI(n1) + 1, r.f0, r.s1);
    }
    return true;
}

void SegmentPlan::drawEndPixel(std::uint32_t* row, int i, float fY) const {
    const float px = static_cast<float>(i) + fax;
    // Distance of the pixel's centre along the axis from a.
    const float along = px * fux + fY * fuy;
    float cov;
    // A round end takes the distance to the nearest point of the segment: for h = 2, a pixel on
    // the axis 2 past the end gets min(2.5, 2) - 1.5 = 0.5.
    if (cap == SegmentCap::Round) {
        const float tt = std::clamp(along, 0.f, flen);
        const float qx = px - fux * tt, qy = fY - fuy * tt;
        cov = Across(std::sqrt(qx * qx + qy * qy), fh);
    } else {
        // Flat and square ends multiply coverage across by coverage along, which gives square
        // corners.
        cov = Across(std::fabs(px * fuy - fY * fux), fh) * Along(along, capLo, capHi);
    }
    Blend(row + i, colour, Alpha(cov));
}

void SegmentPlan::drawRows(const Target& t) const {
    // Only rows inside both the target's band and the plan's own row range are visited.
    const int rb = std::max(t.rowBegin, j0), re = std::min(t.rowEnd, j1);
    const std::uint32_t c = colour;
#ifdef __SSE2__
    // Coverage across: clamp(h + 1/2 - d, 0, min(1, 2h)), as an alpha with
    // its rounding: (h + 1/2 - d) 255 + 1/2, truncated.
    const bool opaque = (c >> 24) == 255;
    const __m128i zero = _mm_setzero_si128();
    // The colour's four bytes widened to 16 bits, twice, one copy for each pixel in a half
    // register.
    const __m128i col = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), zero);
    const __m128i c80 = _mm_set1_epi16(0x80);
    // vM caps the alpha at 2h for a band narrower than a pixel: with h = 0.25 a pixel centred on
    // the line gets coverage 0.5. vsteps holds the distance across for lanes 0 to 3, fkp apart.
    const __m128 vK = _mm_set1_ps((fh + 0.5f) * 255.f + 0.5f), vM = _mm_set1_ps(std::min(1.f, 2 * fh) * 255.f + 0.5f),
                 v255 = _mm_set1_ps(255.f), v0 = _mm_setzero_ps(),
                 vabs = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)),
                 vsteps = _mm_mul_ps(_mm_set_ps(3.f, 2.f, 1.f, 0.f), _mm_set1_ps(fkp)),
                 vkp4 = _mm_set1_ps(4 * fkp);
    const __m128i lanes = _mm_set_epi32(3, 2, 1, 0);
#endif
    for (int j = rb; j < re; ++j) {
        Row r;
        if (!beginRow(t, j, r)) continue;
        const auto [row, fY, s0, s1, f0, f1, q] = r;
        int i = f0;
#ifdef __SSE2__
        // Four pixels at a time; the last group may reach past f1 (not past
        // the row), its extra pixels taking no ink and keeping their value.
        __m128 vd = _mm_add_ps(_mm_set1_ps(q), vsteps);
        // Lanes past f1 - 1 are masked to zero alpha, so the group's extra pixels stay as they
        // were.
        const __m128i last = _mm_set1_epi32(f1 - 1);
        // The group must fit in the row, so a load never reaches past the row's last pixel.
        for (; i < f1 && i + 4 <= t.width; i += 4, vd = _mm_add_ps(vd, vkp4)) {
            const __m128 d = _mm_and_ps(vd, vabs);
            // Equals Alpha(Across(d, h)) for d >= 0: full coverage up to h - 1/2 from the axis,
            // falling by 255 per pixel to zero at h + 1/2.
            __m128i al = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_sub_ps(vK, _mm_mul_ps(d, v255)), v0), vM));
            al = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_add_epi32(_mm_set1_epi32(i), lanes), last), al);
            // A group with no ink is skipped without a load or store.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
            __m128i* dp = reinterpret_cast<__m128i*>(row + i);
            const __m128i dd = _mm_loadu_si128(dp);
            if (opaque) {
                // An opaque colour over the picture: d + (c - d) a, with a in 0..128.
                __m128i a7 = _mm_srli_epi32(_mm_add_epi32(al, _mm_srli_epi32(al, 7)), 1);
                a7 = _mm_or_si128(a7, _mm_slli_epi32(a7, 16));
                const __m128i dlo = _mm_unpacklo_epi8(dd, zero), dhi = _mm_unpackhi_epi8(dd, zero);
                const __m128i lo = _mm_add_epi16(
                    dlo, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(col, dlo), _mm_unpacklo_epi32(a7, a7)), 7));
                const __m128i hi = _mm_add_epi16(
                    dhi, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(col, dhi), _mm_unpackhi_epi32(a7, a7)), 7));
                _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
                continue;
            }
            // The colour at each pixel's coverage, then over the picture.
            const __m128i a2 = _mm_or_si128(al, _mm_slli_epi32(al, 16));
            __m128i lo = _mm_mullo_epi16(col, _mm_unpacklo_epi32(a2, a2));
            __m128i hi = _mm_mullo_epi16(col, _mm_unpackhi_epi32(a2, a2));
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), c80), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), c80), 8);
            _mm_storeu_si128(dp, Over4(_mm_packus_epi16(lo, hi), dd));
        }
        // The vector loop may step past f1; the scalar tail starts from the interior's end at the
        // latest.
        if (i > f1) i = f1;
#endif
        // The interior pixels left over, fewer than four or near the row's right edge, from the
        // same distance q stepped by fkp.
        for (; i < f1; ++i) Blend(row + i, c, Alpha(Across(std::fabs(q + static_cast<float>(i - f0) * fkp), fh)));
        // End pixels after the interior.
        for (int k = f1; k < s1; ++k) drawEndPixel(row, k, fY);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same eight pixels at a time, where the processor has AVX2.
__attribute__((target("avx2"))) void SegmentPlan::drawRowsAvx2(const Target& t) const {
    const int rb = std::max(t.rowBegin, j0), re = std::min(t.rowEnd, j1);
    const std::uint32_t c = colour;
#ifdef __SSE2__
    // Coverage across: clamp(h + 1/2 - d, 0, min(1, 2h)), as an alpha with
    // its rounding: (h + 1/2 - d) 255 + 1/2, truncated.
    const bool opaque = (c >> 24) == 255;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i col = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(c)), zero);
    const __m256i c80 = _mm256_set1_epi16(0x80);
    const __m256 vK = _mm256_set1_ps((fh + 0.5f) * 255.f + 0.5f), vM = _mm256_set1_ps(std::min(1.f, 2 * fh) * 255.f + 0.5f),
                 v255 = _mm256_set1_ps(255.f), v0 = _mm256_setzero_ps(),
                 vabs = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)),
                 vsteps = _mm256_mul_ps(_mm256_set_ps(7.f, 6.f, 5.f, 4.f, 3.f, 2.f, 1.f, 0.f), _mm256_set1_ps(fkp)),
                 vkp8 = _mm256_set1_ps(8 * fkp);
    const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
#endif
    for (int j = rb; j < re; ++j) {
        Row r;
        if (!beginRow(t, j, r)) continue;
        const auto [row, fY, s0, s1, f0, f1, q] = r;
        int i = f0;
#ifdef __SSE2__
        // Eight pixels at a time; the last group may reach past f1 (not past
        // the row), its extra pixels taking no ink and keeping their value.
        __m256 vd = _mm256_add_ps(_mm256_set1_ps(q), vsteps);
        const __m256i last = _mm256_set1_epi32(f1 - 1);
        // The same limit as the four-pixel loop: a group of eight never reaches past the row.
        for (; i < f1 && i + 8 <= t.width; i += 8, vd = _mm256_add_ps(vd, vkp8)) {
            const __m256 d = _mm256_and_ps(vd, vabs);
            __m256i al = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_sub_ps(vK, _mm256_mul_ps(d, v255)), v0), vM));
            al = _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_add_epi32(_mm256_set1_epi32(i), lanes), last), al);
            // True when all eight alphas are zero.
            if (_mm256_testz_si256(al, al)) continue;
            __m256i* dp = reinterpret_cast<__m256i*>(row + i);
            const __m256i dd = _mm256_loadu_si256(dp);
            if (opaque) {
                __m256i a7 = _mm256_srli_epi32(_mm256_add_epi32(al, _mm256_srli_epi32(al, 7)), 1);
                a7 = _mm256_or_si256(a7, _mm256_slli_epi32(a7, 16));
                // AVX2 unpacks and packs within each 128-bit half, so the two undo each other and
                // the pixels keep their order.
                const __m256i dlo = _mm256_unpacklo_epi8(dd, zero), dhi = _mm256_unpackhi_epi8(dd, zero);
                const __m256i lo = _mm256_add_epi16(dlo, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(col, dlo), _mm256_unpacklo_epi32(a7, a7)), 7));
                const __m256i hi = _mm256_add_epi16(dhi, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(col, dhi), _mm256_unpackhi_epi32(a7, a7)), 7));
                _mm256_storeu_si256(dp, _mm256_packus_epi16(lo, hi));
                continue;
            }
            const __m256i a2 = _mm256_or_si256(al, _mm256_slli_epi32(al, 16));
            __m256i lo = _mm256_mullo_epi16(col, _mm256_unpacklo_epi32(a2, a2));
            __m256i hi = _mm256_mullo_epi16(col, _mm256_unpackhi_epi32(a2, a2));
            lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), c80), 8);
            hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), c80), 8);
            const __m256i s = _mm256_packus_epi16(lo, hi);
            // Over the picture as in Over4, written out for eight pixels.
            __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
            ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
            __m256i elo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dd, zero), _mm256_unpacklo_epi32(ia, ia));
            __m256i ehi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dd, zero), _mm256_unpackhi_epi32(ia, ia));
            elo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(elo, _mm256_srli_epi16(elo, 8)), c80), 8);
            ehi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(ehi, _mm256_srli_epi16(ehi, 8)), c80), 8);
            _mm256_storeu_si256(dp, _mm256_add_epi8(s, _mm256_packus_epi16(elo, ehi)));
        }
        if (i > f1) i = f1;
#endif
        for (; i < f1; ++i) Blend(row + i, c, Alpha(Across(std::fabs(q + static_cast<float>(i - f0) * fkp), fh)));
        for (int k = f1; k < s1; ++k) drawEndPixel(row, k, fY);
    }
}

#endif

void SegmentPlan::draw(const Target& t) const {
    // An invalid plan, a missing bitmap or no row shared with the target's band draws nothing.
    if (!valid || !t.bits || std::max(t.rowBegin, j0) >= std::min(t.rowEnd, j1)) return;
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once; the answer is kept for the rest of the run.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        drawRowsAvx2(t);
        return;
    }
#endif
    // The four-pixel path, or plain scalar code where SSE2 is absent.
    drawRows(t);
}

void StrokeSegment(const Target& t, QPointF a, QPointF b, double h, SegmentCap cap, QRgb c) {
    // A plan made for one call and dropped; Batch keeps its plans to draw them later.
    SegmentPlan plan;
    if (t.bits && plan.make(a, b, h, cap, c)) plan.draw(t);
}

bool StrokePolyline(const Target& t, const QPointF* pts, int n, bool closed, double h, QRgb c) {
    // True means handled: nothing to draw counts as done, so only a too-large polyline returns
    // false.
    if (!t.bits || n < 1 || !Finite(h) || h <= 0 || qAlpha(c) == 0) return true;
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (int k = 0; k < n; ++k) {
        // One non-finite point abandons the whole polyline.
        if (!Finite(pts[k])) return true;
        x0 = std::min(x0, pts[k].x());
        x1 = std::max(x1, pts[k].x());
        y0 = std::min(y0, pts[k].y());
        y1 = std::max(y1, pts[k].y());
    }
    const double reach = h + 0.5;
    // Pixel box of every point widened by the reach and half a pixel, columns clamped to the
    // picture, rows to the band.
    const int i0 = FirstCentre(x0 - reach - 0.5, 0, t.width), i1 = EndCentre(x1 + reach + 0.5, 0, t.width);
    const int j0 = FirstCentre(y0 - reach - 0.5, t.rowBegin, t.rowEnd), j1 = EndCentre(y1 + reach + 0.5, t.rowBegin, t.rowEnd);
    // The size test ignores the row range, so every band of a picture
    // makes the same choice.
    const int fj0 = FirstCentre(y0 - reach - 0.5, 0, t.height), fj1 = EndCentre(y1 + reach + 0.5, 0, t.height);
    // A false return draws nothing, and the caller learns the polyline was too large for this
    // path.
    if (static_cast<long long>(i1 - i0) * (fj1 - fj0) > kMaxPolylineArea) return false;
    if (i0 >= i1 || j0 >= j1) return true;
    const int bw = i1 - i0, bh = j1 - j0;

    // Nearest distance to the polyline per pixel, then one blend per pixel,
    // so joins are round and no pixel is inked twice.
    thread_local std::vector<float> dist;
    const float far = std::numeric_limits<float>::max();
    // Squared distances, every pixel starting as far as a float allows.
    dist.assign(static_cast<size_t>(bw) * bh, far);
    // A closed polyline adds the segment from the last point back to the first.
    const int segments = closed ? n : n - 1;
    auto segment = [&](QPointF a, QPointF b) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double len = std::hypot(dx, dy);
        const float flen = static_cast<float>(len);
        const float fux = len > 1e-9 ? static_cast<float>(dx / len) : 1.f;
        const float fuy = len > 1e-9 ? static_cast<float>(dy / len) : 0.f;
        // Each segment visits only its own box, cut to the polyline's.
        const int si0 = std::max(i0, FirstCentre(std::min(a.x(), b.x()) - reach - 0.5, 0, t.width));
        const int si1 = std::min(i1, EndCentre(std::max(a.x(), b.x()) + reach + 0.5, 0, t.width));
        const int sj0 = std::max(j0, FirstCentre(std::min(a.y(), b.y()) - reach - 0.5, t.rowBegin, t.rowEnd));
        const int sj1 = std::min(j1, EndCentre(std::max(a.y(), b.y()) + reach + 0.5, t.rowBegin, t.rowEnd));
        for (int j = sj0; j < sj1; ++j) {
            // Offset by -i0 so row[i] is indexed by the picture's column.
            float* row = dist.data() + static_cast<size_t>(j - j0) * bw - i0;
            const float py = static_cast<float>(j + 0.5 - a.y());
            for (int i = si0; i < si1; ++i) {
                const float px = static_cast<float>(i + 0.5 - a.x());
                // The projection clamped to the segment gives the nearest point, so joins and ends
                // come out round.
                const float tt = std::clamp(px * fux + py * fuy, 0.f, flen);
                const float qx = px - fux * tt, qy = py - fuy * tt;
                row[i] = std::min(row[i], qx * qx + qy * qy);
            }
        }
    };
    // A single open point is drawn as a dot of radius h about it.
    if (segments <= 0) segment(pts[0], pts[0]);
    for (int k = 0; k < segments; ++k) segment(pts[k], pts[(k + 1) % n]);

    // Pixels at or past the reach take no ink.
    const float fh = static_cast<float>(h), r2 = static_cast<float>(reach * reach);
    for (int j = j0; j < j1; ++j) {
        const float* row = dist.data() + static_cast<size_t>(j - j0) * bw - i0;
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        // One blend per pixel, from the nearest distance to any segment.
        for (int i = i0; i < i1; ++i)
            if (row[i] < r2) Blend(out + i, c, Alpha(Across(std::sqrt(row[i]), fh)));
    }
    return true;
}

void StrokeCircle(const Target& t, QPointF c, double r, double h, QRgb col) {
    if (!t.bits || !Finite(c) || !Finite(r) || !Finite(h) || r < 0 || h <= 0 || qAlpha(col) == 0) return;
    const double reach = h + 0.5;
    // ro is the outer reach of the ring, ri its inner limit; ri is 0 when the ring's ink reaches
    // the centre.
    const double ro = r + reach, ri = std::max(0.0, r - reach);
    const float fr = static_cast<float>(r), fh = static_cast<float>(h);
    // Blends every pixel of a row whose centre lies in [lo, hi].
    auto span = [&](int j, double lo, double hi, double dy) {
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        const float fdy2 = static_cast<float>(dy * dy);
        for (int i = FirstCentre(lo, 0, t.width), e = EndCentre(hi, 0, t.width); i < e; ++i) {
            const float dx = static_cast<float>(i + 0.5 - c.x());
            // Coverage from the distance to the circle itself, |distance to centre - r|, with
            // half-width h.
            Blend(out + i, col, Alpha(Across(std::fabs(std::sqrt(dx * dx + fdy2) - fr), fh)));
        }
    };
    for (int j = FirstCentre(c.y() - ro, t.rowBegin, t.rowEnd), e = EndCentre(c.y() + ro, t.rowBegin, t.rowEnd); j < e; ++j) {
        const double dy = j + 0.5 - c.y();
        // Rows beyond the outer reach take no ink.
        if (dy * dy >= ro * ro) continue;
        const double xo = std::sqrt(ro * ro - dy * dy);
        // A row through the hole is drawn as two spans, the middle untouched: for r = 10 and h =
        // 1, the row through the centre spans 8.5 to 11.5 from it on each side.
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
    // Edge pixels reach half a pixel past the radius.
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
        // Without a full interior, inB = inE = end sends every pixel through the edge test.
        int inB = end, inE = end;
        if (inner > 0) {
            inB = std::max(begin, FirstCentre(c.x() - inner, 0, t.width));
            // inE never falls below inB, so the run length is never negative.
            inE = std::max(inB, std::min(end, EndCentre(c.x() + inner, 0, t.width)));
        }
        auto edge = [&](int i) {
            const float fdx = static_cast<float>(i + 0.5 - c.x());
            // The disc is treated as a band of half-width r about its centre: a pixel centred on
            // the rim gets half coverage.
            Blend(out + i, col, Alpha(Across(std::sqrt(fdx * fdx + fdy2), fr)));
        };
        for (int i = begin; i < inB; ++i) edge(i);
        FillSpan(out + inB, inE - inB, col);
        for (int i = inE; i < end; ++i) edge(i);
    }
}

void FillRoundRect(const Target& t, const QRectF& rect, double rr, QRgb col) {
    // A rectangle of negative width or height is turned round first.
    const QRectF r = rect.normalized();
    if (!t.bits || !Finite(r.left()) || !Finite(r.top()) || !Finite(r.right()) || !Finite(r.bottom()) ||
        !Finite(rr) || r.width() <= 0 || r.height() <= 0 || qAlpha(col) == 0)
        return;
    // For a 10 by 4 rectangle a radius of 5 becomes 2, so the short ends are half circles.
    rr = std::clamp(rr, 0.0, std::min(r.width(), r.height()) / 2);
    const double cx = r.center().x(), cy = r.center().y();
    // Half sizes of the inner rectangle whose corners are the centres of the corner arcs.
    const float hx = static_cast<float>(r.width() / 2 - rr), hy = static_cast<float>(r.height() / 2 - rr);
    const float frr = static_cast<float>(rr);
    for (int j = FirstCentre(r.top() - 0.5, t.rowBegin, t.rowEnd), e = EndCentre(r.bottom() + 0.5, t.rowBegin, t.rowEnd); j < e; ++j) {
        std::uint32_t* out = t.bits + static_cast<std::ptrdiff_t>(j) * t.stride;
        // How far the row's centre lies beyond the inner rectangle's top or bottom edge, negative
        // inside.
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
            // A pixel centred on the outline (sd = 0) gets half coverage, alpha 128.
            Blend(out + i, col, Alpha(std::clamp(0.5f - sd, 0.f, 1.f)));
        };
        for (int i = begin; i < inB; ++i) edge(i);
        FillSpan(out + inB, inE - inB, col);
        for (int i = inE; i < end; ++i) edge(i);
    }
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time where the processor has AVX2; the same bytes.
__attribute__((target("avx2"))) void ComposeOverAvx2(std::uint32_t* dst, int dstStride, const std::uint32_t* src,
                                                       int srcStride, int w, int h) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c80 = _mm256_set1_epi16(0x80);
    const __m256i c255 = _mm256_set1_epi32(255);
    for (int j = 0; j < h; ++j, dst += dstStride, src += srcStride) {
        int i = 0;
        for (; i + 8 <= w; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            // An all-zero source block leaves the destination as it is.
            if (_mm256_testz_si256(s, s)) continue;
            __m256i* dp = reinterpret_cast<__m256i*>(dst + i);
            const __m256i d = _mm256_loadu_si256(dp);
            // The destination weighted by 255 less the source alpha, with ByteMul's rounding, then
            // the source added, as in Over4.
            __m256i ia = _mm256_sub_epi32(c255, _mm256_srli_epi32(s, 24));
            ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
            __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(ia, ia));
            __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(ia, ia));
            lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), c80), 8);
            hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), c80), 8);
            _mm256_storeu_si256(dp, _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)));
        }
        for (; i < w; ++i) {
            const std::uint32_t p = src[i];
            // A transparent source pixel leaves the destination unchanged.
            if (p == 0) continue;
            const std::uint32_t sa = p >> 24;
            dst[i] = sa == 255 ? p : p + ByteMul(dst[i], 255 - sa);
        }
    }
}
#endif

}  // namespace

// Strides count pixels; w and h are the block's size in pixels.
void ComposeOver(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int w, int h) {
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once per run.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        ComposeOverAvx2(dst, dstStride, src, srcStride, w, h);
        return;
    }
#endif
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
    // The pool is sized once, on first use, by a static initialiser.
    static const bool sized = [] {
        // One fewer thread than the machine's ideal, since the calling thread draws too: 8 gives 7
        // workers, 1 gives none.
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 0, 7));
        // Idle workers end after a minute.
        pool.setExpiryTimeout(60000);
        return true;
    }();
    (void)sized;
    return pool;
}

// Below this many touched pixels a run is drawn on the calling thread: waking
// the workers costs more than a few hundred short lines take.
constexpr double kParallelWork = 250000;

}  // namespace

void BackgroundJob::start(std::function<void()> job) {
    // One job at a time: a new one first waits for the last.
    wait();
    QThreadPool& pool = Workers();
    // A job holds one worker; the runs it may start need another.
    if (pool.maxThreadCount() < 2) {
        // With fewer than two workers the job runs at once on the calling thread and no latch is
        // made.
        job();
        return;
    }
    // wait() blocks on this latch until the job counts it down.
    done_ = std::make_unique<std::latch>(1);
    std::latch* done = done_.get();
    pool.start([job = std::move(job), done] {
        job();
        done->count_down();
    });
}

void ForRowBands(int rows, int band, const std::function<void(int begin, int end)>& work) {
    // A band is at least one row.
    band = std::max(band, 1);
    // Ceiling division: 100 rows in bands of 32 make 4 bands.
    const int bands = (rows + band - 1) / band;
    if (bands <= 1) {
        // One band is done on the calling thread; no rows, nothing.
        if (rows > 0) work(0, rows);
        return;
    }
    // Every runner takes the next band from this counter until none are left, so a band is done
    // exactly once.
    std::atomic<int> next{0};
    auto run = [&] {
        for (int b; (b = next.fetch_add(1)) < bands;) work(b * band, std::min(rows, (b + 1) * band));
    };
    // Only workers idle now: a helper still queued when the bands are done
    // would be waited for in vain.
    QThreadPool& pool = Workers();
    // No more helpers than bands less one, as the calling thread works too.
    const int want = std::min(bands - 1, pool.maxThreadCount());
    // The latch counts helpers; those that could not start are counted off just below, so the wait
    // never hangs on them.
    std::latch done(want);
    const std::function<void()> helper = [&run, &done] {
        run();
        done.count_down();
    };
    int started = 0;
    while (started < want && pool.tryStart(helper)) ++started;
    done.count_down(want - started);
    run();
    // run, next and done live on this stack, so every helper must be done before the function
    // returns.
    done.wait();
}

int PictureBandRows(long long bytesPerLine, int height, bool fresh) {
    constexpr long long kBandBytes = 256 * 1024;
    // Without a fresh picture, or below 1 MiB in all, the whole height is one band (at least one
    // row).
    if (!fresh || bytesPerLine <= 0 || bytesPerLine * height < 4 * kBandBytes) return std::max(height, 1);
    // Bands of about 256 KiB: 1000 pixels of 4 bytes a line give 262144 / 4000 = 65 rows.
    return static_cast<int>(std::max(kBandBytes / bytesPerLine, 1LL));
}

// Workers left for row bands while a job holds one.
int BackgroundJob::Capacity() { return std::max(Workers().maxThreadCount() - 1, 0); }

void BackgroundJob::wait() {
    // Nothing started, nothing to wait for.
    if (!done_) return;
    done_->wait();
    // Dropped once done, so a second wait returns at once.
    done_.reset();
}

void Batch::begin(const Target& t) {
    // Anything left queued from an earlier scene is dropped.
    ops_.clear();
    pts_.clear();
    plans_.clear();
    work_ = 0;
    target_ = t;
}

void Batch::end() {
    // Queued calls are drawn before the target is cleared.
    flush();
    target_ = Target();
}

void Batch::segment(QPointF a, QPointF b, double h, SegmentCap cap, QRgb c) {
    SegmentPlan plan;
    // The plan is made now, so a call that would draw nothing is never queued.
    if (!plan.make(a, b, h, cap, c)) return;  // nothing to draw
    Op op{Kind::Segment, a, b};
    // The op finds its plan by index in plans_.
    op.first = static_cast<int>(plans_.size());
    plans_.push_back(plan);
    ops_.push_back(op);
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Rough pixel count of the stroke's box: len 100 and h 1 give 104 x 5 = 520.
    if (std::isfinite(len) && std::isfinite(h)) work_ += (len + 2 * h + 2) * (2 * h + 3);
}

bool Batch::polyline(const QPointF* pts, int n, bool closed, double h, QRgb c) {
    // No points, nothing queued, but counted as handled.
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
    // Rows use the whole picture, the same test StrokePolyline makes, so a queued polyline passes
    // it again in every band.
    const int j0 = FirstCentre(y0 - reach - 0.5, 0, target_.height), j1 = EndCentre(y1 + reach + 0.5, 0, target_.height);
    const long long area = static_cast<long long>(i1 - i0) * (j1 - j0);
    // Too large to queue: false, and nothing is kept.
    if (area > kMaxPolylineArea) return false;
    Op op{Kind::Polyline};
    op.h = h;
    op.closed = closed;
    op.first = static_cast<int>(pts_.size());
    op.count = n;
    op.colour = c;
    // The points are copied into pts_; the op keeps their first index and count.
    pts_.insert(pts_.end(), pts, pts + n);
    ops_.push_back(op);
    // The box's area plus a stroke-sized square per point.
    work_ += static_cast<double>(area) + n * (2 * h + 3) * (2 * h + 3);
    return true;
}

void Batch::circle(QPointF c, double r, double h, QRgb col) {
    Op op{Kind::Circle, c};
    op.r = r;
    op.h = h;
    op.colour = col;
    ops_.push_back(op);
    // Circumference times the band's height.
    if (std::isfinite(r) && std::isfinite(h)) work_ += 2 * 3.1416 * r * (2 * h + 2);
}

void Batch::disc(QPointF c, double r, QRgb col) {
    Op op{Kind::Disc, c};
    op.r = r;
    op.colour = col;
    ops_.push_back(op);
    // The area of the disc and its rim.
    if (std::isfinite(r)) work_ += 3.1416 * (r + 1) * (r + 1);
}

void Batch::roundRect(const QRectF& r, double rr, QRgb col) {
    Op op{Kind::RoundRect};
    op.rect = r;
    op.r = rr;
    op.colour = col;
    ops_.push_back(op);
    // The box's area, a pixel more each way.
    const double area = (std::fabs(r.width()) + 1) * (std::fabs(r.height()) + 1);
    if (std::isfinite(area)) work_ += area;
}

void Batch::replay(const Target& t) const {
    // In call order, so later calls lie over earlier ones, each clipped to the given target's
    // rows.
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
    // With nothing queued or no target the queue is just emptied.
    if (ops_.empty() || !active()) {
        ops_.clear();
        pts_.clear();
        plans_.clear();
        work_ = 0;
        return;
    }
    QThreadPool& pool = Workers();
    // Helpers only when the estimated pixel work is worth waking them.
    const int helpers = work_ >= kParallelWork ? pool.maxThreadCount() : 0;
    if (helpers <= 0) {
        replay(target_);
    } else {
        // Bands of about 32 rows, handed out one at a time.
        const int rows = target_.rowEnd - target_.rowBegin;
        // 600 rows give 18 bands; 3000 rows give 64 bands of about 47.
        const int bands = std::clamp(rows / 32, 1, 64);
        std::atomic<int> next{0};
        auto work = [&] {
            for (int b; (b = next.fetch_add(1)) < bands;) {
                Target band = target_;
                // Proportional bounds split the rows with no gap or overlap: 100 rows in 3 bands
                // give 0, 33, 66 and 100.
                band.rowBegin = target_.rowBegin + static_cast<int>(static_cast<long long>(rows) * b / bands);
                band.rowEnd = target_.rowBegin + static_cast<int>(static_cast<long long>(rows) * (b + 1) / bands);
                // Every band replays every call on its own rows, so call order holds in each band
                // and no two threads write the same row.
                replay(band);
            }
        };
        // No more helpers than bands less one, as the calling thread takes bands too.
        const int started = std::min(helpers, bands - 1);
        std::latch done(started);
        for (int k = 0; k < started; ++k)
            pool.start([&] {
                work();
                done.count_down();
            });
        work();
        // The lambdas use this frame's locals, so every helper must finish first.
        done.wait();
    }
    // The queue is emptied for the next run of calls.
    ops_.clear();
    pts_.clear();
    plans_.clear();
    work_ = 0;
}

}  // namespace wheelraster
