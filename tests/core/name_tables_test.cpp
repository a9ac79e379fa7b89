// The names of the fixed stars, the house systems and the seven-year point as
// the shipped phrase table gives them through their phrase numbers, checked
// against what each one is: a star against its place in the sky, a house system
// against the cusps it produces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/AstroCalcul.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "core/vypocty/houses.h"
#include "db/Connection.h"

namespace {

class NameTables : public ::testing::Test {
protected:
    // Loads the phrase table once for the whole suite from the seed program.dbm, opened read-only.
    // The connection is local to this function, so the tests read the phrases only as loaded here.
    // ASSERT_TRUE in a void function returns on failure.
    static void SetUpTestSuite() {
        db::Connection program;
        ASSERT_TRUE(program.open(std::string(ORBELUN_SEED_DIR) + "/program.dbm", db::OpenMode::ReadOnly));
        std::string error;
        ASSERT_TRUE(LoadPhrases(&program, &error)) << error;
    }
    // Tests write globals such as Planets, Points and LanguageIndex, so each test starts again
    // from reset chart state, constants, settings and star positions.
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        ResetSettingsStore();
        InitFixedStarPositions();
    }
    // The names of every language: Czech, Slovak, English.
    template <typename Name>
    static std::array<std::string, 3> InEachLanguage(Name name) {
        std::array<std::string, 3> out;
        for (int lang = 0; lang < 3; ++lang) {
            LanguageIndex = static_cast<Byte>(lang);
            ApplyLanguage();
            out[lang] = name();
        }
        return out;
    }
};

// fmod keeps the sign of x, so a negative result is lifted by 360. For example, -30 gives 330 and
// 720.5 gives 0.5.
double Reduce(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}
// Difference b - a on the circle, in (-180, 180].
double Diff(double a, double b) {
    double d = Reduce(b - a);
    return d > 180.0 ? d - 360.0 : d;
}

TEST_F(NameTables, FixedStarsByTheirPlaceInTheSky) {
    // Each star with its ecliptic longitude of the equinox of 2000, from the star catalogues.
    struct Star {
        const char* name;
        int sign;  // 1 Aries .. 12 Pisces
        int degree, minute;
    };
    // Entry 0 is empty, so star n sits at index n, matching its object code 300 + n and its phrase
    // 921 + n.
    const Star stars[kStars + 1] = {
        {},
        {"Deneb Kaitos", 1, 2, 35},      {"Algenib", 1, 9, 9},            {"Alpheratz", 1, 14, 18},
        {"Baten Kaitos", 1, 21, 57},     {"Mirach", 2, 0, 24},            {"Sheratan", 2, 3, 58},
        {"Hamal", 2, 7, 40},             {"Almach", 2, 14, 14},           {"Menkar", 2, 14, 19},
        {"Algol", 2, 26, 10},            {"Alcyone (Pleiades)", 2, 29, 59}, {"Prima Hyadum", 3, 5, 52},
        {"Aldebaran", 3, 9, 47},         {"Rigel", 3, 16, 50},            {"Bellatrix", 3, 20, 57},
        {"Capella", 3, 21, 51},          {"Mintaka", 3, 22, 24},          {"Elnath", 3, 22, 35},
        {"Alnilam", 3, 23, 28},          {"Polaris", 3, 28, 34},          {"Betelgeuse", 3, 28, 45},
        {"Alhena", 4, 9, 6},             {"Sirius", 4, 14, 5},            {"Canopus", 4, 14, 58},
        {"Propus", 4, 18, 59},           {"Castor", 4, 20, 14},           {"Pollux", 4, 23, 13},
        {"Procyon", 4, 25, 47},          {"Praesepe", 5, 7, 20},          {"Asellus Borealis", 5, 7, 32},
        {"Asellus Australis", 5, 8, 43}, {"Alphard", 5, 27, 17},          {"Regulus", 5, 29, 50},
        {"Zosma", 6, 11, 19},            {"Denebola", 6, 21, 37},         {"Vindemiatrix", 7, 9, 56},
        {"Algorab", 7, 13, 27},          {"Spica", 7, 23, 50},            {"Arcturus", 7, 24, 14},
        {"Acrux", 8, 11, 52},            {"Alphecca", 8, 12, 18},         {"Zuben Elgenubi", 8, 15, 5},
        {"Zuben Eschamali", 8, 19, 22},  {"Unukalhai", 8, 22, 4},         {"Agena", 8, 23, 48},
        {"Rigil Kentaurus", 8, 29, 29},  {"Graffias", 9, 3, 11},          {"Antares", 9, 9, 46},
        {"Rastaban", 9, 11, 58},         {"Ras Alhague", 9, 22, 27},      {"Lesath", 9, 24, 1},
        {"Sinistra", 9, 29, 45},         {"Vega", 10, 15, 19},            {"Deneb Okab", 10, 19, 48},
        {"Albireo", 11, 1, 15},          {"Altair", 11, 1, 47},           {"Algedi", 11, 3, 46},
        {"Dabih", 11, 4, 3},             {"Deneb Algedi", 11, 23, 33},    {"Sadalmelik", 12, 3, 21},
        {"Fomalhaut", 12, 3, 52},        {"Deneb Adige", 12, 5, 20},      {"Achernar", 12, 15, 19},
        {"Markab", 12, 23, 29},          {"Scheat", 12, 29, 22},
    };
    // One set per language catches two stars given the same name in any language.
    std::set<std::string> seen[3];
    for (int n = 1; n <= kStars; ++n) {
        SCOPED_TRACE(stars[n].name);
        const auto names = InEachLanguage([n] { return GetObjectName(300 + n); });
        EXPECT_EQ(names[2], stars[n].name);
        // Compared after InEachLanguage, which leaves the third language set.
        EXPECT_EQ(names[2], GetPhrase(921 + n));
        for (int lang = 0; lang < 3; ++lang) {
            EXPECT_FALSE(names[lang].empty());
            EXPECT_TRUE(seen[lang].insert(names[lang]).second) << "named twice: " << names[lang];
        }
        // Computes star n into slot 0 at Julian day 2451545.0. Its longitude is then read from
        // StarPositions[0][n].delka.
        CalcFixedStar(n, 0, 2451545.0);
        // For example, Regulus (sign 5, 29° 50') gives 30·4 + 29 + 50/60 = 149.83.
        const double catalogue = 30.0 * (stars[n].sign - 1) + stars[n].degree + stars[n].minute / 60.0;
        // Diff measures across 0°, so a star near 359° in the list and near 0° as computed still
        // passes within half a degree.
        EXPECT_NEAR(Diff(catalogue, StarPositions[0][n].delka), 0.0, 0.5);
    }
}

