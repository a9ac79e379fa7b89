// The interpretation report through a recording writer: sections by slot and
// setting, the text of the lines and the format of the runs.
#include <gtest/gtest.h>

#include <QString>
#include <iostream>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/Texty.h"
#include "texts/support/texts_fixture.h"
#include "texts/texty/report.h"

namespace {

using Kind = RecordingReportWriter::Kind;

// Each test starts from a natal chart for Eva in slot 2 with Sun, Moon and Mercury placed and
// every report section switched off, so a test's transcript holds only the sections it turns on
// through On.
class Report : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        // Three bodies keep the object lists short: the tests expect exactly the Sun, Moon and
        // Mercury entries (phrases 833, 834, 835) and nothing after them.
        ChooseBodies(3);
        // The last argument marks a known birth time; NoBirthTime passes false to drop the
        // house-system line and the house texts.
        Person(2, "Eva", true);
        Cusps(2, 15);
        Place(2, 1, 340.5, 11);  // Sun in Pisces, house 11
        Place(2, 2, 100.25, 3);  // Moon in Cancer
        Place(2, 3, 355, 12);    // Mercury in Pisces
        // The aspect is stored under both index orders, so one aspect line appears under the Sun
        // and one under the Moon, each with orb 0.25.
        Aspects[2][1][2].Cislo = Aspects[2][2][1].Cislo = 4;
        Aspects[2][1][2].Orbis = Aspects[2][2][1].Orbis = 0.25;
        CurrentChartSlot = 2;
        ReportMode = kChartReport;
        // All ten switches Vyklad0 to Vyklad9 are cleared so that no section is on unless On names
        // it.
        for (int i = 0; i <= 9; ++i) WriteBoolSetting("Vyklad" + std::to_string(i), false);
    }
    // On only switches sections on and never off, so a later call adds to the earlier ones, as
    // when DegreeSymbolismSection adds 6 and 7 to 4.
    void On(std::initializer_list<int> sections) {
        for (int i : sections) WriteBoolSetting("Vyklad" + std::to_string(i), true);
    }
    // Clearing first makes each transcript hold one report only; the callback draws a fixed
    // 550x481 picture, whose marker the header test locates.
    std::string Build() {
        w.Clear();
        BuildReport(w, [&] { w.Picture(QByteArray("jpeg"), 550, 481); });
        return w.Transcript();
    }
    // On a miss the whole transcript goes to stderr, so an expected miss inside EXPECT_FALSE also
    // prints it.
    bool Has(const std::string& text) {
        const bool found = w.Transcript().find(text) != std::string::npos;
        if (!found) std::cerr << "--- transcript ---\n" << w.Transcript() << "\n---\n";
        return found;
    }
    // The format of the first run whose text is `text`.
    RunFormat FormatOf(const std::string& text) {
        // Only Text entries match, and only on exact equality, so a run with a trailing newline or
        // any extra word is not found.
        for (const auto& e : w.entries)
            if (e.kind == Kind::Text && e.text == text) return e.format;
        // ADD_FAILURE records the failure without stopping the test, and Plain is returned so the
        // caller's comparison still runs.
        ADD_FAILURE() << "no run " << text;
        return RunFormat::Plain;
    }
    RecordingReportWriter w;
};

// Returns std::string so phrases join with + into the expected lines.
std::string P(int n) { return GetPhrase(n); }

TEST_F(Report, NatalHeaderAndRunFormats) {
    On({0, 1, 3, 8});
    Build();
    EXPECT_EQ(FormatOf(P(364)), RunFormat::Title);
    EXPECT_EQ(FormatOf(P(151) + ": Eva"), RunFormat::Line);
    // Phrase 222 carries its own trailing blank, which the header trims.
    EXPECT_EQ(FormatOf(P(460) + ": 01.03.1985, 14:05, " + "Zóna: +1:00 " + P(100)), RunFormat::Line);
    // The trailing newline makes the check fail if anything follows the coordinates on the same
    // line.
    EXPECT_TRUE(Has(P(458) + ": Praha (" + FormatDegrees(50.0833) + " / " + FormatDegrees(14.4167) + ")\n"));
    EXPECT_TRUE(Has(P(155) + ": " + HouseSystemNames[1] + "\n"));
    EXPECT_EQ(FormatOf(P(1103) + ":"), RunFormat::Heading);
    EXPECT_EQ(FormatOf(P(1104) + ":"), RunFormat::Heading);
    EXPECT_EQ(FormatOf(P(326) + ":"), RunFormat::Heading);
    EXPECT_EQ(FormatOf("Slunce v Rybách"), RunFormat::Subheading);
    // The picture closes the header block.
    const std::string t = w.Transcript();
    // The picture must lie after the house-system line and before the first position heading, so
    // it closes the header.
    EXPECT_LT(t.find("[picture 550x481]"), t.find(P(1103)));
    EXPECT_GT(t.find("[picture 550x481]"), t.find(P(155)));
    // After Build the building flag is cleared and the astro dataset is left unfiltered.
    EXPECT_FALSE(BuildingReport);
    EXPECT_FALSE(DB.Astro()->filtered());
}

