// The colour window on the shipped databases in a temporary home, driven by its
// controls' names; the colour dialog and the question dialog answer through
// their seams, the wheel draws into a picture that counts its redraws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/ColorText.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "app/Windows.h"
#include "settings/Color.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Openers.h"
#include "settings/color/picker.h"
#include "settings/color/schemes.h"
#include "shell/support/seeded_suite.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

namespace fs = std::filesystem;

namespace {

using color::ColorPicker;

// Runs on the seeded databases. Each test starts in English with no setting whose key begins with
// "Color" in any case, the wheel drawing into image and counting redraws in draws, and the colour
// dialog answering with nextPick.
class FrmColorTest : public shelltest::SeededSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(SeededSuite::SetUpTestSuite());
        AppReady = true;
    }
    static void TearDownTestSuite() {
        // The wheel is detached before the base suite tears down, so it no longer points at a
        // fixture picture.
        SetWheelTarget(nullptr, {});
        SeededSuite::TearDownTestSuite();
    }
    void SetUp() override {
        UseLanguage(2);
        TFrmDotaz::QueuedAnswers.clear();
        TFrmDotaz::ShownTexts.clear();
        TFrmDotaz::AutoAnswer = true;
        // Removing the colour keys leaves every item on its own default, so a test's expected
        // colours do not depend on earlier tests.
        for (const auto& [key, value] : AllSettings())
            if (QString::fromStdString(key).startsWith("Color", Qt::CaseInsensitive)) DeleteSetting(key);
        WheelPicture pic;
        pic.width = pic.height = 400;
        SetWheelTarget(&image, pic, [this] { ++draws; });
        draws = 0;
        // The seam stands in for the colour dialog; an empty nextPick plays a cancelled dialog.
        ColorPicker::ChooseSeam = [this](const QColor&) { return nextPick; };
    }
    void TearDown() override {
        CloseWindow();
        ColorPicker::ChooseSeam = nullptr;
        SetWheelTarget(nullptr, {});
    }
    static void UseLanguage(int l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
    }
    TFrmColor& Open() {
        // Any earlier window is closed first, so a test holds at most one window through window.
        CloseWindow();
        window = new TFrmColor();
        window->show();
        return *window;
    }
    void CloseWindow() {
        if (window) window->close();
        // Flushing the deferred deletes frees a window that deletes itself on close, after which
        // the QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Choose(int group, int item) {
        // The group's radio button is clicked first because it refills the list; only then does
        // the row pick an item of that group.
        window->RadioTypItem[group]->click();
        window->ListBox1->setCurrentRow(item);
    }
    // The user picks a colour with a picker.
    void Pick(ColorPicker* picker, QColor c) {
        // Set before the click, so the seam answers this pick with c.
        nextPick = c;
        picker->click();
    }
    std::string Setting(const std::string& key) { return FindSetting(key).value_or("<none>"); }
    std::map<std::string, std::string> ColourSettings() {
        std::map<std::string, std::string> m;
        for (const auto& [key, value] : AllSettings())
            if (QString::fromStdString(key).startsWith("Color", Qt::CaseInsensitive)) m[key] = value;
        return m;
    }
    // The colour schemes file of the temporary home; Count and Text read it through connections of
    // their own, so the checks see what reached the file.
    static std::string ColorFile() { return home->File("color"); }
    static int64_t Count(const std::string& sql, const std::vector<db::Value>& params = {}) {
        return shelltest::QueryValue(ColorFile(), sql, params).toInt();
    }
    static std::string Text(const std::string& sql, const std::vector<db::Value>& params = {}) {
        return shelltest::QueryValue(ColorFile(), sql, params).toText();
    }
    // Selects the scheme row of that English name in the grid, as a click would.
    void SelectScheme(const std::string& nameEn) {
        db::Dataset& t = window->Schemes()->schemes();
        // The name is matched in NazevEN whatever the language, and the scheme's row becomes the
        // current one.
        ASSERT_TRUE(t.locate("NazevEN", db::Value(nameEn))) << nameEn;
    }

    // A QPointer, so a window that frees itself leaves a null here instead of a dangling pointer.
    QPointer<TFrmColor> window;
    QImage image;
    int draws = 0;
    std::optional<QColor> nextPick;
};

