/*
 * Picks the interpretation texts for a chart and reads them from the text set table. Each
 * FilterTerm admits a list of integer values for one column, and an InterpretationFilter is the
 * conjunction of its terms, rendered as an expression by Text or as a record predicate by
 * PredicateFor. NatalTextFilters and PartnerTransitTextFilters walk a slot's aspect matrix, turn
 * each object, pair and cusp into a filter through ObjectAtIndex and Placement, and pass the
 * filters one by one to a sink. Those two read the global chart arrays (Planets, Points, Aspects,
 * Houses, HousesValid, BodySlots, BodyActive). ApplyInterpretationFilter installs a filter on the
 * table and hands each matching title and text to a writer.
 */
#include "texts/texty/filters.h"

#include <cstdlib>

#include "core/Konstanty.h"

// IsReadableTextSet requires all ten of these columns, so a table lacking any one of them is
// treated as unreadable.
const char* const kSetColumns[10] = {"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt",
                                     "Planeta2", "Znameni2", "Dum2", "Titul", "Vyklad"};

std::string TextColumn(const db::Value& v) {
    if (v.isNull() || v.isBlob()) return {};
    std::string t = v.toText();
    // Embedded NUL bytes are removed, so the result holds only the characters around them.
    std::erase(t, '\0');
    return t;
}

bool IsReadableTextSet(const db::Dataset& table) {
    // A closed table counts as unreadable even if its fields are known.
    if (!table.isOpen()) return false;
    for (const char* c : kSetColumns)
        if (!table.hasField(c)) return false;
    return true;
}

std::string InterpretationFilter::Text() const {
    std::string out;
    for (const FilterTerm& t : terms) {
        if (!out.empty()) out += " and ";
        // A single value is written bare, as "Typ=1". Several values are grouped in parentheses,
        // as "(Znameni1=5 or Znameni1=0)". A term with no admitted values yields "()".
        if (t.admitted.size() == 1) {
            out += t.column + "=" + std::to_string(t.admitted[0]);
            continue;
        }
        out += "(";
        for (size_t i = 0; i < t.admitted.size(); ++i) {
            if (i) out += " or ";
            out += t.column + "=" + std::to_string(t.admitted[i]);
        }
        out += ")";
    }
    return out;
}

db::Dataset::Predicate InterpretationFilter::PredicateFor(const db::Dataset& table) const {
    struct Resolved {
        int column;
        std::vector<int> admitted;
    };
    std::vector<Resolved> resolved;
    bool missing = false;
    for (const FilterTerm& t : terms) {
        // Field indexes are looked up once here rather than once per record.
        const int c = table.fieldIndex(t.column);
        if (c < 0) missing = true;
        resolved.push_back({c, t.admitted});
    }
    // A single unknown column makes the predicate reject every record.
    if (missing) return [](const db::Record&) { return false; };
    // The resolved terms are captured by value, so the predicate stays usable after this filter
    // and call are gone.
    return [resolved](const db::Record& r) {
        for (const Resolved& t : resolved) {
            const db::Value& value = r.at(size_t(t.column));
            // A NULL never matches, even when 0 is admitted.
            if (value.isNull()) return false;  // NULL is no key, not "none"
            const int64_t v = value.toInt();
            bool ok = false;
            // A record passes a term when its 64-bit value equals any admitted int.
            for (int a : t.admitted)
                if (v == a) {
                    ok = true;
                    break;
                }
            if (!ok) return false;
        }
        return true;
    };
}

InterpretationFilter ObjectFilter(int code, int sign, int house) {
    // Sign and house also admit 0, so texts written without a sign or house match too. Znameni2 is
    // left unconstrained.
    return {{{"Typ", {1}},
             {"Planeta1", {code}},
             {"Znameni1", {sign, 0}},
             {"Dum1", {house, 0}},
             {"Aspekt", {0}},
             {"Planeta2", {0}},
             {"Dum2", {0}}}};
}

InterpretationFilter CuspFilter(int cusp, int sign) {
    // The cusp is keyed as kCuspBase plus its number and its sign must match exactly. Planeta2 is
    // left unconstrained.
    return {{{"Typ", {1}},
             {"Planeta1", {kCuspBase + cusp}},
             {"Znameni1", {sign}},
             {"Dum1", {0}},
             {"Aspekt", {0}},
             {"Znameni2", {0}},
             {"Dum2", {0}}}};
}