TEST_F(Report, NoBirthTime) {
    Person(2, "Eva", false);
    On({0, 1, 3});
    Build();
    // Without a birth time the date line takes phrase 253 as its label instead of 460, and the
    // zone part is left out.
    EXPECT_TRUE(Has(P(253) + ": 01.03.1985, 14:05"));
    EXPECT_FALSE(Has(P(155) + ":"));
    EXPECT_FALSE(Has(P(160) + ":"));
    EXPECT_FALSE(Has("I " + P(162)));
    // Texts with a house condition stay out; those of the sign come.
    EXPECT_TRUE(Has("Slunce v Rybách\n"));
    EXPECT_FALSE(Has("Slunce v domě"));
}

// A year below 1000 keeps four digits in every header, as everywhere else.
TEST_F(Report, EarlyYearsKeepFourDigits) {
    // EncodeDate takes the year, the month and the day here: year 2, March, day 15 gives
    // 15.03.0002.
    ChartSlots[2].Datum = EncodeDate(2, 3, 15);
    On({0});
    Build();
    EXPECT_TRUE(Has(P(460) + ": 15.03.0002, 14:05, "));
    // The numerology header shows the date alone, still with a four-digit year.
    ReportMode = kNumerologyReport;
    Build();
    EXPECT_TRUE(Has(P(253) + ": 15.03.0002\n"));
}

TEST_F(Report, AspectLinesStandUnderBothObjectsAndObjectsWithoutAspects) {
    On({1});
    // The Sun gets a second aspect, to the first cusp with orb 4.5, which is listed after its
    // aspect to the Moon.
    Aspects[2][1][31].Cislo = 1;  // the Sun and the first cusp
    Aspects[2][1][31].Orbis = 4.5;
    Build();
    const std::string sun = P(833) + ":\n", moon = P(834) + ":\n", mercury = P(835) + ":\n";
    EXPECT_TRUE(Has(sun + AspectList[4].Nazev + " " + P(834) + " (" + P(127) + " " + FormatDegrees(0.25) + ")\n" +
                    AspectList[1].Nazev + " I " + P(162) + " (" + P(127) + " " + FormatDegrees(4.5) + ")\n"));
    EXPECT_TRUE(Has(moon + AspectList[4].Nazev + " " + P(833) + " (" + P(127) + " " + FormatDegrees(0.25) + ")\n"));
    // Mercury has no aspect, so its list holds only phrase 1105.
    EXPECT_TRUE(Has(mercury + P(1105) + "\n"));
}

TEST_F(Report, TitlesAndHeadersBySlot) {
    On({0});
    Person(4, "Tranzit", true);
    Cusps(4, 40);
    Person(3, "Adam", false);
    Person(1, "Kompozit", true);
    Person(0, "Teď", true);
    struct Case {
        int slot, title;
    };
    // Slots 0, 1 and 2 share title 364, slot 3 takes 422 and slot 4 takes 1102.
    for (const Case c : {Case{0, 364}, Case{1, 364}, Case{2, 364}, Case{3, 422}, Case{4, 1102}}) {
        SCOPED_TRACE(c.slot);
        CurrentChartSlot = Byte(c.slot);
        Build();
        ASSERT_FALSE(w.entries.empty());
        EXPECT_EQ(w.entries[0].text, P(c.title));
        EXPECT_EQ(w.entries[0].format, RunFormat::Title);
    }
    // The composite header has only its name.
    CurrentChartSlot = 1;
    Build();
    // The separator follows the name line directly, with no date or place lines between them.
    EXPECT_TRUE(Has(P(151) + ": Kompozit\n----\n"));
    // The transit header: its own labels, no name line.
    CurrentChartSlot = 4;
    Build();
    EXPECT_TRUE(Has(P(534) + ":\n" + P(152) + ": 01.03.1985, 14:05"));
    EXPECT_TRUE(Has(P(154) + ": Praha"));
    EXPECT_FALSE(Has(P(151) + ": Tranzit"));
}