TEST_F(FrmColorTest, ShowsTheItemsOfEachGroupWithTheirTexts) {
    TFrmColor& w = Open();
    EXPECT_EQ(w.objectName(), "FrmColor");
    EXPECT_EQ(w.windowTitle().toStdString(), GetPhrase(1437));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.isModal());
    EXPECT_TRUE(w.RadioTypItem[0]->isChecked());
    EXPECT_EQ(w.RadioTypItem[2]->text().toStdString(), GetPhrase(1170));
    // Group 0 lists 11 items, group 1 lists 20 and group 2 lists 30; switching groups puts the
    // current row back to 0.
    ASSERT_EQ(w.ListBox1->count(), 11);
    EXPECT_EQ(w.ListBox1->currentRow(), 0);
    EXPECT_EQ(w.ListBox1->item(0)->text(), "Horoscope");
    EXPECT_EQ(w.ListBox1->item(4)->text(), "Sign - Water");
    EXPECT_EQ(w.ListBox1->item(7)->text(), "Houses - inner circle and numbers");
    EXPECT_EQ(w.ListBox1->item(9)->text(), "Retrograde motion (R)");
    w.RadioTypItem[1]->click();
    ASSERT_EQ(w.ListBox1->count(), 20);
    EXPECT_EQ(w.ListBox1->currentRow(), 0);
    // An aspect's entry is its name followed by its angle in degrees, so the first reads as the
    // name of AspectList[1] plus " (0°)".
    EXPECT_EQ(w.ListBox1->item(0)->text().toStdString(), AspectList[1].Nazev + " (0\u00B0)");
    EXPECT_EQ(w.ListBox1->item(2)->text(), "Square (90\u00B0)");
    w.RadioTypItem[2]->click();
    ASSERT_EQ(w.ListBox1->count(), 30);
    EXPECT_EQ(w.ListBox1->item(0)->text().toStdString(), GetObjectName(1));
    EXPECT_EQ(w.ListBox1->item(24)->text(), "Chiron");
    EXPECT_EQ(w.ListBox1->item(25)->text(), "Asteroids - Others");
    EXPECT_EQ(w.ListBox1->item(26)->text(), "Part of Fortune");
    EXPECT_EQ(w.ListBox1->item(29)->text(), "Fixed stars");
    // Opening and switching groups neither redraws the wheel nor writes any colour setting.
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(ColourSettings().empty());
}

TEST_F(FrmColorTest, FillControlsShowForTheItemsDrawnWithAFill) {
    // Items with a fill of their own; the chart background has no no-fill box.
    const std::set<int> fill0 = {0, 1, 2, 3, 4, 6, 7};
    const std::set<int> noFill2 = {5, 6, 8, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 24, 27};
    TFrmColor& w = Open();
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < ColorItemCount(g); ++i) {
            Choose(g, i);
            // Fill controls show for group 0 only for items in fill0, for group 2 unless the item
            // is in noFill2, and never in group 1; item 2/7 shows them, item 2/5 does not.
            const bool fill = g == 0 ? fill0.count(i) > 0 : g == 2 ? noFill2.count(i) == 0 : false;
            // The no-fill box follows the fill controls except on item 0/0, the chart background.
            const bool box = fill && !(g == 0 && i == 0);
            EXPECT_EQ(w.ColorPozadi->isVisible(), fill) << g << "/" << i;
            EXPECT_EQ(w.Label2->isVisible(), fill) << g << "/" << i;
            EXPECT_EQ(w.CheckBox1->isVisible(), box) << g << "/" << i;
            // The line colour picker and its label show for every item.
            EXPECT_TRUE(w.ColorCary->isVisible() && w.Label1->isVisible());
        }
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(ColourSettings().empty());
}

