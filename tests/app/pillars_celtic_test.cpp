// The four pillars and Celtic tree commands on a started program: each opens
// its registered window modally, and the four pillars refuse a chart without
// its birth time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include "app/Windows.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/support/main_window_suite.h"
#include "texts/KeltMay.h"
#include "texts/TibetHoroskop.h"
#include "ui/richtext/RichEditor.h"

namespace {

// Starts one main window for the whole suite and registers the program's windows, so the corner
// buttons can open them by name.
class PillarsAndCeltic : public shelltest::MainWindowSuite {
protected:
    // A failed start returns from here before the windows are registered.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        RegisterProgramWindows();
    }
    static void TearDownTestSuite() { StopMainWindow(); }
    // Cleared before each test so the prompt checks see only that test's prompts.
    void SetUp() override { TFrmDotaz::ShownTexts.clear(); }
    // The seams capture locals of the test that set them; clearing them keeps a later opening from
    // calling into a finished test.
    void TearDown() override {
        TFrmTibet::ModalSeam = nullptr;
        TFrmKeltMay::ModalSeam = nullptr;
    }
    Clovek& Shown() { return ChartSlots[CurrentChartSlot]; }
};

TEST_F(PillarsAndCeltic, TheFourPillarsOpenOnlyWithABirthTime) {
    ASSERT_TRUE(IsWindowRegistered("FrmTibet"));
    int shown = 0;
    // Stands in for the window's modal run: it counts each opening, checks the eleven rows of its
    // table and closes the window with its button.
    TFrmTibet::ModalSeam = [&](TFrmTibet& w) {
        ++shown;
        EXPECT_EQ(w.Adv1->rowCount(), 11);
        w.Button1->click();
    };
    Shown().CasNeznamy = false;
    form->CornerButton[35]->click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // Without a birth time the command shows one prompt, phrase 1196, and does not open the
    // window, so the count stays at one.
    Shown().CasNeznamy = true;
    form->CornerButton[35]->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1196)});
}

TEST_F(PillarsAndCeltic, TheCelticCommandShowsTheTreeOfTheShownChart) {
    ASSERT_TRUE(IsWindowRegistered("FrmKeltMay"));
    Shown().Datum = EncodeDate(1990, 3, 21);  // the oak
    QString document;
    TFrmKeltMay::ModalSeam = [&](TFrmKeltMay& w) {
        // Lets posted events run before the text is read.
        QApplication::processEvents();
        QApplication::processEvents();
        document = w.RTF1->toPlainText();
        w.Button2->click();
    };
    form->CornerButton[38]->click();
    EXPECT_TRUE(document.startsWith(QString::fromStdString(GetPhrase(1124)))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("21.03.1990")));
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty()) << TFrmDotaz::ShownTexts.front();
}

}  // namespace
