// The lunar month at Praha: the events of 2024 and 2025 against PyEphem
// (tests/texts/lunar_reference.py), and the phase classes, signs and apsides
// of chosen months.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/Zone.h"
#include "shell/support/seeded_suite.h"
#include "texts/lunar/cells.h"
#include "texts/lunar/month.h"

namespace {

constexpr int kCzechia = 2;
constexpr double kMinute = 1.0 / 1440.0;

struct Event {
    std::string kind;  // new, full, quarter, ingress, node, turn, perigee, apogee
    double local = 0;  // local day count
    std::string extra;
};

std::string DayText(double local) {
    const CivilDate d = DecodeDate(std::floor(local));
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
           FormatTimeShort(local - std::floor(local));
}

// The events PyEphem finds for 2024 and 2025 at Europe/Prague.
const std::vector<Event>& Reference() {
    static const std::vector<Event> events = [] {
        std::vector<Event> out;
        QProcess p;
        p.start("/usr/bin/python3", {ORBELUN_SOURCE_DIR "/tests/texts/lunar_reference.py", "2024", "2025"});
        if (!p.waitForFinished(300000) || p.exitCode() != 0) return out;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split('\t');
            if (f.size() < 2) continue;
            const QString t = f[1];
            const double local = EncodeDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt()) +
                                 EncodeTime(t.mid(11, 2).toInt(), t.mid(14, 2).toInt());
            out.push_back({f[0].toStdString(), local, f.size() > 2 ? f[2].toStdString() : ""});
        }
        return out;
    }();
    return events;
}

class LunarMonthTest : public shelltest::SeededSuite {
protected:
    static void SetUpTestSuite() {
        SeededSuite::SetUpTestSuite();
        ASSERT_TRUE(LoadZoneTables(DB.personal));
    }
    void SetUp() override { ChartSlots[kNowSlot].stat = kCzechia; }

    // The events of the shown days of a month.
    static std::vector<Event> MonthEvents(int month, int year, int margin = 3) {
        CalcLunarMonth(month, year, margin);
        std::vector<Event> out;
        const int P = LunarMargin, D = LunarMonthLength(month, year);
        for (int i = P + 1; i <= P + D; ++i) {
            const LunarDay& d = LunarDays[i];
            const double day = EncodeDate(year, month, i - P);
            if (d.PhaseFlags[2]) out.push_back({"new", d.NewFullTime, ""});
            if (d.PhaseFlags[6]) out.push_back({"full", d.NewFullTime, ""});
            if (d.QuarterTime) out.push_back({"quarter", d.QuarterTime, ""});
            if (d.IngressTime) out.push_back({"ingress", d.IngressTime, std::to_string(d.Sign)});
            if (d.NodeTime) out.push_back({"node", d.NodeTime, ""});
            if (d.TurnTime) out.push_back({"turn", d.TurnTime, d.Rising ? "rising" : "falling"});
            // An apsis carries its day only: noon stands for it.
            if (d.Perigee) out.push_back({"perigee", day + 0.5, ""});
            if (d.Apogee) out.push_back({"apogee", day + 0.5, ""});
        }
        return out;
    }

    static int FlagCount(const LunarDay& d) {
        int n = 0;
        for (int k = 1; k <= 8; ++k) n += d.PhaseFlags[k];
        return n;
    }
};

// Minutes of the core Moon's accuracy for each kind (its series against a full
// theory), and whether only the day is compared.
struct Tolerance {
    double minutes;
    bool dayOnly;
};
const std::map<std::string, Tolerance> kTolerance = {
    {"new", {15, false}},  {"full", {15, false}},     {"quarter", {15, false}}, {"ingress", {15, false}},
    {"node", {20, false}}, {"turn", {150, false}},    {"perigee", {240, true}}, {"apogee", {240, true}},
};

