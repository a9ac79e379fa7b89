// The drawing surface of the chart wheel: a small stateful canvas.
//
// The wheel code sets stroke, fill, font and opacity once and they stay in
// force for the calls that follow, as the wheel's drawing rules assume.
// Angles of arcs run from +x towards +y (clockwise on the screen); text is
// written in the fill colour. QPainterCanvas maps this onto QPainter;
// RecordingCanvas keeps every primitive for tests.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace wheelraster {
class Batch;
}

enum class WheelDash { Solid, Dashed };
enum class WheelJoin { Round, Miter, Bevel };
enum class WheelCap { Flat, Round, Square };

// The parts of a wheel picture, in drawing order. The redraw announces each
// to its canvas (WheelCanvas::beginLayer) before drawing it; the main
// window's picture keeps each part drawn once and composes them.
enum class WheelLayer {
    Ring,           // background, ring, ticks, sign cells, decan rulers
    Header,         // the header texts in the top corners
    InnerPointers,  // pointers from the inner chart's glyphs to the ring
    OuterPointers,  // the same for a bi-wheel's outer chart
    Aspects,        // every aspect line, drawn under houses and glyphs
    InnerHouses,    // axes, cusp discs of the inner chart
    OuterHouses,    // cusp discs and the central house circle of the outer chart
    InnerGlyphs,
    OuterGlyphs,
    Hover,          // the hovered object's aspects, on top of everything
};
constexpr int kWheelLayers = static_cast<int>(WheelLayer::Hover) + 1;

// Everything a drawing call takes from the canvas state.
struct WheelCanvasState {
    double strokeWidth = 1;
    WheelDash dash = WheelDash::Solid;
    WheelJoin join = WheelJoin::Miter;
    WheelCap cap = WheelCap::Flat;
    QColor stroke = QColor(0, 0, 0);
    QColor fill = QColor(255, 255, 255);
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 12;   // logical pixels
    bool bold = false;
    double opacity = 1;
    bool operator==(const WheelCanvasState&) const = default;
};

class WheelCanvas {
public:
    virtual ~WheelCanvas() = default;

    // State, carried from call to call.
    void setStrokeWidth(double w) { st_.strokeWidth = w; }
    void setDash(WheelDash d) { st_.dash = d; }
    void setJoin(WheelJoin j) { st_.join = j; }
    void setCap(WheelCap c) { st_.cap = c; }
    void setStrokeColor(const QColor& c) { st_.stroke = c; }
    void setFillColor(const QColor& c) { st_.fill = c; }
    void setFontFamily(const QString& f) { st_.fontFamily = f; }
    void setFontSize(double px) { st_.fontSize = px; }
    void setBold(bool b) { st_.bold = b; }
    void setOpacity(double o) { st_.opacity = o; }
    const WheelCanvasState& state() const { return st_; }
    // The whole state at once (a redraw that goes on from a cached picture).
    void setState(const WheelCanvasState& s) { st_ = s; }

    // Sets the bitmap to pixelWidth x pixelHeight at the given scale (logical
    // units stay the same) and fills it with a colour. Called outside a scene.
    virtual void clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) = 0;
    virtual void beginScene() = 0;
    virtual void endScene() = 0;

    virtual void drawLine(QPointF a, QPointF b) = 0;
    // Outline / fill of the ellipse inscribed in a rectangle.
    virtual void drawEllipse(const QRectF& r) = 0;
    virtual void fillEllipse(const QRectF& r) = 0;
    // Outline of a rectangle with square corners.
    virtual void drawRect(const QRectF& r) = 0;
    // Fill of a rectangle with corners rounded by rx, ry.
    virtual void fillRoundRect(const QRectF& r, double rx, double ry) = 0;
    // Outline of an elliptic arc: centre, radii, start and sweep in degrees
    // from +x towards +y.
    virtual void drawArc(QPointF centre, double rx, double ry, double start, double sweep) = 0;
    // Text in the fill colour, centred both ways in the rectangle, word wrap on.
    virtual void fillText(const QRectF& r, const QString& text) = 0;
    // One line of text in the fill colour, centred both ways in the rectangle
    // and never wrapped (a glyph may reach past the box, as a last "í" or "f" does).
    virtual void fillTextLine(const QRectF& r, const QString& text) = 0;
    // Marks the start of a named step of the redraw (used by tests).
    virtual void mark(const char* name) {}
    // The calls that follow belong to this part of the picture.
    virtual void beginLayer(WheelLayer layer) {}

    // Width and height of a text in the current font.
    QSizeF textSize(const QString& text) const;
    // A rectangle that holds every pixel a text call with the current font
    // can ink (fillTextLine when singleLine, else fillText), in logical units.
    QRectF textInkBounds(const QRectF& r, const QString& text, bool singleLine) const;
    // The QFont of the current state (sizes in logical pixels at 96 dpi).
    QFont currentFont() const;
    // Its metrics as the picture is drawn (at 96 dpi, whatever the screen's).
    const QFontMetricsF& currentFontMetrics() const;