TEST_F(NameTables, HouseSystemsByTheCuspsTheyGive) {
    // A chart at mid latitude (Praha, 1 July 1990 12:00 UT) with the Sun, Moon and node
    // the equal systems start from.
    const double jd = 2448074.0;
    // The equal systems from the Sun, the Moon and the node read these three longitudes in slot 0.
    // The same numbers appear in their predicates below.
    Planets[0][1].delka = 99.3;
    Planets[0][2].delka = 217.6;
    Points[0][11].delka = 311.2;
    // Runs CalcHouses for slot 0 and copies that system's cusps 1..12 into c[1..12]. c[0] stays 0
    // and is never checked.
    auto cusps = [&](int system) {
        CalcHouses(0, system, 14.42076, 50.08804, jd);
        std::array<double, 13> c{};
        for (int k = 1; k <= 12; ++k) c[k] = SystemCusps[system][k];
        return c;
    };
    // Called only for its effect, so that the Ascendant and MC read next from Points[0][13] and
    // [0][15] are filled in.
    cusps(5);
    const double asc = Points[0][13].delka, mc = Points[0][15].delka;
    using Cusps = std::array<double, 13>;
    // Returns a predicate that cusp k lies at lon + 30·(k − cusp), to within 1e-9 on the circle.
    // For example, equalFrom(10, mc) puts cusp 1 at mc − 270, that is mc + 90. Reduce also handles
    // a negative lon such as asc − 15.
    auto equalFrom = [](int cusp, double lon) {
        return [=](const Cusps& c) {
            for (int k = 1; k <= 12; ++k)
                if (std::fabs(Diff(Reduce(lon + 30.0 * (k - cusp)), c[k])) > 1e-9) return false;
            return true;
        };
    };
    // A quadrant system: the angles on cusps 1 and 10, the others inside their quadrants.
    auto quadrant = [&](const Cusps& c) {
        // Cusps 11 and 12 must lie strictly between the MC and the Ascendant going forward, and
        // cusps 2 and 3 strictly between the Ascendant and the point opposite the MC. Each is
        // measured as a forward distance smaller than the span.
        if (std::fabs(Diff(asc, c[1])) > 1e-9 || std::fabs(Diff(mc, c[10])) > 1e-9) return false;
        for (int k : {11, 12, 2, 3}) {
            const double from = k >= 11 ? mc : asc, to = k >= 11 ? asc : Reduce(mc + 180);
            const double d = Diff(from, c[k]), span = Reduce(to - from);
            if (!(d > 0 && d < span)) return false;
        }
        return true;
    };
    auto porphyry = [&](const Cusps& c) {
        // Trisects the arc from the MC forward to the Ascendant. With mc = 10 and asc = 100, third
        // = 30, so cusp 11 is at 40 and cusp 12 at 70.
        const double third = Reduce(asc - mc) / 3;
        return quadrant(c) && std::fabs(Diff(Reduce(mc + third), c[11])) < 1e-9 &&
               std::fabs(Diff(Reduce(mc + 2 * third), c[12])) < 1e-9;
    };
    struct System {
        const char* name;
        std::function<bool(const Cusps&)> gives;
    };
    // Indexed 1..16 by system number, each with its third-language name and a check of the cusps
    // that system must give.
    const System systems[17] = {
        {},
        {"Placidus (solstitial poles)", quadrant},
        {"Regiomontanus", quadrant},
        {"Campanus", quadrant},
        {"Koch", quadrant},
        {"Equal houses from the Ascendant", equalFrom(1, asc)},
        {"Equal houses from the Ascendant − 15°", equalFrom(1, asc - 15)},
        {"Porphyry", porphyry},
        {"Whole signs", equalFrom(1, 30.0 * std::floor(asc / 30))},
        {"Equal houses from the MC", equalFrom(10, mc)},
        {"Equal houses from the Sun", equalFrom(1, 99.3)},
        {"Equal houses from 0° Aries", equalFrom(1, 0)},
        {"Equal houses, Ascendant on the 11th cusp", equalFrom(11, asc)},
        {"Equal houses from 0° Libra", equalFrom(1, 180)},
        {"Equal houses from the Moon", equalFrom(1, 217.6)},
        {"Equal houses, Sun on the 4th cusp", equalFrom(4, 99.3)},
        {"Equal houses from the North Node", equalFrom(1, 311.2)},
    };
    std::set<std::string> seen[3];
    // Cusps rounded to millionths of a degree become long keys, so four distinct keys show that
    // the four quadrant systems give different cusps.
    std::set<std::array<long, 4>> quadrantCusps;  // the four quadrant systems differ
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(systems[n].name);
        // Read inside the lambda, after ApplyLanguage has filled the table for each language.
        const auto names = InEachLanguage([n] { return HouseSystemNames[n]; });
        EXPECT_EQ(names[2], systems[n].name);
        EXPECT_EQ(names[2], GetPhrase(905 + n));
        for (int lang = 0; lang < 3; ++lang) {
            EXPECT_FALSE(names[lang].empty());
            EXPECT_TRUE(seen[lang].insert(names[lang]).second) << "named twice: " << names[lang];
        }
        // Recomputes the cusps for system n. Points[0] may change, but asc and mc were captured at
        // the start.
        const Cusps c = cusps(n);
        EXPECT_TRUE(systems[n].gives(c));
        // Only systems 1..4 are collected, as those are the ones checked by `quadrant`.
        if (n <= 4) quadrantCusps.insert({std::lround(c[11] * 1e6), std::lround(c[12] * 1e6),
                                          std::lround(c[2] * 1e6), std::lround(c[3] * 1e6)});
    }
    EXPECT_EQ(quadrantCusps.size(), 4u);
}

