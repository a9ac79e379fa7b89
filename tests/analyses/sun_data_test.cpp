// The sun window's rules against PyEphem (the day's times at three latitudes
// and a set after midnight), the polar days and nights, the texts of the
// grids, and the sun path picture drawn from them.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <string>

#include "analyses/Common.h"
#include "analyses/slunce/picture.h"
#include "analyses/slunce/rules.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "ui/Language.h"

namespace {

using namespace slunce;

struct Ymd {
    int y, m, d;
};

// Rows of fixtures/sun_times.py: rise, transit, set, day length, then the
// beginning and end of the civil, nautical and astronomical twilight, in
// local hours; -1 where it does not happen.
struct Reference {
    const char* place;
    double latitude, longitude, zone;
    Ymd day;
    double hours[10];
};
const Reference kReference[] = {
    {"Praha", 50.08804, 14.42076, 1, {2024, 3, 20}, {6.1075, 12.1606, 18.2296, 12.1221, 5.5353, 18.8036, 4.9007, 19.4407, 4.2429, 20.1022}},
    {"Praha", 50.08804, 14.42076, 2, {2024, 6, 21}, {4.9219, 13.0705, 21.2187, 16.2968, 4.1299, 22.0107, 3.0276, 23.1127, -1.0000, -1.0000}},
    {"Praha", 50.08804, 14.42076, 2, {2024, 9, 22}, {6.8539, 12.9143, 18.9591, 12.1051, 6.2800, 19.5312, 5.6434, 20.1654, 4.9827, 20.8226}},
    {"Praha", 50.08804, 14.42076, 1, {2024, 12, 21}, {8.0240, 12.0098, 15.9956, 7.9716, 7.3365, 16.6831, 6.6417, 17.3779, 5.9825, 18.0371}},
    {"Helsinki", 60.16952, 24.93545, 2, {2024, 3, 20}, {6.3919, 12.4598, 18.5509, 12.1590, 5.6517, 19.2945, 4.8152, 20.1367, 3.9045, 21.0571}},
    {"Helsinki", 60.16952, 24.93545, 3, {2024, 6, 21}, {3.9805, 13.3694, 22.7576, 18.7771, 2.0302, 24.7055, -1.0000, -1.0000, -1.0000, -1.0000}},
    {"Helsinki", 60.16952, 24.93545, 3, {2024, 9, 22}, {7.1321, 13.2135, 19.2720, 12.1399, 6.3888, 20.0120, 5.5475, 20.8478, 4.6288, 21.7569}},
    {"Helsinki", 60.16952, 24.93545, 2, {2024, 12, 21}, {9.4729, 12.3086, 15.1443, 5.6714, 8.4280, 16.1892, 7.4731, 17.1440, 6.6089, 18.0083}},
    {"Buenos Aires", -34.61315, -58.37723, -3, {2024, 3, 20}, {6.9790, 13.0128, 19.0375, 12.0585, 6.5328, 19.4829, 6.0436, 19.9712, 5.5488, 20.4647}},
    {"Buenos Aires", -34.61315, -58.37723, -3, {2024, 6, 21}, {8.0384, 12.9244, 17.8106, 9.7722, 7.5406, 18.3084, 7.0149, 18.8341, 6.5025, 19.3465}},
    {"Buenos Aires", -34.61315, -58.37723, -3, {2024, 9, 22}, {6.7297, 12.7663, 18.8119, 12.0822, 6.2843, 19.2582, 5.7957, 19.7477, 5.3017, 20.2430}},
    {"Buenos Aires", -34.61315, -58.37723, -3, {2024, 12, 21}, {5.6553, 12.8647, 20.0739, 14.4186, 5.1320, 20.5973, 4.5241, 21.2051, 3.8545, 21.8747}},
    {"Isafjordur", 66.07475, -23.13498, 0, {2024, 6, 1}, {2.8510, 13.5078, 24.2253, 21.3743, -1.0000, -1.0000, -1.0000, -1.0000, -1.0000, -1.0000}},
};

// Within this of PyEphem: the routine computes the Sun once, at the local
// midnight, so its declination lags by up to a day's change; the largest
// differences (4 to 5 minutes) are the evening sets at 60 and 66 degrees.
constexpr double kMinutes = 5.0;

class SunData : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        SetPhrasesForTest({{85, {"Slunce nezapadá", "Slnko nezapadá", "The Sun does not set"}},
                           {86, {"Slunce nevychází", "Slnko nevychádza", "The Sun does not rise"}}});
        LanguageIndex = 2;
    }
};