protected:
    WheelCanvasState st_;
};

// Paints onto a QImage (the wheel picture) with antialiasing. Solid strokes,
// discs and rounded boxes go straight into the premultiplied bitmap by
// distance coverage (Qt's antialiased stroker is far too slow for a wheel
// redrawn every few milliseconds); dashes, text and the rest go through
// QPainter. Direct calls are queued and drawn in call order before the next
// QPainter call, so the picture is complete once endScene() returns.
class QPainterCanvas : public WheelCanvas {
public:
    explicit QPainterCanvas(QImage& image);
    ~QPainterCanvas() override;
    void clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) override;
    void beginScene() override;
    void endScene() override;
    void drawLine(QPointF a, QPointF b) override;
    void drawEllipse(const QRectF& r) override;
    void fillEllipse(const QRectF& r) override;
    void drawRect(const QRectF& r) override;
    void fillRoundRect(const QRectF& r, double rx, double ry) override;
    void drawArc(QPointF centre, double rx, double ry, double start, double sweep) override;
    void fillText(const QRectF& r, const QString& text) override;
    void fillTextLine(const QRectF& r, const QString& text) override;

private:
    void applyPen();
    void applyNoPen();
    // Premultiplied colour of a state colour at the current opacity.
    std::uint32_t premul(const QColor& c) const;
    // Pen, font and opacity of a text; false when nothing is to be drawn.
    bool prepareText(const QString& text);
    // One line centred in a box by the current font's metrics.
    void drawCentredLine(const QRectF& r, const QString& text);
    // True while drawing straight into the bitmap is possible.
    bool direct() const;
    // Draws the queued direct calls, before anything goes through QPainter.
    void flushDirect();
    QImage& image_;
    std::unique_ptr<QPainter> painter_;
    // Direct calls of the open scene, in device pixels, in call order.
    std::unique_ptr<wheelraster::Batch> batch_;
    double scale_ = 1;
};

// One recorded drawing call with the state it was made in.
struct WheelOp {
    enum Kind { Clear, Begin, End, Mark, Line, Ellipse, FillEllipse, Rect, FillRoundRect, Arc, Text };
    Kind kind = Line;
    QPointF a, b;            // line ends; arc centre in a
    QRectF rect;             // ellipse, rectangle and text boxes
    double rx = 0, ry = 0;   // arc radii, corner radii
    double start = 0, sweep = 0;
    QString text;            // text, or the mark's name
    bool singleLine = false; // text drawn without word wrap
    QSize pixels;            // Clear
    double scale = 1;        // Clear
    QColor color;            // Clear
    WheelCanvasState state;
};

// True when two calls draw the same pixels: equal in their kind, geometry
// and text and in every part of the canvas state that kind of call reads
// (a fill ignores the stroke settings, a line the fill and the font).
bool SameDrawing(const WheelOp& a, const WheelOp& b);

// Makes the drawing calls of a recording again on another canvas, each with
// its own canvas state; begin, end and marks are left to the caller.
void ReplayOps(WheelCanvas& canvas, const WheelOp* begin, const WheelOp* end);

// Records every call, for tests of geometry, colours and order.
class RecordingCanvas : public WheelCanvas {
public:
    void clear(int pixelWidth, int pixelHeight, double scale, const QColor& color) override;
    void beginScene() override;
    void endScene() override;
    void drawLine(QPointF a, QPointF b) override;
    void drawEllipse(const QRectF& r) override;
    void fillEllipse(const QRectF& r) override;
    void drawRect(const QRectF& r) override;
    void fillRoundRect(const QRectF& r, double rx, double ry) override;
    void drawArc(QPointF centre, double rx, double ry, double start, double sweep) override;
    void fillText(const QRectF& r, const QString& text) override;
    // Recorded as a Text op too, with `singleLine` set.
    void fillTextLine(const QRectF& r, const QString& text) override;
    void mark(const char* name) override;

    std::vector<WheelOp> ops;

protected:
    // Where the calls go: ops when null.
    void setSink(std::vector<WheelOp>* sink) { sink_ = sink; }

private:
    WheelOp& add(WheelOp::Kind k);
    std::vector<WheelOp>* sink_ = nullptr;
};
