// Kresli: the chart wheel. Draws the shared chart state (core/Konstanty.h)
// as a single wheel or a bi-wheel into the wheel picture, and keeps the glyph
// and cusp positions of the last redraw for the main window's hover test.
//
// Geometry: logical pixels, screen y downward. An ecliptic longitude L lies
// at the screen angle WheelRotation - L + 180 degrees about the wheel centre,
// so WheelRotation is at 9 o'clock and longitudes grow counter-clockwise.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>

#include "core/Konstanty.h"
#include "core/astrocalcul/aspects.h"  // ObjectLongitude
#include "wheel/WheelCanvas.h"

// A screen point of the hover tables (two singles).
struct WheelPoint {
    float x = 0, y = 0;
};

// ---- wheel state, rewritten by every redraw --------------------------------

extern float WheelCenterX, WheelCenterY;   // half the picture's width and height
extern int WheelRadius;                     // outer radius of the zodiac ring
extern int ZodiacRingWidth;                 // radial width of the zodiac ring
extern double WheelRotation;                // longitude drawn at 9 o'clock, degrees
extern double ObjectZoom;                   // glyph zoom factor
extern double GlyphSize;                    // side of a body glyph's square
extern double GlyphLineWidth;               // stroke width of body glyphs
extern double AspectSymbolSize;             // side of an aspect symbol's box
extern double AspectSymbolLineWidth;        // stroke width of aspect symbols
extern std::uint32_t ChartBackColor;        // chart background, ARGB

// Top-left corner of each body's glyph square per chart slot 0..4 and body
// slot 1..30; (0, 0) when the body is not placed.
extern WheelPoint GlyphPositions[kChartSlots][kBodySlots + 1];
// Screen point of house cusp 1..12 per chart slot: the centre of its label disc.
extern WheelPoint CuspPoints[kChartSlots][13];
extern Byte CuspLabelSize;                  // side of a cusp label disc (20)

// Object under the mouse: 0 none, 1..30 inner body slot, 31..42 inner cusp
// (kCuspBase + cusp), and the same plus kHoverOuter for the outer chart of a
// bi-wheel: 101..130 outer body slot, 131..142 outer cusp. Set by the main window.
extern Byte HoverObject;
constexpr int kHoverOuter = 100;
// Start-up finished; until then the redraw does nothing. Set by the main window.
extern bool AppReady;
// The date of a day count in a header's moment line. The main window sets the
// program's short date (ui/Language.h); without it the line writes d.m.yyyy.
extern QString (*WheelDateText)(double dayCount);

// ---- the picture -----------------------------------------------------------

// Size of the wheel picture Image1 in logical units, its device pixel ratio,
// and the size of the panel around it (negative: the picture plus its 7 px
// margins on every side).
struct WheelPicture {
    double width = 0, height = 0;
    double scale = 1;
    double panelWidth = -1, panelHeight = -1;
};

// Full redraw of the wheel from the chart state onto a canvas (see the file
// comment for the frame), every call in drawing order. Writes the wheel state
// above; leaves the canvas state as the last step set it.
void DrawChartWheel(WheelCanvas& canvas, const WheelPicture& picture);
// The same into a QImage, drawn afresh: the image is resized to the
// picture's pixel size (width x scale by height x scale) with that device
// pixel ratio and composed from the wheel's layers (see WheelLayer), each
// drawn anew.
void DrawChartWheel(QImage& image, const WheelPicture& picture);

// The main window's picture: the argument-less redraw paints into this image
// and then calls `drawn` (to update the widget).
void SetWheelTarget(QImage* image, const WheelPicture& picture, std::function<void()> drawn = {});
void SetWheelTargetSize(const WheelPicture& picture);
// Full redraw into the picture set by SetWheelTarget; nothing without one.
// Each layer of the picture is kept with the drawing calls that made it; a
// redraw goes through the drawing again without pixels and draws only the
// layers whose calls changed (a colour, a size, a moved body), so the
// picture always equals DrawChartWheel(QImage&) of the same state, pixel
// for pixel.
void DrawChartWheel();
// The redraw after a change of HoverObject (the same as DrawChartWheel():
// only the hovered object's aspects are drawn anew).
void DrawChartWheelHover();
// How many times a layer of the main window's picture has been drawn since
// SetWheelTarget.
int WheelLayerDrawCount(WheelLayer layer);