TEST_F(LunarMonthTest, EventsOf2024And2025AgreeWithAnIndependentEphemeris) {
    const std::vector<Event>& ref = Reference();
    ASSERT_GT(ref.size(), 500u) << "lunar_reference.py (python3-ephem) gave no events";
    std::vector<Event> ours;
    for (int y = 2024; y <= 2025; ++y)
        for (int m = 1; m <= 12; ++m)
            for (const Event& e : MonthEvents(m, y)) ours.push_back(e);

    // Each side's events have their partner on the other side; an event whose
    // tolerance reaches over local midnight may fall on either day.
    auto check = [](const std::vector<Event>& from, const std::vector<Event>& to, const char* side) {
        for (const Event& e : from) {
            const Tolerance tol = kTolerance.at(e.kind);
            const double span = tol.minutes * kMinute;
            const double day = std::floor(e.local);
            const bool nearMidnight = e.local - day < span || day + 1 - e.local < span;
            bool found = false;
            for (const Event& o : to) {
                if (o.kind != e.kind || o.extra != e.extra) continue;
                if (tol.dayOnly ? std::floor(o.local) == day || (nearMidnight && std::fabs(o.local - e.local) < 1.5)
                                : std::fabs(o.local - e.local) <= span &&
                                      (std::floor(o.local) == day || nearMidnight))
                    found = true;
            }
            EXPECT_TRUE(found) << side << " " << e.kind << " " << e.extra << " at " << DayText(e.local);
        }
    };
    check(ref, ours, "reference");
    check(ours, ref, "calendar");
}

TEST_F(LunarMonthTest, TheShownDaysHoldTheSameEventsAndSignsWhateverTheMargin) {
    auto same = [](const Event& a, const Event& b) {
        return a.kind == b.kind && a.extra == b.extra && std::fabs(a.local - b.local) < 0.5 * kMinute;
    };
    for (int y = 2024; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m) {
            CalcLunarMonth(m, y, 3);
            std::vector<unsigned char> signs;
            for (int d = 1; d <= LunarMonthLength(m, y); ++d) signs.push_back(LunarDays[3 + d].Sign);
            const std::vector<Event> expected = MonthEvents(m, y, 3);
            for (int P : {0, 1, 6}) {
                const std::vector<Event> got = MonthEvents(m, y, P);
                for (const Event& e : expected) {
                    bool found = false;
                    for (const Event& g : got) found = found || same(e, g);
                    EXPECT_TRUE(found) << "P " << P << " lost " << e.kind << " at " << DayText(e.local);
                }
                EXPECT_EQ(got.size(), expected.size()) << m << "/" << y << " P " << P;
                for (int d = 1; d <= LunarMonthLength(m, y); ++d)
                    EXPECT_EQ(LunarDays[P + d].Sign, signs[size_t(d - 1)]) << d << "." << m << "." << y << " P " << P;
            }
        }
}

TEST_F(LunarMonthTest, WithoutAMarginThePhaseOnTheMorningOfTheFirstIsFound) {
    struct Morning {
        int month, year;
        bool quarter;
        int hour, minute;
    };
    // The first quarter of 1 December 2026 and the new moon of 1 December 2024.
    for (const Morning c : {Morning{12, 2026, true, 7, 11}, Morning{12, 2024, false, 7, 24}}) {
        CalcLunarMonth(c.month, c.year, 0);
        const LunarDay& first = LunarDays[1];
        const double t = c.quarter ? first.QuarterTime : first.NewFullTime;
        ASSERT_NE(t, 0.0) << c.month << "/" << c.year;
        EXPECT_EQ(DecodeDate(std::floor(t)).day, 1);
        EXPECT_NEAR((t - std::floor(t)) * 1440, c.hour * 60 + c.minute, 15);
        if (!c.quarter) EXPECT_TRUE(first.PhaseFlags[2]);
    }
}