TEST_F(FrmColorTest, AnItemShowsItsStoredColoursElseItsOwnDefaultAndChoosingWritesNothing) {
    WriteSetting("ColorC0_5", "Red");
    // Stored keys are matched whatever their case, so this lower-case fill key is still read as
    // ColorP0_4.
    WriteSetting("colorp0_4", "#FF123456");  // keys in any case
    WriteSetting("ColorC0_4", "not a colour");
    TFrmColor& w = Open();
    const auto before = ColourSettings();
    Choose(0, 5);
    // "Red" is read as 0xFFFF0000, the opaque ARGB of pure red.
    EXPECT_EQ(w.ColorCary->color().rgba(), 0xFFFF0000u);
    // Never written: the header text shows its own black, not the red shown before.
    Choose(0, 8);
    EXPECT_EQ(w.ColorCary->color().rgba(), 0xFF000000u);
    Choose(0, 4);
    EXPECT_EQ(w.ColorPozadi->color().rgba(), 0xFF123456u);
    EXPECT_EQ(w.ColorCary->color().rgba(), 0xFFFFFFFFu);  // unreadable: the default "white"
    Choose(0, 3);
    EXPECT_EQ(w.ColorPozadi->color().rgba(), 0xFF696969u);  // air's "Dimgray"
    // Shown as its swatch and "#RRGGBB", never as the stored English name.
    EXPECT_EQ(w.ColorPozadi->text(), QStringLiteral("#696969"));
    EXPECT_TRUE(w.ColorPozadi->isEnabled());
    EXPECT_FALSE(w.CheckBox1->isChecked());
    Choose(1, 0);
    EXPECT_EQ(w.ColorCary->color().rgba(), 0xFFA52A2Au);  // the conjunction's "Brown"
    Choose(2, 8);
    EXPECT_EQ(w.ColorCary->color().rgba(), 0xFF483D8Bu);  // Neptune's "Darkslateblue"
    Choose(2, 0);
    EXPECT_EQ(w.ColorPozadi->color().rgba(), 0xFFFFFF00u);  // the Sun's "Yellow"
    // Walking through every item of every group must leave the colour settings as they were.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < ColorItemCount(g); ++i) Choose(g, i);
    EXPECT_EQ(ColourSettings(), before);
    EXPECT_EQ(draws, 0);
}

TEST_F(FrmColorTest, APickWritesTheItemsKeyAndRedrawsOnce) {
    TFrmColor& w = Open();
    struct Case {
        int group, item;
        bool fill;
        QColor picked;
        const char* key;
        const char* stored;
    } cases[] = {
        {0, 5, false, QColor(255, 0, 0), "ColorC0_5", "Red"},
        {0, 5, false, QColor(0x12, 0x34, 0x56), "ColorC0_5", "#FF123456"},
        {0, 1, true, QColor(0x41, 0x69, 0xE1), "ColorP0_1", "Royalblue"},
        {0, 0, true, QColor(0xF5, 0xF5, 0xF5), "ColorP0_0", "Whitesmoke"},
        {1, 2, false, QColor(0, 0x80, 0), "ColorC1_2", "Green"},
        {2, 7, true, QColor(0xFE, 0, 0), "ColorP2_7", "#FFFE0000"},
        {2, 29, false, QColor(0, 0, 0x80), "ColorC2_29", "Navy"},
        // A picker gives opaque colours only.
        {2, 0, false, QColor(0x12, 0x34, 0x56, 0x40), "ColorC2_0", "#FF123456"},
    };
    // A picked colour equal to a named one is stored by name, so (255, 0, 0) gives "Red"; any
    // other is stored as #AARRGGBB, so (0xFE, 0, 0) gives "#FFFE0000".
    for (const Case& c : cases) {
        Choose(c.group, c.item);
        // Reset per case, so each pick must cause exactly one redraw.
        draws = 0;
        // Cases marked fill pick through the fill picker and write a ColorP key; the others pick
        // the line colour into a ColorC key.
        Pick(c.fill ? w.ColorPozadi : w.ColorCary, c.picked);
        EXPECT_EQ(Setting(c.key), c.stored) << c.key;
        EXPECT_EQ(draws, 1) << c.key;
    }
    // The colour it shows already, or a cancelled dialog: nothing written, no redraw.
    Choose(0, 5);
    draws = 0;
    Pick(w.ColorCary, QColor(0x12, 0x34, 0x56));
    // Resetting nextPick makes the next click a cancelled dialog.
    nextPick.reset();
    w.ColorCary->click();
    EXPECT_EQ(Setting("ColorC0_5"), "#FF123456");
    EXPECT_EQ(draws, 0);
}