// ---- steps of the redraw (called only between begin and end of the scene) --

void ClearWheelBitmap();
void DrawZodiacRing();
void DrawDecans();
void DrawChartHeader();
// A point relative to the wheel centre, moved onto the picture.
QPointF WheelToScreen(QPointF p);
// Screen angle in radians of a longitude in degrees.
double ScreenAngle(double longitude);

void PlaceInnerGlyphs(int slot);
void PlaceOuterGlyphs(int slot);
bool InnerGlyphFree(int n, int slot);
bool OuterGlyphFree(int n, int slot);
// Index 1..30 of the smallest pending working angle; 0 when none is pending.
int NextSmallestAngle(const double angles[kBodySlots + 1]);
void DrawGlyphPointer(QPointF topLeft, bool inner, double angle);
void CalcCuspPoints(int slot);
void DrawHouses(int slot);
void DrawBodyGlyphs(int slot);

void DrawHoverAspects();
void DrawHoverBiwheelAspects();
void DrawChartAspects(int h);
void DrawBiwheelAspects(int h);
// Width of an aspect line from its deviation and allowed orb (degrees).
double AspectLineWidth(double deviation, double allowedOrb);
void DrawAspectLine(QPointF p1, QPointF p2, int kind, bool centre1, bool centre2, double width);
// Symbol of aspect kind 1..20 in the box with the given top-left corner.
void PaintAspectSymbol(int kind, QPointF topLeft);

// ---- body glyph painters (square of side GlyphSize at the top-left point) --

void PaintSunGlyph(QPointF p, bool plate);
void PaintMoonGlyph(QPointF p, bool plate);
void PaintMercuryGlyph(QPointF p, bool plate, bool retro);
void PaintVenusGlyph(QPointF p, bool plate, bool retro);
void PaintMarsGlyph(QPointF p, bool plate, bool retro);
void PaintJupiterGlyph(QPointF p, bool plate, bool retro);
void PaintSaturnGlyph(QPointF p, bool plate, bool retro);
void PaintUranusGlyph(QPointF p, bool retro);
void PaintNeptuneGlyph(QPointF p, bool retro);
void PaintPlutoGlyph(QPointF p, bool retro);
void PaintNorthNodeGlyph(QPointF p);
void PaintSouthNodeGlyph(QPointF p);
void PaintAscGlyph(QPointF p);
void PaintDscGlyph(QPointF p);
void PaintMcGlyph(QPointF p);
void PaintIcGlyph(QPointF p);
void PaintPoint17Glyph(QPointF p);
void PaintPoint18Glyph(QPointF p);
void PaintPoint19Glyph(QPointF p);
void PaintPoint20Glyph(QPointF p);
void PaintCeresGlyph(QPointF p, bool retro);
void PaintPallasGlyph(QPointF p, bool retro);
void PaintJunoGlyph(QPointF p, bool retro);
void PaintVestaGlyph(QPointF p, bool retro);
void PaintChironGlyph(QPointF p, bool retro);
void PaintAsteroidTextGlyph(QPointF p, const QString& name, bool retro);
void PaintBody209Glyph(QPointF p);
void PaintBody238Glyph(QPointF p);
void PaintPointTextGlyph(QPointF p, const QString& name);
void PaintStarTextGlyph(QPointF p, const QString& name);
// The painter of an object code (codes without a glyph draw nothing).
void PaintBodyGlyph(int code, QPointF p, bool plate, bool retro, const QString& name);

// ---- helpers shared with the colour window and tests -----------------------

// The colour of a setting: a colour name (any case) or "#AARRGGBB"; a missing
// or unreadable text gives the default text's colour.
QColor ReadColorSetting(const std::string& key, const char* def);
// The canvas the painters draw on; set by the redraw, or by tests for one call.
WheelCanvas* ActiveWheelCanvas();
void SetActiveWheelCanvas(WheelCanvas* canvas);
