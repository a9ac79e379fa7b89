// The style sheets shipped in the seed folder and the choice of a style by
// "vzhled": each sheet parses, gives readable text and differs from the others;
// 0 and 4 are the built-in look, 1 to 3 the files of the data folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

namespace fs = std::filesystem;

namespace {

// Joins the folder and the style number into the sheet's path, for example "seed" and 3 give
// "seed/style/s3.s".
std::string StyleFile(const std::string& folder, int n) { return folder + "/style/s" + std::to_string(n) + ".s"; }

// Relative luminance and contrast ratio of two colours (WCAG 2).
double Luminance(const QColor& c) {
    // Turns one sRGB channel in 0..1 into linear light: small values are divided by 12.92 and the
    // rest follow the 2.4 power curve, so 0 stays 0 and 1 stays 1.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // Weights the linear channels with green counting most, so pure white gives 1 and pure black
    // gives 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The ratio runs from 1 for equal colours up to 21: white against black gives (1 + 0.05) / (0 +
// 0.05) = 21.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Style-sheet warnings of Qt while the object lives.
class StyleWarnings {
public:
    // Empties the shared list first, so each object sees only the warnings raised while it lives.
    StyleWarnings() {
        messages().clear();
        // The handler is a lambda without captures so that it converts to a plain function
        // pointer; that is why the list is a static reached through messages() and not a member.
        // Matching messages are kept and every other message is dropped, not passed on to the
        // previous handler.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.contains("style", Qt::CaseInsensitive) || m.contains("parse", Qt::CaseInsensitive))
                messages().push_back(m.toStdString());
        });
    }
    // Puts back the handler that was active before, so the capture ends with the object.
    ~StyleWarnings() { qInstallMessageHandler(previous_); }
    // A function-local static, so the handler and the test share one list without a global.
    static std::vector<std::string>& messages() {
        static std::vector<std::string> m;
        return m;
    }

private:
    QtMessageHandler previous_;
};

// A small window with the main window's panel names and the common controls.
struct SampleWindow {
    QMainWindow window;
    QWidget* panel;
    QLabel* label;
    QLineEdit* edit;
    // All widgets are children of the window, so destroying the window deletes them. The object
    // names "Central" and "PanelLevy" let selectors that name them take effect.
    SampleWindow() {
        auto* central = new QWidget(&window);
        central->setObjectName("Central");
        auto* row = new QHBoxLayout(central);
        panel = new QWidget(central);
        panel->setObjectName("PanelLevy");
        // A fixed size keeps the sampled pixel of PanelColour inside the panel whatever the
        // sheet's margins and fonts are.
        panel->setFixedSize(220, 300);
        auto* col = new QVBoxLayout(panel);
        label = new QLabel("Narození", panel);
        col->addWidget(label);
        edit = new QLineEdit("Praha", panel);
        col->addWidget(edit);
        col->addWidget(new QPushButton("Uložit", panel));
        auto* disabled = new QPushButton("Smazat", panel);
        disabled->setEnabled(false);
        col->addWidget(disabled);
        auto* check = new QCheckBox("Domy", panel);
        check->setChecked(true);
        col->addWidget(check);
        auto* combo = new QComboBox(panel);
        combo->addItems({"Placidus", "Koch"});
        col->addWidget(combo);
        col->addWidget(new QSpinBox(panel));
        col->addWidget(new QSlider(Qt::Horizontal, panel));
        auto* group = new QGroupBox("Orientace", panel);
        new QVBoxLayout(group);
        col->addWidget(group);
        row->addWidget(panel);
        window.setCentralWidget(central);
        window.resize(400, 340);
        window.show();
        // Lets the show and the style polish run before the test reads palettes or grabs pixels.
        QApplication::processEvents();
    }
    // Renders the panel and reads one pixel 3 px in from its bottom-right corner, (217, 297) on
    // the 220 × 300 panel, and takes it as the panel's background.
    QColor PanelColour() { return panel->grab().toImage().pixelColor(panel->width() - 3, panel->height() - 3); }
};