TEST_F(LunarMonthTest, EveryShownDayCarriesExactlyOnePhaseClassWhateverTheMargin) {
    for (int P : {0, 3, 6})
        for (auto [m, y] : {std::pair{1, 2024}, {2, 2024}, {5, 2026}, {8, 2025}, {12, 2025}}) {
            CalcLunarMonth(m, y, P);
            for (int d = 1; d <= LunarMonthLength(m, y); ++d)
                EXPECT_EQ(FlagCount(LunarDays[P + d]), 1) << m << "/" << y << " P " << P << " day " << d;
        }
}

TEST_F(LunarMonthTest, WithoutAMarginOnlyThePhaseDaysAndTheDaysBetweenAreMarked) {
    CalcLunarMonth(3, 2025, 0);
    int phases = 0;
    for (int d = 1; d <= 31; ++d) {
        const auto& f = LunarDays[d].PhaseFlags;
        EXPECT_FALSE(f[1] || f[3] || f[5] || f[7]) << d;
        phases += f[2] + f[6];
    }
    EXPECT_EQ(phases, 2);  // new moon 29 March, full moon 14 March
    EXPECT_TRUE(LunarDays[14].PhaseFlags[6]);
    EXPECT_TRUE(LunarDays[29].PhaseFlags[2]);
    // Before the full moon the Moon waxes, after it wanes until the new moon.
    EXPECT_TRUE(LunarDays[13].PhaseFlags[4]);
    EXPECT_TRUE(LunarDays[15].PhaseFlags[8]);
    EXPECT_TRUE(LunarDays[28].PhaseFlags[8]);
    EXPECT_TRUE(LunarDays[30].PhaseFlags[4]);
}

// Months whose new or full moon lies at the edge of the month.
struct EdgeCase {
    const char* what;
    int month, year;
    int firstDay, lastDay;  // days of the month expected with the flag
    int flag;
    int phaseRecord;        // record of the phase (NewFullTime), 0: none checked
};

TEST_F(LunarMonthTest, PhasesAtTheEdgesOfTheMonthReachIntoIt) {
    const EdgeCase cases[] = {
        // Full moon 31 May 2026 10:45: days 28-30 before it, no day after it.
        {"full moon on the last day", 5, 2026, 28, 30, 5, 3 + 31},
        // Full moon 2 April 2026 04:11: 30 and 31 March before it.
        {"full moon two days after", 3, 2026, 30, 31, 5, 3 + 31 + 2},
        // Full moon 1 May 2026 19:23: 28-30 April before it.
        {"full moon one day after", 4, 2026, 28, 30, 5, 3 + 30 + 1},
        // New moon 30 April 2022 22:28 belongs to that day: 1-3 May after it.
        {"new moon the evening before", 5, 2022, 1, 3, 3, 3},
    };
    for (const EdgeCase& c : cases) {
        CalcLunarMonth(c.month, c.year, 3);
        const int D = LunarMonthLength(c.month, c.year);
        for (int d = c.firstDay; d <= c.lastDay; ++d) EXPECT_TRUE(LunarDays[3 + d].PhaseFlags[c.flag]) << c.what << " day " << d;
        // The days beyond the three near the phase do not carry it.
        if (c.firstDay > 1) EXPECT_FALSE(LunarDays[3 + c.firstDay - 1].PhaseFlags[c.flag]) << c.what;
        if (c.lastDay < D) EXPECT_FALSE(LunarDays[3 + c.lastDay + 1].PhaseFlags[c.flag]) << c.what;
        EXPECT_NE(LunarDays[c.phaseRecord].NewFullTime, 0.0) << c.what;
    }
    // May 2026 after its first full moon (1 May): days 2-4 after it, then
    // none until the full moon of the last day.
    CalcLunarMonth(5, 2026, 3);
    for (int d = 5; d <= 31; ++d) EXPECT_FALSE(LunarDays[3 + d].PhaseFlags[7]) << d;
    EXPECT_TRUE(LunarDays[3 + 31].PhaseFlags[6]);
}

