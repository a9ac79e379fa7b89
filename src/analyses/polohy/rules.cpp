// The position tables of a chart slot.
#include "analyses/polohy/rules.h"

#include <cstdio>
#include <vector>

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"

namespace polohy {

namespace {

// Guards every index into the per-slot tables, so that a slot outside 0 to kChartSlots - 1 yields
// empty lists, false or empty rows instead of a read past an array.
bool KnownSlot(int slot) { return slot >= 0 && slot < kChartSlots; }

// The codes of the body slots active in the slot, in body-slot order, that
// `take` accepts.
template <class Take>
std::vector<int> ActiveCodes(int slot, Take take) {
    std::vector<int> out;
    // An unknown slot gives an empty list, so the filling functions then write only the caption
    // row.
    if (!KnownSlot(slot)) return out;
    // Body slots are read from 1 to kBodySlots inclusive; the order they stand in is the row order
    // of the tables.
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        // A code is kept only when it is nonzero, maps to an object index, passes `take` and is
        // active in the slot; all four must hold.
        if (code != 0 && ObjectIndexOf(code) != 0 && take(code) && IsObjectInSlot(code, slot)) out.push_back(code);
    }
    return out;
}

// Formats to exactly three decimals, e.g. 0.98561 gives "0.986", and then hands the text to
// WithDecimalSeparator.
std::string Speed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return WithDecimalSeparator(buf);
}

// The ruler's name; nothing for a code that names no object.
std::string Ruler(int code) { return code > 0 && code <= kCuspClass ? GetObjectName(code) : std::string(); }

// Shown where a value does not apply: the direction and speed of a composite chart, and the speed,
// strength and points of an asteroid.
constexpr const char* kNone = "---";

}  // namespace

// A negative slot takes the first branch and gets "?". For an outer slot, `dum` is never read;
// with the natal houses valid and `dumNat` 7, the cell says "7".
std::string HouseColumn(int slot, int dum, int dumNat) {
    if (slot <= kNatalSlot) return slot >= 0 && HousesValid[slot] ? std::to_string(dum) : "?";
    return HousesValid[kNatalSlot] ? std::to_string(dumNat) : "?";
}

// Uses the same activity test as the tables, so this is true exactly when the body table lists at
// least one asteroid.
bool HasActiveAsteroids(int slot) {
    return !ActiveCodes(slot, [](int c) { return ObjectKindOf(c) == ObjectKind::Asteroid; }).empty();
}

// Reads the slot's three counts rather than walking the codes; any one above zero is enough.
bool HasOtherPoints(int slot) {
    if (!KnownSlot(slot)) return false;
    const PocetO& n = ActiveBodyCounts[slot];
    return n.Nehmotne + n.Body + n.Stalice > 0;
}

// The body table shows planets and asteroids together, in body-slot order, so the two kinds can
// alternate row by row.
void FillBodyGrid(ui::StringGrid& g, int slot) {
    const std::vector<int> codes = ActiveCodes(slot, [](int c) {
        const ObjectKind k = ObjectKindOf(c);
        return k == ObjectKind::Body || k == ObjectKind::Asteroid;
    });
    g.BeginUpdate();
    g.Clear();
    g.SetColCount(11);
    // One caption row plus one row per listed code.
    g.SetRowCount(1 + static_cast<int>(codes.size()));
    // The house column's caption differs for the outer slots, whose column shows natal houses.
    const int house = slot > kNatalSlot ? 313 : 199;
    // Captions for columns 1 to 9; header[c - 1] is the caption of column c. Column 0 and column
    // 10 keep no caption after Clear.
    const int header[] = {194, 195, 196, 197, 198, house, 357, 1262, 4260};
    for (int c = 1; c <= 9; ++c) g.SetCell(c, 0, Q(GetPhrase(header[c - 1])));
    const bool composite = slot == kCompositeSlot;
    int row = 1;
    for (const int code : codes) {
        // x is the object's index into the slot's planet or asteroid array, chosen by its kind
        // below.
        const int x = ObjectIndexOf(code);
        auto set = [&](int col, const std::string& text) { g.SetCell(col, row, Q(text)); };
        set(0, GetObjectName(code));
        if (ObjectKindOf(code) == ObjectKind::Body) {
            const PL& p = Planets[slot][x];
            set(1, FormatEclipticPosition(p.delka));
            set(2, composite ? kNone : (p.retr ? "←" : "→"));
            set(3, FormatDegrees(p.sirka));
            set(4, FormatDegrees(p.deklinace));
            set(5, composite ? kNone : Speed(p.rychlost));
            set(6, HouseColumn(slot, p.Dum, p.DumNat));
            set(7, Ruler(p.Vladce));
            set(8, p.Sila);
            set(9, std::to_string(p.Body));
        } else {
            // Asteroids have no speed, strength or points here; those cells get kNone, and their
            // direction is shown except in the composite slot.
            const AstPozice& a = AsteroidPositions[slot][x];
            set(1, FormatEclipticPosition(a.delka));
            set(2, composite ? kNone : (a.retr ? "←" : "→"));
            set(3, FormatDegrees(a.sirka));
            set(4, FormatDegrees(a.deklinace));
            set(5, kNone);
            set(6, HouseColumn(slot, a.Dum, a.DumNat));
            set(7, Ruler(a.Vladce));
            set(8, kNone);
            set(9, kNone);
        }
        // Advances once per code, so rows stay contiguous from 1 whatever kinds are mixed.
        ++row;
    }
    g.EndUpdate();
}