// For each shipped sheet n = 0..3, it requires that the file exists and is not empty, that Qt
// reports no style or parse warning and that the contrast rules hold. It also requires that the
// four panel colours are distinct.
TEST(ShippedStyles, EachSheetParsesReadsWellAndLooksItsOwn) {
    const std::string seed = shelltest::SeedDir();
    std::set<QRgb> panelColours;
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string file = StyleFile(seed, n);
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string sheet = shelltest::ReadAll(file);
        ASSERT_FALSE(sheet.empty());
        // Made before the sheet is set and before the window is built, so warnings from both the
        // parsing and the widget polish are caught.
        StyleWarnings warnings;
        qApp->setStyleSheet(QString::fromStdString(sheet));
        SampleWindow w;
        // front() is only evaluated when the list is not empty, because the streamed text is used
        // only on failure.
        EXPECT_TRUE(StyleWarnings::messages().empty()) << StyleWarnings::messages().front();
        const QColor panel = w.PanelColour();
        panelColours.insert(panel.rgb());
        // Text on the panel and in a field reads well (WCAG AA: at least 4.5).
        EXPECT_GE(Contrast(w.label->palette().color(QPalette::WindowText), panel), 4.5) << panel.name().toStdString();
        // The line edit's text against its own field colour, not against the panel.
        EXPECT_GE(Contrast(w.edit->palette().color(QPalette::Text), w.edit->palette().color(QPalette::Base)), 4.5);
        if (n == 3) EXPECT_LT(Luminance(panel), 0.05);  // the dark one is dark
        if (n <= 1) EXPECT_GT(Luminance(panel), 0.8);   // the light ones are light
    }
    // Clears the sheet so later tests start from the built-in look.
    qApp->setStyleSheet(QString());
    // Four distinct colours mean that no two sheets share a panel background.
    EXPECT_EQ(panelColours.size(), 4u);
}

class VisualStyleTest : public ::testing::Test {
protected:
    // Any start-up message fails the test, every question dialog answers itself and the local
    // clock is fixed, so the form starts the same way each time.
    void SetUp() override {
        shelltest::ResetShellState();
        home = std::make_unique<shelltest::TempHome>();
        StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
        TFrmDotaz::AutoAnswer = true;
        LocalNow = [] { return EncodeDate(2024, 5, 10) + EncodeTime(12, 0); };
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(form->Created());
        form->FormShow();
    }
    // The form goes first, while the temporary home still exists. The sheet is cleared so the next
    // test does not inherit a look.
    void TearDown() override {
        form.reset();
        qApp->setStyleSheet(QString());
        shelltest::ResetShellState();
        StartupMessageBox = nullptr;
        home.reset();
    }
    std::unique_ptr<shelltest::TempHome> home;
    std::unique_ptr<TForm1> form;
};

TEST_F(VisualStyleTest, ZeroAndFourAreTheBuiltInLookOneToThreeTheDataFolderFiles) {
    // The data folder holds the shipped sheets (start-up copies them from the seed folder).
    fs::create_directories(DataFolder + "style");
    for (int n = 0; n <= 3; ++n)
        if (!fs::exists(StyleFile(DataFolder, n)))
            fs::copy_file(StyleFile(shelltest::SeedDir(), n), StyleFile(DataFolder, n));
    // A fresh home stores "0", which must leave the application without a sheet.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());  // the default "0" at start
    struct Case {
        const char* vzhled;
        int file;  // -1: the built-in look
    };
    // The order makes each case follow a different look. For example, "0" after "3" shows that the
    // built-in look really clears a loaded sheet, and "4" after "1" shows the same for 4.
    const Case cases[] = {{"3", 3}, {"0", -1}, {"1", 1}, {"4", -1}, {"2", 2}, {"0", -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vzhled);
        WriteSetting("vzhled", k.vzhled);
        form->ApplyVisualStyle();
        if (k.file < 0)
            EXPECT_TRUE(qApp->styleSheet().isEmpty());
        else
            EXPECT_EQ(qApp->styleSheet().toStdString(), shelltest::ReadAll(StyleFile(DataFolder, k.file)));
    }
    // Valid choices with their files present must show no message.
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());

    // A style whose file is missing says so and keeps the look.
    WriteSetting("vzhled", "2");
    form->ApplyVisualStyle();
    // Deleted only after "2" is applied, so the look that must survive is a known sheet.
    fs::remove(StyleFile(DataFolder, 1));
    WriteSetting("vzhled", "1");
    form->ApplyVisualStyle();
    EXPECT_EQ(qApp->styleSheet().toStdString(), shelltest::ReadAll(StyleFile(DataFolder, 2)));
    // Exactly one message is shown, the one of phrase 1186, and the sheet of "2" stays in place.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1186)});
}

