// The lunar calendar's day cells on rows made for the test: which activities
// suit a day (month, sign, phase classes, course, a text in the language), the
// unsuitable days, and the Moon's column of known days.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/Phrases.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/support/seeded_suite.h"
#include "texts/lunar/cells.h"

namespace {

// One activity row: every column not named is 0 (NULL where `nulls`).
struct Row {
    std::string cz = "Činnost", sk = "Činnosť", en = "Activity";
    int sestup = 0;
    std::vector<int> phases, months, signs;
    bool nullFlags = false;
};

class LunarCellsTest : public shelltest::SeededSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(conn.openInMemory());
        std::ifstream schema(ORBELUN_SOURCE_DIR "/data/schema-lunar.sql");
        std::stringstream sql;
        sql << schema.rdbuf();
        ASSERT_TRUE(conn.exec(sql.str()));
    }
    void TearDown() override {
        luna.reset();
        conn.close();
    }
    void Add(const Row& r) {
        std::string cols = "Tema, TextCZ, TextSK, TextEN, Sestup", vals = "1, ?, ?, ?, ?";
        std::vector<db::Value> params = {Text(r.cz), Text(r.sk), Text(r.en), db::Value(r.sestup)};
        auto flags = [&](const char* prefix, int n, const std::vector<int>& on) {
            for (int k = 1; k <= n; ++k) {
                cols += std::string(", ") + prefix + std::to_string(k);
                vals += ", ?";
                const bool set = std::find(on.begin(), on.end(), k) != on.end();
                params.push_back(r.nullFlags && !set ? db::Value() : db::Value(set));
            }
        };
        flags("Faze", 8, r.phases);
        flags("M", 12, r.months);
        flags("Z", 12, r.signs);
        ASSERT_TRUE(conn.exec("INSERT INTO Luna (" + cols + ") VALUES (" + vals + ")", params));
    }
    static db::Value Text(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }
    db::Dataset& Table() {
        luna = std::make_unique<db::Dataset>(conn, "Luna");
        EXPECT_TRUE(luna->open());
        return *luna;
    }
    // A rising April day after new moon with the Moon in Leo.
    static LunarDay AprilDay() {
        LunarDay d;
        d.Sign = 5;
        d.PhaseFlags[3] = true;
        d.Rising = true;
        return d;
    }
    std::string Cell(const LunarDay& d, int month = 4, const std::string& field = "TextCZ",
                      UnsuitableRules rules = {}) {
        return LunarActivitiesCell(Table(), month, d, field, rules);
    }

    db::Connection conn;
    std::unique_ptr<db::Dataset> luna;
};

TEST_F(LunarCellsTest, AnActivityIsChosenOnlyWhenEveryPartOfTheDayFits) {
    // The rising April day after new moon in Leo and rows that each break one part.
    struct Case {
        const char* what;
        Row row;
        bool chosen;
    };
    const Case cases[] = {
        {"all parts fit", {"Setí", "Sejba", "Sowing", 1, {3, 4, 5}, {4}, {5}}, true},
        {"any course", {"Setí", "Sejba", "Sowing", 0, {3}, {4}, {5}}, true},
        {"another month", {"Setí", "Sejba", "Sowing", 1, {3}, {5}, {5}}, false},
        {"another sign", {"Setí", "Sejba", "Sowing", 1, {3}, {4}, {1, 9}}, false},
        {"no sign at all", {"Setí", "Sejba", "Sowing", 0, {3}, {4}, {}}, false},
        {"another phase class", {"Setí", "Sejba", "Sowing", 1, {4, 5}, {4}, {5}}, false},
        {"falling only", {"Setí", "Sejba", "Sowing", 2, {3}, {4}, {5}}, false},
        {"no Czech text", {"", "Sejba", "Sowing", 1, {3}, {4}, {5}}, false},
        {"NULL flags elsewhere", {"Setí", "Sejba", "Sowing", 1, {3}, {4}, {5}, true}, true},
        {"NULL phase flag", {"Setí", "Sejba", "Sowing", 1, {}, {4}, {5}, true}, false},
    };
    for (const Case& c : cases) {
        conn.exec("DELETE FROM Luna");
        Add(c.row);
        EXPECT_EQ(Cell(AprilDay()), c.chosen ? "Setí<br>" : "") << c.what;
    }
}

TEST_F(LunarCellsTest, TheCourseOfAnActivityMeetsTheCourseOfTheDay) {
    Add({"Kdykoli", "Kedykoľvek", "Any time", 0, {3}, {4}, {5}});
    Add({"Stoupá", "Stúpa", "Rising", 1, {3}, {4}, {5}});
    Add({"Klesá", "Klesá", "Falling", 2, {3}, {4}, {5}});
    LunarDay d = AprilDay();
    EXPECT_EQ(Cell(d), "Kdykoli<br>Stoupá<br>");
    d.Rising = false;
    EXPECT_EQ(Cell(d), "Kdykoli<br>Klesá<br>");
    // A day whose sign is unknown takes any sign.
    d.Sign = 0;
    EXPECT_EQ(Cell(d, 4, "TextEN"), "Any time<br>Falling<br>");
}

