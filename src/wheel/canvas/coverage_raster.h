// Antialiased strokes and fills by distance coverage, straight into a
// premultiplied ARGB32 bitmap. Qt's raster engine takes tens of microseconds
// per long antialiased stroke; these routines cost a few nanoseconds per
// touched pixel, which is what makes a full wheel redraw fit one frame.
//
// All coordinates are device pixels (pixel (i, j) covers [i, i+1) x [j, j+1)),
// colours are premultiplied ARGB, drawing is source-over, clipped to the
// bitmap. A pixel's coverage is the box-filter coverage across the nearest
// edge, so a line of width w below one pixel still carries w of ink.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <latch>
#include <memory>
#include <vector>

namespace wheelraster {

struct Target {
    std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // in pixels
    int rowBegin = 0, rowEnd = 0;  // rows drawn: [rowBegin, rowEnd)
};

enum class SegmentCap { Flat, Round, Square };

// A straight line of half-width h from a to b with the given ends (round:
// every point within h of the segment).
void StrokeSegment(const Target& t, QPointF a, QPointF b, double h, SegmentCap cap, QRgb premul);

// A straight line prepared once for drawing in any number of row bands:
// per row the pixels it can ink and those away from its ends follow from a
// few linear bounds (away from the ends, from the band across alone); those
// are blended four at a time by their distance across the axis (an opaque
// colour as d + (c - d) a with a in 128ths), the ends by their exact
// distance to the line's shape.
struct SegmentPlan {
    // False (nothing to draw) for bad input, no width or no colour.
    bool make(QPointF a, QPointF b, double h, SegmentCap cap, QRgb premul);
    void draw(const Target& t) const;

    struct Bound {
        bool rows = false;             // no bound on i: the row is in or out as a whole
        double a0 = 0, a1 = 0, b = 0;  // i within (a0 + b Y, a1 + b Y)
        double lo = 0, hi = 0, g = 0;  // for rows: lo < Y g < hi
        void set(double ax, double k, double g, double lo, double hi);
        bool narrow(double Y, double& i0, double& i1) const;
    };
    bool valid = false;
    Bound across, all, inner;
    int j0 = 0, j1 = 0;  // rows that can hold ink
    int m0 = 0, m1 = 0;  // rows where the band across alone bounds the pixels
    double ay = 0;
    SegmentCap cap = SegmentCap::Round;
    QRgb colour = 0;
    float fh = 0, flen = 0, fux = 0, fuy = 0, fkp = 0, fax = 0, capLo = 0, capHi = 0;

private:
    // One row of the target: pixels [s0, s1) take ink, [f0, f1) of them lie
    // away from the ends, where only the distance across counts (q at f0).
    struct Row {
        std::uint32_t* row = nullptr;
        float fY = 0;  // the row centre's offset from the segment's start
        int s0 = 0, s1 = 0, f0 = 0, f1 = 0;
        float q = 0;
    };
    // Sets up row j and inks its pixels before f0; false when it takes no ink.
    bool beginRow(const Target& t, int j, Row& r) const;
    bool rowSpan(const Target& t, int j, double Y, Row& r) const;
    // The ink of pixel i of a row near an end, by its distance to the cap.
    void drawEndPixel(std::uint32_t* row, int i, float fY) const;
    void drawRows(const Target& t) const;
    void drawRowsAvx2(const Target& t) const;
};

// Largest pixel area of a polyline's bounds that StrokePolyline draws.
constexpr long long kMaxPolylineArea = 320 * 320;

// An open or closed polyline of half-width h with round joins and caps.
// Returns false (drawing nothing) when its bounds are too large for the
// scratch buffer, so the caller can draw it another way.
bool StrokePolyline(const Target& t, const QPointF* pts, int n, bool closed, double h, QRgb premul);

// The outline of a circle of radius r, half-width h.
void StrokeCircle(const Target& t, QPointF c, double r, double h, QRgb premul);

// A filled disc of radius r.
void FillDisc(const Target& t, QPointF c, double r, QRgb premul);

// A filled rectangle with circular corners of radius rr.
void FillRoundRect(const Target& t, const QRectF& r, double rr, QRgb premul);

// Source-over of a block of w x h premultiplied pixels (row stride srcStride,
// in pixels) onto the block at dst (row stride dstStride). Fully transparent
// source pixels leave the target as it is.
void ComposeOver(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int w, int h);

// A job run on one of the wheel's worker threads while the caller goes on
// (on the caller's thread when there are too few workers); wait() returns
// when it is done, as does the destructor.
class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { wait(); }
    void start(std::function<void()> job);
    void wait();
    // How many jobs may run at once, each leaving a worker free for the runs
    // it starts (0: every job runs on the caller's thread).
    static int Capacity();

private:
    std::unique_ptr<std::latch> done_;
};

// work(begin, end) over rows [0, rows) in bands of `band` rows, the caller's
// thread taking a share with the workers idle now. The bands must touch
// nothing of each other's.
void ForRowBands(int rows, int band, const std::function<void(int begin, int end)>& work);
// Rows per band to fill, copy or compose a picture: a large one in new memory
// is shared out, since the first touch of its pages costs more than the
// copy itself; memory in use is copied faster on one thread (all rows).
int PictureBandRows(long long bytesPerLine, int height, bool fresh);

// A run of the calls above, queued in order and drawn at flush(). A large
// run is drawn in horizontal bands on several threads: each band replays
// the whole run clipped to its rows, so every pixel sees the same blends
// in the same order as when drawn alone.
class Batch {
public:
    // Starts queueing for a bitmap (nothing is drawn before flush()).
    void begin(const Target& t);
    // Draws what is queued, then stops queueing.
    void end();
    bool active() const { return target_.bits != nullptr; }

    void segment(QPointF a, QPointF b, double h, SegmentCap cap, QRgb premul);
    // False, with nothing queued, when the polyline is too large (see
    // StrokePolyline).
    bool polyline(const QPointF* pts, int n, bool closed, double h, QRgb premul);
    void circle(QPointF c, double r, double h, QRgb premul);
    void disc(QPointF c, double r, QRgb premul);
    void roundRect(const QRectF& r, double rr, QRgb premul);

    // Draws and forgets what is queued.
    void flush();

private:
    enum class Kind { Segment, Polyline, Circle, Disc, RoundRect };
    struct Op {
        Kind kind;
        QPointF a{}, b{};
        QRectF rect{};
        double h = 0, r = 0;
        SegmentCap cap = SegmentCap::Round;
        bool closed = false;
        int first = 0, count = 0;  // polyline points in pts_
        QRgb colour = 0;
    };
    void replay(const Target& t) const;
    Target target_;
    std::vector<Op> ops_;
    std::vector<QPointF> pts_;
    std::vector<SegmentPlan> plans_;
    double work_ = 0;  // rough count of touched pixels
};

}  // namespace wheelraster