TEST_F(FrmColorTest, TheWaterSignsNoFillBoxSwitchesTheirFillOnTheWheel) {
    TFrmColor& w = Open();
    Choose(0, 4);
    ASSERT_TRUE(w.CheckBox1->isVisible());
    EXPECT_FALSE(w.CheckBox1->isChecked());
    // The wheel is drawn once here so the ring pixels can be counted before the box is touched.
    DrawChartWheel();
    // Pixels of the water colour around the glyph of Cancer (sign 4) on the ring.
    auto cancer = [&] {
        // Cancer is the fourth sign, so three 30-degree signs plus 15 degrees reach its middle.
        // With WheelRotation 0 that gives 0 - 90 - 15 + 180 = 75 degrees, and the point lies 0.4
        // ring widths inside the wheel's edge.
        const double a = (WheelRotation - 30.0 * 3 - 15 + 180) * M_PI / 180, w = ZodiacRingWidth;
        const double r = WheelRadius - 0.4 * w;
        const int cx = int(WheelCenterX + r * std::cos(a)), cy = int(WheelCenterY + r * std::sin(a));
        int blue = 0;
        // Counts pure blue pixels in a square 0.4 ring widths across, centred on that point.
        for (int y = cy - int(0.2 * w); y <= cy + int(0.2 * w); ++y)
            for (int x = cx - int(0.2 * w); x <= cx + int(0.2 * w); ++x)
                blue += image.pixelColor(x, y).rgba() == 0xFF0000FFu;
        return blue;
    };
    EXPECT_GT(cancer(), 10);  // the water signs' "Blue"
    draws = 0;
    w.CheckBox1->click();
    // Unticking the box writes "0" under ColorPoz0_4 and writes no fill colour.
    EXPECT_EQ(Setting("ColorPoz0_4"), "0");
    EXPECT_EQ(Setting("ColorP0_4"), "<none>");
    EXPECT_FALSE(w.ColorPozadi->isEnabled());
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(cancer(), 0);  // the chart background instead
    // Shown again later, the item keeps its box ticked and its picker disabled.
    Choose(0, 3);
    Choose(0, 4);
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.ColorPozadi->isEnabled());
    draws = 0;
    w.CheckBox1->click();
    EXPECT_EQ(Setting("ColorPoz0_4"), "1");
    EXPECT_EQ(Setting("ColorP0_4"), "Blue");  // the picker's colour: the item's own
    EXPECT_TRUE(w.ColorPozadi->isEnabled());
    EXPECT_EQ(draws, 1);
    EXPECT_GT(cancer(), 10);
}