TEST_F(NameTables, TheSevenYearPointAndItsNeighbours) {
    struct Case {
        int code;
        std::array<std::string, 3> names;
    };
    // Codes 17, 18 and 19, each with its three names in index order.
    const Case cases[] = {
        {17, {"Černá Luna", "Čierna Luna", "Black Moon Lilith"}},
        {18, {"Sedmiletý bod", "Sedemročný bod", "Seven-year point"}},
        {19, {"Vertex", "Vertex", "Vertex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(InEachLanguage([&] { return GetObjectName(c.code); }), c.names);
    }
    // Code 18's name must equal phrase 1086 in every language.
    EXPECT_EQ(InEachLanguage([] { return GetObjectName(18); }), InEachLanguage([] { return GetPhrase(1086); }));
    // The object of that name is the point that moves once round the zodiac in seven years.
    CalcSevenYearPoint(0, 2415020.5);
    const double start = Points[0][18].delka;
    // Half of seven years of 365.25 days is 1278.375 days, so a point that goes round the zodiac
    // in seven years should be about 180° from where it started. fabs is used because Diff's sign
    // depends on the direction of motion.
    CalcSevenYearPoint(0, 2415020.5 + 7 * 365.25 / 2);
    EXPECT_NEAR(std::fabs(Diff(start, Points[0][18].delka)), 180.0, 0.1);
}

}  // namespace
