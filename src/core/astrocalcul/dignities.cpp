// Essential dignities of the ten planets and their dignity text.
#include <cmath>

#include "core/Phrases.h"
#include "core/astrocalcul/summary.h"

namespace {

// Up to three signs per planet; 0 ends a list.
struct SignSet {
    Byte s[3];
    bool Has(int sign) const {
        for (Byte v : s)
            if (v != 0 && v == sign) return true;
        return false;
    }
};

struct DignityRow {
    SignSet own, exaltation, fall, detriment, element;
};

// Planets 1..10 (index 0 unused).
const DignityRow kDignities[11] = {
    {},
    {{5}, {1}, {7}, {11}, {1, 5, 9}},          // Sun
    {{4}, {2}, {8}, {10}, {4, 12}},            // Moon
    {{3, 6}, {6}, {12}, {9, 12}, {3, 11}},     // Mercury
    {{2, 7}, {12}, {6}, {8, 1}, {2, 10}},      // Venus
    {{8, 1}, {10, 9}, {4}, {7, 2}, {1, 5, 9}}, // Mars
    {{9, 12}, {4}, {10}, {3, 6}, {1, 5, 9}},   // Jupiter
    {{10, 11}, {7}, {1}, {4, 5}, {2, 10}},     // Saturn
    {{11}, {8}, {2}, {5}, {3, 11}},            // Uranus
    {{12}, {5, 9}, {11, 3}, {6}, {4, 12}},     // Neptune
    {{8}, {1, 12, 8}, {7}, {2}, {}},           // Pluto
};

// The Egyptian terms: per sign five (planet, end degree) pairs, each from the
// previous end. Each planet's terms add up to its years: Jupiter 79, Venus 82,
// Mercury 76, Mars 66, Saturn 57.
struct Term {
    Byte planet, end;
};
const Term kTerms[13][5] = {
    {},
    {{6, 6}, {4, 12}, {3, 20}, {5, 25}, {7, 30}},   // Aries
    {{4, 8}, {3, 14}, {6, 22}, {7, 27}, {5, 30}},   // Taurus
    {{3, 6}, {6, 12}, {4, 17}, {5, 24}, {7, 30}},   // Gemini
    {{5, 7}, {4, 13}, {3, 19}, {6, 26}, {7, 30}},   // Cancer
    {{6, 6}, {4, 11}, {7, 18}, {3, 24}, {5, 30}},   // Leo
    {{3, 7}, {4, 17}, {6, 21}, {5, 28}, {7, 30}},   // Virgo
    {{7, 6}, {3, 14}, {6, 21}, {4, 28}, {5, 30}},   // Libra
    {{5, 7}, {4, 11}, {3, 19}, {6, 24}, {7, 30}},   // Scorpio
    {{6, 12}, {4, 17}, {3, 21}, {7, 26}, {5, 30}},  // Sagittarius
    {{3, 7}, {6, 14}, {4, 22}, {7, 26}, {5, 30}},   // Capricorn
    {{3, 7}, {4, 13}, {6, 20}, {5, 25}, {7, 30}},   // Aquarius
    {{4, 12}, {6, 16}, {3, 19}, {5, 28}, {7, 30}},  // Pisces
};

// Start of the faces of planets 1..7 (Mars 0, Sun 10, ... Jupiter 60), repeating every 70 degrees.
const int kFaceBase[8] = {-1, 10, 40, 30, 20, 0, 60, 50};

bool InRange(double l, double from, double to) { return l >= from && l < to; }

// The planet whose term holds a longitude in [0, 360).
int TermRuler(double l) {
    const int sign = SignOf(l);
    const double deg = l - 30.0 * (sign - 1);
    for (const Term& t : kTerms[sign])
        if (deg < t.end) return t.planet;
    return 0;
}

void FlagsOf(int slot, int p, sila_planet& f) {
    f = sila_planet{};
    const PL& planet = Planets[slot][p];
    const int s = planet.znameni;
    const DignityRow& row = kDignities[p];
    const bool sign = s >= 1 && s <= 12;

    if (sign) {
        f.domicil = row.own.Has(s);
        f.povyseni = row.exaltation.Has(s);
        // Mutual reception: the ruler of p's sign stands in one of p's own signs.
        if (!f.domicil) {
            const int r = ClassicRulers[s];
            if (ObjectKindOf(r) == ObjectKind::Body && row.own.Has(Planets[slot][r].znameni)) {
                f.recepce = true;
                f.recepce_pl = static_cast<Byte>(r);
            }
            const int m = ModernRulers[s];
            if (ObjectKindOf(m) == ObjectKind::Body && row.own.Has(Planets[slot][m].znameni)) {
                f.recepce = true;
                f.recepce_pl = static_cast<Byte>(m);
            }
        }
        if (!f.recepce) {
            f.pad = row.fall.Has(s);
            f.exil = row.detriment.Has(s);
        }
        f.zivel = row.element.Has(s);
    }

    // Decan, face and term come from the longitude itself; 360 counts as 0 Aries.
    double l = planet.delka;
    if (std::isfinite(l)) {
        l = To360(l);
        if (p <= 7) {
            f.dekan = DecanRulers[DecanOf(l)] == p;
        } else if (p == 8) {
            // The decans of Aquarius, Pisces and Scorpio in their triplicities.
            f.dekan = InRange(l, 80, 90) || InRange(l, 190, 200) || InRange(l, 300, 310);
        } else if (p == 9) {
            f.dekan = InRange(l, 110, 120) || InRange(l, 220, 230) || InRange(l, 330, 340);
        } else {
            f.dekan = InRange(l, 100, 110) || InRange(l, 210, 220) || InRange(l, 350, 360);
        }
        if (p <= 7) {
            for (int k = 0; k <= 5; ++k) {
                const double from = kFaceBase[p] + 70.0 * k;
                if (InRange(l, from, from + 10)) f.tvar = true;
            }
        }
        if (p >= 3 && p <= 7) f.hranice = TermRuler(l) == p;
    }

    f.peri = !(f.domicil || f.povyseni || f.exil || f.pad || f.recepce || f.dekan || f.tvar);
}

// The phrases of the set flags, separated by ", ".
std::string DignityText(const sila_planet& f) {
    std::string text;
    auto add = [&](const std::string& phrase) {
        text += phrase;
        text += ", ";
    };
    if (f.domicil) add(GetPhrase(996));
    if (f.recepce) add(GetPhrase(997) + " " + ObjectNames[f.recepce_pl]);
    if (f.povyseni) add(GetPhrase(998));
    if (f.pad) add(GetPhrase(999));
    if (f.exil) add(GetPhrase(1000));
    if (f.zivel) add(GetPhrase(1001));
    if (f.dekan) add(GetPhrase(1002));
    if (f.tvar) add(GetPhrase(1003));
    if (f.hranice) add(GetPhrase(1004));
    if (f.peri) add(GetPhrase(1005));
    // Trim blanks at both ends, then drop the trailing comma.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

void CalcDignities(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    for (int p = kFirstBody; p <= kLastBody; ++p) Planets[slot][p].Sila.clear();
    for (int p = kFirstBody; p <= kLastBody; ++p) {
        sila_planet& f = DignityFlags[slot][p];
        FlagsOf(slot, p, f);
        Planets[slot][p].Sila = DignityText(f);
    }
}