TEST_F(FrmColorTest, SavingAndApplyingSchemes) {
    TFrmColor& w = Open();
    ASSERT_TRUE(w.SchemesOpen());
    // Saving stays disabled while the name field is empty; typing a name enables it.
    EXPECT_FALSE(w.Button2->isEnabled());
    const int64_t shipped = Count("SELECT COUNT(*) FROM Seznam");

    // Saved before any colour was changed: a scheme without rows.
    QTest::keyClicks(w.Edit1, "Plain");
    ASSERT_TRUE(w.Button2->isEnabled());
    w.Button2->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), shipped + 1);
    // No colour setting was written yet, so the saved scheme has no Color rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color WHERE ID = (SELECT ID FROM Seznam WHERE NazevEN = 'Plain')"), 0);

    WriteSetting("ColorC0_5", "Red");
    WriteSetting("ColorPoz0_4", "0");
    WriteSetting("ColorC1_0", "#FF123456");
    w.Edit1->setText("Dark");
    w.Button2->click();
    const int64_t id = Count("SELECT ID FROM Seznam WHERE NazevEN = 'Dark'");
    // A new scheme takes the typed name in all three language columns.
    EXPECT_EQ(Text("SELECT NazevCZ || '/' || NazevSK FROM Seznam WHERE ID = ?1", {db::Value(id)}), "Dark/Dark");
    // There is one Color row per colour setting present, so ColorC0_5, ColorPoz0_4 and ColorC1_0
    // give three.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color WHERE ID = ?1", {db::Value(id)}), 3);
    EXPECT_EQ(Text("SELECT Barva FROM Color WHERE ID = ?1 AND Klic = 'ColorC1_0'", {db::Value(id)}), "#FF123456");

    // The same name in another case replaces the scheme's rows.
    WriteSetting("ColorC0_5", "Navy");
    WriteSetting("ColorC0_8", "Gray");
    w.Edit1->setText("dark");
    w.Button2->click();
    // "dark" matches "Dark", so no third scheme is added, and with ColorC0_8 the rows now count
    // four.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), shipped + 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color WHERE ID = ?1", {db::Value(id)}), 4);
    EXPECT_EQ(Text("SELECT Barva FROM Color WHERE ID = ?1 AND Klic = 'ColorC0_5'", {db::Value(id)}), "Navy");

    // Applying writes the scheme's rows back and redraws; other keys stay.
    WriteSetting("ColorC0_5", "Gold");
    WriteSetting("ColorPoz0_4", "1");
    WriteSetting("ColorC2_3", "Teal");
    // Item 0/5 is shown before applying, to check that the window reloads it with the applied
    // colour.
    Choose(0, 5);
    SelectScheme("Dark");
    // Cleared so the check below shows that applying puts the scheme's name back in the field.
    w.Edit1->clear();
    draws = 0;
    w.Button3->click();
    EXPECT_EQ(Setting("ColorC0_5"), "Navy");
    EXPECT_EQ(Setting("ColorPoz0_4"), "0");
    EXPECT_EQ(Setting("ColorC2_3"), "Teal");
    // In the settings file as well, written in one go.
    EXPECT_FALSE(DB.personal.inTransaction());
    EXPECT_EQ(shelltest::QueryValue(home->File("personal"), "SELECT Value FROM Sets WHERE Klic = 'ColorC0_5' COLLATE NOCASE")
                  .toText(),
              "Navy");
    EXPECT_EQ(w.ColorCary->color().rgba(), 0xFF000080u);  // the item shown again
    EXPECT_EQ(w.Edit1->text(), "Dark");
    EXPECT_EQ(draws, 1);

    // A scheme without rows changes nothing.
    const auto before = ColourSettings();
    SelectScheme("Plain");
    w.Button3->click();
    EXPECT_EQ(ColourSettings(), before);
    // Applying an empty scheme also shows no notice.
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(FrmColorTest, AFailedSaveLeavesTheOldSchemeWhole) {
    TFrmColor& w = Open();
    WriteSetting("ColorC0_5", "Red");
    WriteSetting("ColorC0_6", "Blue");
    w.Edit1->setText("Kept");
    w.Button2->click();
    const int64_t id = Count("SELECT ID FROM Seznam WHERE NazevEN = 'Kept'");
    ASSERT_EQ(Count("SELECT COUNT(*) FROM Color WHERE ID = ?1", {db::Value(id)}), 2);
    // The file refuses one of the new rows: the rows deleted before it come back.
    ASSERT_TRUE(shelltest::Exec(ColorFile(),
                                "CREATE TRIGGER refuse BEFORE INSERT ON Color WHEN NEW.Klic = 'ColorC0_8' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    WriteSetting("ColorC0_5", "Navy");
    WriteSetting("ColorC0_8", "Gray");
    w.Button2->click();
    ASSERT_TRUE(shelltest::Exec(ColorFile(), "DROP TRIGGER refuse"));
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    // rfind(text, 0) == 0 checks that the single notice begins with the phrase.
    EXPECT_EQ(TFrmDotaz::ShownTexts[0].rfind(GetPhrase(1972), 0), 0u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color WHERE ID = ?1", {db::Value(id)}), 2);
    // The kept scheme still holds its two rows and its old "Red".
    EXPECT_EQ(Text("SELECT Barva FROM Color WHERE ID = ?1 AND Klic = 'ColorC0_5'", {db::Value(id)}), "Red");
    // A new name refused the same way leaves no scheme behind.
    ASSERT_TRUE(shelltest::Exec(ColorFile(),
                                "CREATE TRIGGER refuse BEFORE INSERT ON Color BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const int64_t schemes = Count("SELECT COUNT(*) FROM Seznam");
    w.Edit1->setText("Lost");
    w.Button2->click();
    ASSERT_TRUE(shelltest::Exec(ColorFile(), "DROP TRIGGER refuse"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), schemes);
    // The window's scheme list agrees with the file and holds no entry for "Lost".
    EXPECT_EQ(w.Schemes()->schemes().totalCount(), schemes);
}

TEST_F(FrmColorTest, ASchemeWritesOnlyColourKeysAndNoColourGivesTheDefault) {
    TFrmColor& w = Open();
    // The scheme and its rows are written straight into the file, bypassing the window.
    ASSERT_TRUE(shelltest::Exec(ColorFile(), "INSERT INTO Seznam (NazevCZ, NazevSK, NazevEN) VALUES ('X', 'X', 'Odd')"));
    const int64_t id = Count("SELECT ID FROM Seznam WHERE NazevEN = 'Odd'");
    // These are rows that applying must sort out: an unreadable colour, keys that are not colour
    // keys, a non-numeric no-fill flag, a lower-case key and a group the window does not list.
    for (const char* row : {"'ColorC0_5', 'nonsense'", "'jazyk', '1'", "'GeocodeUrl', 'http://example.invalid'",
                            "'ColorPoz0_1', 'yes'", "'colorc0_6', 'royalblue'", "'ColorC9_1', 'Red'"})
        ASSERT_TRUE(shelltest::Exec(ColorFile(), "INSERT INTO Color (ID, Klic, Barva) VALUES (?1, " + std::string(row) + ")",
                                    {db::Value(id)}));
    WriteSetting("ColorC0_5", "Red");
    const std::string language = Setting("jazyk"), geocoder = Setting("GeocodeUrl");
    // Refreshed so the dataset sees the rows written through another connection.
    w.Schemes()->schemes().Refresh();
    SelectScheme("Odd");
    w.Button3->click();
    EXPECT_EQ(Setting("ColorC0_5"), "<none>");  // drawn with its own default
    // "yes" in the no-fill flag is stored as "0".
    EXPECT_EQ(Setting("ColorPoz0_1"), "0");
    // The lower-case row is applied, with its text kept as given.
    EXPECT_EQ(Setting("ColorC0_6"), "royalblue");
    EXPECT_EQ(Setting("ColorC9_1"), "<none>");
    // Keys that are not colour keys keep their values.
    EXPECT_EQ(Setting("jazyk"), language);
    EXPECT_EQ(Setting("GeocodeUrl"), geocoder);
}

TEST_F(FrmColorTest, DeletingAsksAndTheOnlySchemeStays) {
    TFrmColor& w = Open();
    db::Dataset& t = w.Schemes()->schemes();
    w.Edit1->setText("Gone");
    w.Button2->click();
    const int64_t n = Count("SELECT COUNT(*) FROM Seznam");
    ASSERT_GE(n, 2);
    SelectScheme("Gone");
    // An answer of 7 to the question leaves the scheme in place; 6 below deletes it.
    TFrmDotaz::QueuedAnswers = {7};
    w.Button4->click();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(12));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), n);
    // A colour setting gives the second "Gone" rows, which must go with it.
    WriteSetting("ColorC0_5", "Red");
    w.Edit1->setText("Gone");
    w.Button2->click();
    const int64_t gone = Count("SELECT ID FROM Seznam WHERE NazevEN = 'Gone'");
    SelectScheme("Gone");
    TFrmDotaz::QueuedAnswers = {6};
    w.Button4->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), n - 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color WHERE ID = ?1", {db::Value(gone)}), 0);
    EXPECT_EQ(t.totalCount(), n - 1);
    // Down to one scheme: the notice, and nothing deleted.
    while (t.totalCount() > 1) {
        t.first();
        TFrmDotaz::QueuedAnswers = {6};
        w.Button4->click();
    }
    TFrmDotaz::ShownTexts.clear();
    const int64_t last = Count("SELECT ID FROM Seznam");
    const int64_t lastRows = Count("SELECT COUNT(*) FROM Color");
    w.Button4->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1452)});
    EXPECT_EQ(Count("SELECT ID FROM Seznam"), last);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color"), lastRows);
    // The shipped schemes back for the other tests.
    w.close();
    // Removed after the window closes; the next test's Open makes the file from the seed again.
    fs::remove(ColorFile());
}

