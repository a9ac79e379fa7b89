// The sun window on a started main window: the place and moment it starts
// from, the polar day and night, a time change, the place search, missing and
// damaged places, its size and place on the screen, and its picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "analyses/Common.h"
#include "analyses/Slunce.h"
#include "analyses/slunce/picture.h"
#include "analyses/slunce/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/vypocty/sun.h"
#include "db/Dataset.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Zone.h"
#include "shell/support/main_window_suite.h"
#include "ui/DatasetModel.h"
#include "ui/DateTimeEdit.h"
#include "ui/Files.h"
#include "ui/grid/StringGrid.h"

namespace {

using namespace slunce;

// The default start place. The expectations below compute with latitude 50.08804, longitude
// 14.42076 and zone 2 for it.
constexpr int kPraha = 479;
constexpr int kPolar = 90001;  // 80 N, added by the suite

class SunWindow : public shelltest::MainWindowSuite {
protected:
    // Runs once for the suite: it shows the main window and adds the polar place to personal.dbm
    // at 80 N, 15 E with state 233.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Active}));
        ASSERT_TRUE(AddPlace(kPolar, "Polární stanice", 80, 15, 233));
    }
    static void TearDownTestSuite() {
        StopMainWindow();
        FrmSlunce = nullptr;
    }
    // Each test gets a new sun window and an empty list of captured dialog texts, and starts from
    // Praha on 21 June 2024 at 14:05.
    void SetUp() override {
        delete FrmSlunce;
        FrmSlunce = new TFrmSlunce(form);
        TFrmDotaz::ShownTexts.clear();
        StartFrom(kPraha, {2024, 6, 21}, EncodeTime(14, 5));
    }
    void TearDown() override {
        if (FrmSlunce && FrmSlunce->isVisible()) FrmSlunce->close();
        delete FrmSlunce;
    }
    // The query binds ?2 three times, so the name goes into all three language name columns.
    static bool AddPlace(int id, const std::string& name, double lat, double lon, int state) {
        return shelltest::Exec(DataFolder + "personal.dbm",
                               "INSERT INTO Mista (ID, NazevCZ, NazevSK, NazevEN, Sirka, Delka, Stat) "
                               "VALUES (?1, ?2, ?2, ?2, ?3, ?4, ?5)",
                               {id, name, lat, lon, state});
    }
    // The chart shown in the main window: a place and a local moment.
    static void StartFrom(int place, CivilDate day, double time) {
        // Only the natal slot's place, date and time are set, and that slot is made current; the
        // slot's other fields keep their values.
        CurrentChartSlot = kNatalSlot;
        ChartSlots[kNatalSlot].MistoID = place;
        ChartSlots[kNatalSlot].Datum = EncodeDate(day.year, day.month, day.day);
        ChartSlots[kNatalSlot].Cas = time;
    }
    static TFrmSlunce& W() { return *FrmSlunce; }
    // Column 1 of the rise grid holds the values, and column 0 holds the row labels checked in the
    // first test.
    static std::string Row(int r) { return W().GridVychod->Cell(1, r).toStdString(); }
    static std::string Twilight(int col, int r) { return W().GridSvitani->Cell(col, r).toStdString(); }
    // The name of the places table's current row, read in the field the window sorts and shows.
    static std::string PlaceShown() { return W().TableMista->asText(PlaceNameField); }
    // Selects the whole text before typing so the keys replace it; a widget that is not a
    // QLineEdit must contain one.
    static void TypeOver(QWidget* edit, const QString& keys) {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
        else edit->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(edit, keys);
    }
};