InterpretationFilter PairFilter(int kind, int code1, int sign1, int house1, int aspect, int code2, int sign2,
                                int house2) {
    // Both objects' signs and houses also admit 0, so more general texts for the same aspect match
    // too.
    return {{{"Typ", {kind}},
             {"Planeta1", {code1}},
             {"Znameni1", {sign1, 0}},
             {"Dum1", {house1, 0}},
             {"Aspekt", {aspect}},
             {"Planeta2", {code2}},
             {"Znameni2", {sign2, 0}},
             {"Dum2", {house2, 0}}}};
}

InterpretationFilter NatalHouseFilter(int kind, int code, int natalHouse) {
    // Only Dum2 carries the natal house. Every other placement column must be 0.
    return {{{"Typ", {kind}},
             {"Planeta1", {code}},
             {"Znameni1", {0}},
             {"Dum1", {0}},
             {"Aspekt", {0}},
             {"Planeta2", {0}},
             {"Znameni2", {0}},
             {"Dum2", {natalHouse}}}};
}

namespace {

// House, natal house and sign of an object by code range; false for a code that names nothing.
bool Placement(int slot, int code, int& dum, int& dumNat, int& znameni) {
    // The code alone decides which position array is read and at which index.
    const int n = ObjectIndexOf(code);
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: {
        const PL& p = Planets[slot][n];
        dum = p.Dum, dumNat = p.DumNat, znameni = p.znameni;
        return true;
    }
    case ObjectKind::Point: {
        const Nehm& p = Points[slot][n];
        dum = p.Dum, dumNat = p.DumNat, znameni = p.znameni;
        return true;
    }
    case ObjectKind::Asteroid:
        // Asteroid index 0 names nothing.
        if (n == 0) return false;
        dum = AsteroidPositions[slot][n].Dum, dumNat = AsteroidPositions[slot][n].DumNat,
        znameni = AsteroidPositions[slot][n].znameni;
        return true;
    case ObjectKind::Part:
        // Parts and stars are kept only for slots below kChartSlots, so higher slots give false.
        if (n == 0 || slot >= kChartSlots) return false;
        dum = ArabicParts[slot][n].Dum, dumNat = ArabicParts[slot][n].DumNat, znameni = ArabicParts[slot][n].znameni;
        return true;
    case ObjectKind::Star:
        if (n == 0 || slot >= kChartSlots) return false;
        dum = StarPositions[slot][n].Dum, dumNat = StarPositions[slot][n].DumNat,
        znameni = StarPositions[slot][n].znameni;
        return true;
    default: return false;
    }
}

// Non-numeric text gives 0.
int ToInt(const std::string& s) { return std::atoi(s.c_str()); }

}  // namespace

DZ ObjectHouseAndSign(int slot, int code) {
    int dum = 0, dumNat = 0, znameni = 0;
    // A slot out of range or a code that names nothing gives "0" for both the house and the sign.
    if (slot < 0 || slot >= kSlots || !Placement(slot, code, dum, dumNat, znameni)) return {"0", "0"};
    return {std::to_string(dum), std::to_string(znameni)};
}

std::string ObjectNatalHouseText(int slot, int code) {
    int dum = 0, dumNat = 0, znameni = 0;
    if (slot < 0 || slot >= kSlots || !Placement(slot, code, dum, dumNat, znameni)) return "0";
    return std::to_string(dumNat);
}

const Aspekt& CrossAspect(int slot, int outer, int natal) {
    // When both indexes are cusps, the entry is read as [outer][natal]; otherwise as
    // [natal][outer]. For example, outer 3 and natal 5 read Aspects[slot][5][3].
    return outer > kBodySlots && natal > kBodySlots ? Aspects[slot][outer][natal] : Aspects[slot][natal][outer];
}

bool ActiveBodySlot(int slot, int i) {
    // The slot must hold an object (a nonzero Cislo) and be switched on for this chart.
    return i >= 1 && i <= kBodySlots && BodySlots[i].Cislo != 0 && BodyActive[slot][i];
}

