// A person of the persons table into a chart slot: the moment split by the
// codec, the zone by the state's rules, the Julian day, the house system by the
// latitude, and a place that is gone.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <string>
#include <vector>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "people/Osoby.h"
#include "people/support/people_fixture.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"

namespace {

using peopletest::ShippedTables;

class LoadPersonToSlotTest : public ShippedTables {
protected:
    // House preferences for every test: PreferDum 1 for ordinary latitudes and PreferDumKruh 5
    // near the poles.
    void SetUp() override {
        ShippedTables::SetUp();
        WriteSetting("PreferDum", "1");
        WriteSetting("PreferDumKruh", "5");
    }
    void TearDown() override {
        // Drops the unwritten persons added by AddPerson and lifts any places filter set by a
        // test.
        DB.TableOsoby->CancelUpdates();
        DB.TableMista->setFiltered(false);
    }

    // A person row of the persons table, left current; the table is not written.
    static void AddPerson(const std::string& name, double stored, int place, double zona = 0) {
        db::Dataset& t = *DB.TableOsoby;
        t.insert();
        t.setValue("Jmeno", name);
        t.setValue("Sex", 1);
        t.setValue("Datum", stored);
        t.setValue("Misto", place);
        t.setValue("Zona", zona);
        t.setValue("Necas", 0);
        // Posting leaves the new row current, and that current row is what LoadPersonToSlot reads.
        ASSERT_TRUE(t.post());
    }
    // A place of the Czech state at a latitude, written so that it has an ID.
    static int AddPlace(double latitude) {
        db::Dataset& m = *DB.TableMista;
        m.insert();
        m.setValue("NazevCZ", "Latitude " + std::to_string(latitude));
        m.setValue("NazevSK", "Latitude");
        m.setValue("NazevEN", "Latitude");
        m.setValue("Sirka", latitude);
        m.setValue("Delka", 14.0);
        m.setValue("Stat", 2);
        EXPECT_TRUE(m.post());
        // Applying and committing the insert gives the place its ID and makes it visible to
        // lookups by ID.
        EXPECT_TRUE(m.ApplyUpdates().ok);
        m.CommitUpdates();
        return static_cast<int>(m.asInt("ID"));
    }
};

// IDs in the shipped places table. The tests expect 479 to be named Praha, with state 2.
constexpr int kPraha = 479, kNewYork = 2370;

double Stored(int y, int mo, int d, int h, int mi) {
    return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi));
}

TEST_F(LoadPersonToSlotTest, MomentZoneAndJulianDay) {
    struct Case {
        const char* what;
        double stored;
        double datum, cas, zona, jd;
    };
    // Expected Datum is the whole-day part, Cas the day fraction, Zona the hours from the state's
    // rules, and JD counts universal time. In summer 1990 the zone is 2, so 12:00 local is 10:00
    // UT, and JD = 2448057.5 + 10/24 ≈ 2448057.916667.
    const std::vector<Case> cases = {
        {"summer 1990 under the rule of that year", Stored(1990, 6, 15, 12, 0), EncodeDate(1990, 6, 15), 0.5, 2,
         2448057.916667},
        {"1 January 1800 06:00, stored as whole days minus the time", -36522.25, -36522, 0.25, 1, 2378496.708333},
        {"1 January 1800 00:30 falls on the previous day in universal time", Stored(1800, 1, 1, 0, 30), -36522,
         EncodeTime(0, 30), 1, 2378496.479167},
        {"1850 takes the standard zone whatever later rules say", Stored(1850, 7, 1, 12, 0), EncodeDate(1850, 7, 1),
         0.5, 1, 2396939.958333},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The person's own Zona of 7.5 must never show: the zone comes from the place's state.
        AddPerson(k.what, k.stored, kPraha, 7.5);  // the stored zone is never used
        // Clearing the slot first means every checked field must come from this load.
        ChartSlots[kNatalSlot] = Clovek{};
        ASSERT_TRUE(LoadPersonToSlot(kNatalSlot));
        const Clovek& c = ChartSlots[kNatalSlot];
        EXPECT_EQ(c.ID, DB.TableOsoby->asInt("ID"));
        EXPECT_EQ(c.Jmeno, k.what);
        EXPECT_EQ(c.Datum, k.datum);
        EXPECT_NEAR(c.Cas, k.cas, 1e-9);
        EXPECT_DOUBLE_EQ(c.Zona, k.zona);
        EXPECT_NEAR(c.JD, k.jd, 1e-6);
        EXPECT_EQ(c.MistoID, kPraha);
        EXPECT_EQ(c.MistoNazev, "Praha");
        EXPECT_EQ(c.stat, 2);
        EXPECT_NEAR(c.MistoSirka, 50.08804, 1e-9);
    }
}