TEST_F(VisualStyleTest, AMissingStyleFileIsToldOnlyWhenTheUserPicksItNeverAtStartUp) {
    // The stored style's file is gone from the data folder, and the seed has none to copy in.
    form.reset();
    shelltest::ResetShellState();
    home->UsePrivateSeeds();
    StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
    TFrmDotaz::AutoAnswer = true;
    // The stored choice is written straight into the personal database before the form reads its
    // settings.
    ASSERT_TRUE(shelltest::Exec(home->File("personal"), "UPDATE Sets SET Value = '2' WHERE Klic = 'vzhled'"));
    fs::remove(StyleFile(DataFolder, 2));
    ASSERT_TRUE(fs::exists(StyleFile(DataFolder, 1)));
    TFrmDotaz::ShownTexts.clear();
    form = std::make_unique<TForm1>();
    ASSERT_TRUE(form->Created());
    form->FormShow();
    // Start-up must finish even though the stored style's file is missing.
    ASSERT_TRUE(AppReady);
    EXPECT_FALSE(fs::exists(StyleFile(DataFolder, 2)));
    // The missing file must not make start-up rewrite the stored choice.
    EXPECT_EQ(ReadSetting("vzhled", ""), "2");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());  // the look as it was

    // Picked by the user: told, and the look stays.
    auto pick = [&](int index) {
        // The combo's handler is driven the way a user pick drives it: the index is set with
        // signals blocked so that only the emitted activated signal runs the pick.
        form->CornerButton1Click();
        {
            QSignalBlocker block(form->ComboVzhled);
            form->ComboVzhled->setCurrentIndex(index);
        }
        emit form->ComboVzhled->activated(index);
    };
    pick(1);
    EXPECT_EQ(qApp->styleSheet().toStdString(), shelltest::ReadAll(StyleFile(DataFolder, 1)));
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    pick(2);
    EXPECT_EQ(ReadSetting("vzhled", ""), "2");
    // The user's pick is stored even though its file is missing, and only this pick reports it.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1186)});
    EXPECT_EQ(qApp->styleSheet().toStdString(), shelltest::ReadAll(StyleFile(DataFolder, 1)));
}

TEST_F(VisualStyleTest, OnlyAWholeNumberNamesAStyleFile) {
    fs::create_directories(DataFolder + "style");
    for (int n = 0; n <= 3; ++n)
        if (!fs::exists(StyleFile(DataFolder, n)))
            fs::copy_file(StyleFile(shelltest::SeedDir(), n), StyleFile(DataFolder, n));
    // A file that a stored text would reach if it were pasted into the name.
    fs::create_directories(DataFolder + "style/s..");
    // The stray file inside "style/s.." would be reached if the text "../x" were joined into the
    // name as it stands.
    std::ofstream(DataFolder + "style/s../x.s") << "QWidget { color: red; }";
    struct Case {
        const char* vzhled;
        int file;  // -1: the built-in look
    };
    // The expected results: "1,0" is read as 1 and " 3 " as 3. Fractions, words, the empty text, a
    // path, 7, -1 and 4 all give the built-in look.
    const Case cases[] = {{"1,0", 1}, {" 3 ", 3}, {"2.5", -1}, {"abc", -1}, {"", -1},
                          {"../x", -1}, {"7", -1}, {"-1", -1}, {"4", -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("\"") + k.vzhled + "\"");
        // Each case starts from sheet 2, so an empty sheet afterwards proves the case cleared it
        // rather than left it alone.
        WriteSetting("vzhled", "2");
        form->ApplyVisualStyle();
        WriteSetting("vzhled", k.vzhled);
        form->ApplyVisualStyle();
        if (k.file < 0)
            EXPECT_TRUE(qApp->styleSheet().isEmpty());
        else
            EXPECT_EQ(qApp->styleSheet().toStdString(), shelltest::ReadAll(StyleFile(DataFolder, k.file)));
    }
    // A choice that names no style file is not reported as a missing file.
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

}  // namespace
