// The wheel frame: sizes, drawing order, the zodiac ring, decans and header.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "wheel/kresli/internal.h"
#include "wheel/kresli/layers.h"

// ---- wheel state ------------------------------------------------------------

float WheelCenterX = 0, WheelCenterY = 0;
int WheelRadius = 0;
int ZodiacRingWidth = 0;
double WheelRotation = 0;
double ObjectZoom = 1;
double GlyphSize = 0;
double GlyphLineWidth = 0;
double AspectSymbolSize = 0;
double AspectSymbolLineWidth = 0;
std::uint32_t ChartBackColor = 0xFFFFFFFFu;
WheelPoint GlyphPositions[kChartSlots][kBodySlots + 1];
WheelPoint CuspPoints[kChartSlots][13];
Byte CuspLabelSize = 20;
Byte HoverObject = 0;
bool AppReady = false;

namespace kresli {

bool GlyphPlaced[kChartSlots][kBodySlots + 1];
double PictureWidth = 0, PictureHeight = 0, PictureScale = 1;

namespace {
WheelCanvas* g_canvas = nullptr;
RecordingCanvas g_nullCanvas;  // keeps stray calls outside a redraw harmless

// The argument-less redraw's target.
QImage* g_target = nullptr;
WheelPicture g_targetPicture;
std::function<void()> g_targetDrawn;
}  // namespace

WheelCanvas& C() {
    if (g_canvas) return *g_canvas;
    g_nullCanvas.ops.clear();
    return g_nullCanvas;
}

}  // namespace kresli

using namespace kresli;

WheelCanvas* ActiveWheelCanvas() { return g_canvas; }
void SetActiveWheelCanvas(WheelCanvas* canvas) { g_canvas = canvas; }

QColor ReadColorSetting(const std::string& key, const char* def) {
    QColor c = QColor::fromString(Q(ReadSetting(key, def)).trimmed());
    if (!c.isValid()) c = QColor::fromString(QString::fromLatin1(def));
    if (!c.isValid()) c = QColor(0, 0, 0);
    return c;
}

QPointF WheelToScreen(QPointF p) { return QPointF(p.x() + WheelCenterX, p.y() + WheelCenterY); }

double ScreenAngle(double longitude) { return (WheelRotation - longitude + 180.0) * kDeg; }

// ---- the redraw ---------------------------------------------------------------

namespace {

struct CanvasScope {
    WheelCanvas* saved;
    explicit CanvasScope(WheelCanvas* c) : saved(g_canvas) { g_canvas = c; }
    ~CanvasScope() { g_canvas = saved; }
};

double HeaderClearSide(int current);

// The size-dependent globals of step 4 and the rotation of step 5.
void ComputeSizes(int current) {
    const bool biwheel = current > kNatalSlot;
    const double m = HeaderClearSide(current);
    // Within the drawing panel's range 5..15 (its reader clamps a stored value).
    const int zoom = ReadIntSetting(keys::ZoomObjektu);
    ObjectZoom = zoom / 10.0;
    WheelCenterX = static_cast<float>(PictureWidth / 2);
    WheelCenterY = static_cast<float>(PictureHeight / 2);
    GlyphSize = r(m / 2 - 15) / 12 * ObjectZoom;
    WheelRadius = biwheel ? RoundHalfEvenInt(m / 2 - GlyphSize - 30) : RoundHalfEvenInt(m / 2 - 15);
    if (WheelRadius < 1) WheelRadius = 1;
    GlyphLineWidth = GlyphSize / 18;
    AspectSymbolSize = WheelRadius / 30.0;
    AspectSymbolLineWidth = AspectSymbolSize / 10;

    const int s = std::min(current, kNatalSlot);
    WheelRotation = 0;
    // An unreadable orientation reads as the default, the Ascendant at the left.
    if (ReadIntSetting(keys::Orientace) == 0 && IsObjectInSlot(13, s)) {
        double asc = Points[s][13].delka;
        if (std::isfinite(asc)) WheelRotation = asc;
    }
}

bool HousesDrawn(int slot) { return HousesValid[slot] && ShowHouses[slot]; }

}  // namespace