TEST_F(SunWindow, ShowingTakesTheShownChartsPlaceAndMoment) {
    W().show();
    EXPECT_EQ(W().windowTitle().toStdString(), GetPhrase(833));
    EXPECT_EQ(W().GridVychod->Cell(0, kRise).toStdString(), GetPhrase(113) + ":");
    EXPECT_EQ(W().GridVychod->Cell(0, kAltitudeNow).toStdString(), GetPhrase(1469) + ":");
    EXPECT_EQ(Twilight(1, 0), GetPhrase(1463));
    EXPECT_EQ(Twilight(0, 3), GetPhrase(1467) + ":");
    EXPECT_EQ(W().SpeedButton3->toolTip().toStdString(), GetPhrase(1462));
    EXPECT_EQ(PlaceShown(), "Praha");
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 6, 21));
    EXPECT_NEAR(W().TimeEdit1->time(), EncodeTime(14, 5), 1e-9);
    EXPECT_EQ(W().SunZone, 2);
    // The zone of 2 on a June day in Praha is shown as "UT+2:00".
    EXPECT_EQ(W().Label3->text(), "UT+2:00");
    // The grids hold what the rules give for Praha that day.
    const SunDay day = ComputeSunDay(EncodeDate(2024, 6, 21), 50.08804, 14.42076, 2);
    const double now = SunAltitudeAt(EncodeDate(2024, 6, 21), EncodeTime(14, 5), 50.08804, 14.42076, 2);
    const SunDayTexts t = TextsOf(day, now);
    for (int r = 0; r < kVychodRows; ++r) EXPECT_EQ(Row(r), t.vychod[r]) << r;
    EXPECT_EQ(Row(kRise), "04:55");  // PyEphem: 04:55:19
    EXPECT_EQ(Twilight(2, 3), "---");  // the astronomical night never comes
    EXPECT_EQ(Twilight(1, 1), t.begins[1]);
    EXPECT_NE(Twilight(1, 1), "---");
    EXPECT_DOUBLE_EQ(W().SunAltitudeNow, now);
    EXPECT_EQ(W().SunAltitudeSamples, day.samples);
    // At 14:05 on this day the sample point (40, 30) of the picture has the day colour.
    EXPECT_EQ(W().Image1->Bitmap.pixelColor(40, 30), sunpath::kDay);
    EXPECT_TRUE(W().Button1->isEnabled());
    EXPECT_FALSE(W().LabelPlaceFault->isVisible());
    // The list in the order of the language's names, Czech collation.
    QCollator czech(QLocale(QStringLiteral("cs_CZ")));
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    const int n = W().PlacesModel->rowCount();
    ASSERT_GT(n, 1000);
    // Every seventh pair of neighbouring rows must be in ascending Czech case-insensitive order;
    // more than 1000 rows ensures the real list was loaded.
    for (int r = 1; r < n; r += 7) {
        const QString a = W().PlacesModel->index(r - 1, 0).data().toString();
        const QString b = W().PlacesModel->index(r, 0).data().toString();
        ASSERT_LE(czech.compare(a, b), 0) << a.toStdString() << " / " << b.toStdString();
    }
    // Without a place of the shown chart: now at the here-and-now place.
    W().close();
    ChartSlots[kNatalSlot].MistoID = -1;
    W().show();
    EXPECT_EQ(W().TableMista->asInt("ID"), ChartSlots[kNowSlot].MistoID);
    // The date and time fall back to the suite's clock, 10 May 2024 12:00.
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 5, 10));
    EXPECT_NEAR(W().TimeEdit1->time(), EncodeTime(12, 0), 1e-9);
}

TEST_F(SunWindow, EightyDegreesNorthHasAPolarDayAndAPolarNight) {
    StartFrom(kPolar, {2024, 6, 21}, EncodeTime(12, 0));
    W().show();
    ASSERT_EQ(W().TableMista->asInt("ID"), kPolar);
    // In a polar day both rise and set show phrase 85, and in a polar night (checked below) both
    // show phrase 86.
    EXPECT_EQ(Row(kRise), GetPhrase(85));
    EXPECT_EQ(Row(kSet), GetPhrase(85));
    EXPECT_EQ(Row(kDayLength), "24:00");
    // Twilight rows 1 to kTwilights are checked; row 0 holds the headings.
    for (int i = 1; i <= kTwilights; ++i) {
        EXPECT_EQ(Twilight(1, i), "---") << i;
        EXPECT_EQ(Twilight(2, i), "---") << i;
    }
    // The day's own transit, about 13:00 summer time at 15 E, and its altitude.
    EXPECT_EQ(Row(kTransit).substr(0, 3), "13:");
    EXPECT_EQ(Row(kTransitAltitude).substr(0, 2), "33");
    // A day back at a time, then to 21 December by the date edit.
    W().SpeedButton2->click();
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 6, 20));
    TypeOver(W().DateEdit1, "21122024");
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 12, 21));
    EXPECT_EQ(Row(kRise), GetPhrase(86));
    EXPECT_EQ(Row(kSet), GetPhrase(86));
    EXPECT_EQ(Row(kDayLength), "00:00");
    // In December the zone is 1, so the expected transit is computed for 15 E with zone 1.
    EXPECT_EQ(Row(kTransit), HoursText(CalcSunTransit(EncodeDate(2024, 12, 21), 15, 1)));
    EXPECT_EQ(Row(kTransit).substr(0, 4), "11:5");
    EXPECT_EQ(Twilight(1, 1), "---");
    EXPECT_EQ(W().Label3->text(), "UT+1:00");
    // During the polar night the sample pixel follows the sky colour for the current altitude
    // rather than a fixed day colour.
    EXPECT_EQ(W().Image1->Bitmap.pixelColor(40, 30), SkyColour(W().SunAltitudeNow));
    // A typed year below the program's first is its first, and computed.
    TypeOver(W().DateEdit1, "21060001");
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(MinYear, 6, 21));
    EXPECT_EQ(Row(kRise), GetPhrase(85));
    EXPECT_EQ(W().LastComputed.date, EncodeDate(MinYear, 6, 21));
}

