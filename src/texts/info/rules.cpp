#include "texts/info/rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/WholeNumber.h"
#include "core/astrocalcul/aspects.h"
#include "wheel/Kresli.h"

namespace {

std::string Label(int phrase) { return GetPhrase(phrase) + ":"; }

// A distance label without the unit its phrase names for the tables: here the
// value carries its own (the Moon's is in kilometres).
std::string DistanceLabel(int phrase) {
    std::string t = GetPhrase(phrase);
    const std::string unit = " (AU)";
    if (t.size() > unit.size() && t.compare(t.size() - unit.size(), unit.size(), unit) == 0) t.resize(t.size() - unit.size());
    return t + ":";
}

bool Active(int slot, int bodySlot) {
    return bodySlot >= 1 && bodySlot <= kBodySlots && BodySlots[bodySlot].Cislo != 0 && BodyActive[slot][bodySlot];
}

// The name of an index of a chart: its body slot's object or "IV house".
std::string IndexName(int own) {
    if (own > kBodySlots) return RomanNumeral(own - kBodySlots) + " " + GetPhrase(162);
    return BodySlots[own].Nazev;
}

// The houses of the object's chart count: for an outer object those of the natal chart.
bool HousesCount(const DetailObject& o) { return o.outer ? HousesValid[kNatalSlot] : HousesValid[o.slot]; }

std::string HouseText(bool valid, int house) { return valid ? std::to_string(house) : "?"; }

int WholeDegree(double x) {
    if (!std::isfinite(x)) return 0;
    const int d = static_cast<int>(FloorOr<long long>(x, 0) % 360);
    return ((d % 360) + 360) % 360;
}

// The aspect of an outer and a natal index in an outer slot's matrix (rows
// natal, columns outer; two cusps the other way round).
const Aspekt& CrossCell(int slot, int outer, int natal) {
    if (outer > kBodySlots && natal > kBodySlots) return Aspects[slot][outer][natal];
    return Aspects[slot][natal][outer];
}

bool BiWheel(int shown) { return shown == kPartnerSlot || shown == kTransitSlot; }

// The partners of the object that can hold an aspect with it, in index order, with the chart they belong to.
std::vector<int> PartnerIndexes(const DetailObject& o, int shown, int* partnerChart) {
    const bool single = !o.outer && !BiWheel(shown);
    const int chart = single ? shown : o.outer ? kNatalSlot : shown;
    *partnerChart = chart;
    std::vector<int> out;
    for (int j = 1; j <= kMatrix; ++j) {
        if (single && j == o.own()) continue;
        if (j <= kBodySlots ? !Active(chart, j) : !(chart < kChartSlots && HousesValid[chart])) continue;
        out.push_back(j);
    }
    return out;
}

const Aspekt& CellWith(const DetailObject& o, int shown, int j) {
    if (!BiWheel(shown) && !o.outer) return Aspects[shown][o.own()][j];
    if (o.outer) return CrossCell(shown, o.own(), j);
    return CrossCell(shown, j, o.own());
}

// Code, sign and house of an index of a chart, as the filters insert them:
// house 13 when the chart has no houses and for every cusp.
struct Numbers {
    int code = 0, sign = 0, house = 0;
};
Numbers NumbersOf(int own, int chart) {
    Numbers n;
    if (own > kBodySlots) {
        n.code = own;
        n.sign = Houses[chart][own - kBodySlots].znameni;
        n.house = 13;
        return n;
    }
    n.code = BodySlots[own].Cislo;
    const DZ dz = ObjectHouseAndSign(chart, n.code);
    n.sign = std::atoi(dz.znameni.c_str());
    n.house = HousesValid[chart] ? std::atoi(dz.dum.c_str()) : 13;
    return n;
}

}  // namespace

DetailObject DetailOf(int index, int shown) {
    DetailObject o;
    o.index = index;
    o.outer = index > kHoverOuter;
    const int own = o.own();
    if (own < 1 || own > kMatrix || shown < 0 || shown >= kChartSlots) return o;
    if (o.outer && !BiWheel(shown)) return o;
    o.slot = o.outer ? shown : BiWheel(shown) ? kNatalSlot : shown;
    o.code = own > kBodySlots ? own : BodySlots[own].Cislo;
    o.name = IndexName(own);
    return o;
}

std::string DetailTitle(const DetailObject& o) {
    if (o.slot == kPartnerSlot) return o.name + " (" + GetPhrase(1260) + ")";
    if (o.slot == kTransitSlot) {
        std::string word = GetPhrase(534);
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return o.name + " (" + word + ")";
    }
    return o.name;
}

std::string Fixed3(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", std::isfinite(x) ? x : 0.0);
    return WithDecimalSeparator(buf);
}

