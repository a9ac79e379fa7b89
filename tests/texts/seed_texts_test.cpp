// The shipped texts: counts, no empty text, no key twice, and for a few
// hundred computed charts a text for every planet and texts for the partner
// and transit charts.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "texts/support/texts_fixture.h"
#include "texts/texty/filters.h"

namespace {

using textstest::TextsTest;

class SeedTexts : public TextsTest {};

TEST_F(SeedTexts, SetsHoldTheirKindsOnceEachAndNothingEmpty) {
    for (const char* set : {"AstroCZ", "AstroSK", "AstroEN"}) {
        SCOPED_TRACE(set);
        OpenSet(set);
        db::Dataset& t = *DB.TableAstro;
        std::map<int, int> byKind;
        std::set<std::vector<int64_t>> keys;
        for (int r = 0; r < t.recordCount(); ++r) {
            const db::Record rec = t.recordAt(r);
            std::vector<int64_t> key;
            for (int c = 0; c < 8; ++c) key.push_back(rec.asInt(kSetColumns[c]));
            EXPECT_TRUE(keys.insert(key).second) << "key twice at row " << r;
            EXPECT_FALSE(rec.asText("Titul").empty());
            EXPECT_GE(rec.asText("Vyklad").size(), 60u);
            ++byKind[int(key[0])];
        }
        // Natal: 120 signs, 120 houses, 24 cusps, 85 aspects; partner 84 + 80; transit 72 + 60.
        EXPECT_EQ(byKind[1], 349);
        EXPECT_EQ(byKind[2], 164);
        EXPECT_EQ(byKind[3], 132);
    }
    db::Dataset& n = *DB.TableNumera;
    EXPECT_EQ(n.recordCount(), 99);
    std::set<std::tuple<int64_t, int64_t, int64_t>> keys;
    for (int r = 0; r < n.recordCount(); ++r) {
        const db::Record rec = n.recordAt(r);
        const int64_t typ = rec.asInt("Typ");
        EXPECT_TRUE(keys.insert({typ, rec.asInt("Cislo"), typ == 1 ? 0 : rec.asInt("Krat")}).second);
        for (const char* c : {"TitulCZ", "TitulSK", "TitulEN", "TextCZ", "TextSK", "TextEn"}) EXPECT_FALSE(rec.asText(c).empty());
    }
    EXPECT_EQ(DB.TableKelt->recordCount(), 21);
}

TEST_F(SeedTexts, ComputedChartsFindTheirTexts) {
    db::Connection personal;
    ASSERT_TRUE(personal.open(home->path() + "/seed/personal.dbm", db::OpenMode::ReadOnly));
    ASSERT_TRUE(LoadOrbTable(&personal));
    LoadSignRulers();
    ChooseBodies(10);
    CountBodies();
    for (auto& s : ObjectShown)
        for (bool& b : s) b = true;
    std::mt19937 rng(7);
    auto randomMoment = [&](int slot) {
        Clovek& c = ChartSlots[slot];
        c.Datum = EncodeDate(1900 + int(rng() % 150), 1 + int(rng() % 12), 1 + int(rng() % 28));
        c.Cas = EncodeTime(int(rng() % 24), int(rng() % 60));
        c.Zona = 1;
        c.JD = JulianDayOfLocal(c.Datum, c.Cas, c.Zona);
        c.MistoSirka = -55.0 + double(rng() % 11000) / 100.0;
        c.MistoDelka = -180.0 + double(rng() % 36000) / 100.0;
        c.CasNeznamy = false;
        c.Dum = 1;
        c.ID = 1;
    };
    for (const char* set : {"AstroCZ", "AstroEN"}) {
        OpenSet(set);
        for (int chart = 0; chart < 150; ++chart) {
            SCOPED_TRACE(chart);
            for (int s : {2, 3, 4}) randomMoment(s);
            BuildBodyMasks();
            for (int s : {2, 3, 4}) {
                HousesValid[s] = true;  // as the pipeline sets it for a known birth time
                ShowHouses[s] = true;
                ASSERT_TRUE(ComputeChartSlot(s));
            }
            // Every planet of the natal chart has its sign and its house text.
            std::map<int, int> perPlanet;
            NatalTextFilters(2, [&](const InterpretationFilter& f) {
                const bool object = f.terms[4].admitted == std::vector<int>{0} && f.terms[0].column == "Typ" &&
                                    f.terms.size() == 7 && f.terms[5].column == "Planeta2";
                int rows = 0;
                ApplyInterpretationFilter(*DB.TableAstro, f, [&](const std::string&, const std::string&) { ++rows; });
                if (object && f.terms[1].admitted[0] <= 10) perPlanet[f.terms[1].admitted[0]] += rows;
            });
            for (int p = 1; p <= 10; ++p)
                if (IsObjectInSlot(p, 2)) EXPECT_EQ(perPlanet[p], 2) << "planet " << p;
            for (int s : {3, 4}) {
                int rows = 0;
                PartnerTransitTextFilters(s, [&](const InterpretationFilter& f) {
                    ApplyInterpretationFilter(*DB.TableAstro, f, [&](const std::string&, const std::string&) { ++rows; });
                });
                EXPECT_GE(rows, s == 3 ? 7 : 5) << "slot " << s;
            }
        }
    }
}

}  // namespace