TEST_F(SunData, TheDaysTimesAgreeWithPyEphem) {
    for (const Reference& r : kReference) {
        SCOPED_TRACE(testing::Message() << r.place << " " << r.day.y << "-" << r.day.m << "-" << r.day.d);
        const SunDay day = ComputeSunDay(EncodeDate(r.day.y, r.day.m, r.day.d), r.latitude, r.longitude, r.zone);
        const double ours[10] = {day.riseSet.Vychod,     day.transit,            day.riseSet.Zapad,
                                 day.riseSet.DelkaDne,   day.twilight[1].Vychod, day.twilight[1].Zapad,
                                 day.twilight[2].Vychod, day.twilight[2].Zapad,  day.twilight[3].Vychod,
                                 day.twilight[3].Zapad};
        static const char* const names[10] = {"rise",       "transit",  "set",           "day length",
                                              "civil from", "civil to", "nautical from", "nautical to",
                                              "astro from", "astro to"};
        for (int i = 0; i < 10; ++i) {
            if (r.hours[i] < 0) {
                EXPECT_LT(ours[i], 0) << names[i];  // does not happen in the reference either
                continue;
            }
            EXPECT_NEAR(ours[i], r.hours[i], kMinutes / 60) << names[i];
        }
        // The texts: times of day cut to the minute, "---" where there is none.
        const SunDayTexts t = TextsOf(day, 0);
        EXPECT_EQ(t.vychod[kRise], HoursText(day.riseSet.Vychod));
        EXPECT_EQ(t.vychod[kSet], HoursText(day.riseSet.Zapad));
        for (int i = 1; i <= kTwilights; ++i) {
            EXPECT_EQ(t.begins[i], r.hours[2 + 2 * i] < 0 ? "---" : HoursText(day.twilight[i].Vychod)) << i;
            EXPECT_EQ(t.ends[i], r.hours[3 + 2 * i] < 0 ? "---" : HoursText(day.twilight[i].Zapad)) << i;
        }
        // The transit is the day's highest sample, give or take a sample's step.
        int highest = 0;
        for (int k = 1; k < kSamples; ++k)
            if (day.samples[k] > day.samples[highest]) highest = k;
        EXPECT_NEAR(highest * 24.0 / (kSamples - 1), day.transit, 0.26);
        EXPECT_GE(day.transitAltitude, day.samples[highest] - 0.1);
    }
}

TEST_F(SunData, ASetAfterMidnightIsShownAsItsTimeOfDay) {
    // Isafjordur on 1 June, and the end of civil twilight at Helsinki on 21 June.
    const SunDay isafjordur = ComputeSunDay(EncodeDate(2024, 6, 1), 66.07475, -23.13498, 0);
    ASSERT_GT(isafjordur.riseSet.Zapad, 24);
    const SunDayTexts a = TextsOf(isafjordur, 0);
    EXPECT_EQ(a.vychod[kSet].substr(0, 3), "00:");
    EXPECT_EQ(a.vychod[kSet], HoursText(isafjordur.riseSet.Zapad - 24));
    const SunDay helsinki = ComputeSunDay(EncodeDate(2024, 6, 21), 60.16952, 24.93545, 3);
    ASSERT_GT(helsinki.twilight[1].Zapad, 24);
    EXPECT_EQ(TextsOf(helsinki, 0).ends[1].substr(0, 3), "00:");
}