std::vector<PositionRow> PositionRows(const DetailObject& o, int shown, int* degree) {
    std::vector<PositionRow> rows;
    *degree = 0;
    if (o.code == 0) return rows;
    const int s = o.slot;
    const bool houses = HousesCount(o);
    const int houseLabel = o.outer ? 313 : 199;
    auto add = [&](int phrase, std::string value) { rows.push_back({Label(phrase), std::move(value)}); };
    if (o.cusp()) {
        const Dom& d = Houses[s][o.own() - kBodySlots];
        *degree = WholeDegree(d.delka);
        add(194, FormatEclipticPosition(d.delka));
        add(357, GetObjectName(d.Vladce));
        if (o.outer)
            add(313, HouseText(houses, d.VDome));
        else
            add(1263, HouseText(houses, d.VladceVdome));
        return rows;
    }
    const int n = ObjectIndexOf(o.code);
    switch (ObjectKindOf(o.code)) {
    case ObjectKind::Body: {
        const PL& p = Planets[s][n];
        *degree = WholeDegree(p.delka);
        const bool composite = s == kCompositeSlot;
        add(194, FormatEclipticPosition(p.delka));
        add(195, composite ? "---" : p.retr ? "R \u2190" : "D \u2192");
        add(196, FormatDegrees(p.sirka));
        add(197, FormatDegrees(p.deklinace));
        add(198, composite ? "---" : Fixed3(p.rychlost));
        add(houseLabel, HouseText(houses, o.outer ? p.DumNat : p.Dum));
        add(357, GetObjectName(p.Vladce));
        add(1262, p.Sila);
        add(4260, std::to_string(p.Body));
        rows.push_back({DistanceLabel(1249), o.code == 2 ? std::to_string(RoundHalfEvenInt(p.Vzdalenost_Geo)) + " km (" +
                                                               Fixed3(p.Vzdalenost_Geo / 383000.0) + ")"
                                                         : Fixed3(p.Vzdalenost_Geo) + " AU"});
        rows.push_back({DistanceLabel(1248), o.code <= 2 ? "---" : Fixed3(p.Vzdalenost_helio) + " AU"});
        break;
    }
    case ObjectKind::Asteroid: {
        if (n == 0) break;
        const AstPozice& a = AsteroidPositions[s][n];
        *degree = WholeDegree(a.delka);
        add(194, FormatEclipticPosition(a.delka));
        add(195, shown == kCompositeSlot ? "" : a.retr ? "R \u2190" : "D \u2192");
        add(196, FormatDegrees(a.sirka));
        add(197, FormatDegrees(a.deklinace));
        add(houseLabel, HouseText(houses, o.outer ? a.DumNat : a.Dum));
        add(357, GetObjectName(a.Vladce));
        break;
    }
    case ObjectKind::Point:
    case ObjectKind::Part:
    case ObjectKind::Star: {
        if (n == 0) break;
        double x = 0;
        (void)ObjectLongitude(o.code, s, x);
        const DZ dz = ObjectHouseAndSign(s, o.code);
        const std::string house = o.outer ? ObjectNatalHouseText(s, o.code) : dz.dum;
        *degree = WholeDegree(x);
        add(194, FormatEclipticPosition(x));
        add(o.outer ? 313 : 334, houses ? house : "?");
        break;
    }
    default: break;
    }
    return rows;
}

std::string AspectsCaption(const DetailObject& o, int shown) {
    if (o.outer) return Label(1259);
    if (BiWheel(shown)) return Label(shown == kPartnerSlot ? 1257 : 1258);
    return Label(318);
}

std::vector<AspectRow> ObjectAspects(const DetailObject& o, int shown) {
    std::vector<AspectRow> rows;
    if (o.code == 0) return rows;
    int chart = 0;
    for (int j : PartnerIndexes(o, shown, &chart)) {
        const Aspekt& a = CellWith(o, shown, j);
        if (a.Cislo < 1 || a.Cislo > kAspectKinds) continue;
        rows.push_back({AspectList[a.Cislo].Nazev, IndexName(j), FormatDegrees(a.Orbis)});
    }
    return rows;
}

void ObjectTextFilters(const DetailObject& o, int shown, const FilterSink& sink) {
    if (o.code == 0) return;
    const int own = o.own();
    // A cusp of a chart without houses has no texts.
    if (own > kBodySlots && !HousesValid[o.slot]) return;
    if (!o.outer && !BiWheel(shown)) {
        // One chart: the object's own texts, then those of each of its aspects,
        // the pair named in index order (a body before a cusp, the lower code first).
        const Numbers self = NumbersOf(own, shown);
        if (own <= kBodySlots && self.code <= kBodySlots) sink(ObjectFilter(self.code, self.sign, self.house));
        if (own > kBodySlots && HousesValid[shown]) sink(CuspFilter(own - kBodySlots, self.sign));
        int chart = 0;
        for (int j : PartnerIndexes(o, shown, &chart)) {
            const int kind = Aspects[shown][own][j].Cislo;
            if (kind == 0) continue;
            const Numbers other = NumbersOf(j, shown);
            const Numbers& a = own < j ? self : other;
            const Numbers& b = own < j ? other : self;
            sink(PairFilter(1, a.code, a.sign, a.house, kind, b.code, b.sign, b.house));
        }
        return;
    }
    const int kind = shown == kPartnerSlot ? 2 : 3;
    if (!o.outer) {
        // An inner body against the outer chart's bodies; an inner cusp has no texts.
        if (own > kBodySlots) return;
        const Numbers natal = NumbersOf(own, kNatalSlot);
        for (int j = 1; j <= kBodySlots; ++j) {
            if (!Active(shown, j)) continue;
            const int aspect = CrossCell(shown, j, own).Cislo;
            if (aspect == 0) continue;
            const Numbers outer = NumbersOf(j, shown);
            sink(PairFilter(kind, outer.code, outer.sign, outer.house, aspect, natal.code, natal.sign, natal.house));
        }
        return;
    }
    // An outer object: its natal house, then its aspects to the natal bodies.
    const Numbers outer = NumbersOf(own, shown);
    if (HousesValid[kNatalSlot]) {
        const int natalHouse = own > kBodySlots ? Houses[shown][own - kBodySlots].VDome
                                                : std::atoi(ObjectNatalHouseText(shown, outer.code).c_str());
        sink(NatalHouseFilter(kind, outer.code, natalHouse));
    }
    for (int j = 1; j <= kBodySlots; ++j) {
        if (!Active(kNatalSlot, j)) continue;
        const int aspect = CrossCell(shown, own, j).Cislo;
        if (aspect == 0) continue;
        const Numbers natal = NumbersOf(j, kNatalSlot);
        sink(PairFilter(kind, outer.code, outer.sign, outer.house, aspect, natal.code, natal.sign, natal.house));
    }
}
