// The slot fillers and the write-back of slots, on a started main window in a
// temporary home (the shipped places, states and rules).
#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/Konstanty.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include <QCheckBox>
#include <QPushButton>
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"

using shelltest::QueryValue;

namespace {

// One main window is started for the whole suite, so every test shares its tables, ChartSlots,
// CurrentChartSlot and settings. Each test therefore sets up the slots and rows it relies on
// instead of counting on an earlier test.
class SlotsTest : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        StartMainWindow({.immediateAnimations = false});
        // Slot 0 is copied right after start-up, before any test rewrites the slots, so the
        // start-up test can check it later.
        atStart = ChartSlots[0];
    }
    // Stops each test early if the window did not start.
    void SetUp() override { ASSERT_NE(form, nullptr); }

    // Slot 0 as the start-up left it (the tests change the slots).
    static Clovek atStart;

    // Adds a row to a table and writes it, so that the file assigns its ID.
    static int AddRow(db::Dataset& t, std::vector<std::pair<const char*, db::Value>> values) {
        // Posts the row, applies it and commits it, so the ID read at the end is the one the file
        // gave it. The checks are EXPECT rather than ASSERT, so a failed write is reported and the
        // function still returns whatever ID the row holds.
        t.insert();
        for (const auto& [f, v] : values) t.setValue(f, v);
        EXPECT_TRUE(t.post());
        EXPECT_TRUE(t.ApplyUpdates().ok);
        t.CommitUpdates();
        return static_cast<int>(t.asInt("ID"));
    }
    static std::string Personal() { return home->File("personal"); }
};

// Builds a complete slot from a Julian day. Date and time are derived in zone 1, so Datum and Cas
// agree with JD and Zona. Sex alternates with the ID's parity (id 5 gives 1, id 4 gives 0).
// MistoID is always 479, whatever coordinates are passed.
Clovek Sample(int id, const std::string& name, double lat, double lon, double jd) {
    Clovek c;
    c.ID = id;
    c.Jmeno = name;
    c.Sex = static_cast<Byte>(id % 2);
    LocalFromJulianDay(jd, 1, c.Datum, c.Cas);
    c.Zona = 1;
    c.JD = jd;
    c.Dum = 1;
    c.MistoID = 479;
    c.MistoNazev = name + " town";
    c.MistoSirka = lat;
    c.MistoDelka = lon;
    c.stat = 2;
    return c;
}

// Compares every field exactly, doubles included, so a slot that a refused filler must leave alone
// shows any change at all.
void ExpectSameSlot(const Clovek& a, const Clovek& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.Jmeno, b.Jmeno);
    EXPECT_EQ(a.Sex, b.Sex);
    EXPECT_EQ(a.Datum, b.Datum);
    EXPECT_EQ(a.Cas, b.Cas);
    EXPECT_EQ(a.Zona, b.Zona);
    EXPECT_EQ(a.CasNeznamy, b.CasNeznamy);
    EXPECT_EQ(a.JD, b.JD);
    EXPECT_EQ(a.Dum, b.Dum);
    EXPECT_EQ(a.MistoID, b.MistoID);
    EXPECT_EQ(a.MistoNazev, b.MistoNazev);
    EXPECT_EQ(a.MistoSirka, b.MistoSirka);
    EXPECT_EQ(a.MistoDelka, b.MistoDelka);
    EXPECT_EQ(a.stat, b.stat);
}

// Definition of the static member filled in SetUpTestSuite.
Clovek SlotsTest::atStart;