TEST_F(SunData, PolarDaysAndNightsShowTheirPhrasesAndTheDaysOwnTransit) {
    struct Case {
        double latitude;
        Ymd day;
        const char* phrase;  // rows 0 and 2
        const char* length;
        bool twilights;  // all three "---"
    };
    const Case cases[] = {
        {80, {2024, 6, 21}, "The Sun does not set", "24:00", true},
        {80, {2024, 12, 21}, "The Sun does not rise", "00:00", false},
        {90, {2024, 6, 21}, "The Sun does not set", "24:00", true},
        {-90, {2024, 6, 21}, "The Sun does not rise", "00:00", false},
        {90, {2024, 12, 21}, "The Sun does not rise", "00:00", false},
        {-90, {2024, 12, 21}, "The Sun does not set", "24:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.day.m);
        SunRiseSet.Kulminace = 3.0;  // left from an earlier call: never shown
        const SunDay day = ComputeSunDay(EncodeDate(c.day.y, c.day.m, c.day.d), c.latitude, 15.0, 1.0);
        const SunDayTexts t = TextsOf(day, -20);
        EXPECT_EQ(t.vychod[kRise], c.phrase);
        EXPECT_EQ(t.vychod[kSet], c.phrase);
        EXPECT_EQ(t.vychod[kDayLength], c.length);
        // Local noon at 15 E in zone +1, less the equation of time (-2 to +2 minutes).
        EXPECT_NEAR(day.transit, 12.0, 4.0 / 60);
        EXPECT_EQ(t.vychod[kTransit].substr(0, 3), day.transit < 12 ? "11:" : "12:");
        EXPECT_EQ(t.vychod[kTransitAltitude], FormatDegMin(day.transitAltitude));
        EXPECT_EQ(t.vychod[kAltitudeNow], FormatDegMin(-20));
        if (c.twilights)
            for (int i = 1; i <= kTwilights; ++i) {
                EXPECT_EQ(t.begins[i], "---") << i;
                EXPECT_EQ(t.ends[i], "---") << i;
            }
        for (double a : day.samples) ASSERT_TRUE(std::isfinite(a));
        // At the pole the Sun circles at the height of its declination.
        if (std::fabs(c.latitude) == 90) EXPECT_NEAR(day.samples[0], day.samples[kSamples / 2], 0.5);
    }
    // 80 N in December: no civil or nautical twilight, but the Sun comes above -18 at noon.
    const SunDay december = ComputeSunDay(EncodeDate(2024, 12, 21), 80, 15.0, 1.0);
    EXPECT_LT(december.twilight[1].Vychod, 0);
    EXPECT_LT(december.twilight[2].Vychod, 0);
    EXPECT_GE(december.twilight[3].Vychod, 0);
    EXPECT_NEAR(december.transitAltitude, 90 - 80 - 23.44, 0.1);
}

TEST_F(SunData, TimesAreTakenToTheSecondThenTheMinuteAndWrapPastMidnight) {
    struct Case {
        double hours;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},
        {7 + 59.0 / 60 + 59.0 / 3600, "07:59"},  // 07:59:59 is not 08:00
        {7 + 59.0 / 60 + 59.4 / 3600, "07:59"},
        {7 + 59.0 / 60 + 59.6 / 3600, "08:00"},  // to the nearest second: 08:00:00
        {8 - 1e-10, "08:00"},  // a hair below a whole second counts as it
        {13.5, "13:30"},
        {23 + 59.0 / 60 + 30.0 / 3600, "23:59"},
        {24, "00:00"},
        {24 + 40.0 / 60, "00:40"},
        {47.25, "23:15"},
        {-0.25, "23:45"},
        {std::nan(""), "--:--"},
    };
    for (const Case& c : cases) EXPECT_EQ(HoursText(c.hours), c.text) << c.hours;
}