TEST_F(SunWindow, TheDayButtonsStopAtTheProgramsFirstAndLastDay) {
    struct Case {
        CivilDate day;
        bool forward;
        CivilDate after;  // the same day where the step would leave the program's years
    };
    // Each case starts on the first or last day of the program's years. A step that would leave
    // those years keeps the same day, and a step inward moves by one day.
    const Case cases[] = {
        {{MinYear, 1, 1}, false, {MinYear, 1, 1}},
        {{MinYear, 1, 1}, true, {MinYear, 1, 2}},
        {{MaxYear, 12, 31}, true, {MaxYear, 12, 31}},
        {{MaxYear, 12, 31}, false, {MaxYear, 12, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day.year) + (c.forward ? " forward" : " back"));
        StartFrom(kPraha, c.day, EncodeTime(12, 0));
        W().show();
        const double day = EncodeDate(c.day.year, c.day.month, c.day.day);
        ASSERT_EQ(W().DateEdit1->date(), day);
        ASSERT_EQ(W().LastComputed.date, day);
        (c.forward ? W().SpeedButton1 : W().SpeedButton2)->click();
        const double after = EncodeDate(c.after.year, c.after.month, c.after.day);
        EXPECT_EQ(W().DateEdit1->date(), after);
        EXPECT_EQ(W().LastComputed.date, after);  // computed for the day shown, never past it
        W().close();
    }
}

TEST_F(SunWindow, ATimeChangeMovesOnlyTheAltitudeAndThePicture) {
    W().show();
    // The day's rows, the twilight table and the picture are saved, so that after a time change
    // only the altitude and the picture may differ.
    std::string before[kVychodRows], twilights[4][3];
    for (int r = 0; r < kVychodRows; ++r) before[r] = Row(r);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) twilights[r][c] = Twilight(c, r);
    const QImage picture = W().Image1->Bitmap;
    // Another place picked, then only the time: still Praha's day and zone.
    ASSERT_TRUE(W().TableMista->locate("ID", db::Value(kPolar)));
    TypeOver(W().TimeEdit1, "2330");
    EXPECT_NEAR(W().TimeEdit1->time(), EncodeTime(23, 30), 1e-9);
    const double late = SunAltitudeAt(EncodeDate(2024, 6, 21), EncodeTime(23, 30), 50.08804, 14.42076, 2);
    EXPECT_DOUBLE_EQ(W().SunAltitudeNow, late);
    EXPECT_EQ(Row(kAltitudeNow), FormatDegMin(late));
    EXPECT_NE(Row(kAltitudeNow), before[kAltitudeNow]);
    // Every row before the current altitude row keeps its earlier text.
    for (int r = 0; r < kAltitudeNow; ++r) EXPECT_EQ(Row(r), before[r]) << r;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Twilight(c, r), twilights[r][c]);
    EXPECT_NE(W().Image1->Bitmap, picture);
    EXPECT_EQ(W().Image1->Bitmap.pixelColor(40, 30), SkyColour(late));
    EXPECT_EQ(W().LastComputed.place, "Praha");
    // OK computes for the place picked.
    W().Button1->click();
    EXPECT_EQ(Row(kRise), GetPhrase(85));
    EXPECT_EQ(W().LastComputed.place.toStdString(), "Polární stanice");
}