namespace {

// The redraw of one picture onto a canvas, announcing each layer before it.
// False when no wheel was drawn (before start-up, a picture too small).
bool Redraw(WheelCanvas& canvas, const WheelPicture& picture) {
    if (!AppReady) return false;
    const double panelW = picture.panelWidth < 0 ? picture.width + 14 : picture.panelWidth;
    const double panelH = picture.panelHeight < 0 ? picture.height + 14 : picture.panelHeight;
    if (!(panelW >= 10 && panelH >= 10)) return false;
    const int current = CurrentChartSlot;
    if (current >= kChartSlots) return false;  // only slots 0..4 are ever shown

    CanvasScope scope(&canvas);
    PictureWidth = std::max(0.0, picture.width);
    PictureHeight = std::max(0.0, picture.height);
    PictureScale = picture.scale > 0 ? picture.scale : 1;

    canvas.beginLayer(WheelLayer::Ring);
    if (panelW < 300 || panelH < 300) {
        ClearWheelBitmap();
        canvas.beginScene();
        canvas.setFontFamily(kArial);
        canvas.setFontSize(10);
        canvas.setBold(true);
        canvas.setFillColor(QColor(0, 0, 0));
        canvas.fillText(QRectF(QPointF(5, 5), QPointF(PictureWidth, PictureHeight)),
                        Q(GetPhrase(1187)));  // "too small to draw the chart"
        canvas.endScene();
        return false;
    }

    const bool biwheel = current > kNatalSlot;
    const int s = std::min(current, kNatalSlot);
    ComputeSizes(current);

    ClearWheelBitmap();
    canvas.beginScene();
    canvas.setOpacity(1);
    DrawZodiacRing();  // the header goes to a layer of its own

    canvas.mark("place");
    canvas.beginLayer(WheelLayer::InnerPointers);
    PlaceInnerGlyphs(s);
    if (biwheel) {
        canvas.beginLayer(WheelLayer::OuterPointers);
        PlaceOuterGlyphs(current);
    }

    if (biwheel) {
        if (HousesDrawn(2)) CalcCuspPoints(2);
        if (HousesDrawn(current)) CalcCuspPoints(current);
    } else if (HousesDrawn(current)) {
        CalcCuspPoints(current);
    }

    if (HoverObject == 0) {
        canvas.mark("aspects");
        canvas.beginLayer(WheelLayer::Aspects);
        if (biwheel) DrawHoverBiwheelAspects();
        else DrawHoverAspects();
    }

    canvas.mark("houses");
    canvas.beginLayer(WheelLayer::InnerHouses);
    if (biwheel) {
        if (HousesDrawn(2)) DrawHouses(2);
        canvas.beginLayer(WheelLayer::OuterHouses);
        if (HousesDrawn(current)) DrawHouses(current);
    } else if (HousesDrawn(current)) {
        DrawHouses(current);
    }

    canvas.mark("glyphs");
    canvas.beginLayer(WheelLayer::InnerGlyphs);
    DrawBodyGlyphs(s);
    if (biwheel) {
        canvas.beginLayer(WheelLayer::OuterGlyphs);
        DrawBodyGlyphs(current);
    }

    if (HoverObject != 0) {
        canvas.mark("aspects");
        canvas.beginLayer(WheelLayer::Hover);
        if (biwheel) DrawHoverBiwheelAspects();
        else DrawHoverAspects();
    }
    canvas.endScene();
    return true;
}

// A redraw into an image through a layer cache: the wheel composed from its
// layers; the notice of a picture too small drawn as it stands; nothing
// before start-up or for a panel under 10 px.
void DrawLayered(LayerCache& cache, QImage& image, const WheelPicture& picture, bool keep) {
    LayerRecorder& rec = cache.recorder();
    rec.reset();
    if (Redraw(rec, picture)) {
        cache.draw(image, keep);
        return;
    }
    const std::vector<WheelOp>& notice = rec.layer(WheelLayer::Ring);
    if (notice.empty() || notice.front().kind != WheelOp::Clear) return;
    QPainterCanvas canvas(image);
    ReplayOps(canvas, notice.data(), notice.data() + 1);
    canvas.beginScene();
    ReplayOps(canvas, notice.data() + 1, notice.data() + notice.size());
    canvas.endScene();
}

// The main window's picture and its layers.
LayerCache g_targetLayers;
// The layers of a fresh drawing into any other image (their memory is kept
// for the next one, their pictures never reused).
LayerCache g_freshLayers;

}  // namespace