TEST_F(SlotsTest, StartUpFilledSlotZeroWithTheHomePlaceNow) {
    const Clovek& c = atStart;
    EXPECT_EQ(c.MistoID, 479);
    EXPECT_EQ(c.Datum, EncodeDate(2024, 5, 10));
    // Cas is a fraction of a day, so 0.5 is noon, which matches the 12:00 in the expected name.
    EXPECT_NEAR(c.Cas, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(c.Zona, 2.0);  // Praha in May 2024: summer time
    // The Julian day must agree with the slot's own date, time and zone.
    EXPECT_NEAR(c.JD, JulianDayOfLocal(c.Datum, c.Cas, 2.0), 1e-9);
    EXPECT_EQ(c.Jmeno, GetPhrase(364) + ": 10.05.2024 12:00");
    EXPECT_FALSE(c.CasNeznamy);
}

// When the "Domov" setting names no row, or a row with an unusable latitude, the now slot falls
// back to row 479 of the seed file. It then gets MistoID -1 and a status-bar notice. Only the
// broken row also raises a dialog.
TEST_F(SlotsTest, AHomePlaceWithoutAUsableRowGivesPrahaOfTheSeedAndSaysSo) {
    const std::string seed = shelltest::SeedDir() + "/personal.dbm";
    const char* const praha = "SELECT %s FROM Mista WHERE ID = 479";
    // Reads one column of row 479 from the seed file; the 80-byte buffer fits the column names
    // used below.
    auto seedValue = [&](const char* column) {
        char sql[80];
        std::snprintf(sql, sizeof sql, praha, column);
        return QueryValue(seed, sql);
    };
    db::Dataset& mista = *DB.TableMista;
    // The row exists but has an infinite latitude, so finding it is not enough to use it.
    const int broken = AddRow(mista, {{"NazevCZ", "Rozbito"}, {"NazevSK", "Rozbité"}, {"NazevEN", "Broken"},
                                      {"Sirka", std::numeric_limits<double>::infinity()}, {"Delka", 10.0},
                                      {"Stat", 2}});
    const auto* status = form->findChild<QLabel*>("StatusObjekt1");
    const auto* delka = form->findChild<QLabel*>("StatusDelka");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(delka, nullptr);
    struct Case {
        const char* what;
        std::string domov;
        int language;
        const char* name;
        bool notice;
    };
    // The three languages each pick their own name column for the fallback place.
    const Case cases[] = {
        {"no such place, Czech", "987654", 0, "NazevCZ", false},
        {"no such place, Slovak", "987654", 1, "NazevSK", false},
        {"no such place, English", "987654", 2, "NazevEN", false},
        {"a row with an infinite latitude", std::to_string(broken), 0, "NazevCZ", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LanguageIndex = static_cast<Byte>(k.language);
        // The language is applied before filling, so the fallback name comes from that language's
        // column.
        ApplyLanguage();
        // The slot held another place, far away in another zone.
        ChartSlots[kNowSlot] = Sample(5, "Elsewhere", 70, -150, 2451545.0);
        ChartSlots[kNowSlot].MistoID = 123;
        ChartSlots[kNowSlot].stat = 163;
        WriteSetting("Domov", k.domov);
        SetCheckTadyTed(true);
        TFrmDotaz::ShownTexts.clear();
        ASSERT_TRUE(SetSlotToNow(true));
        const Clovek& c = ChartSlots[kNowSlot];
        // -1 marks a place that does not come from the places table.
        EXPECT_EQ(c.MistoID, -1);
        EXPECT_EQ(c.MistoNazev, seedValue(k.name).toText());
        EXPECT_DOUBLE_EQ(c.MistoSirka, seedValue("Sirka").toDouble());
        EXPECT_DOUBLE_EQ(c.MistoDelka, seedValue("Delka").toDouble());
        EXPECT_EQ(c.stat, seedValue("Stat").toInt());
        EXPECT_DOUBLE_EQ(c.Zona, 2.0);  // Praha in May 2024
        // The moment is the start-up noon; only the place and zone come from the fallback.
        EXPECT_NEAR(c.JD, JulianDayOfLocal(EncodeDate(2024, 5, 10), 0.5, 2.0), 1e-9);
        EXPECT_EQ(StatusNotice, GetPhrase(1520));
        EXPECT_FALSE(StatusNotice.empty());
        EXPECT_EQ(status->text().toStdString(), StatusNotice);
        // While the notice shows, the longitude label is hidden.
        EXPECT_TRUE(delka->isHidden());  // the message has the whole bar
        // Only the infinite-latitude case expects a dialog; an absent ID gives the status notice
        // alone.
        EXPECT_EQ(TFrmDotaz::ShownTexts.size(), k.notice ? 1u : 0u);
    }
    // English or Slovak would otherwise stay applied for the later tests.
    LanguageIndex = 0;
    ApplyLanguage();

    // A home place that is hidden by the filter of the places table still counts.
    WriteSetting("Domov", "479");
    // The filter hides row 479, yet the home place is still found. The filter is turned off again
    // before the checks.
    mista.setFilter([](const db::Record& r) { return r.asInt("ID") != 479; });
    mista.setFiltered(true);
    ASSERT_TRUE(SetSlotToNow(true));
    mista.setFiltered(false);
    EXPECT_EQ(ChartSlots[kNowSlot].MistoID, 479);
    EXPECT_EQ(ChartSlots[kNowSlot].MistoNazev, "Praha");
    // A usable home place clears the notice and brings the longitude label back.
    EXPECT_TRUE(StatusNotice.empty());
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_FALSE(delka->isHidden());
}

// Each case stores a place, a person and an event with the case's coordinates and date, then runs
// three fillers. Accepted cases compute planets and raise no dialog. Refused ones show phrase 1521
// once and leave the slot, the shown slot and the planets as they were. The bounds are inclusive:
// latitude ±90, longitude ±180, years 2 through 3000.
TEST_F(SlotsTest, FillersRefuseCoordinatesAndMomentsOutOfRangeBeforeComputing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    db::Dataset& mista = *DB.TableMista;
    db::Dataset& osoby = *DB.TableOsoby;
    db::Dataset& ev = *DB.TableEvent;
    auto place = [&](double lat, double lon) {
        return AddRow(mista, {{"NazevCZ", "Místo"}, {"NazevSK", "Miesto"}, {"NazevEN", "Place"},
                              {"Sirka", lat}, {"Delka", lon}, {"Stat", 2}});
    };
    const double noon = EncodeTime(12, 0);
    struct Case {
        const char* what;
        double lat, lon, date;
        bool accepted;
    };
    const Case cases[] = {
        {"the poles and the date line", -90, 180, EncodeDate(1990, 7, 1), true},
        {"the other pole and date line", 90, -180, EncodeDate(1990, 7, 1), true},
        {"the first day of year 2", 50, 14, EncodeDate(2, 1, 1), true},
        {"the last day of year 3000", 50, 14, EncodeDate(3000, 12, 31), true},
        {"latitude above 90", 90.5, 14, EncodeDate(1990, 7, 1), false},
        {"latitude below -90", -91, 14, EncodeDate(1990, 7, 1), false},
        {"longitude beyond 180", 50, 180.5, EncodeDate(1990, 7, 1), false},
        {"longitude below -180", 50, -181, EncodeDate(1990, 7, 1), false},
        {"infinite latitude", inf, 14, EncodeDate(1990, 7, 1), false},
        {"infinite longitude", 50, -inf, EncodeDate(1990, 7, 1), false},
        {"year 1", 50, 14, EncodeDate(1, 12, 31), false},
        {"year 3001", 50, 14, EncodeDate(3001, 1, 1), false},
        {"an infinite date", 50, 14, inf, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int where = place(k.lat, k.lon);
        // Only finite dates go through CombineStoredDateTime; the infinite one is stored as it is.
        const double stored = std::isfinite(k.date) ? CombineStoredDateTime(k.date, noon) : k.date;
        const int person = AddRow(osoby, {{"Jmeno", k.what}, {"Sex", 1}, {"Datum", stored}, {"Misto", where},
                                          {"Necas", 0}});
        // With the filter off, the inserted events are not hidden from locate.
        ev.setFiltered(false);
        ev.insert();
        // Each case adds a new place, so 7000 plus its ID keeps the event IDs distinct.
        ev.setValue("ID", 7000 + where);
        ev.setValue("Osoba", 1);
        ev.setValue("Nazev", k.what);
        ev.setValue("Datum", stored);
        ev.setValue("Misto", where);
        // Events are posted but never applied; CancelUpdates after the loop drops them all.
        ASSERT_TRUE(ev.post());

        // Each filler, with what it must leave alone when it refuses.
        struct Filler {
            const char* name;
            int slot;
            std::function<bool()> run;
        };
        // The person filler writes the natal slot, the event filler the transit slot and the place
        // filler the partner slot, each from the row it locates.
        const Filler fillers[] = {
            {"person", kNatalSlot,
             [&] {
                 EXPECT_TRUE(osoby.locate("ID", db::Value(person)));
                 return ShowPersonInChart();
             }},
            {"event", kTransitSlot,
             [&] {
                 EXPECT_TRUE(ev.locate("ID", db::Value(7000 + where)));
                 return LoadEventIntoSlot4();
             }},
            {"place of a chart", kPartnerSlot,
             [&] {
                 EXPECT_TRUE(mista.locate("ID", db::Value(where)));
                 return SetPlaceOfShownSlot();
             }},
        };
        for (const Filler& f : fillers) {
            SCOPED_TRACE(f.name);
            // The slots are reset before every filler, so one filler's result cannot hide
            // another's refusal.
            ChartSlots[kNatalSlot] = Sample(1, "Natal", 50, 14, 2447000.25);
            ChartSlots[kPartnerSlot] = Sample(3, "Partner", 40, -74, 2449000.75);
            ChartSlots[kTransitSlot] = Sample(4, "Transit", 40, -74, 2449000.75);
            // The place filler keeps the slot's moment and changes only its place, so the date
            // case reaches it through the partner slot.
            ChartSlots[kPartnerSlot].Datum = k.date;  // the moment the place filler keeps
            // For the person filler the now slot is shown, so a refusal must not switch the view
            // to the natal slot. The other fillers show their own slot.
            CurrentChartSlot = static_cast<Byte>(f.slot == kNatalSlot ? kNowSlot : f.slot);
            const Byte shownBefore = CurrentChartSlot;
            const Clovek before = ChartSlots[f.slot];
            // A computed longitude is at least 0, so a -7 that survives proves nothing was
            // computed.
            Planets[f.slot][1].delka = -7;  // nothing computed leaves it so
            TFrmDotaz::ShownTexts.clear();
            EXPECT_EQ(f.run(), k.accepted);
            if (k.accepted) {
                EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
                EXPECT_GE(Planets[f.slot][1].delka, 0.0);
                continue;
            }
            ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
            EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1521));
            EXPECT_FALSE(TFrmDotaz::ShownTexts[0].empty());
            ExpectSameSlot(ChartSlots[f.slot], before);
            EXPECT_EQ(CurrentChartSlot, shownBefore);
            EXPECT_EQ(Planets[f.slot][1].delka, -7);
        }
    }
    ev.CancelUpdates();

    // The clock, the transit moment and the combined chart.
    ChartSlots[kNatalSlot] = Sample(1, "Natal", 50, 14, 2447000.25);
    // A NaN Julian day in the partner slot makes the combined chart refuse. The natal slot and
    // SavedNatalId must then stay as they were.
    ChartSlots[kPartnerSlot] = Sample(3, "Partner", 40, -74, nan);
    const Clovek natal = ChartSlots[kNatalSlot];
    const int savedNatal = SavedNatalId;
    TFrmDotaz::ShownTexts.clear();
    EXPECT_FALSE(MakeCombinedChart());
    ExpectSameSlot(ChartSlots[kNatalSlot], natal);
    EXPECT_EQ(SavedNatalId, savedNatal);

    // SetTransitToNow checks the natal slot's place: an infinite longitude there makes it refuse,
    // and restoring the natal slot lets it through.
    ChartSlots[kNatalSlot].MistoDelka = -inf;
    const Clovek transit = ChartSlots[kTransitSlot];
    EXPECT_FALSE(SetTransitToNow());
    ExpectSameSlot(ChartSlots[kTransitSlot], transit);
    ChartSlots[kNatalSlot] = natal;
    EXPECT_TRUE(SetTransitToNow());

    const auto clock = LocalNow;
    const Clovek now = ChartSlots[kNowSlot];
    for (double bad : {nan, inf, EncodeDate(3001, 1, 1)}) {
        // The clock is replaced so that the now filler sees NaN, infinity and a year past 3000.
        LocalNow = [bad] { return bad; };
        EXPECT_FALSE(SetSlotToNow(true));
        ExpectSameSlot(ChartSlots[kNowSlot], now);
    }
    // The real clock is restored for the tests that follow.
    LocalNow = clock;
    // Five dialogs: one from the combined chart, one from the refused transit, none from the
    // accepted transit, and three from the clock.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>(5, GetPhrase(1521)));
}

// A person stored at 10:00 local on 1850-01-01 at place 479 loads with zone 1.0, not the 2.0 of
// May 2024. Ten local is nine UT, so the JD is 2396758.5 (midnight) plus 9/24, giving 2396758.875.
TEST_F(SlotsTest, PersonBornIn1850GetsTheJulianDayOfNineUniversalTime) {
    db::Dataset& osoby = *DB.TableOsoby;
    const int id = AddRow(osoby, {{"Jmeno", "Born 1850"},
                                  {"Sex", 1},
                                  {"Datum", CombineStoredDateTime(EncodeDate(1850, 1, 1), EncodeTime(10, 0))},
                                  {"Misto", 479},
                                  {"Necas", 0}});
    ASSERT_TRUE(osoby.locate("ID", db::Value(id)));
    // Starting from the now slot with here-and-now on, loading a person moves the view to slot 2
    // and unchecks here-and-now.
    CurrentChartSlot = 0;
    SetCheckTadyTed(true);
    PersonLoaded = false;
    ShowPersonInChart();
    EXPECT_EQ(CurrentChartSlot, 2);
    EXPECT_FALSE(form->CheckTadyTed->isChecked());
    EXPECT_TRUE(PersonLoaded);
    const Clovek& c = ChartSlots[2];
    EXPECT_EQ(c.ID, id);
    EXPECT_EQ(c.Jmeno, "Born 1850");
    EXPECT_EQ(c.Datum, EncodeDate(1850, 1, 1));
    EXPECT_NEAR(c.Cas, EncodeTime(10, 0), 1e-9);
    EXPECT_DOUBLE_EQ(c.Zona, 1.0);
    EXPECT_NEAR(c.JD, 2396758.875, 1e-7);
    // The latitude comes from place 479.
    EXPECT_NEAR(c.MistoSirka, 50.08804, 1e-9);
    EXPECT_FALSE(c.MistoNazev.empty());
}

// A person or event whose place ID has no row keeps that ID but gets no place: empty name, zero
// coordinates, stat -1 and zone 0.
TEST_F(SlotsTest, APersonOrEventWhosePlaceIsGoneGetsNoPlace) {
    db::Dataset& osoby = *DB.TableOsoby;
    db::Dataset& ev = *DB.TableEvent;
    db::Dataset& mista = *DB.TableMista;
    const double born = CombineStoredDateTime(EncodeDate(1990, 7, 1), EncodeTime(12, 0));
    const int person = AddRow(osoby, {{"Jmeno", "Homeless"}, {"Sex", 0}, {"Datum", born}, {"Misto", 999999},
                                      {"Necas", 0}});
    ev.setFiltered(false);
    ev.insert();
    ev.setValue("ID", 777);
    ev.setValue("Osoba", person);
    ev.setValue("Datum", born);
    ev.setValue("Misto", 999999);
    ASSERT_TRUE(ev.post());
    for (int slot : {kNatalSlot, kTransitSlot}) {
        SCOPED_TRACE(slot);
        // The places table's cursor stands on an existing row, so a filler that took the current
        // row instead of the stored ID would get Praha here.
        ASSERT_TRUE(mista.locate("ID", db::Value(479)));  // the places table stands on Praha
        CurrentChartSlot = static_cast<Byte>(slot);
        if (slot == kNatalSlot) {
            ASSERT_TRUE(osoby.locate("ID", db::Value(person)));
            ASSERT_TRUE(ShowPersonInChart());
        } else {
            ASSERT_TRUE(ev.locate("ID", db::Value(777)));
            ASSERT_TRUE(LoadEventIntoSlot4());
        }
        const Clovek& c = ChartSlots[slot];
        EXPECT_EQ(c.MistoID, 999999);
        EXPECT_TRUE(c.MistoNazev.empty());
        EXPECT_EQ(c.MistoSirka, 0.0);
        EXPECT_EQ(c.MistoDelka, 0.0);
        EXPECT_EQ(c.stat, -1);
        EXPECT_EQ(c.Zona, 0.0);
    }
    ev.CancelUpdates();
}

// Slot 0 writes the chosen place into "Domov"; other slots leave it alone. The house system
// follows the settings and the selector: at ±70 a quadrant selector or selector 7 gives the
// PreferDumKruh value 7. At latitude 50 the PreferDum value 2 applies whatever the selector shows.
TEST_F(SlotsTest, ChoosingAPlace) {
    db::Dataset& mista = *DB.TableMista;
    const int north = AddRow(mista, {{"NazevCZ", "Sever"}, {"NazevSK", "Sever"}, {"NazevEN", "North"},
                                     {"Sirka", 70.0}, {"Delka", 25.0}, {"Stat", 2}});
    const int south = AddRow(mista, {{"NazevCZ", "Jih"}, {"NazevSK", "Juh"}, {"NazevEN", "South"},
                                     {"Sirka", -70.0}, {"Delka", 25.0}, {"Stat", 2}});
    const int mid = AddRow(mista, {{"NazevCZ", "Stred"}, {"NazevSK", "Stred"}, {"NazevEN", "Middle"},
                                   {"Sirka", 50.0}, {"Delka", 15.0}, {"Stat", 2}});
    WriteSetting("PreferDum", "2");
    WriteSetting("PreferDumKruh", "7");
    WriteSetting("Domov", "479");
    struct Case {
        const char* what;
        int slot, place, selector, expectedDum;
        const char* domov;
    };
    const Case cases[] = {
        {"here and now stores the home place", 0, mid, 0, 2, nullptr},
        {"north, quadrant selector", 2, north, 0, 7, "same"},
        {"south, quadrant selector", 2, south, 3, 7, "same"},
        {"north, other system shown: the preferred one is a quadrant system", 2, north, 7, 7, "same"},
        {"middle latitude, whatever was shown", 2, mid, 5, 2, "same"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string domovBefore = ReadSetting("Domov", "");
        // Each case starts from the same far place, so MistoID, Dum and stat must all come from
        // the chosen row.
        ChartSlots[k.slot] = Sample(5, "P", 10, 10, 2451545.0);
        CurrentChartSlot = static_cast<Byte>(k.slot);
        SetPanelHouseIndex(k.slot, k.selector);
        ASSERT_TRUE(mista.locate("ID", db::Value(k.place)));
        SetPlaceOfShownSlot();
        const Clovek& c = ChartSlots[k.slot];
        EXPECT_EQ(c.MistoID, k.place);
        EXPECT_EQ(c.Dum, k.expectedDum);
        EXPECT_EQ(c.stat, 2);
        // The Julian day is recomputed from the slot's own date and time with the zone of the new
        // place.
        EXPECT_NEAR(c.JD, JulianDayOfLocal(c.Datum, c.Cas, c.Zona), 1e-9);
        if (k.domov)
            EXPECT_EQ(ReadSetting("Domov", ""), domovBefore);
        else
            EXPECT_EQ(ReadSetting("Domov", ""), std::to_string(k.place));
    }
    // The home place reaches the file.
    EXPECT_EQ(QueryValue(Personal(), "SELECT Value FROM Sets WHERE Klic = 'Domov'").toText(), std::to_string(mid));
    // Later tests expect 479 as the home place.
    WriteSetting("Domov", "479");
}

// Swapping exchanges slots 2 and 3 and leaves a copy of the new slot 2 in slot 1. A second swap
// therefore brings all three back to the natal person.
TEST_F(SlotsTest, SwapTwiceRestoresBothSlotsAndLeavesTheNatalCopyInSlotOne) {
    const Clovek natal = Sample(11, "Natal", 50, 14, 2447000.25);
    const Clovek partner = Sample(12, "Partner", 40, -74, 2449000.75);
    ChartSlots[2] = natal;
    ChartSlots[3] = partner;
    CurrentChartSlot = 2;
    SwapNatalPartner();
    ExpectSameSlot(ChartSlots[2], partner);
    ExpectSameSlot(ChartSlots[3], natal);
    ExpectSameSlot(ChartSlots[1], partner);
    SwapNatalPartner();
    ExpectSameSlot(ChartSlots[2], natal);
    ExpectSameSlot(ChartSlots[3], partner);
    ExpectSameSlot(ChartSlots[1], natal);
}

// The combined chart takes plain means. Longitudes 170 and -170 give 0.0, latitudes 50 and 40 give
// 45, and the JDs 2447000.25 and 2449000.75 give 2448000.5. The zone is 0 with the date and time
// in UT, and SavedNatalId keeps the first person's ID 21.
TEST_F(SlotsTest, CombinedChartTakesTheMeansOfMomentsAndPlaces) {
    ChartSlots[2] = Sample(21, "A", 50, 170, 2447000.25);
    ChartSlots[3] = Sample(22, "B", 40, -170, 2449000.75);
    CurrentChartSlot = 2;
    MakeCombinedChart();
    const Clovek& c = ChartSlots[2];
    EXPECT_EQ(CurrentChartSlot, 2);
    EXPECT_EQ(SavedNatalId, 21);
    EXPECT_EQ(c.ID, -2);
    EXPECT_EQ(c.Jmeno, GetPhrase(95) + ": A - B");
    EXPECT_DOUBLE_EQ(c.MistoDelka, 0.0);
    EXPECT_DOUBLE_EQ(c.MistoSirka, 45.0);
    EXPECT_DOUBLE_EQ(c.JD, 2448000.5);
    EXPECT_DOUBLE_EQ(c.Zona, 0.0);
    EXPECT_NEAR(JulianDayOfLocal(c.Datum, c.Cas, 0), c.JD, 1e-6);
    EXPECT_EQ(c.stat, -1);
    EXPECT_EQ(c.MistoID, -1);
    EXPECT_TRUE(c.MistoNazev.empty());
    EXPECT_FALSE(c.CasNeznamy);
}

// The stored zone of 7.0 is ignored: the zone is recomputed for place 479 on 1990-07-01, giving
// 2.0. The event slot gets Sex 2 and a known time, whatever slot 4 held. The open and detail
// buttons are enabled while slot 2 holds person 1.
TEST_F(SlotsTest, LoadingAnEventComputesItsZoneAnew) {
    db::Dataset& ev = *DB.TableEvent;
    ev.setFiltered(false);
    ev.insert();
    ev.setValue("ID", 500);
    ev.setValue("Osoba", 1);
    ev.setValue("Nazev", "Trip");
    ev.setValue("Datum", CombineStoredDateTime(EncodeDate(1990, 7, 1), EncodeTime(12, 0)));
    ev.setValue("Misto", 479);
    ev.setValue("Zona", 7.0);
    ASSERT_TRUE(ev.post());
    ChartSlots[2] = Sample(1, "Natal", 50, 14, 2447000.25);
    ChartSlots[4].Sex = 0;
    ChartSlots[4].CasNeznamy = true;
    CurrentChartSlot = 4;
    ASSERT_TRUE(ev.locate("ID", db::Value(500)));
    LoadEventIntoSlot4();
    const Clovek& c = ChartSlots[4];
    EXPECT_EQ(c.ID, 500);
    EXPECT_EQ(c.Jmeno, "Trip");
    EXPECT_EQ(c.Sex, 2);
    EXPECT_FALSE(c.CasNeznamy);
    EXPECT_DOUBLE_EQ(c.Zona, 2.0);
    EXPECT_NEAR(c.JD, JulianDayOfLocal(EncodeDate(1990, 7, 1), 0.5, 2.0), 1e-9);
    EXPECT_TRUE(form->ButtEventOpen->isEnabled());
    EXPECT_TRUE(form->ButtEventDetail->isEnabled());
    ev.CancelUpdates();
}

// At ±78.2 the slot's Dum and the selector both switch from the Placidus selector and Dum 1 to the
// PreferDumKruh value 7, which is selector index 6. The cusps computed there must be valid
// longitudes in order.
TEST_F(SlotsTest, APolarPersonOrEventIsComputedInTheSystemTheSelectorShows) {
    db::Dataset& osoby = *DB.TableOsoby;
    db::Dataset& mista = *DB.TableMista;
    db::Dataset& ev = *DB.TableEvent;
    WriteSetting("PreferDum", "1");
    WriteSetting("PreferDumKruh", "7");
    const double born = CombineStoredDateTime(EncodeDate(1990, 7, 1), EncodeTime(12, 0));
    struct Case {
        const char* what;
        double latitude;
        bool event;
    } const cases[] = {{"person at 78 north", 78.2, false},
                       {"person at 78 south", -78.2, false},
                       {"event at 78 north", 78.2, true}};
    ev.setFiltered(false);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int place = AddRow(mista, {{"NazevCZ", "Polar"}, {"NazevSK", "Polar"}, {"NazevEN", "Polar"},
                                         {"Sirka", k.latitude}, {"Delka", 15.6}, {"Stat", 2}});
        const int person = AddRow(osoby, {{"Jmeno", "Polar"}, {"Sex", 0}, {"Datum", born}, {"Misto", place},
                                          {"Necas", 0}});
        int slot = kNatalSlot;
        CurrentChartSlot = kNatalSlot;
        if (k.event) {
            ChartSlots[kNatalSlot] = Sample(person, "Natal", 50, 14, 2447000.25);
            ev.insert();
            // ID 900 can be reused because CancelUpdates drops the event at the end of each event
            // case.
            ev.setValue("ID", 900);
            ev.setValue("Osoba", person);
            ev.setValue("Nazev", "Polar trip");
            ev.setValue("Datum", born);
            ev.setValue("Misto", place);
            ASSERT_TRUE(ev.post());
            slot = kTransitSlot;
            CurrentChartSlot = kTransitSlot;
        }
        // The selector stands on Placidus, left from a chart at a middle latitude.
        SetPanelHouseIndex(slot, 0);
        ChartSlots[slot].Dum = 1;
        if (k.event) {
            ASSERT_TRUE(ev.locate("ID", db::Value(900)));
            ASSERT_TRUE(LoadEventIntoSlot4());
        } else {
            ASSERT_TRUE(osoby.locate("ID", db::Value(person)));
            ASSERT_TRUE(ShowPersonInChart());
        }
        EXPECT_EQ(ChartSlots[slot].Dum, 7);  // the header names the system of the cusps
        EXPECT_EQ(PanelHouseIndex(slot), 6);
        // The cusps go round in order, each a longitude.
        for (int u = 1; u <= 12; ++u) {
            // u % 12 + 1 wraps cusp 12 to cusp 1, so the arc from the last cusp back to the first
            // is checked too.
            const double a = Houses[slot][u].delka, b = Houses[slot][u % 12 + 1].delka;
            ASSERT_GE(a, 0.0);
            ASSERT_LT(a, 360.0);
            // Adding 360 before fmod keeps the forward arc in [0, 360) when b is less than a.
            const double arc = std::fmod(b - a + 360.0, 360.0);
            EXPECT_GT(arc, 0.0) << u;
            EXPECT_LT(arc, 180.0) << u;
        }
        if (k.event) ev.CancelUpdates();
    }
}

// A row with ID 41 is written first, so the largest stored ID is at least 41. Each new event then
// takes the current maximum plus one: largest + 1, then largest + 2.
TEST_F(SlotsTest, SavingSlotFourAsANewEventTakesTheLargestIdPlusOne) {
    db::Dataset& ev = *DB.TableEvent;
    ev.setFiltered(false);
    ev.insert();
    ev.setValue("ID", 41);
    ev.setValue("Osoba", 3);
    ASSERT_TRUE(ev.post());
    ASSERT_TRUE(ev.ApplyUpdates().ok);
    ev.CommitUpdates();
    const long long largest = QueryValue(Personal(), "SELECT MAX(ID) FROM Event").toInt();
    ASSERT_GE(largest, 41);
    ChartSlots[2] = Sample(3, "Natal", 50, 14, 2447000.25);
    ChartSlots[4] = Sample(0, "Wedding", 50, 14, 2450000.5);
    CurrentChartSlot = 4;
    for (long long expected : {largest + 1, largest + 2}) {
        ASSERT_TRUE(SaveSlotAsEvent(true));
        EXPECT_EQ(ev.asInt("ID"), expected);
        EXPECT_EQ(QueryValue(Personal(), "SELECT Nazev FROM Event WHERE ID = ?1 AND Osoba = 3", {expected}).toText(),
                  "Wedding");
    }
    // Writing back an event that is no longer stored ends silently and writes nothing.
    const long long rows = QueryValue(Personal(), "SELECT COUNT(*) FROM Event").toInt();
    ChartSlots[4].ID = 99999;
    // Writing back slot 4 with an ID that no stored event has throws SilentAbort. Nothing is
    // written and no updates stay pending.
    EXPECT_THROW(SaveSlotAsEvent(false), SilentAbort);
    EXPECT_EQ(QueryValue(Personal(), "SELECT COUNT(*) FROM Event").toInt(), rows);
    EXPECT_FALSE(ev.UpdatesPending());
}

TEST_F(SlotsTest, SavingASlotAsANewPersonReturnsItsId) {
    db::Dataset& osoby = *DB.TableOsoby;
    // A slot ID of -1 with a new save still gets a fresh ID from the file.
    Clovek c = Sample(-1, "Saved One", 50, 14, 0);
    c.Datum = EncodeDate(1850, 1, 1);
    c.Cas = EncodeTime(10, 0);
    ChartSlots[2] = c;
    CurrentChartSlot = 2;
    // -5 is a sentinel; a successful save replaces it with a positive ID.
    int id = -5;
    ASSERT_TRUE(SaveSlotAsPerson(true, &id));
    ASSERT_GT(id, 0);
    EXPECT_EQ(QueryValue(Personal(), "SELECT Jmeno FROM Osoby WHERE ID = ?1", {id}).toText(), "Saved One");
    // Dates before 1899-12-30 are stored as whole days minus the time of day.
    EXPECT_DOUBLE_EQ(QueryValue(Personal(), "SELECT Datum FROM Osoby WHERE ID = ?1", {id}).toDouble(),
                     CombineStoredDateTime(EncodeDate(1850, 1, 1), EncodeTime(10, 0)));
    int second = -5;
    ChartSlots[2].Jmeno = "Saved Two";
    // A second save as new gets a different ID, even from the same slot.
    ASSERT_TRUE(SaveSlotAsPerson(true, &second));
    EXPECT_NE(second, id);

}

// A beforePost hook that throws SilentAbort makes each save return false without throwing. The
// out-ID stays -5 and the table is left browsing with nothing pending. The re-saves afterwards
// update stored rows, so the row counts end unchanged.
TEST_F(SlotsTest, ASaveThatAHookRefusesReturnsFalseAndLeavesTheTableBrowsing) {
    db::Dataset& osoby = *DB.TableOsoby;
    db::Dataset& ev = *DB.TableEvent;
    ev.setFiltered(false);
    ChartSlots[2] = Sample(-1, "Stored", 50, 14, 2447000.25);
    CurrentChartSlot = 2;
    int stored = -5;
    ASSERT_TRUE(SaveSlotAsPerson(true, &stored));
    // Storing the IDs lets the saves with asNew false update these two rows.
    ChartSlots[2].ID = stored;
    ChartSlots[4] = Sample(0, "Stored event", 50, 14, 2450000.5);
    CurrentChartSlot = 4;
    ASSERT_TRUE(SaveSlotAsEvent(true));
    ChartSlots[4].ID = static_cast<int>(ev.asInt("ID"));
    const long long persons = QueryValue(Personal(), "SELECT COUNT(*) FROM Osoby").toInt();
    const long long events = QueryValue(Personal(), "SELECT COUNT(*) FROM Event").toInt();

    struct Case {
        const char* what;
        bool person, asNew;
    };
    const Case cases[] = {{"new person", true, true}, {"stored person", true, false},
                          {"new event", false, true}, {"stored event", false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        db::Dataset& t = k.person ? osoby : ev;
        t.hooks.beforePost = [](db::Dataset&) { throw SilentAbort{}; };
        CurrentChartSlot = k.person ? 2 : 4;
        ChartSlots[CurrentChartSlot].Jmeno = "Refused";
        int id = -5;
        bool written = true;
        EXPECT_NO_THROW(written = k.person ? SaveSlotAsPerson(k.asNew, &id) : SaveSlotAsEvent(k.asNew));
        // The hook is cleared before the checks, so the next save goes through.
        t.hooks.beforePost = nullptr;
        EXPECT_FALSE(written);
        EXPECT_EQ(id, -5);
        EXPECT_EQ(t.state(), db::DatasetState::Browse);
        EXPECT_FALSE(t.UpdatesPending());
        // The next save goes through as usual.
        ChartSlots[CurrentChartSlot].Jmeno = k.person ? "Stored" : "Stored event";
        EXPECT_TRUE(k.person ? SaveSlotAsPerson(false) : SaveSlotAsEvent(false));
    }
    EXPECT_EQ(QueryValue(Personal(), "SELECT COUNT(*) FROM Osoby").toInt(), persons);
    EXPECT_EQ(QueryValue(Personal(), "SELECT COUNT(*) FROM Event").toInt(), events);
    EXPECT_EQ(QueryValue(Personal(), "SELECT COUNT(*) FROM Osoby WHERE Jmeno = 'Refused'").toInt(), 0);
    EXPECT_EQ(QueryValue(Personal(), "SELECT COUNT(*) FROM Event WHERE Nazev = 'Refused'").toInt(), 0);
}

// FilterEventsOfNatal keeps the events whose Osoba equals slot 2's ID. ID 7 matches 600 and 601,
// and ID -1 matches none of the rows here.
TEST_F(SlotsTest, EventsOfTheNatalPersonAndTheEventButtons) {
    db::Dataset& ev = *DB.TableEvent;
    ev.setFiltered(false);
    for (int i = 0; i < 3; ++i) {
        ev.insert();
        ev.setValue("ID", 600 + i);
        ev.setValue("Osoba", i == 2 ? 8 : 7);
        ASSERT_TRUE(ev.post());
    }
    ChartSlots[2].ID = 7;
    FilterEventsOfNatal();
    EXPECT_EQ(ev.recordCount(), 2);
    ChartSlots[2].ID = -1;
    FilterEventsOfNatal();
    EXPECT_TRUE(ev.isEmpty());

    // Slot 4 with no natal person: every event button is off.
    ChartSlots[4] = Sample(600, "E", 50, 14, 2450000.5);
    const QPushButton* const buttons[] = {form->ButtEventOpen, form->ButtEventSave, form->ButtEventSaveAs,
                                          form->ButtEventDelete, form->ButtEventDetail};
    // The buttons are enabled first, so their being off afterwards comes from ShowCurrentSlot.
    // const_cast is needed because the array holds const pointers.
    for (const QPushButton* b : buttons) const_cast<QPushButton*>(b)->setEnabled(true);
    CurrentChartSlot = 4;
    ShowCurrentSlot();
    for (const QPushButton* b : buttons) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The unfiltered view and the cancelled inserts leave the events table as later tests expect.
    ev.setFiltered(false);
    ev.CancelUpdates();
}

}  // namespace