TEST_F(LoadPersonToSlotTest, HouseSystemByLatitudeNorthAndSouth) {
    struct Case {
        double latitude;
        int dum;
    };
    // At latitude 66.0 and at -70, PreferDumKruh (5) is used; at 50 and at -65.9, PreferDum (1) is
    // used.
    for (const Case k : {Case{50, 1}, Case{66.0, 5}, Case{-70, 5}, Case{-65.9, 1}}) {
        SCOPED_TRACE(k.latitude);
        AddPerson("Latitude", Stored(1990, 1, 1, 12, 0), AddPlace(k.latitude));
        ASSERT_TRUE(LoadPersonToSlot(kPartnerSlot));
        EXPECT_EQ(ChartSlots[kPartnerSlot].Dum, k.dum);
        EXPECT_DOUBLE_EQ(ChartSlots[kPartnerSlot].MistoSirka, k.latitude);
    }
    // The settings are read at each load, so new values apply to the next person without
    // restarting.
    WriteSetting("PreferDum", "7");
    WriteSetting("PreferDumKruh", "12");
    AddPerson("Settings", Stored(1990, 1, 1, 12, 0), kPraha);
    ASSERT_TRUE(LoadPersonToSlot(kPartnerSlot));
    EXPECT_EQ(ChartSlots[kPartnerSlot].Dum, 7);
    AddPerson("Settings", Stored(1990, 1, 1, 12, 0), AddPlace(-80));
    ASSERT_TRUE(LoadPersonToSlot(kPartnerSlot));
    EXPECT_EQ(ChartSlots[kPartnerSlot].Dum, 12);
}

// The person points at an ID with no place, while the filtered places table stands on Praha. The
// load must give an empty place, state -1 and zone 0, and not borrow Praha. It must also leave the
// places table unfiltered.
TEST_F(LoadPersonToSlotTest, APlaceThatIsGoneGivesNoPlaceNotTheRowTheTableStandsOn) {
    AddPerson("Homeless", Stored(1990, 7, 1, 12, 0), 999999);
    DB.TableMista->setFilter([](const db::Record& r) { return r.asInt("ID") == kPraha; });
    DB.TableMista->setFiltered(true);  // the places table stands on Praha under a filter
    ASSERT_TRUE(LoadPersonToSlot(kNatalSlot));
    const Clovek& c = ChartSlots[kNatalSlot];
    EXPECT_EQ(c.MistoID, 999999);
    EXPECT_TRUE(c.MistoNazev.empty());
    EXPECT_EQ(c.MistoSirka, 0.0);
    EXPECT_EQ(c.MistoDelka, 0.0);
    EXPECT_EQ(c.stat, -1);
    EXPECT_EQ(c.Zona, 0.0);
    // With no place, the Julian day uses the local moment at zone 0.
    EXPECT_NEAR(c.JD, JulianDayOfLocal(EncodeDate(1990, 7, 1), 0.5, 0), 1e-9);
    EXPECT_FALSE(DB.TableMista->filtered());
}

TEST_F(LoadPersonToSlotTest, ZonesAgreeWithTheSystemTimeZoneDatabase) {
    struct Case {
        const char* zone;
        int place;
        int y, mo, d, h, mi;
    };
    for (const Case& k : {Case{"Europe/Prague", kPraha, 1946, 7, 1, 12, 0},
                          Case{"America/New_York", kNewYork, 2000, 7, 4, 9, 15}}) {
        SCOPED_TRACE(k.zone);
        const QTimeZone tz(k.zone);
        ASSERT_TRUE(tz.isValid());
        const QDateTime local(QDate(k.y, k.mo, k.d), QTime(k.h, k.mi), tz);
        // The zone database's offset at that local moment is the expected Zona, in hours.
        const double offset = tz.offsetFromUtc(local) / 3600.0;
        AddPerson(k.zone, Stored(k.y, k.mo, k.d, k.h, k.mi), k.place);
        ASSERT_TRUE(LoadPersonToSlot(kNatalSlot));
        const Clovek& c = ChartSlots[kNatalSlot];
        EXPECT_DOUBLE_EQ(c.Zona, offset);
        // 2440587.5 is the Julian day of 1970-01-01 00:00 UT; adding the epoch milliseconds as
        // days gives the universal-time JD.
        const double jdUtc = 2440587.5 + local.toMSecsSinceEpoch() / 86400000.0;
        EXPECT_NEAR(c.JD, jdUtc, 1e-7);
    }
}

TEST_F(LoadPersonToSlotTest, NoPersonOrAStoredMomentOutOfRangeLeavesTheSlot) {
    ChartSlots[kNatalSlot] = Clovek{};
    ChartSlots[kNatalSlot].Jmeno = "kept";
    // A filter that hides every row leaves no current person, so the load fails.
    DB.TableOsoby->setFilter([](const db::Record&) { return false; });
    DB.TableOsoby->setFiltered(true);
    EXPECT_FALSE(LoadPersonToSlot(kNatalSlot));
    DB.TableOsoby->setFiltered(false);
    // A year past 3000, a date in year 1 and NaN are each rejected, and the slot keeps its earlier
    // content.
    for (double bad : {EncodeDate(3001, 1, 1), EncodeDate(1, 12, 31), std::nan("")}) {
        AddPerson("Out of range", bad, kPraha);
        EXPECT_FALSE(LoadPersonToSlot(kNatalSlot));
        EXPECT_EQ(ChartSlots[kNatalSlot].Jmeno, "kept");
    }
    // Three user messages are expected across these failures.
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 3u);
    // kUserSlots is past the last usable slot index, so the load is refused.
    EXPECT_FALSE(LoadPersonToSlot(kUserSlots));
}

}  // namespace