TEST_F(LunarMonthTest, DaysBeforeTheFirstPhaseWaneBeforeANewMoonAndWaxBeforeAFullOne) {
    // March 2025 begins before the full moon of the 14th, February 2025 before
    // the new moon of the 28th (after the full moon of the 12th).
    CalcLunarMonth(3, 2025, 0);
    for (int d = 1; d <= 13; ++d) EXPECT_TRUE(LunarDays[d].PhaseFlags[4]) << d;
    CalcLunarMonth(2, 2025, 0);
    for (int d = 1; d <= 11; ++d) EXPECT_TRUE(LunarDays[d].PhaseFlags[4]) << d;
    EXPECT_TRUE(LunarDays[12].PhaseFlags[6]);
    for (int d = 13; d <= 27; ++d) EXPECT_TRUE(LunarDays[d].PhaseFlags[8]) << d;
}

TEST_F(LunarMonthTest, AnIngressLateInTheEveningBelongsToItsDayAndTheFirstDaysTakeTheSignBefore) {
    // 7 November 2024 23:57 into Aquarius, 17 August 2024 23:45 into Aquarius.
    struct Late {
        int month, year, day, sign, hour, minute;
    };
    for (const Late l : {Late{11, 2024, 7, 11, 23, 57}, Late{8, 2024, 17, 11, 23, 45}}) {
        CalcLunarMonth(l.month, l.year, 3);
        const LunarDay& d = LunarDays[3 + l.day];
        EXPECT_EQ(d.Sign, l.sign);
        ASSERT_NE(d.IngressTime, 0.0);
        EXPECT_EQ(DecodeDate(std::floor(d.IngressTime)).day, l.day);
        const double minutes = (d.IngressTime - std::floor(d.IngressTime)) * 1440;
        EXPECT_NEAR(minutes, l.hour * 60 + l.minute, 15);
        EXPECT_NE(LunarDays[3 + l.day - 1].Sign, l.sign);
    }
    // Every day of a month has a sign 1..12; the first days, before the first
    // ingress, the sign before it.
    for (int m = 1; m <= 12; ++m) {
        CalcLunarMonth(m, 2025, 3);
        int first = 0;
        for (int d = 1; d <= LunarMonthLength(m, 2025); ++d) {
            EXPECT_GE(LunarDays[3 + d].Sign, 1) << m << " " << d;
            EXPECT_LE(LunarDays[3 + d].Sign, 12) << m << " " << d;
            if (!first && LunarDays[3 + d].IngressTime) first = d;
        }
        ASSERT_GT(first, 0);
        const int s = LunarDays[3 + first].Sign;
        for (int d = 1; d < first; ++d) EXPECT_EQ(LunarDays[3 + d].Sign, s == 1 ? 12 : s - 1) << m << " " << d;
    }
}

// The searches find whole minutes of universal time; the calendar writes each
// time as the minute found (never the minute before, though the local moment
// comes through a Julian day a hair short of it) on the day of that minute.
TEST_F(LunarMonthTest, EveryTimeIsWrittenAsTheMinuteTheSearchFound) {
    int times = 0;
    for (int y = 2024; y <= 2025; ++y)
        for (int m = 1; m <= 12; ++m) {
            CalcLunarMonth(m, y, 3);
            for (int i = 1; i <= LunarMonthLength(m, y); ++i) {
                const LunarDay& d = LunarDays[3 + i];
                const std::string cell = LunarMoonCell(d);
                const bool phase = d.PhaseFlags[2] || d.PhaseFlags[6];
                for (double t : {phase ? d.NewFullTime : 0.0, d.QuarterTime, d.IngressTime, d.NodeTime, d.TurnTime}) {
                    if (t == 0) continue;
                    ++times;
                    const long long found = std::llround(t * 1440.0);
                    ASSERT_NEAR(t * 1440.0, static_cast<double>(found), 1e-3) << "not a whole minute";
                    const long long day = found >= 0 ? found / 1440 : -((-found + 1439) / 1440);
                    const long long minute = found - day * 1440;
                    char hm[8];
                    std::snprintf(hm, sizeof hm, "%02lld:%02lld", minute / 60, minute % 60);
                    EXPECT_EQ(static_cast<double>(day), EncodeDate(y, m, i)) << y << "-" << m << "-" << i << " " << hm;
                    EXPECT_NE(cell.find(std::string(hm) + " "), std::string::npos)
                        << y << "-" << m << "-" << i << ": " << hm << " not in " << cell;
                }
            }
        }
    EXPECT_GT(times, 400);
}