TEST_F(SunData, StoredCoordinatesOutsideTheGlobeAreRefused) {
    struct Case {
        double latitude, longitude;
        int phrase;
    };
    const Case cases[] = {{50, 14, 0},  {90, 180, 0},   {-90, -180, 0},          {90.01, 0, 29},
                          {-95, 0, 29}, {0, 180.5, 31}, {std::nan(""), 0, 29},   {0, INFINITY, 31}};
    for (const Case& c : cases) EXPECT_EQ(CoordinateFault(c.latitude, c.longitude), c.phrase) << c.latitude;
}

// ---- the picture ---------------------------------------------------------------------

// The scene the tests draw: a curve of a day at 50 N in June, the Sun at 14:00.
SunPathScene Scene(double w, double h, double ratio, double altitudeNow) {
    SunPathScene s;
    s.size = QSizeF(w, h);
    s.pixelRatio = ratio;
    for (int k = 0; k < kSamples; ++k) s.samples[k] = -16 + 60 * std::sin(M_PI * (k / 95.0 - 0.25));
    s.altitudeNow = altitudeNow;
    s.timeOfDay = 14.0 / 24;
    s.caption = QStringLiteral("Praha, 21.06.2024, 14:00 UT+2:00");
    return s;
}

QColor At(const QImage& image, double x, double y, double ratio) {
    return image.pixelColor(static_cast<int>(std::floor(x * ratio)), static_cast<int>(std::floor(y * ratio)));
}

bool Yellow(const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() < 60; }

// Between two hour ticks, clear of their labels.
double Between(const SunPathGeometry& g, int hour) { return 30 + (hour + 0.5) * g.pw / 24; }

TEST(SunPath, TheSkyTakesTheColourOfTheSunsAltitude) {
    struct Case {
        double altitude;
        QColor sky;
    };
    using namespace sunpath;
    const Case cases[] = {{45, kDay},         {0, kDay},          {-0.01, kCivil}, {-6, kCivil},
                          {-6.01, kNautical}, {-10, kNautical},   {-12, kNautical}, {-12.5, kAstronomical},
                          {-18, kAstronomical}, {-18.01, kNight}, {-80, kNight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        EXPECT_EQ(SkyColour(c.altitude), c.sky);
        QImage image;
        ASSERT_TRUE(DrawSunPath(image, Scene(725, 400, 1, c.altitude)));
        const SunPathGeometry g(QSizeF(725, 400));
        EXPECT_EQ(At(image, Between(g, 2), g.yh - 6, 1), c.sky);  // low in the sky
        EXPECT_EQ(At(image, Between(g, 20), 24, 1), c.sky);        // at its top
        EXPECT_EQ(At(image, 10, 10, 1), kBackground);              // beside the caption
    }
}

TEST(SunPath, BandsBelowTheHorizonAreSixDegreesEach) {
    using namespace sunpath;
    for (const auto& [w, h, ratio] : {std::tuple{725.0, 400.0, 1.0}, std::tuple{725.0, 1000.0, 1.0},
                                      std::tuple{600.0, 333.0, 2.0}, std::tuple{500.0, 250.0, 1.25}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << "@" << ratio);
        QImage image;
        ASSERT_TRUE(DrawSunPath(image, Scene(w, h, ratio, 30)));
        EXPECT_EQ(image.width(), std::lround(w * ratio));
        EXPECT_EQ(image.height(), std::lround(h * ratio));
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), ratio);
        const SunPathGeometry g(QSizeF(w, h));
        EXPECT_DOUBLE_EQ(g.pw, w - 35);
        EXPECT_DOUBLE_EQ(g.ph, h - 25);
        EXPECT_DOUBLE_EQ(g.yh, (h - 25) / 2 + 20);
        // Down one column: where each colour ends, in device pixels.
        const int x = static_cast<int>(Between(g, 12) * ratio);  // the curve high above
        const QColor order[] = {kCivil, kNautical, kAstronomical, kNight};
        const double band = g.ph * 6 / 180 * ratio;
        int y = static_cast<int>(std::ceil(g.yh * ratio)) + 1;
        const int bottom = static_cast<int>((g.ph + 20) * ratio);
        for (int b = 0; b < 4; ++b) {
            const int from = y;
            while (y < bottom && image.pixelColor(x, y) == order[b]) ++y;
            if (b < 3) EXPECT_NEAR(y, g.yh * ratio + (b + 1) * band, 1.5) << b;
            else EXPECT_NEAR(y, bottom, 1.5);
            EXPECT_GT(y, from) << b;
        }
        EXPECT_EQ(image.pixelColor(x, image.height() - 1), kBackground);  // the bottom margin
    }
}