TEST_F(SunWindow, TheSearchMovesToThePlaceAndComputesNothing) {
    W().show();
    const std::string rise = Row(kRise);
    // The search ignores case, so "bRNo" finds Brno, and it only moves the table's row.
    TypeOver(W().SearchEdit1, QStringLiteral("bRNo"));
    EXPECT_EQ(PlaceShown(), "Brno");
    EXPECT_EQ(Row(kRise), rise);
    EXPECT_EQ(W().LastComputed.place, "Praha");
    // Literal text: a pattern character finds nothing and the row stays.
    QTest::keyClicks(W().SearchEdit1, QStringLiteral("%"));
    EXPECT_EQ(PlaceShown(), "Brno");
    // Down goes to the list, Escape empties the search (first place), a second Escape closes.
    QApplication::setActiveWindow(&W());
    W().SearchEdit1->setFocus();
    QTest::keyClick(W().SearchEdit1, Qt::Key_Down);
    EXPECT_TRUE(W().Grid1->hasFocus());
    W().SearchEdit1->setFocus();
    QTest::keyClick(W().SearchEdit1, Qt::Key_Escape);
    EXPECT_TRUE(W().SearchEdit1->text().isEmpty());
    // Escape empties the search, which moves the table to its first row, index 0.
    EXPECT_EQ(W().TableMista->currentIndex(), 0);
    EXPECT_TRUE(W().isVisible());
    QTest::keyClick(W().SearchEdit1, Qt::Key_Escape);
    EXPECT_FALSE(W().isVisible());
    // Closed: the search emptied, the connection closed.
    EXPECT_FALSE(W().TableMista->isOpen());
}

TEST_F(SunWindow, AMissingPlaceGivesTheFirstAndNoPlacesGiveNoValues) {
    // Place id 123456 is not in the table, so the window starts on the first row and still
    // computes.
    StartFrom(123456, {2024, 3, 20}, EncodeTime(8, 0));
    W().show();
    EXPECT_EQ(W().TableMista->currentIndex(), 0);
    EXPECT_FALSE(Row(kRise).empty());
    EXPECT_TRUE(W().Button1->isEnabled());
    W().close();
    // A places table emptied meanwhile (the window reads the file at each show).
    ASSERT_TRUE(shelltest::Exec(DataFolder + "personal.dbm", "DELETE FROM Mista"));
    W().show();
    // With no rows, OK and the save button are disabled, and the fault label shows phrase 4400.
    EXPECT_EQ(W().PlacesModel->rowCount(), 0);
    EXPECT_FALSE(W().Button1->isEnabled());
    EXPECT_FALSE(W().Button3->isEnabled());
    EXPECT_TRUE(W().LabelPlaceFault->isVisible());
    EXPECT_EQ(W().LabelPlaceFault->text().toStdString(), GetPhrase(4400));
    for (int r = 0; r < kVychodRows; ++r) EXPECT_TRUE(Row(r).empty()) << r;
    // Nothing computes, nothing breaks.
    W().SpeedButton1->click();
    W().SpeedButton3->click();
    TypeOver(W().TimeEdit1, "0930");
    TypeOver(W().SearchEdit1, QStringLiteral("Pra"));
    for (int r = 0; r < kVychodRows; ++r) EXPECT_TRUE(Row(r).empty()) << r;
}