TEST_F(LunarCellsTest, AnActivityWithoutTextInTheLanguageIsNeverListed) {
    Add({"Pletí", "", "Weeding", 0, {1, 2, 3, 4, 5, 6, 7, 8}, {4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    EXPECT_EQ(Cell(AprilDay(), 4, "TextSK"), "");
    // The table is left on its resting filter: the rows with a Slovak text.
    EXPECT_EQ(luna->recordCount(), 0);
    EXPECT_EQ(Cell(AprilDay(), 4, "TextEN"), "Weeding<br>");
}

TEST_F(LunarCellsTest, EachUnsuitableKindOfDayRestsTheGardenOnlyWhileItsSettingIsOn) {
    Add({"Pletí", "Pletie", "Weeding", 0, {1, 2, 3, 4, 5, 6, 7, 8}, {4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    const std::string rest = "<b>" + GetPhrase(1123) + "</b>";
    struct Case {
        const char* what;
        void (*mark)(LunarDay&);
        bool UnsuitableRules::*rule;
    };
    const Case cases[] = {
        {"turn", [](LunarDay& d) { d.TurnTime = 45000.5; }, &UnsuitableRules::turn},
        {"node", [](LunarDay& d) { d.NodeTime = 45000.5; }, &UnsuitableRules::node},
        {"apogee", [](LunarDay& d) { d.Apogee = true; }, &UnsuitableRules::apsis},
        {"perigee", [](LunarDay& d) { d.Perigee = true; }, &UnsuitableRules::apsis},
        {"quarter", [](LunarDay& d) { d.QuarterTime = 45000.5; }, &UnsuitableRules::quarter},
    };
    for (const Case& c : cases) {
        LunarDay d = AprilDay();
        c.mark(d);
        UnsuitableRules only{false, false, false, false};
        only.*c.rule = true;
        EXPECT_EQ(Cell(d, 4, "TextCZ", only), rest) << c.what;
        UnsuitableRules others{true, true, true, true};
        others.*c.rule = false;
        EXPECT_EQ(Cell(d, 4, "TextCZ", others), "Pletí<br>") << c.what;
    }
}

TEST_F(LunarCellsTest, TheMoonsColumnShowsTheTimesInBoldAndTheClassesOtherwise) {
    LanguageIndex = 0;
    ApplyLanguage();
    // 8 May 2024: Moon into Taurus at 07:31, new moon at 05:22, rising, node at 14:05.
    LunarDay d;
    d.Sign = 2;
    d.IngressTime = 45420 + 7.0 / 24 + 31.0 / 1440;
    d.NewFullTime = 45420 + 5.0 / 24 + 22.0 / 1440;
    d.PhaseFlags[2] = true;
    d.Rising = true;
    d.NodeTime = 45420 + 14.0 / 24 + 5.0 / 1440;
    d.Perigee = true;
    EXPECT_EQ(LunarMoonCell(d), "<b>07:31 " + SignNames[2] + "</b><br><b>05:22 " + GetPhrase(90) +
                                    " \u263B </b><br>" + GetPhrase(1119) + " \u2191<br><b>14:05 " +
                                    GetPhrase(1122) + "</b><br><b>" + GetPhrase(187) + "</b>");
    // A full moon, a falling day with its turn, the apogee.
    LunarDay f;
    f.Sign = 8;
    f.NewFullTime = 45435 + 15.0 / 24 + 53.0 / 1440;
    f.PhaseFlags[6] = true;
    f.TurnTime = 45435 + 23.0 / 24 + 2.0 / 1440;
    f.Apogee = true;
    EXPECT_EQ(LunarMoonCell(f), SignNames[8] + "<br><b>15:53 " + GetPhrase(89) + " \u263A </b><br><b>23:02 " +
                                    GetPhrase(1120) + " \u2193</b><br><b>" + GetPhrase(188) + "</b>");
    // A day of unknown sign has an empty sign line; the classes without times.
    LunarDay w;
    w.PhaseFlags[5] = true;
    EXPECT_EQ(LunarMoonCell(w), "<br>" + GetPhrase(1116) + " \u2191<br>" + GetPhrase(1120) + " \u2193<br>");
    // A quarter shows its time in place of the class.
    LunarDay q;
    q.Sign = 12;
    q.PhaseFlags[4] = true;
    q.QuarterTime = 45430 + 0.25;
    EXPECT_EQ(LunarMoonCell(q), SignNames[12] + "<br><b>06:00 " + GetPhrase(1114) + " </b><br>" + GetPhrase(1120) +
                                    " \u2193<br>");
}

}  // namespace