std::string HouseSystemLabel(int slot) {
    auto name = [](int s) {
        // A slot outside the user slots, or a system number outside 1 to 16, gives an empty name
        // instead of indexing HouseSystemNames.
        const int d = s >= 0 && s < kUserSlots ? ChartSlots[s].Dum : 0;
        return d >= 1 && d <= 16 ? HouseSystemNames[d] : std::string();
    };
    std::string text = GetPhrase(155) + ": ";
    // For an outer slot the natal system comes first, as in "<caption>: A - B".
    if (slot > kNatalSlot) text += name(kNatalSlot) + " - ";
    return text + name(slot);
}

void FillHouseGrid(ui::StringGrid& g, int slot) {
    g.BeginUpdate();
    g.Clear();
    g.SetColCount(4);
    g.SetRowCount(13);
    g.SetCell(0, 0, Q(GetPhrase(199)));
    g.SetCell(1, 0, Q(GetPhrase(194)));
    g.SetCell(2, 0, Q(GetPhrase(357)));
    g.SetCell(3, 0, Q(GetPhrase(slot > kNatalSlot ? 313 : 1263)));
    if (KnownSlot(slot))
        for (int k = 1; k <= 12; ++k) {
            // Houses are indexed 1 to 12, matching the row numbers.
            const Dom& h = Houses[slot][k];
            g.SetCell(0, k, Q(RomanNumeral(k)));
            g.SetCell(1, k, Q(FormatEclipticPosition(h.delka)));
            g.SetCell(2, k, Q(Ruler(h.Vladce)));
            std::string house;
            // An inner slot shows VladceVdome; an outer slot shows VDome when the natal houses are
            // valid, else "?".
            if (slot <= kNatalSlot) house = std::to_string(h.VladceVdome);
            else house = HousesValid[kNatalSlot] ? std::to_string(h.VDome) : "?";
            g.SetCell(3, k, Q(house));
        }
    g.EndUpdate();
}

void FillPointGrid(ui::StringGrid& g, int slot) {
    // Builds one filter per object kind, so each ActiveCodes call below keeps a single kind.
    auto of = [](ObjectKind kind) { return [kind](int c) { return ObjectKindOf(c) == kind; }; };
    std::vector<int> codes = ActiveCodes(slot, of(ObjectKind::Point));
    // The parts are figured from the Ascendant: without it none is listed.
    if (KnownSlot(slot) && ActiveBodyCounts[slot].Body > 0 && IsObjectInSlot(13, slot))
        for (int c : ActiveCodes(slot, of(ObjectKind::Part))) codes.push_back(c);
    // Fixed stars are appended last, so the table shows the points, then the parts, then the
    // stars.
    for (int c : ActiveCodes(slot, of(ObjectKind::Star))) codes.push_back(c);
    g.BeginUpdate();
    g.Clear();
    g.SetColCount(3);
    g.SetRowCount(1 + static_cast<int>(codes.size()));
    g.SetCell(0, 0, Q(GetPhrase(309)));
    g.SetCell(1, 0, Q(GetPhrase(194)));
    g.SetCell(2, 0, Q(GetPhrase(slot > kNatalSlot ? 313 : 334)));
    int row = 1;
    for (const int code : codes) {
        const int x = ObjectIndexOf(code);
        double lon = 0;
        int dum = 0, dumNat = 0;
        // The default branch reads the star positions; only the three kinds gathered above reach
        // this switch.
        switch (ObjectKindOf(code)) {
        case ObjectKind::Point: lon = Points[slot][x].delka; dum = Points[slot][x].Dum; dumNat = Points[slot][x].DumNat; break;
        case ObjectKind::Part:
            lon = ArabicParts[slot][x].delka;
            dum = ArabicParts[slot][x].Dum;
            dumNat = ArabicParts[slot][x].DumNat;
            break;
        default:
            lon = StarPositions[slot][x].delka;
            dum = StarPositions[slot][x].Dum;
            dumNat = StarPositions[slot][x].DumNat;
            break;
        }
        g.SetCell(0, row, Q(GetObjectName(code)));
        g.SetCell(1, row, Q(FormatEclipticPosition(lon)));
        g.SetCell(2, row, Q(HouseColumn(slot, dum, dumNat)));
        ++row;
    }
    g.EndUpdate();
}

}  // namespace polohy