TEST_F(SunWindow, APlaceWithCoordinatesOffTheGlobeIsNamedAndNotComputed) {
    struct Case {
        int id;
        const char* sql;  // the stored values of its latitude and longitude
        int phrase;       // 0: computed
    };
    // Latitudes of 90 and -90 lie on the globe and give a polar day and a polar night on 21 June.
    // A latitude of 95.5, text or NULL is named with phrase 29, and a longitude of -200 with
    // phrase 31.
    const Case cases[] = {{90002, "90, 0", 0},      {90003, "-90, 0", 0},     {90004, "95.5, 10", 29},
                          {90005, "'abc', 10", 29}, {90006, "50, -200", 31},  {90007, "NULL, 10", 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(shelltest::Exec(DataFolder + "personal.dbm",
                                    "INSERT INTO Mista (ID, NazevCZ, NazevSK, NazevEN, Sirka, Delka, Stat) VALUES (" +
                                        std::to_string(c.id) + ", 'Pokus', 'Pokus', 'Pokus', " + c.sql + ", 2)"));
        StartFrom(c.id, {2024, 6, 21}, EncodeTime(12, 0));
        W().show();
        ASSERT_EQ(W().TableMista->asInt("ID"), c.id);
        if (c.phrase == 0) {
            // Id 90002 is the north pole, which has a polar day in June (phrase 85); the south
            // pole has a polar night (phrase 86).
            EXPECT_EQ(Row(kRise), GetPhrase(c.id == 90002 ? 85 : 86));
            EXPECT_FALSE(W().LabelPlaceFault->isVisible());
        } else {
            EXPECT_TRUE(Row(kRise).empty());
            EXPECT_TRUE(W().LabelPlaceFault->isVisible());
            EXPECT_EQ(W().LabelPlaceFault->text().toStdString(), GetPhrase(c.phrase));
            EXPECT_FALSE(W().Button3->isEnabled());
        }
        W().close();
    }
}

TEST_F(SunWindow, AnUnreadablePlacesFileIsNamedWithItsReason) {
    const std::string saved = DataFolder;
    // The data folder points to a missing folder only while the window is shown, so the failure is
    // met when the places file is read.
    DataFolder = saved + "missing/";
    W().show();
    DataFolder = saved;
    EXPECT_TRUE(W().LabelPlaceFault->isVisible());
    // The fault text starts with phrase 4401 and contains the path of the file that could not be
    // read.
    EXPECT_TRUE(W().LabelPlaceFault->text().startsWith(Q(GetPhrase(4401))));
    EXPECT_TRUE(W().LabelPlaceFault->text().contains(QStringLiteral("missing/personal.dbm")));
    EXPECT_FALSE(W().Button1->isEnabled());
    W().close();
    // The next show reads the file again.
    W().show();
    EXPECT_FALSE(W().LabelPlaceFault->isVisible());
    EXPECT_EQ(PlaceShown(), "Praha");
}

TEST_F(SunWindow, TheWindowKeepsItsSizePlaceAndOpenSwitch) {
    // The first time in the middle of the screen, at its own size.
    ASSERT_FALSE(FindSetting("SlunceLeft"));
    W().show();
    EXPECT_EQ(W().size(), QSize(725, 615));
    const QRect area = form->screen()->availableGeometry();
    EXPECT_NEAR(W().frameGeometry().center().x(), area.center().x(), 2);
    EXPECT_NEAR(W().frameGeometry().center().y(), area.center().y(), 2);
    EXPECT_TRUE(W().CheckJPGOpen->isChecked());
    W().resize(760, 640);
    W().move(120, 80);
    W().CheckJPGOpen->setChecked(false);
    W().close();
    EXPECT_EQ(ReadSetting("SlunceWidth", ""), "760");
    EXPECT_EQ(ReadSetting("SlunceHeight", ""), "640");
    EXPECT_EQ(ReadSetting("SlunceLeft", ""), "120");
    EXPECT_EQ(ReadSetting("SlunceTop", ""), "80");
    EXPECT_EQ(ReadSetting("SlunceJPG", ""), "0");
    WriteSetting("SlunceLeft", "60");
    WriteSetting("SlunceTop", "70");
    // Width "wide" cannot be read, so the default width 725 is used; the saved height of 640 still
    // applies.
    WriteSetting("SlunceWidth", "wide");  // unreadable: the default
    W().show();
    EXPECT_EQ(W().pos(), QPoint(60, 70));
    EXPECT_EQ(W().width(), 725);
    EXPECT_EQ(W().height(), 640);
    EXPECT_FALSE(W().CheckJPGOpen->isChecked());
}

TEST_F(SunWindow, APictureTooSmallToDrawKeepsTheLastOne) {
    W().show();
    const QImage drawn = W().Image1->Bitmap;
    EXPECT_EQ(drawn.size(), W().Image1->size() * W().Image1->devicePixelRatioF());
    // A size of 99 by 300 is too small to draw in, so the earlier picture stays.
    W().Image1->setMinimumSize(1, 1);
    W().Image1->resize(99, 300);
    EXPECT_EQ(W().Image1->Bitmap, drawn);
    TypeOver(W().TimeEdit1, "0400");  // the numbers still follow
    EXPECT_EQ(W().Image1->Bitmap, drawn);
    // The altitude row still follows the 04:00 time while the picture stays unchanged.
    EXPECT_EQ(Row(kAltitudeNow),
              FormatDegMin(SunAltitudeAt(EncodeDate(2024, 6, 21), EncodeTime(4, 0), 50.08804, 14.42076, 2)));
    W().Image1->resize(300, 200);
    // The new bitmap matches the widget size multiplied by its device pixel ratio.
    EXPECT_EQ(W().Image1->Bitmap.size(), QSize(300, 200) * W().Image1->devicePixelRatioF());
}

TEST_F(SunWindow, ThePictureIsSavedAsJpgAndOpenedWhenAsked) {
    struct Seen {
        QString folder, filter, suffix;
        int asked = 0;
    } seen;
    QString answer;
    QStringList opened;
    // The seams are put back however the test ends.
    struct Restore {
        decltype(ChooseSaveFile) choose = ChooseSaveFile;
        decltype(OpenWithSystem) open = OpenWithSystem;
        ~Restore() {
            ChooseSaveFile = choose;
            OpenWithSystem = open;
        }
    } restore;
    // Records each call's folder, filter and suffix, counts the calls and returns the answer the
    // test has set.
    ChooseSaveFile = [&](QWidget*, const QString& folder, const QString& filter, const QString& suffix) {
        seen = {folder, filter, suffix, seen.asked + 1};
        return answer;
    };
    OpenWithSystem = [&](const QString& path) {
        opened << path;
        return true;
    };
    W().show();
    const QString foto = Q(DataFolder + "Foto");
    // A name without extension gets ".jpg"; the file is the picture, handed to the system.
    answer = foto + QStringLiteral("/x");
    W().Button3->click();
    EXPECT_EQ(seen.asked, 1);
    EXPECT_EQ(seen.folder, foto);
    // The Foto folder exists once the save dialog has been asked, so the folder is made before the
    // dialog.
    EXPECT_TRUE(QDir(foto).exists());
    EXPECT_EQ(seen.filter, QStringLiteral("JPG (*.jpg *.JPG)"));
    EXPECT_EQ(seen.suffix, QStringLiteral("jpg"));
    const QString x = foto + QStringLiteral("/x.jpg");
    ASSERT_TRUE(QFile::exists(x));
    EXPECT_FALSE(QFile::exists(foto + QStringLiteral("/x")));
    QImageReader reader(x);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), W().Image1->Bitmap.size());
    EXPECT_EQ(opened, QStringList{x});
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // Cancelled: nothing written, nothing opened.
    answer.clear();
    W().Button3->click();
    EXPECT_EQ(opened.size(), 1);
    // Without the switch: written, not opened.
    W().CheckJPGOpen->setChecked(false);
    answer = foto + QStringLiteral("/y.JPG");
    W().Button3->click();
    EXPECT_TRUE(QFile::exists(answer));
    EXPECT_EQ(opened.size(), 1);
    // A file that cannot be written is named with its reason; nothing opened, nothing left.
    W().CheckJPGOpen->setChecked(true);
    // A folder that does not exist and a .txt name both fail. Each failure gives exactly one
    // notice, and no file is written or opened.
    for (const QString& bad : {foto + QStringLiteral("/no such folder/z.jpg"), foto + QStringLiteral("/z.txt")}) {
        SCOPED_TRACE(bad.toStdString());
        TFrmDotaz::ShownTexts.clear();
        answer = bad;
        W().Button3->click();
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        const std::string& notice = TFrmDotaz::ShownTexts[0];
        // The notice must start with phrase 1912, a newline, the path and a newline.
        EXPECT_EQ(notice.rfind(GetPhrase(1912) + "\n" + bad.toStdString() + "\n", 0), 0u) << notice;
        // More text than those parts and their separators means the reason follows them.
        EXPECT_GT(notice.size(), GetPhrase(1912).size() + bad.size() + 3);  // and why
        EXPECT_FALSE(QFile::exists(bad));
        EXPECT_EQ(opened.size(), 1);
    }
    // An older file of the name stays whole when the new one cannot be written.
    QFile old(foto + QStringLiteral("/x.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    // The .txt name points to an existing file; the failed save must leave its "older" content as
    // it was.
    answer = old.fileName();
    W().Button3->click();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older");
}

}  // namespace