void DrawChartWheel(WheelCanvas& canvas, const WheelPicture& picture) { Redraw(canvas, picture); }

void DrawChartWheel(QImage& image, const WheelPicture& picture) {
    DrawLayered(g_freshLayers, image, picture, false);
}

void SetWheelTarget(QImage* image, const WheelPicture& picture, std::function<void()> drawn) {
    g_target = image;
    g_targetPicture = picture;
    g_targetDrawn = std::move(drawn);
    g_targetLayers.release();
}

void SetWheelTargetSize(const WheelPicture& picture) { g_targetPicture = picture; }

void DrawChartWheel() {
    if (!g_target) return;
    DrawLayered(g_targetLayers, *g_target, g_targetPicture, true);
    if (g_targetDrawn) g_targetDrawn();
}

void DrawChartWheelHover() { DrawChartWheel(); }

int WheelLayerDrawCount(WheelLayer layer) { return g_targetLayers.drawCount(layer); }

void ClearWheelBitmap() {
    C().mark("clear");
    C().clear(RoundHalfEvenInt(PictureWidth * PictureScale),
              RoundHalfEvenInt(PictureHeight * PictureScale), PictureScale,
              Color(keys::ColorP0(0)));
}

// ---- zodiac ring ----------------------------------------------------------------

void DrawZodiacRing() {
    WheelCanvas& c = C();
    c.mark("ring");
    const int R = WheelRadius;
    const double rot = WheelRotation;
    ChartBackColor = Color(keys::ColorP0(0)).rgba();

    int w = RoundHalfEvenInt(R / 5.0);
    if (w <= 19) w = 20;
    ZodiacRingWidth = w;

    c.setStrokeWidth(2);
    c.setDash(WheelDash::Solid);
    c.setJoin(WheelJoin::Round);
    c.setStrokeColor(Color(keys::ColorC0(0)));
    c.setOpacity(1);
    const QPointF centre(WheelCenterX, WheelCenterY);
    c.drawEllipse(QRectF(centre.x() - R, centre.y() - R, 2.0 * R, 2.0 * R));
    c.drawEllipse(QRectF(centre.x() - (R - w), centre.y() - (R - w), 2.0 * (R - w), 2.0 * (R - w)));

    // Degree ticks from the inner circle outward.
    const int t1 = RoundHalfEvenInt(0.1 * w), t5 = RoundHalfEvenInt(0.2 * w),
              t10 = RoundHalfEvenInt(0.3 * w);
    for (int i = 0; i < 360; ++i) {
        int t = t1;
        if (i % 5 == 0) t = t5;
        if (i % 10 == 0) t = t10;
        if (i % 30 == 0) t = w;
        c.setStrokeWidth(t == w ? 2 : 1);
        const double a = (i + rot) * kDeg;
        c.drawLine(Polar(R - w, a), Polar(R - w + t, a));
    }

    // Sign glyphs in element-coloured cells.
    const bool decans = Flag(keys::KreslitDekany);
    c.setFontFamily(kSignFont);
    c.setFontSize(r(0.3 * w));
    c.setBold(true);
    const double f = decans ? 0.3 : 0.4;
    for (int k = 0; k < 12; ++k) {
        const QPointF P = Polar(R - f * w, (rot - 30.0 * k - 15 + 180) * kDeg);
        const QString glyph(QChar(char16_t(0x2648 + k)));
        const QSizeF ts = c.textSize(glyph);
        const double e = r(ts.width() / 5);
        const QRectF cell(P.x() - ts.width() / 2 - e, P.y() - ts.height() / 2 - e,
                          ts.width() + 2 * e, ts.height() + 2 * e);
        const int element = k % 4 + 1;  // fire, earth, air, water
        c.setFillColor(Flag(keys::ColorPoz0(element)) ? Color(keys::ColorP0(element))
                                                      : Color(keys::ColorP0(0)));
        c.fillEllipse(cell);
        c.setFillColor(Color(keys::ColorC0(element)));
        c.fillText(cell, glyph);
    }

    if (decans) DrawDecans();
    C().beginLayer(WheelLayer::Header);
    if (Flag(keys::InfoText)) DrawChartHeader();
}