TEST_F(FrmColorTest, ARenameChangesOnlyTheLanguagesColumnAndAnEmptyNameIsUndone) {
    TFrmColor& w = Open();
    w.Edit1->setText("Renamed");
    w.Button2->click();
    const int64_t id = Count("SELECT ID FROM Seznam WHERE NazevEN = 'Renamed'");
    ASSERT_GT(id, 0);
    auto editRow = [&](const QString& text) {
        ASSERT_TRUE(w.Schemes()->schemes().locate("ID", db::Value(id)));
        // The grid's first column holds the name, in the row the dataset has current.
        const QModelIndex cell = w.Grid1->model()->index(w.Schemes()->schemes().currentIndex(), 0);
        w.Grid1->setFocus();
        w.Grid1->edit(cell);
        auto* editor = w.Grid1->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor hands its text over after the key
    };
    editRow("Sunset");
    EXPECT_EQ(Text("SELECT NazevCZ || '/' || NazevSK || '/' || NazevEN FROM Seznam WHERE ID = ?1", {db::Value(id)}),
              "Renamed/Renamed/Sunset");
    // The commit leaves the dataset browsing, not editing.
    EXPECT_EQ(w.Schemes()->schemes().state(), db::DatasetState::Browse);
    editRow("   ");
    // A name of spaces only is undone: the file and the grid keep "Sunset", and no notice is
    // shown.
    EXPECT_EQ(Text("SELECT NazevEN FROM Seznam WHERE ID = ?1", {db::Value(id)}), "Sunset");
    EXPECT_EQ(w.Grid1->model()->index(w.Schemes()->schemes().currentIndex(), 0).data().toString(), "Sunset");
    EXPECT_EQ(w.Schemes()->schemes().state(), db::DatasetState::Browse);
    EXPECT_FALSE(w.Schemes()->schemes().UpdatesPending());
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(FrmColorTest, TheGridShowsTheNamesOfTheLanguageInItsOrder) {
    struct Case {
        int language;
        const char* first;
    } cases[] = {{0, "Tmavé pozadí"}, {1, "Predvolená"}, {2, "Dark background"}};
    CloseWindow();
    fs::remove(ColorFile());  // the shipped schemes only
    for (const Case& c : cases) {
        UseLanguage(c.language);
        TFrmColor& w = Open();
        // The grid's name field follows the language: 0 uses NazevCZ, 1 uses NazevSK and any other
        // uses NazevEN.
        EXPECT_EQ(w.SchemeNameField, std::string("Nazev") + (c.language == 0 ? "CZ" : c.language == 1 ? "SK" : "EN"));
        ASSERT_GE(w.Grid1->model()->rowCount(), 2);
        EXPECT_EQ(w.Grid1->model()->index(0, 0).data().toString().toStdString(), c.first) << c.language;
    }
}

TEST_F(FrmColorTest, AMissingFileIsMadeFromTheSeedOrEmpty) {
    fs::remove(ColorFile());
    TFrmColor& w = Open();
    ASSERT_TRUE(w.SchemesOpen());
    // Made from the seed, the file holds two schemes, and both are listed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), 2);
    EXPECT_EQ(w.Grid1->model()->rowCount(), 2);
    w.close();
    CloseWindow();

    // Without the seed: both tables, empty.
    fs::remove(ColorFile());
    const char* seeds = std::getenv("ORBELUN_SEED_DIR");
    const std::string kept = seeds ? seeds : "";
    // Points the seed folder at a path with no seeds for this one opening; the old value is put
    // back at once.
    setenv("ORBELUN_SEED_DIR", (home->path() + "/no-seeds").c_str(), 1);
    Open();
    setenv("ORBELUN_SEED_DIR", kept.c_str(), 1);
    EXPECT_TRUE(window->SchemesOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Color"), 0);
    QTest::keyClicks(window->Edit1, "First");
    window->Button2->click();
    // The empty file still takes a new scheme without any notice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Seznam"), 1);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    CloseWindow();
    fs::remove(ColorFile());
}

TEST_F(FrmColorTest, AnUnreadableFileIsSaidOnceAndTheColoursStayEditable) {
    // A sound file first: a failure told by an earlier test is told again after it.
    fs::remove(ColorFile());
    fs::copy_file(SeedFolder() + "/color.dbm", ColorFile());
    ASSERT_TRUE(Open().SchemesOpen());
    CloseWindow();
    fs::remove(ColorFile());
    TFrmDotaz::ShownTexts.clear();
    {
        FILE* f = std::fopen(ColorFile().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("these are not colour schemes, but they are somebody's file\n", f);
        std::fclose(f);
    }
    // The file's bytes are kept to show at the end that the window never rewrote it.
    const std::string content = shelltest::ReadAll(ColorFile());
    // There are two openings but one notice in all. In each, the scheme controls are disabled
    // while a colour pick still writes its setting and redraws once.
    for (int opening = 0; opening < 2; ++opening) {
        TFrmColor& w = Open();
        EXPECT_FALSE(w.SchemesOpen());
        EXPECT_FALSE(w.Grid1->isEnabled());
        EXPECT_FALSE(w.Button3->isEnabled() || w.Button4->isEnabled());
        w.Edit1->setText("Anything");
        EXPECT_FALSE(w.Button2->isEnabled());
        Choose(0, 5);
        draws = 0;
        Pick(w.ColorCary, opening == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0x80));
        EXPECT_EQ(Setting("ColorC0_5"), opening == 0 ? "Red" : "Navy");
        EXPECT_EQ(draws, 1);
    }
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0].rfind(GetPhrase(1971), 0), 0u);
    CloseWindow();
    EXPECT_EQ(shelltest::ReadAll(ColorFile()), content);
    fs::remove(ColorFile());
}

