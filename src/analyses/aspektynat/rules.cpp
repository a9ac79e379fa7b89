// The aspect matrices of a chart slot.
#include "analyses/aspektynat/rules.h"

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspects.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"

namespace aspektynat {

namespace {

// Writes a chart slot's aspect matrices into a string grid. FillGrid picks one of three fillers.
// For declination or latitude it writes parallels. For slots after the natal one it writes natal
// rows against the slot's columns. Otherwise it writes the slot against itself, with the diagonal
// left blank. Each filler lists body slots through ListedBodySlots and names them in row 0 and
// column 0. It adds twelve cusp lines where CuspsListed allows, reading cusps at kCuspBase plus 1
// to 12. Cells come from LongitudeCell or ParallelCell; an empty text leaves a cell blank.
void Put(ui::StringGrid& g, int col, int row, const CellText& t) {
    if (t.text.empty()) return;
    g.SetCell(col, row, Q(t.text));
    g.SetComment(col, row, Q(t.comment));
}

std::string Name(int bodySlot) { return GetObjectName(BodySlots[bodySlot].Cislo); }

// The single chart against itself, its cusps as further columns while they are listed.
void FillSingleLongitude(ui::StringGrid& g, int s) {
    const std::vector<int> list = ListedBodySlots(s, Kind::Longitude);
    const int n = static_cast<int>(list.size());
    const bool houses = CuspsListed(s);
    g.SetRowCount(n + 1);
    g.SetColCount(n + 1 + (houses ? 12 : 0));
    for (int k = 1; k <= n; ++k) {
        g.SetCell(k, 0, Q(Name(list[k - 1])));
        g.SetCell(0, k, Q(Name(list[k - 1])));
    }
    if (houses)
        for (int k = 1; k <= 12; ++k) g.SetCell(n + k, 0, Q(HouseLabel(k)));
    for (int r = 1; r <= n; ++r) {
        const int i = list[r - 1];
        for (int c = 1; c <= n; ++c)
            if (c != r) Put(g, c, r, LongitudeCell(Aspects[s][i][list[c - 1]]));
        if (houses)
            for (int k = 1; k <= 12; ++k) Put(g, n + k, r, LongitudeCell(Aspects[s][i][kCuspBase + k]));
    }
}

// The natal objects (rows) against the objects of slot s (columns), each side
// followed by its cusps while they are listed. Cusp against cusp is stored with
// the cusp of s in the row and the natal cusp in the column.
void FillCrossLongitude(ui::StringGrid& g, int s) {
    const std::vector<int> natal = ListedBodySlots(kNatalSlot, Kind::Longitude);
    const std::vector<int> outer = ListedBodySlots(s, Kind::Longitude);
    const int nN = static_cast<int>(natal.size()), nS = static_cast<int>(outer.size());
    const bool natalHouses = CuspsListed(kNatalSlot), outerHouses = CuspsListed(s);
    g.SetRowCount(nN + 1 + (natalHouses ? 12 : 0));
    g.SetColCount(nS + 1 + (outerHouses ? 12 : 0));
    for (int r = 1; r <= nN; ++r) g.SetCell(0, r, Q(Name(natal[r - 1])));
    for (int c = 1; c <= nS; ++c) g.SetCell(c, 0, Q(Name(outer[c - 1])));
    if (natalHouses)
        for (int k = 1; k <= 12; ++k) g.SetCell(0, nN + k, Q(HouseLabel(k)));
    if (outerHouses)
        for (int k = 1; k <= 12; ++k) g.SetCell(nS + k, 0, Q(HouseLabel(k)));
    const auto& m = Aspects[s];
    for (int r = 1; r <= nN; ++r) {
        const int i = natal[r - 1];
        for (int c = 1; c <= nS; ++c) Put(g, c, r, LongitudeCell(m[i][outer[c - 1]]));
        if (outerHouses)
            for (int k = 1; k <= 12; ++k) Put(g, nS + k, r, LongitudeCell(m[i][kCuspBase + k]));
    }
    if (!natalHouses) return;
    for (int k = 1; k <= 12; ++k) {
        for (int c = 1; c <= nS; ++c) Put(g, c, nN + k, LongitudeCell(m[kCuspBase + k][outer[c - 1]]));
        if (outerHouses)
            for (int j = 1; j <= 12; ++j) Put(g, nS + j, nN + k, LongitudeCell(m[kCuspBase + j][kCuspBase + k]));
    }
}

void FillParallels(ui::StringGrid& g, int s, Kind kind) {
    const bool cross = s > kNatalSlot;
    const std::vector<int> rows = ListedBodySlots(cross ? kNatalSlot : s, kind);
    const std::vector<int> cols = ListedBodySlots(s, kind);
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    g.SetColCount(static_cast<int>(cols.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r) g.SetCell(0, static_cast<int>(r + 1), Q(Name(rows[r])));
    for (size_t c = 0; c < cols.size(); ++c) g.SetCell(static_cast<int>(c + 1), 0, Q(Name(cols[c])));
    if (s < 0 || s >= kChartSlots) return;
    const auto& m = kind == Kind::Declination ? DeclinationParallels[s] : LatitudeParallels[s];
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < cols.size(); ++c)
            Put(g, static_cast<int>(c + 1), static_cast<int>(r + 1), ParallelCell(m[rows[r]][cols[c]], kind, cross));
}

}  // namespace

std::vector<int> ListedBodySlots(int slot, Kind kind) {
    std::vector<int> out;
    if (slot < 0 || slot >= kChartSlots) return out;
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        if (!IsObjectInSlot(code, slot)) continue;
        if (kind != Kind::Longitude && !IsPlanetOrAsteroid(code)) continue;
        out.push_back(n);
    }
    return out;
}

bool CuspsListed(int slot) { return slot >= 0 && slot < kChartSlots && HousesValid[slot] && ShowHouses[slot]; }

std::string HouseLabel(int cusp) { return RomanNumeral(cusp) + ". " + GetPhrase(162); }

CellText LongitudeCell(const Aspekt& a) {
    if (a.Cislo < 1 || a.Cislo > kAspectKinds) return {};
    const AspektySeznam& k = AspectList[a.Cislo];
    const std::string orb = FormatDegrees(a.Orbis);
    return {k.Zkratka + " (" + orb + ")",
            k.Nazev + ", " + GetPhrase(311) + ": " + orb + ", " + GetPhrase(312) + ": " + FormatDegrees(a.Uhel)};
}

CellText ParallelCell(const DeklAspekt& a, Kind kind, bool cross) {
    if (a.Cislo < 1 || a.Cislo > 4) return {};
    const Sirkove& k = ParallelKinds[a.Cislo];
    // The cross latitude matrix names its orb with a colon, the others without.
    const char* sep = kind == Kind::Latitude && cross ? ": " : ", ";
    return {k.Zkratka + " (" + FormatDegrees(a.Orbis) + ")", k.Nazev + ", " + GetPhrase(311) + sep + FormatDegrees(a.Orbis)};
}

void FillGrid(ui::StringGrid& g, int slot, Kind kind) {
    g.BeginUpdate();
    g.Clear();
    if (kind != Kind::Longitude) FillParallels(g, slot, kind);
    else if (slot > kNatalSlot) FillCrossLongitude(g, slot);
    else FillSingleLongitude(g, slot);
    g.EndUpdate();
}

}  // namespace aspektynat