void DrawDecans() {
    C().mark("decans");
    const double savedSize = GlyphSize, savedWidth = GlyphLineWidth;
    const double w = ZodiacRingWidth;
    GlyphSize = w / 5;
    GlyphLineWidth = 1;
    for (int d = 1; d <= 36; ++d) {
        const QPointF centre = Polar(WheelRadius - 0.7 * w, (WheelRotation - 10.0 * d + 5 + 180) * kDeg);
        const QPointF topLeft(centre.x() - GlyphSize / 2, centre.y() - GlyphSize / 2);
        PaintBodyGlyph(DecanRulers[d], topLeft, false, false, QString());
    }
    GlyphSize = savedSize;
    GlyphLineWidth = savedWidth;
}

// ---- header -----------------------------------------------------------------------

namespace {

QString PlainDate(double dayCount) { return Q(FormatDateShort(dayCount)); }

}  // namespace

QString (*WheelDateText)(double dayCount) = PlainDate;

namespace {

// The local moment of a slot: its date (WheelDateText) and its time as hh:mm.
QString MomentText(const Clovek& c) {
    const double date = std::trunc(c.Datum);
    double frac = std::fabs(c.Cas - std::trunc(c.Cas));
    if (!std::isfinite(frac)) frac = 0;
    const double day = std::isfinite(date) ? date : 0;
    // Taken to the second as every written time: a moment a hair before
    // midnight is the next day's 00:00.
    const SecondMoment m = ToTheSecond(day, frac);
    const QString dateText = WheelDateText(m.date);
    const QString timeText = Q(HourMinuteText(m));
    return dateText + QStringLiteral(", ") + timeText + QStringLiteral(" (UT") + Q(FormatZoneOffset(c.Zona)) +
           u')';
}

// Lines 0..3 of a slot's header block.
std::vector<QString> SlotLines(int slot) {
    const Clovek& c = ChartSlots[slot];
    std::vector<QString> lines;
    lines.push_back(Q(c.Jmeno));
    lines.push_back(MomentText(c));
    lines.push_back(Q(c.MistoNazev) + QStringLiteral(" (") + Q(FormatDegrees(c.MistoSirka)) +
                    QStringLiteral(" / ") + Q(FormatDegrees(c.MistoDelka)) + u')');
    if (c.CasNeznamy) {
        lines.push_back(QString());
    } else {
        const std::string sys = (c.Dum >= 1 && c.Dum <= 16) ? HouseSystemNames[c.Dum] : std::string();
        lines.push_back(Q(GetPhrase(155)) + QStringLiteral(": ") + Q(sys));  // "Houses: <system>"
    }
    return lines;
}

// The lines of the inner chart's block (top left) and, for a bi-wheel, of the
// outer chart's (top right). Phrases 533 "sidereal zodiac", 530 "ayanamsa".
std::vector<QString> HeaderLines(int current, bool outer) {
    const bool sider = Flag(keys::Sider);
    if (outer) {
        std::vector<QString> lines = SlotLines(current);
        lines.push_back(sider ? Q(GetPhrase(533)) + QStringLiteral(", ") + Q(GetPhrase(530)) +
                                    QStringLiteral(": ") + Q(FormatDegrees(Ayanamsa[current]))
                              : QString());
        return lines;
    }
    const int s = std::min(current, kNatalSlot);
    if (s == kCompositeSlot)
        return {Q(ChartSlots[kCompositeSlot].Jmeno) + QStringLiteral(" (") + Q(GetPhrase(533)) + u')'};
    std::vector<QString> lines = SlotLines(s);
    if (sider) {
        QString line = Q(GetPhrase(533));
        // A combined chart has no zodiac shift of its own to show.
        if (ChartSlots[s].ID != kCombinedChartId)
            line += QStringLiteral(", ") + Q(GetPhrase(530)) + QStringLiteral(": ") + Q(FormatDegrees(Ayanamsa[s]));
        lines.push_back(line);
    }
    return lines;
}

constexpr double kLineStep = 17, kHeaderTop = 5, kHeaderMargin = 5;
// Room kept between the header's lines and the wheel.
constexpr double kHeaderGap = 4;

// The font of the header: the bold of the sign glyphs stays in force.
void SetHeaderFont(WheelCanvas& c) {
    c.setFontFamily(kArial);
    c.setFontSize(12);
    c.setBold(true);
}

// The box of line k of a block.
QRectF LineBox(int k, const QString& text, bool rightAligned) {
    const QSizeF ts = C().textSize(text);
    const double top = kLineStep * k + kHeaderTop;
    const double left = rightAligned ? PictureWidth - ts.width() - kHeaderMargin : kHeaderMargin;
    return QRectF(left, top, ts.width(), ts.height());
}

// The header's blocks as drawn in this redraw: their lines, each no wider than
// its room (the rest elided), and the box they take.
struct HeaderBlock {
    std::vector<QString> lines;
    QRectF box;
};
HeaderBlock g_header[2];  // inner chart (left), outer chart (right)

// Distance from the wheel's centre to the nearest point of a box.
double DistanceTo(const QRectF& box) {
    const double dx = std::max({box.left() - WheelCenterX, 0.0, WheelCenterX - box.right()});
    const double dy = std::max({box.top() - WheelCenterY, 0.0, WheelCenterY - box.bottom()});
    return std::hypot(dx, dy);
}

// The reach of the wheel from its centre for a side m (step 4): the ring of a
// single wheel, the outer glyphs of a bi-wheel (m/2 - GlyphSize - 30 + 15 + GlyphSize).
double Reach(double m) { return m / 2 - 15; }

// The side m of step 4, the smaller of the picture's width and height, made
// smaller where the header would meet the wheel: the header's lines keep clear
// of it, and a line too long for its room beside a wheel of four fifths of the
// full size is elided.
double HeaderClearSide(int current) {
    double m = std::min(PictureWidth, PictureHeight);
    g_header[0] = g_header[1] = HeaderBlock{};
    if (!Flag(keys::InfoText)) return m;
    WheelCanvas& c = C();
    const WheelCanvasState saved = c.state();
    SetHeaderFont(c);
    // Measured as the header is drawn: the screen's dpi would give other widths.
    const QFontMetricsF fm = c.currentFontMetrics();
    WheelCenterX = static_cast<float>(PictureWidth / 2);
    WheelCenterY = static_cast<float>(PictureHeight / 2);
    const bool biwheel = current > kNatalSlot;
    const double least = 0.8 * Reach(m);
    for (int b = 0; b < (biwheel ? 2 : 1); ++b) {
        HeaderBlock& block = g_header[b];
        block.lines = HeaderLines(current, b == 1);
        int last = -1;
        for (int k = 0; k < static_cast<int>(block.lines.size()); ++k)
            if (!block.lines[k].isEmpty()) last = k;
        if (last < 0) continue;
        // Beside the wheel of the least size a line may reach this far from the picture's edge.
        const double below = WheelCenterY - (kLineStep * last + kHeaderTop + fm.height());
        double room = biwheel ? PictureWidth / 2 - 2 * kHeaderMargin : PictureWidth - 2 * kHeaderMargin;
        if (below < least + kHeaderGap) {
            const double h = std::clamp(below, 0.0, least);
            room = std::min(room, WheelCenterX - std::sqrt(least * least - h * h) - kHeaderGap - kHeaderMargin);
        }
        room = std::max(room, fm.horizontalAdvance(QStringLiteral("W\u2026")));
        for (int k = 0; k <= last; ++k) {
            QString& line = block.lines[k];
            if (line.isEmpty()) continue;
            if (fm.horizontalAdvance(line) > room) line = fm.elidedText(line, Qt::ElideRight, room);
            block.box = block.box.united(LineBox(k, line, b == 1));
        }
        const double clear = DistanceTo(block.box) - kHeaderGap;
        if (Reach(m) > clear) m = std::max(0.0, 2 * (clear + 15));
    }
    c.setState(saved);
    return m;
}

void WriteHeaderLine(int k, const QString& text, bool rightAligned) {
    if (text.isEmpty()) return;
    // The box is the line's own advance: a layout that wrapped at its width
    // would drop a last word ending in an overhanging glyph.
    C().fillTextLine(LineBox(k, text, rightAligned), text);
}

}  // namespace

void DrawChartHeader() {
    WheelCanvas& c = C();
    c.mark("header");
    c.setFontFamily(kArial);
    c.setFontSize(12);  // the bold of the sign glyphs stays in force
    c.setFillColor(Color(keys::ColorC0(8)));
    for (int b = 0; b < 2; ++b) {
        const std::vector<QString>& lines = g_header[b].lines;
        for (size_t k = 0; k < lines.size(); ++k) WriteHeaderLine(static_cast<int>(k), lines[k], b == 1);
    }
}
