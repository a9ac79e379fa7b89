// The biorhythm rules and picture without a window: the marks of the three
// cycles, the values, the remarks for a woman, the cell colours, which chart
// has a birth date, the drag, and the picture's pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analyses/Common.h"
#include "analyses/bio/picture.h"
#include "analyses/bio/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "ui/Language.h"

namespace {

using namespace bio;

char Code(Mark m) {
    switch (m) {
    case kPlus: return 'P';
    case kMinus: return 'M';
    case kCritical: return 'C';
    case kNextToCritical: return 'N';
    default: return '?';
    }
}

// ---- the rules ---------------------------------------------------------------------------

TEST(BiorhythmRules, TheMarksOfTheThreeCyclesFromBirthOn) {
    // t = 0 to 32: C "!!!", N "!", P "+", M "-".
    const std::string expected[kCycles + 1] = {
        "",
        "CN" + std::string(8, 'P') + "NCN" + std::string(9, 'M') + "NCN" + std::string(8, 'P'),
        "CN" + std::string(11, 'P') + "NCN" + std::string(11, 'M') + "NCNPPP",
        "CN" + std::string(13, 'P') + "NCN" + std::string(14, 'M') + "N",
    };
    for (int i = 1; i <= kCycles; ++i) {
        std::string got;
        for (int t = 0; t <= 32; ++t) got += Code(MarkOf(i, t));
        EXPECT_EQ(got, expected[i]) << "cycle " << i;
        // A whole life later the same marks.
        for (int t = 0; t <= 32; ++t) EXPECT_EQ(MarkOf(i, t + 1000 * kBioPeriods[i]), MarkOf(i, t));
    }
    // The day before the birth is next to a critical day in every cycle.
    for (int i = 1; i <= kCycles; ++i) EXPECT_EQ(MarkOf(i, -1), kNextToCritical);
    EXPECT_STREQ(MarkText(kPlus), "+");
    EXPECT_STREQ(MarkText(kMinus), "-");
    EXPECT_STREQ(MarkText(kCritical), "!!!");
    EXPECT_STREQ(MarkText(kNextToCritical), "!");
}

TEST(BiorhythmRules, ValuesAndMarksOfARunOfDays) {
    for (int lived : {0, 1, 14143, 40000}) {
        const Biorhythms b = ComputeBiorhythms(lived, 30);
        EXPECT_EQ(b.dayCount, 30);
        EXPECT_EQ(b.daysLived, lived);
        for (int i = 1; i <= kCycles; ++i)
            for (int q : {0, 1, 2, 50, 101}) {
                const int t = lived + q - 1;
                EXPECT_NEAR(b.values[i][q], std::sin(2 * std::numbers::pi * t / kBioPeriods[i]), 1e-9)
                    << lived << " " << i << " " << q;
                EXPECT_EQ(b.marks[i][q], MarkOf(i, t));
            }
    }
    // Start on the birth date: day 1 crosses zero in all three, day 2 next to it.
    const Biorhythms birth = ComputeBiorhythms(0, 10);
    for (int i = 1; i <= kCycles; ++i) {
        EXPECT_EQ(birth.values[i][1], 0.0);
        EXPECT_EQ(birth.marks[i][1], kCritical);
        EXPECT_EQ(birth.marks[i][2], kNextToCritical);
    }
    // The number of days stays within 10 to 100.
    EXPECT_EQ(ComputeBiorhythms(5, 3).dayCount, 10);
    EXPECT_EQ(ComputeBiorhythms(5, 250).dayCount, 100);
    EXPECT_EQ(ComputeBiorhythms(5, 100).dayCount, 100);
}

TEST(BiorhythmRules, DaysLivedAndAStartBeforeBirth) {
    const double birth = EncodeDate(1985, 8, 20);
    EXPECT_EQ(DaysBetween(birth, EncodeDate(2024, 5, 10)), 14143);  // Python's date difference
    EXPECT_EQ(DaysBetween(EncodeDate(1850, 3, 1), EncodeDate(1900, 3, 1)), 18262);
    EXPECT_EQ(DaysBetween(birth, birth), 0);
    EXPECT_EQ(StartNotBeforeBirth(birth, birth - 1), birth);
    EXPECT_EQ(StartNotBeforeBirth(birth, birth - 4000), birth);
    EXPECT_EQ(StartNotBeforeBirth(birth, birth + 3), birth + 3);
    EXPECT_EQ(StartNotBeforeBirth(birth, birth), birth);
}

TEST(BiorhythmRules, RemarksForAWoman) {
    struct Case {
        int t;
        int phrase;  // 0: "?"
    };
    const Case cases[] = {
        {5, 0},   {100, kRemarkBoy},   {226, kRemarkGirl}, {278, kRemarkBoy},  // v 2, o 26
        {324, kRemarkBoy},  // v 2, o 16
        {320, kRemarkGirl}, // v 21, o 12
        {71, 0},   // v 2, o 15
        {240, 0},  // v 10, o 16
        {44, 0},   // v 21, o 16
        {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WomanRemark(c.t), c.phrase) << c.t;
}

TEST(BiorhythmRules, TheColoursOfTheMarks) {
    EXPECT_EQ(MarkColour("+"), 0xFF87CEEBu);
    EXPECT_EQ(MarkColour("-"), 0xFFFFFFE0u);
    EXPECT_EQ(MarkColour("!!!"), 0xFFFF0000u);
    EXPECT_EQ(MarkColour("!"), 0xFFFF69B4u);
    for (const char* other : {"?", "", "!!", "12", "+ "}) EXPECT_FALSE(MarkColour(other).has_value()) << other;
}

TEST(BiorhythmRules, OnlyAPersonsOrAnEventsChartHasABirthDate) {
    InitKonstanty();  // the program's years
    struct Case {
        int slot;
        int id;
        double date;
        bool has;
    };
    const double d = EncodeDate(1985, 8, 20);
    const Case cases[] = {
        {kNowSlot, -1, d, false},
        {kCompositeSlot, -1, d, false},
        {kNatalSlot, 17, d, true},
        {kNatalSlot, -1, d, true},   // an unsaved natal chart
        {kNatalSlot, -3, d, true},   // a moment made a natal chart
        {kNatalSlot, -2, d, false},  // a combined chart
        {kPartnerSlot, 9, d, true},
        {kTransitSlot, 0, d, false},   // transits now
        {kTransitSlot, -3, d, false},  // a moment from a result table
        {kTransitSlot, 31, d, true},   // an event
        {kNatalSlot, 17, std::nan(""), false},
        {kNatalSlot, 17, INFINITY, false},
        {kNatalSlot, 17, EncodeDate(1, 6, 1), false},
        {kNatalSlot, 17, 1e300, false},
        {kNatalSlot, 17, EncodeDate(2, 1, 1), true},
        {kUserSlots, 17, d, false},
    };
    for (const Case& c : cases) {
        Clovek person;
        person.ID = c.id;
        person.Datum = c.date;
        EXPECT_EQ(HasBirthDate(c.slot, person), c.has) << c.slot << " " << c.id << " " << c.date;
    }
}

TEST(BiorhythmRules, ADragMovesByWholeDaysHalvesToEven) {
    struct Case {
        double x0, x1, dx;
        std::optional<int> days;
    };
    const double dx = 11.6;
    const Case cases[] = {
        {100, 100 + 2.5 * dx, dx, 2},   {100, 100 + 3.5 * dx, dx, 4},   {100, 100 + 0.4 * dx, dx, std::nullopt},
        {300, 300 - 2.5 * dx, dx, -2},  {300, 300 - 1.6 * dx, dx, -2},  {0, 0.6 * dx, dx, 1},
        {-1, 200, dx, std::nullopt},    // no drag under way
        {100, 300, 0, std::nullopt},    // a picture 20 wide
        {100, 300, 1.9, std::nullopt},  // too small to draw
        {100, 300, -5, std::nullopt},   {100, 300, std::nan(""), std::nullopt},
        {100, 300, 2, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(DragDays(c.x0, c.x1, c.dx), c.days) << c.x0 << " " << c.x1 << " " << c.dx;
}

// ---- the picture ------------------------------------------------------------------------

class BiorhythmPicture : public testing::Test {
protected:
    void SetUp() override {
        SetPhrasesForTest({{1456, {"Biorytmy", "Biorytmy", "Biorhythms"}},
                           {283, {"Období", "Obdobie", "Period"}},
                           {1511, {"Fyzický", "Fyzický", "Physical"}},
                           {1512, {"Emoční", "Emocionálny", "Emotional"}},
                           {1513, {"Intelektuální", "Intelektuálny", "Intellectual"}}});
        LanguageIndex = 2;
    }
    PictureInput Input(double w, double h, const Biorhythms& b, double start = EncodeDate(2024, 4, 25)) {
        PictureInput in;
        in.width = w;
        in.height = h;
        in.data = &b;
        in.startDate = start;
        in.title = BioTitle(start, b.dayCount);
        in.subtitle = QStringLiteral("Alžběta Nováková, Date of birth: 20/08/1985");
        return in;
    }
    static QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }
    static bool AllWhite(const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (At(img, x, y) != 0xFFFFFFu) return false;
        return true;
    }
    static int Count(const QImage& img, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += At(img, x, y) == rgb;
        return n;
    }
    // Non-white pixels of a column between two heights.
    static int Inked(const QImage& img, int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += At(img, x, y) != 0xFFFFFFu;
        return n;
    }
};

TEST_F(BiorhythmPicture, TooSmallToDrawStaysWhite) {
    const Biorhythms b = ComputeBiorhythms(14143, 100);
    struct Case {
        double w, h;
        bool drawn;
    };
    // N = 100: dx = (W - 20) / 99 reaches 2 at W = 218.
    const Case cases[] = {{217, 400, false}, {218, 400, true}, {600, 199, false}, {600, 200, true},
                          {20, 400, false},  {10, 400, false}, {0, 0, false}};
    for (const Case& c : cases) {
        QImage img;
        const double dx = DrawBiorhythms(img, Input(c.w, c.h, b));
        EXPECT_DOUBLE_EQ(dx, (c.w - 20) / 99) << c.w;  // kept also when nothing is drawn
        EXPECT_EQ(img.size(), QSize(int(c.w), int(c.h)));
        if (img.isNull()) continue;
        EXPECT_EQ(!AllWhite(img), c.drawn) << c.w << "x" << c.h;
    }
    // At a display scale of 2 the bitmap has twice the pixels.
    QImage img;
    PictureInput in = Input(300, 250, b);
    in.scale = 2;
    DrawBiorhythms(img, in);
    EXPECT_EQ(img.size(), QSize(600, 500));
    EXPECT_DOUBLE_EQ(img.devicePixelRatio(), 2.0);
}

// A name of 500 letters: the second title line keeps the birth date whole and
// cuts the name short, and no letter reaches the picture's edges.
TEST_F(BiorhythmPicture, ALongNameIsCutShortAndTheBirthDateStaysWhole) {
    const QString date = QStringLiteral(", Date of birth: 20/08/1985");
    const QString longName(500, QLatin1Char('W'));
    const QFontMetricsF metrics(analyses::PictureFont(14));
    struct Case {
        QString name;
        double width;
        bool cut;
    };
    const Case cases[] = {{longName, 600, true}, {longName, 300, true}, {QStringLiteral("Alžběta Nováková"), 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QString line = SubtitleLine(c.name + date, date, metrics, c.width);
        EXPECT_TRUE(line.endsWith(date)) << line.toStdString();
        EXPECT_EQ(line.contains(QChar(0x2026)), c.cut);
        EXPECT_LE(metrics.horizontalAdvance(line), c.width);
        if (!c.cut) EXPECT_EQ(line, c.name + date);
    }
    // No room even for the date: the line is cut at its end.
    const QString narrow = SubtitleLine(longName + date, date, metrics, 80);
    EXPECT_LE(metrics.horizontalAdvance(narrow), 80);
    EXPECT_TRUE(narrow.endsWith(QChar(0x2026)));

    // In the picture: the line stands inside the picture, a white strip left at each edge.
    const Biorhythms b = ComputeBiorhythms(14143, 30);
    PictureInput in = Input(600, 400, b);
    in.subtitle = longName + date;
    in.subtitleKept = date;
    QImage img;
    DrawBiorhythms(img, in);
    for (int x : {0, 1, 2, 3, 4, 595, 596, 597, 598, 599}) EXPECT_EQ(Inked(img, x, 22, 40), 0) << x;
}

TEST_F(BiorhythmPicture, OnlyCycleTwoGivesOneGreenCurveAndOneLegendEntry) {
    const Biorhythms b = ComputeBiorhythms(14143, 30);
    PictureInput in = Input(600, 400, b);
    in.cycleShown[1] = in.cycleShown[3] = false;
    QImage img;
    DrawBiorhythms(img, in);
    EXPECT_EQ(Count(img, 0xFF0000u), 0);
    EXPECT_EQ(Count(img, 0x0000FFu), 0);
    EXPECT_GT(Count(img, 0x008000u), 500);
    // The legend's line from x = 20 to 75 at H - 20.
    EXPECT_EQ(At(img, 19, 380), 0xFFFFFFu);
    EXPECT_EQ(At(img, 20, 380), 0x008000u);
    EXPECT_EQ(At(img, 74, 380), 0x008000u);
    // The curve passes each day at its value: day 1 (t = 14143) at x = 10.
    const double dx = (600 - 20) / 29.0;
    for (int c : {3, 10, 17}) {
        const int x = static_cast<int>(10 + (c - 1) * dx);
        const int y = static_cast<int>(std::lround(200 - 150 * b.values[2][c]));
        EXPECT_EQ(At(img, x, y), 0x008000u) << c;
    }
    // All three: three colours, three legend entries.
    in.cycleShown[1] = in.cycleShown[3] = true;
    DrawBiorhythms(img, in);
    EXPECT_GT(Count(img, 0xFF0000u), 500);
    EXPECT_GT(Count(img, 0x0000FFu), 500);
}

TEST_F(BiorhythmPicture, TheFirstOfAMonthHasASolidLine) {
    // 25 April to 4 May 2024; 1 May is day 7. dx = 40.
    const Biorhythms b = ComputeBiorhythms(100, 10);
    PictureInput in = Input(380, 400, b);
    for (int i = 1; i <= kCycles; ++i) in.cycleShown[i] = false;
    QImage img;
    ASSERT_DOUBLE_EQ(DrawBiorhythms(img, in), 40.0);
    // The grid line of a day lies in its column or the one before it.
    auto column = [&](int c) {
        const int x = 10 + (c - 1) * 40;
        return Inked(img, x, 60, 330) >= Inked(img, x - 1, 60, 330) ? x : x - 1;
    };
    const int rows = 330 - 60 + 1;
    const int axisRows = 2;
    for (int c = 1; c <= 10; ++c) {
        const int inked = Inked(img, column(c), 60, 330);
        if (c == 7)
            EXPECT_EQ(inked, rows) << "1 May";
        else
            EXPECT_LT(inked, rows * 2 / 3 + axisRows) << c;  // dotted
        EXPECT_GT(inked, rows / 5) << c;
    }
}

TEST_F(BiorhythmPicture, DayNumbersThatWouldRunIntoEachOtherAreLeftOut) {
    // The numbers stand in the strip below the grid: H - 50 down to the legend.
    const double H = 400;
    auto numberRuns = [&](double width, int days) {
        const Biorhythms b = ComputeBiorhythms(100, days);
        PictureInput in = Input(width, H, b);
        for (int i = 1; i <= kCycles; ++i) in.cycleShown[i] = false;
        QImage img;
        DrawBiorhythms(img, in);
        // Widths of the runs of inked columns; a single white column (between
        // the digits of one number) does not end a run.
        std::vector<int> runs;
        int run = 0, white = 0;
        for (int x = 0; x < img.width(); ++x) {
            if (Inked(img, x, int(H) - 48, int(H) - 38) > 0) {
                if (run > 0) run += white;
                ++run;
                white = 0;
            } else if (run > 0 && ++white == 2) {
                runs.push_back(run);
                run = white = 0;
            }
        }
        if (run > 0) runs.push_back(run);
        return runs;
    };
    // 40 units a day: every number, each apart from the next.
    const std::vector<int> wide = numberRuns(20 + 39 * 40, 40);
    ASSERT_EQ(wide.size(), 40u);
    const int widest = *std::max_element(wide.begin(), wide.end());
    // 3 units a day: some numbers left out, none touching another.
    const std::vector<int> narrow = numberRuns(20 + 89 * 3, 90);
    EXPECT_LT(narrow.size(), 45u);
    EXPECT_GT(narrow.size(), 10u);
    for (int w : narrow) EXPECT_LE(w, widest);
}

TEST_F(BiorhythmPicture, TheDayOfARowIsMarkedOnTheAxis) {
    const Biorhythms b = ComputeBiorhythms(100, 10);
    PictureInput in = Input(380, 400, b);
    for (int i = 1; i <= kCycles; ++i) in.cycleShown[i] = false;
    QImage img;
    const double dx = DrawBiorhythms(img, in);
    const int y0 = AxisY(400);
    EXPECT_EQ(y0, 200);
    EXPECT_EQ(At(img, 30, y0), 0x000000u);
    HighlightBioDay(img, 380, 400, dx, 1);
    EXPECT_EQ(At(img, 12, y0), 0xADD8E6u);
    EXPECT_EQ(At(img, 30, y0), 0xADD8E6u);
    EXPECT_EQ(At(img, 48, y0), 0xADD8E6u);
    EXPECT_EQ(At(img, 70, y0), 0x000000u);
    EXPECT_EQ(At(img, 30, y0 - 5), 0xFFFFFFu);
    // Another row moves the mark; none restores the black axis.
    HighlightBioDay(img, 380, 400, dx, 3);
    EXPECT_EQ(At(img, 30, y0), 0x000000u);
    EXPECT_EQ(At(img, 110, y0), 0xADD8E6u);
    HighlightBioDay(img, 380, 400, dx, 0);
    EXPECT_EQ(At(img, 110, y0), 0x000000u);
    EXPECT_EQ(Count(img, 0xADD8E6u), 0);
    // A white picture gets no mark.
    QImage small;
    const double tiny = DrawBiorhythms(small, Input(100, 150, b));
    HighlightBioDay(small, 100, 150, tiny, 1);
    EXPECT_TRUE(AllWhite(small));
}

TEST_F(BiorhythmPicture, TheTitleNamesThePeriod) {
    const double start = EncodeDate(2024, 4, 25);
    EXPECT_EQ(BioTitle(start, 10), QStringLiteral("Biorhythms (Period: ") + ShortDate(start) + QStringLiteral(" - ") +
                                       ShortDate(EncodeDate(2024, 5, 4)) + QLatin1Char(')'));
}

}  // namespace
