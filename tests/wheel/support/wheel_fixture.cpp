/*
 * Builds small chart states by hand for the wheel tests, then looks at what the recorder captured.
 * ResetWheelState clears the shared globals, and the Put helpers then fill them. Render redraws
 * the chart into a RecordingCanvas. IndexOfMark, Section and OfKind slice the recorded ops by
 * their Mark entries. Paint swaps in a recorder as the active canvas around one painter call.
 */
#include "wheel_fixture.h"

void ResetWheelState() {
    ResetChartState();
    for (auto& b : BodySlots) b = Objekt{};
    for (auto& s : ObjectShown) for (auto& b : s) b = false;
    for (auto& s : ShowHouses) s = false;
    ResetSettingsStore();
    SetPhrasesForTest({{155, {"Domy", "Domy", "Houses"}},
                       {530, {"Ajanámša", "Ajanámša", "Ayanamsa"}},
                       {533, {"Siderický", "Siderický", "Sidereal"}},
                       {1187, {"Malý", "Malý", "Too small"}}});
    LanguageIndex = 2;
    AppReady = true;
    HoverObject = 0;
    CurrentChartSlot = 2;
    ChartSlots[2].CasNeznamy = true;  // no header line 3 unless a test wants it
}

void PutBody(int n, int code, int slot, double L, bool retro) {
    BodySlots[n].Cislo = code;
    ObjectShown[slot][n] = BodyComputable[slot][n] = BodyActive[slot][n] = true;
    // Codes are sorted by range: up to 10 go to Planets and 11–20 go to Points. Asteroids, parts
    // and stars are indexed from the code minus 100, 200 or 300, so 105 becomes asteroid 5. Only
    // planets and asteroids store retro, and other codes set only the flags.
    if (code <= 10) {
        Planets[slot][code].delka = L;
        Planets[slot][code].retr = retro;
    } else if (code <= 20) {
        Points[slot][code].delka = L;
    } else if (code >= 101 && code <= 100 + kAsteroids) {
        AsteroidPositions[slot][code - 100].delka = L;
        AsteroidPositions[slot][code - 100].retr = retro;
    } else if (code >= 201 && code <= 200 + kParts) {
        ArabicParts[slot][code - 200].delka = L;
    } else if (code >= 301 && code <= 300 + kStars) {
        StarPositions[slot][code - 300].delka = L;
    }
}

void PutEqualHouses(int slot, double cusp1) {
    // Cusps wrap past 360, so cusp1 = 350 puts cusp 2 at fmod(380, 360) = 20.
    for (int i = 1; i <= 12; ++i) Houses[slot][i].delka = std::fmod(cusp1 + 30.0 * (i - 1), 360.0);
    HousesValid[slot] = ShowHouses[slot] = true;
}

void PutAspect(int slot, int a, int b, int kind, double deviation, double orb) {
    Aspects[slot][a][b].Cislo = static_cast<Byte>(kind);
    Aspects[slot][a][b].Orbis = deviation;
    Aspects[slot][a][b].MaxOrbis = orb;
}

RecordingCanvas Render(double width, double height) {
    RecordingCanvas c;
    WheelPicture pic;
    pic.width = width;
    pic.height = height;
    DrawChartWheel(c, pic);
    return c;
}

int IndexOfMark(const RecordingCanvas& c, const char* name, int nth) {
    for (size_t i = 0; i < c.ops.size(); ++i)
        if (c.ops[i].kind == WheelOp::Mark && c.ops[i].text == QLatin1String(name) && nth-- == 0)
            return static_cast<int>(i);
    return -1;
}

std::vector<WheelOp> Section(const RecordingCanvas& c, const char* from) {
    std::vector<WheelOp> out;
    int i = IndexOfMark(c, from);
    if (i < 0) return out;
    // The section ends at the next mark of any name. If `from` is absent, the result is empty.
    for (size_t k = i + 1; k < c.ops.size() && c.ops[k].kind != WheelOp::Mark; ++k) out.push_back(c.ops[k]);
    return out;
}

std::vector<WheelOp> OfKind(const std::vector<WheelOp>& ops, WheelOp::Kind k) {
    std::vector<WheelOp> out;
    for (const auto& op : ops)
        if (op.kind == k) out.push_back(op);
    return out;
}

QPointF AtLongitude(double r, double L) {
    // A longitude equal to WheelRotation gives an angle of 180 degrees, which is a point left of
    // the centre.
    const double a = (WheelRotation - L + 180) * M_PI / 180;
    return QPointF(WheelCenterX + r * std::cos(a), WheelCenterY + r * std::sin(a));
}

RecordingCanvas Paint(double glyphSize, const std::function<void()>& painter) {
    RecordingCanvas c;
    // The previous canvas is restored afterwards, so later draws do not go to this recorder.
    WheelCanvas* saved = ActiveWheelCanvas();
    SetActiveWheelCanvas(&c);
    GlyphSize = glyphSize;
    // The line width scales with the glyph size, so 36 gives 2.
    GlyphLineWidth = glyphSize / 18;
    ChartBackColor = 0xFFFFFFFFu;
    painter();
    SetActiveWheelCanvas(saved);
    return c;
}