TEST_F(FrmColorTest, AFileWithoutItsTablesIsNotMadeIntoAnEmptyOne) {
    // Two ways to spoil a sound copy: truncate it to nothing, or drop its Seznam table.
    const std::vector<std::function<void()>> spoil = {
        [&] { std::ofstream(ColorFile(), std::ios::trunc); },
        [&] { ASSERT_TRUE(shelltest::Exec(ColorFile(), "DROP TABLE Seznam")); },
    };
    for (size_t k = 0; k < spoil.size(); ++k) {
        SCOPED_TRACE(k);
        fs::remove(ColorFile());
        fs::copy_file(SeedFolder() + "/color.dbm", ColorFile());
        ASSERT_TRUE(Open().SchemesOpen());  // a sound file: a later failure is said again
        CloseWindow();
        spoil[k]();
        const std::string content = shelltest::ReadAll(ColorFile());
        TFrmDotaz::ShownTexts.clear();
        TFrmColor& w = Open();
        EXPECT_FALSE(w.SchemesOpen());
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        EXPECT_EQ(TFrmDotaz::ShownTexts[0].rfind(GetPhrase(1971), 0), 0u);
        CloseWindow();
        // Neither spoiled file is rebuilt as an empty one, and its bytes stay as they were.
        EXPECT_EQ(shelltest::ReadAll(ColorFile()), content);
    }
    fs::remove(ColorFile());
}

