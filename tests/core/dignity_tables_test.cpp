// The tables of the essential dignities, terms, faces and decans and the sign
// rulers, checked against a listing of our own written from the astrological
// tradition: rulerships (with Uranus, Neptune and Pluto as the modern rulers of
// Aquarius, Pisces and Scorpio), exaltations with their falls opposite, the
// Egyptian terms, the Chaldean faces and the decans of the triplicities.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/AstroCalcul.h"
#include "core/Settings.h"
#include "db/Connection.h"

namespace {

enum Planet { Sun = 1, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };
enum Sign { Aries = 1, Taurus, Gemini, Cancer, Leo, Virgo, Libra, Scorpio, Sagittarius, Capricorn, Aquarius, Pisces };

const char* const kPlanetNames[11] = {"",        "Sun",    "Moon",   "Mercury", "Venus", "Mars",
                                      "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// ---- the listing ----------------------------------------------------------

// The traditional ruler of each sign and its modern ruler where there is one.
const int kRuler[13] = {0, Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Mars, Jupiter, Saturn, Saturn, Jupiter};
const int kModernRuler[13] = {0, 0, 0, 0, 0, 0, 0, 0, Pluto, 0, 0, Uranus, Neptune};

int Opposite(int sign) { return (sign + 5) % 12 + 1; }

// A planet's own signs: those it rules, traditionally or as the modern ruler.
std::set<int> OwnSigns(int p) {
    std::set<int> own;
    for (int s = 1; s <= 12; ++s)
        if (kRuler[s] == p || kModernRuler[s] == p) own.insert(s);
    return own;
}
std::set<int> DetrimentSigns(int p) {
    std::set<int> d;
    for (int s : OwnSigns(p)) d.insert(Opposite(s));
    return d;
}

// Exaltations: the seven classical ones of Ptolemy and the usual modern ones of
// Uranus (Scorpio), Neptune (Leo) and Pluto (Aries); the fall lies opposite.
const int kExaltation[11] = {0, Aries, Taurus, Virgo, Pisces, Capricorn, Cancer, Libra, Scorpio, Leo, Aries};
// Exaltations the program counts besides: Mars in Sagittarius, Neptune in Sagittarius
// (with its fall in Gemini), Pluto in Pisces and Scorpio.
std::set<int> ExaltationSigns(int p) {
    std::set<int> e{kExaltation[p]};
    if (p == Mars || p == Neptune) e.insert(Sagittarius);
    if (p == Pluto) e.insert({Pisces, Scorpio});
    return e;
}
std::set<int> FallSigns(int p) {
    std::set<int> f{Opposite(kExaltation[p])};
    if (p == Neptune) f.insert(Gemini);
    return f;
}

// The Egyptian terms (Ptolemy, Tetrabiblos I.20): per sign five planets with the
// degree at which each term ends. Each planet's terms add up to its "years":
// Jupiter 79, Venus 82, Mercury 76, Mars 66, Saturn 57.
struct TermEnd {
    int planet, end;
};
const TermEnd kEgyptianTerms[13][5] = {
    {},
    {{Jupiter, 6}, {Venus, 12}, {Mercury, 20}, {Mars, 25}, {Saturn, 30}},       // Aries
    {{Venus, 8}, {Mercury, 14}, {Jupiter, 22}, {Saturn, 27}, {Mars, 30}},       // Taurus
    {{Mercury, 6}, {Jupiter, 12}, {Venus, 17}, {Mars, 24}, {Saturn, 30}},       // Gemini
    {{Mars, 7}, {Venus, 13}, {Mercury, 19}, {Jupiter, 26}, {Saturn, 30}},       // Cancer
    {{Jupiter, 6}, {Venus, 11}, {Saturn, 18}, {Mercury, 24}, {Mars, 30}},       // Leo
    {{Mercury, 7}, {Venus, 17}, {Jupiter, 21}, {Mars, 28}, {Saturn, 30}},       // Virgo
    {{Saturn, 6}, {Mercury, 14}, {Jupiter, 21}, {Venus, 28}, {Mars, 30}},       // Libra
    {{Mars, 7}, {Venus, 11}, {Mercury, 19}, {Jupiter, 24}, {Saturn, 30}},       // Scorpio
    {{Jupiter, 12}, {Venus, 17}, {Mercury, 21}, {Saturn, 26}, {Mars, 30}},      // Sagittarius
    {{Mercury, 7}, {Jupiter, 14}, {Venus, 22}, {Saturn, 26}, {Mars, 30}},       // Capricorn
    {{Mercury, 7}, {Venus, 13}, {Jupiter, 20}, {Mars, 25}, {Saturn, 30}},       // Aquarius
    {{Venus, 12}, {Jupiter, 16}, {Mercury, 19}, {Mars, 28}, {Saturn, 30}},      // Pisces
};
int TermPlanet(int sign, double degree) {
    for (const TermEnd& t : kEgyptianTerms[sign])
        if (degree < t.end) return t.planet;
    return 0;
}

// The faces follow the Chaldean order (Saturn, Jupiter, Mars, Sun, Venus, Mercury,
// Moon) from Mars at 0 Aries, ten degrees each.
int FacePlanet(int face /* 0..35 */) {
    static const int chaldean[7] = {Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon};
    return chaldean[(2 + face) % 7];
}

// The decans of the triplicities: the three decans of a sign belong to the signs of
// its element in zodiac order, starting with the sign itself, and are ruled by
// their rulers; the modern rulers take the decans of Aquarius, Pisces and Scorpio.
int DecanSign(int decan /* 0..35 */) { return (decan / 3 + 4 * (decan % 3)) % 12 + 1; }

// ---- the program's tables -------------------------------------------------

class DignityTables : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        ResetSettingsStore();
        for (auto& b : BodySlots) b = Objekt{};
        for (int i = 1; i <= 10; ++i) BodySlots[i].Cislo = i;
    }
    // Planet p at a longitude; every other planet in a sign that is none of p's
    // own, so that no mutual reception can hide a fall or a detriment.
    static const sila_planet& Flags(int p, double lon) {
        int neutral = 1;
        while (OwnSigns(p).count(neutral)) ++neutral;
        for (int q = 1; q <= 10; ++q) {
            const double l = q == p ? lon : 30.0 * (neutral - 1) + 15.0;
            Planets[2][q].delka = l;
            Planets[2][q].znameni = SignOf(l);
            BodyActive[2][q] = true;
        }
        CalcDignities(2);
        return DignityFlags[2][p];
    }
};