TEST_F(Report, PartnerReport) {
    On({0, 1, 2, 3, 4, 5, 9});
    Person(3, "Adam", true);
    Cusps(3, 200);
    // The fifth argument is the house of the partner's body in the natal chart, so the Sun stands
    // in house 5 here.
    Place(3, 1, 130, 3, 5);  // partner Sun in natal house 5
    Place(3, 2, 10, 6, 1);
    Place(3, 3, 20, 6, 2);
    // The first index after the slot is the natal body and the second the partner body, which
    // gives "Slunce protějšku v opozici s vaším Měsícem".
    Aspects[3][2][1].Cislo = 5;  // natal Moon (row) opposite partner Sun (column)
    CurrentChartSlot = 3;
    Build();
    const std::string t = w.Transcript();
    // Each person's block opens with the name, then the role phrase in parentheses, then that
    // person's header lines.
    EXPECT_TRUE(Has("Eva\n(" + P(423) + ")\n" + P(151) + ": Eva\n"));
    EXPECT_TRUE(Has("Adam\n(" + P(424) + ")\n" + P(460)));
    // Two position lists, natal first; cross aspects; partner texts; no summary, symbolism or tree.
    const size_t natal = t.find(P(1103) + ": Eva:"), partner = t.find(P(1103) + ": Adam:");
    ASSERT_NE(natal, std::string::npos);
    ASSERT_NE(partner, std::string::npos);
    EXPECT_LT(natal, partner);
    EXPECT_TRUE(Has("(Adam - Eva)\n"));
    EXPECT_TRUE(Has(P(833) + ":\n" + AspectList[5].Nazev + " " + P(834)));
    EXPECT_TRUE(Has("Slunce protějšku v 5. domě\n"));
    EXPECT_TRUE(Has("Slunce protějšku v opozici s vaším Měsícem\n"));
    // Sections 4, 5 and 9 are on, yet the partner report leaves out the summary, the degree
    // symbolism and the tree.
    EXPECT_FALSE(Has(P(165) + ":"));
    EXPECT_FALSE(Has(P(1085) + ":"));
    EXPECT_FALSE(Has(P(1124)));
}

TEST_F(Report, DegreeSymbolismSection) {
    On({4});
    Build();
    // Section 4 alone writes nothing: a system must also be switched on.
    EXPECT_FALSE(Has(P(1085)));  // no system chosen
    // System 2 ships without texts, so the row written here is the only one of its degree.
    On({6, 7});
    // The Sun at 340.5 falls on degree 340, so this row becomes its text under system 2.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO Symbol (Typ, Uhel, NoteCZ) VALUES (2, 340, 'Stupeň 340')"));
    DB.TableSymbol->Refresh();
    Build();
    // The system headings are uppercased through QString because the phrases hold Czech letters,
    // which a byte-wise uppercase of std::string would not change.
    const std::string upper2 = QString::fromStdString(P(562)).toUpper().toStdString();
    const std::string upper3 = QString::fromStdString(P(563)).toUpper().toStdString();
    // System 3 has no row for the degree, so phrase 1106 stands in its place; system 1 is off, so
    // its heading is absent, as the next check shows.
    EXPECT_TRUE(Has(P(1085) + ":\n\n" + P(833) + " (" + FormatEclipticPosition(340.5) + "):\n" + upper2 + ":\nStupeň 340\n\n" +
                    upper3 + ":\n" + P(1106) + "\n\n"));
    EXPECT_EQ(FormatOf(P(833) + " (" + FormatEclipticPosition(340.5) + "):"), RunFormat::BoldLine);
    EXPECT_FALSE(Has(QString::fromStdString(P(561)).toUpper().toStdString() + ":"));
}

TEST_F(Report, CelticTree) {
    On({9});
    Build();
    EXPECT_EQ(FormatOf(P(1124)), RunFormat::Heading);
    const int tree = CelticTreeSign(ChartSlots[2].Datum);
    ASSERT_TRUE(DB.TableKelt->locate("ID", db::Value(int64_t(tree))));
    EXPECT_EQ(FormatOf(DB.TableKelt->asText("StromCZ")), RunFormat::LargeLine);
    // With a tree row present, no notice is shown.
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // The composite never gets it; a missing row gives one notice and no section.
    CurrentChartSlot = 1;
    Build();
    EXPECT_FALSE(Has(P(1124)));
    CurrentChartSlot = 2;
    ASSERT_TRUE(DB.kelt.exec("DELETE FROM Kelt WHERE ID = " + std::to_string(tree)));
    DB.TableKelt->Refresh();
    // With AutoAnswer set, the notice is recorded in ShownTexts, and the check requires exactly
    // one entry, phrase 1265.
    TFrmDotaz::AutoAnswer = true;
    Build();
    EXPECT_FALSE(Has(P(1124)));
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{P(1265)});
}