TEST_F(LunarMonthTest, QuartersSetOnlyTheirTimeAndNoPhaseClass) {
    CalcLunarMonth(1, 2024, 3);
    int quarters = 0;
    for (int d = 1; d <= 31; ++d) {
        const LunarDay& r = LunarDays[3 + d];
        if (!r.QuarterTime) continue;
        ++quarters;
        EXPECT_FALSE(r.PhaseFlags[2] || r.PhaseFlags[6]) << d;
        EXPECT_EQ(r.NewFullTime, 0.0) << d;
    }
    EXPECT_EQ(quarters, 2);  // 4 and 18 January
    EXPECT_NE(LunarDays[3 + 4].QuarterTime, 0.0);
    EXPECT_NE(LunarDays[3 + 18].QuarterTime, 0.0);
}

TEST_F(LunarMonthTest, TheSiderealZodiacLeavesTheCalendarTropical) {
    CalcLunarMonth(6, 2025, 3);
    LunarDay tropical[kLunarRecords + 1];
    std::copy(std::begin(LunarDays), std::end(LunarDays), tropical);
    WriteBoolSetting(keys::Sider.name, true);
    CalcLunarMonth(6, 2025, 3);
    for (int d = 1; d <= 30; ++d) {
        EXPECT_EQ(LunarDays[3 + d].Sign, tropical[3 + d].Sign) << d;
        EXPECT_EQ(LunarDays[3 + d].IngressTime, tropical[3 + d].IngressTime) << d;
    }
}

TEST_F(LunarMonthTest, MarginsOutsideTheRecordsAreClampedAndNothingLiesBeyondThem) {
    for (auto [given, used] : {std::pair{9, 6}, {-1, 0}, {6, 6}, {0, 0}}) {
        CalcLunarMonth(12, 2025, given);
        EXPECT_EQ(LunarMargin, used);
    }
    // The widest window: 31 days and six on either side; a phase time never
    // lies beyond record 2P + D + 1 = 44.
    for (int m : {1, 3, 5, 7, 8, 10, 12}) {
        CalcLunarMonth(m, 2025, 6);
        EXPECT_EQ(LunarDays[45].NewFullTime, 0.0) << m;
        EXPECT_EQ(LunarDays[0].NewFullTime, 0.0) << m;
    }
}

TEST_F(LunarMonthTest, TheMinuteSearchesFindNothingOnADayWithoutAChange) {
    // 20 January 2024: no apsis, node or turn between the noons of the 19th and the 20th.
    const double x = EncodeDate(2024, 1, 20) + 0.5 - 1.0 / 24 + 2415018.5;
    EXPECT_EQ(FindApsisMinute(x), -1.0);
    EXPECT_EQ(FindNodeCrossingMinute(x), -1.0);
    EXPECT_EQ(FindLatitudeTurnMinute(x), -1.0);
    // The perigee of 13 January 2024 (about 11:36 local) is found within its day.
    const double p = FindApsisMinute(EncodeDate(2024, 1, 13) + 0.5 - 1.0 / 24 + 2415018.5);
    ASSERT_NE(p, -1.0);
    EXPECT_EQ(DecodeDate(std::floor(p)).day, 13);
}

}  // namespace

TEST(LunarApsis, ADistanceOfExactly390000KmIsAPerigee) {
    for (double km : {356500.0, 389999.999, 390000.0}) EXPECT_FALSE(IsApogeeDistance(km)) << km;
    for (double km : {390000.001, 406700.0}) EXPECT_TRUE(IsApogeeDistance(km)) << km;
}