TEST_F(DignityTables, RulersOfTheSignsAndTheShippedRulerSettings) {
    db::Connection seed;
    ASSERT_TRUE(seed.open(std::string(ORBELUN_SEED_DIR) + "/personal.dbm", db::OpenMode::ReadOnly));
    for (int s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ClassicRulers[s], kRuler[s]);
        EXPECT_EQ(ModernRulers[s], kModernRuler[s]);
        // A fresh installation rules its chart by the traditional rulers.
        const db::QueryResult r =
            seed.query("SELECT Value FROM Sets WHERE Klic = ?1", {db::Value("Vladce" + std::to_string(s))});
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].toText(), std::to_string(kRuler[s]));
    }
    EXPECT_EQ(ModernRulers[Aquarius], Uranus);
    EXPECT_EQ(ModernRulers[Pisces], Neptune);
}

TEST_F(DignityTables, DomicileExaltationDetrimentAndFallInEverySign) {
    for (int p = 1; p <= 10; ++p) {
        for (int s = 1; s <= 12; ++s) {
            SCOPED_TRACE(std::string(kPlanetNames[p]) + " in sign " + std::to_string(s));
            const sila_planet& f = Flags(p, 30.0 * (s - 1) + 15.0);
            ASSERT_FALSE(f.recepce);
            EXPECT_EQ(f.domicil, OwnSigns(p).count(s) == 1);
            EXPECT_EQ(f.povyseni, ExaltationSigns(p).count(s) == 1);
            EXPECT_EQ(f.exil, DetrimentSigns(p).count(s) == 1);
            EXPECT_EQ(f.pad, FallSigns(p).count(s) == 1);
        }
    }
}

TEST_F(DignityTables, EgyptianTermsOfTheFivePlanets) {
    // The listing itself: the planetary years.
    int years[11] = {};
    for (int s = 1; s <= 12; ++s) {
        int from = 0;
        for (const TermEnd& t : kEgyptianTerms[s]) {
            years[t.planet] += t.end - from;
            from = t.end;
        }
    }
    EXPECT_EQ(years[Jupiter], 79);
    EXPECT_EQ(years[Venus], 82);
    EXPECT_EQ(years[Mercury], 76);
    EXPECT_EQ(years[Mars], 66);
    EXPECT_EQ(years[Saturn], 57);
    // Every half degree of the zodiac, for every planet.
    for (int step = 0; step < 720; ++step) {
        const double lon = step * 0.5 + 0.25;
        const int sign = static_cast<int>(lon / 30) + 1;
        const int ruler = TermPlanet(sign, lon - 30.0 * (sign - 1));
        for (int p = 1; p <= 10; ++p) {
            SCOPED_TRACE(std::string(kPlanetNames[p]) + " at " + std::to_string(lon));
            EXPECT_EQ(Flags(p, lon).hranice, p >= Mercury && p <= Saturn && p == ruler);
        }
    }
}

TEST_F(DignityTables, ChaldeanFacesAndTheDecansOfTheTriplicities) {
    for (int d = 0; d < 36; ++d) {
        const int decanSign = DecanSign(d);
        for (int p = 1; p <= 10; ++p) {
            for (double within : {0.0, 5.0, 9.99}) {
                const double lon = 10.0 * d + within;
                SCOPED_TRACE(std::string(kPlanetNames[p]) + " at " + std::to_string(lon));
                const sila_planet& f = Flags(p, lon);
                EXPECT_EQ(f.tvar, p <= Saturn && FacePlanet(d) == p);
                const bool decan = p <= Saturn ? kRuler[decanSign] == p : kModernRuler[decanSign] == p;
                EXPECT_EQ(f.dekan, decan);
            }
        }
    }
    // The table the wheel draws the decans from.
    for (int d = 0; d < 36; ++d) EXPECT_EQ(DecanRulers[d + 1], kRuler[DecanSign(d)]) << d + 1;
}

}  // namespace