namespace {

// The object at index i of a slot's aspect matrix as a filter names it: a body
// slot's code, sign and house, or a cusp by its index and sign; `noHouse` stands
// for the house of a cusp and of a chart without houses. False for a body slot
// the chart does not show.
struct MatrixObject {
    // code is a body's object code, or the matrix index itself for a cusp.
    int code = 0, sign = 0, house = 0;
};
bool ObjectAtIndex(int slot, int i, int noHouse, MatrixObject& o) {
    if (i > kBodySlots) {
        // A cusp keeps its matrix index as its code and takes the sign of house i - kBodySlots.
        o = {i, Houses[slot][i - kBodySlots].znameni, noHouse};
        return true;
    }
    if (!ActiveBodySlot(slot, i)) return false;
    o.code = BodySlots[i].Cislo;
    const DZ dz = ObjectHouseAndSign(slot, o.code);
    o.sign = ToInt(dz.znameni);
    // A chart without valid houses reports noHouse instead of the computed house.
    o.house = HousesValid[slot] ? ToInt(dz.dum) : noHouse;
    return true;
}

}  // namespace

void NatalTextFilters(int slot, const FilterSink& sink) {
    const bool houses = HousesValid[slot];
    // Cusps join the pair range only when the chart has houses.
    const int n = houses ? kMatrix : kBodySlots;
    for (int i = 1; i <= kBodySlots; ++i) {
        MatrixObject self;
        // 13 is passed as noHouse for natal charts.
        if (!ObjectAtIndex(slot, i, 13, self)) continue;
        const auto [code, sign, house] = self;
        sink(ObjectFilter(code, sign, house));
        // j starts after i, so each pair is filtered once, under its lower index: pair (2,5) is
        // read only as Aspects[slot][2][5].
        for (int j = i + 1; j <= n; ++j) {
            // 0 means the two objects form no aspect.
            const int kind = Aspects[slot][i][j].Cislo;
            if (kind == 0) continue;
            MatrixObject o;
            if (!ObjectAtIndex(slot, j, 13, o)) continue;
            sink(PairFilter(1, code, sign, house, kind, o.code, o.sign, o.house));
        }
    }
    // Cusp filters come after every body and pair, so their texts are written last.
    if (houses)
        for (int k = 1; k <= 12; ++k) sink(CuspFilter(k, Houses[slot][k].znameni));
}

void PartnerTransitTextFilters(int slot, const FilterSink& sink) {
    // The partner slot gets kind 2 and any other slot gets kind 3.
    const int kind = slot == kPartnerSlot ? 2 : 3;
    const bool outerHouses = HousesValid[slot], natalHouses = HousesValid[kNatalSlot];
    const int outerRange = outerHouses ? kMatrix : kBodySlots, natalRange = natalHouses ? kMatrix : kBodySlots;
    for (int i = 1; i <= outerRange; ++i) {
        MatrixObject outer;
        // Outer charts pass 0 as noHouse.
        if (!ObjectAtIndex(slot, i, 0, outer)) continue;
        const auto [code, sign, house] = outer;
        // A body's natal house comes from its placement; a cusp's comes from the house's VDome.
        const int natalHouse =
            i <= kBodySlots ? ToInt(ObjectNatalHouseText(slot, code)) : Houses[slot][i - kBodySlots].VDome;
        // The natal-house filter is issued only when the natal chart has houses.
        if (natalHouses) sink(NatalHouseFilter(kind, code, natalHouse));
        // Every natal index is visited, not only those after i, because rows and columns belong to
        // different charts.
        for (int j = 1; j <= natalRange; ++j) {
            const int aspect = CrossAspect(slot, i, j).Cislo;
            if (aspect == 0) continue;
            MatrixObject o;
            if (!ObjectAtIndex(kNatalSlot, j, 0, o)) continue;
            sink(PairFilter(kind, code, sign, house, aspect, o.code, o.sign, o.house));
        }
    }
}

void ApplyInterpretationFilter(db::Dataset& table, const InterpretationFilter& filter,
                               const std::function<void(const std::string&, const std::string&)>& write) {
    // Filtering is switched off before the new predicate is set and switched on again afterwards.
    table.setFiltered(false);
    table.setFilter(filter.PredicateFor(table));
    table.setFiltered(true);
    const int titul = table.fieldIndex("Titul"), vyklad = table.fieldIndex("Vyklad");
    // Without Titul or Vyklad nothing is written, though the filter stays set on the table.
    if (titul < 0 || vyklad < 0) return;
    for (int k = 0; k < table.recordCount(); ++k) {
        const db::Record r = table.recordAt(k);
        write(TextColumn(r.at(size_t(titul))), TextColumn(r.at(size_t(vyklad))));
    }
}