TEST(SunPath, TheCurveRunsThroughEachSampleAtItsTimeAndTheMarkerSitsOnIt) {
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const SunPathScene s = Scene(725, 400, ratio, 30);
        QImage image;
        ASSERT_TRUE(DrawSunPath(image, s));
        const SunPathGeometry g(s.size);
        for (int k : {0, 10, 30, 70, 95}) {
            const double x = 30 + k * g.pw / 95, y = g.Y(s.samples[k]);
            bool found = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    found = found || Yellow(At(image, x + dx / ratio, y + dy / ratio, ratio));
            EXPECT_TRUE(found) << k;
        }
        // The marker: a black dot in a yellow disc with a black rim, at 14:00 and 30 degrees.
        const double cx = g.X(14.0 / 24), cy = g.Y(30);
        EXPECT_EQ(At(image, cx, cy, ratio), QColor(Qt::black));
        EXPECT_TRUE(Yellow(At(image, cx + 7, cy, ratio)));
        EXPECT_TRUE(Yellow(At(image, cx, cy - 7, ratio)));
        const QColor rim = At(image, cx - 12.5, cy, ratio);
        EXPECT_LT(rim.red() + rim.green() + rim.blue(), 3 * 160);
        EXPECT_EQ(At(image, cx + 16, cy, ratio), sunpath::kDay);
        // The vertical axis and the caption in dodger blue.
        EXPECT_EQ(At(image, 30, g.yh - 40.5, ratio), sunpath::kScale);
        bool caption = false;
        for (int x = 0; x < image.width() && !caption; ++x)
            for (int y = 0; y < static_cast<int>(18 * ratio) && !caption; ++y) {
                const QColor c = image.pixelColor(x, y);
                caption = c.blue() > 200 && c.red() < 120;
            }
        EXPECT_TRUE(caption);
    }
}

TEST(SunPath, APictureTooSmallKeepsTheOldOne) {
    QImage old(50, 50, QImage::Format_RGB32);
    old.fill(Qt::red);
    for (const auto& [w, h] : {std::pair{99.0, 400.0}, std::pair{725.0, 99.0}, std::pair{99.9, 99.9}}) {
        QImage image = old;
        EXPECT_FALSE(DrawSunPath(image, Scene(w, h, 1, 10))) << w << "x" << h;
        EXPECT_EQ(image, old);
    }
    QImage image = old;
    EXPECT_TRUE(DrawSunPath(image, Scene(100, 100, 1, 10)));
    EXPECT_EQ(image.size(), QSize(100, 100));
}

TEST(SunPath, TheCaptionNamesPlaceDateTimeAndZone) {
    ApplyToolkitLanguage(0);
    const double date = EncodeDate(2024, 6, 21);
    const QString c = SunPathCaption(QStringLiteral("Praha"), date, EncodeTime(14, 5, 59), 2);
    EXPECT_EQ(c, QStringLiteral("Praha, ") + ShortDate(date) + QStringLiteral(", 14:05 UT+2:00"));
    EXPECT_EQ(SunPathCaption(QStringLiteral("Kathmandu"), date, EncodeTime(6, 0), 5.75),
              QStringLiteral("Kathmandu, ") + ShortDate(date) + QStringLiteral(", 06:00 UT+5:45"));
    EXPECT_TRUE(SunPathCaption(QStringLiteral("Lima"), date, 0, -5).endsWith(QStringLiteral(", 00:00 UT-5:00")));
}

}  // namespace