TEST_F(FrmColorTest, ASecondColourCommandBringsTheOpenWindowForward) {
    RegisterProgramWindows();
    ASSERT_TRUE(RunCommandOpener("Button7Click"));
    QPointer<TFrmColor> first = FrmColor;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    first->ListBox1->setCurrentRow(3);
    ASSERT_TRUE(RunCommandOpener("Button7Click"));
    EXPECT_EQ(FrmColor, first.data());
    EXPECT_EQ(first->ListBox1->currentRow(), 3);  // the same window, not shown anew
    int shown = 0;
    // Counts the visible top-level widgets named FrmColor; only one may be found.
    for (QWidget* t : QApplication::topLevelWidgets()) shown += t->objectName() == "FrmColor" && t->isVisible();
    EXPECT_EQ(shown, 1);
    // Closed, it is freed, and the next command makes a new one.
    first->Button1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(FrmColor, nullptr);
    ASSERT_TRUE(RunCommandOpener("Button7Click"));
    // Handed to the fixture so TearDown closes this window too.
    window = FrmColor;
    EXPECT_TRUE(window);
    // Unregistered so the registration made here does not reach later tests.
    UnregisterWindow("FrmColor");
}

TEST_F(FrmColorTest, TheShippedSchemesHoldColoursAndDefaultIsTheWheelsOwn) {
    fs::remove(ColorFile());
    color::SchemeFile file;
    std::string why;
    // Opening a missing file with the seed's path makes it from the seed; why receives the reason
    // on failure.
    ASSERT_TRUE(file.open(ColorFile(), SeedFolder() + "/color.dbm", &why)) << why;
    ASSERT_EQ(file.schemes().totalCount(), 2);
    for (int s = 0; s < 2; ++s) {
        const db::Record r = file.schemes().anyRecordAt(s);
        for (const char* f : {"NazevCZ", "NazevSK", "NazevEN"}) EXPECT_FALSE(r.asText(f).empty());
        const color::ColorRows rows = file.rowsOf(r.asInt("ID"), &why);
        EXPECT_GT(rows.size(), 60u);
        for (const auto& [key, value] : rows) {
            EXPECT_TRUE(color::IsColorKey(key)) << key;
            // ColorPoz keys hold the no-fill flag rather than a colour, so only the others must
            // parse.
            if (!QString::fromStdString(key).startsWith("ColorPoz")) EXPECT_TRUE(ParseColorText(value)) << key << " " << value;
        }
    }
    // Applying "Default" draws every item as it is drawn without colour settings.
    ASSERT_TRUE(file.schemes().locate("NazevEN", db::Value("Default")));
    std::map<std::string, std::string> stored;
    for (const auto& [key, value] : file.rowsOf(file.schemes().asInt("ID"), &why)) stored[key] = value;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < ColorItemCount(g); ++i) {
            const ColorItemKeys k = ColorItemKeysOf(g, i);
            ASSERT_TRUE(stored.count(k.line.name)) << k.line.name;
            // The scheme's text read with no default must give the same colour that an empty text
            // gives with the item's own default.
            EXPECT_EQ(ColorOfText(stored[k.line.name], ""), ColorOfText("", k.line.def)) << k.line.name;
            // Items drawn without a fill have no fill key to check.
            if (!ColorItemHasFill(g, i)) continue;
            ASSERT_TRUE(stored.count(k.fill.name)) << k.fill.name;
            EXPECT_EQ(ColorOfText(stored[k.fill.name], ""), ColorOfText("", k.fill.def)) << k.fill.name;
        }
    file.close();
}

}  // namespace