TEST_F(Report, NumerologyReport) {
    ReportMode = kNumerologyReport;
    NumerologyNumbers[0] = 9;
    // Digit d occurs d % 3 times: digit 1 once, while digits 3 and 9 get zero, which gives
    // "jednou" and "bez výskytu".
    for (int d = 1; d <= 9; ++d) NumerologyNumbers[d] = Byte(d % 3);
    // Entries 10 to 17 get 1 to 8; only entries 10 to 15 are written, as 1 to 6, on the two
    // three-line groups.
    for (int k = 10; k <= 17; ++k) NumerologyNumbers[k] = Byte(k - 9);
    Build();
    EXPECT_EQ(w.entries[0].text, P(557));
    // The same note, with 168 set to 0 and 169 to 9, follows both group headings.
    const std::string note = "(" + P(168) + "=0, " + P(169) + "=9)";
    EXPECT_TRUE(Has(P(151) + ": Eva\n" + P(253) + ": 01.03.1985\n----\n" + P(167) + "\n" + note + "\n" + P(170) + ": 1\n" +
                    P(171) + ": 2\n" + P(172) + ": 3\n\n" + P(173) + "\n" + note + "\n" + P(174) + ": 4\n" + P(175) +
                    ": 5\n" + P(176) + ": 6\n----\n"));
    EXPECT_EQ(FormatOf(note), RunFormat::Note);
    EXPECT_TRUE(Has("Životní číslo 9\n"));
    EXPECT_TRUE(Has("Číslo 1 – jednou\n"));
    EXPECT_TRUE(Has("Číslo 3 – bez výskytu\n"));
    EXPECT_FALSE(Has("7: 7"));  // entries 16 and 17 are not written
    // A life number without a text: the digit texts follow all the same.
    ASSERT_TRUE(DB.texty.exec("DELETE FROM Numera WHERE Typ = 1"));
    DB.TableNumera->Refresh();
    Build();
    EXPECT_FALSE(Has("Životní číslo"));
    EXPECT_TRUE(Has("Číslo 9 – bez výskytu\n"));
}

TEST_F(Report, SetThatCannotBeReadGivesOneLineAndTheRest) {
    On({0, 3});
    // The table has only three of the key columns and no text column, so reading it fails just as
    // reading a missing table does.
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE Broken (Typ integer, Planeta1 integer, Titul text)"));
    for (const char* set : {"Broken", "NoSuchTable"}) {
        SCOPED_TRACE(set);
        OpenSet(set);
        Build();
        EXPECT_TRUE(Has(P(326) + ":\n\n" + P(1911) + "\n"));
        EXPECT_TRUE(Has(P(1103) + ":"));
    }
}

TEST_F(Report, SiderealLineEndsEveryHeaderButTheComposite) {
    // With the sidereal setting on, the header ends with phrases 533 and 530 and the offset -24.5
    // of slot 2.
    WriteBoolSetting("Sider", true);
    Ayanamsa[2] = -24.5;
    Build();
    EXPECT_TRUE(Has(P(533) + ", " + P(530) + ": " + FormatDegrees(-24.5) + "\n"));
    CurrentChartSlot = 1;
    Build();
    EXPECT_FALSE(Has(P(533)));
}

}  // namespace

namespace {

TEST_F(Report, ChoosingASetWithoutItsColumnsKeepsTheProgramGoing) {
    On({0, 3});
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE Broken (Typ integer, Planeta1 integer, Titul text)"));
    // The Sady row maps the set name to its table, and Refresh lets SelectInterpretationSet find
    // it.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Broken', '', 'Broken')"));
    DB.TableSada->Refresh();
    SelectInterpretationSet("Broken");
    ASSERT_TRUE(DB.Astro());
    EXPECT_EQ(DB.Astro()->tableName(), "Broken");
    Build();
    EXPECT_TRUE(Has(P(326) + ":\n\n" + P(1911) + "\n"));
    // Selecting AstroCZ again brings the texts back after a set that could not be read.
    SelectInterpretationSet("AstroCZ");
    Build();
    EXPECT_TRUE(Has("Slunce v Rybách\n"));
}

}  // namespace
