// The chart table commands of the natal, partner and transit sections open the
// positions, summary and aspect grids windows of the program, modally, on the
// chart shown.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <string>

#include "analyses/AspektyNat.h"
#include "analyses/Polohy.h"
#include "analyses/Sumar.h"
#include "app/Windows.h"
#include "core/Konstanty.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/support/main_window_suite.h"

namespace {

class ChartTableCommands : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        RegisterProgramWindows();
    }
    static void TearDownTestSuite() { StopMainWindow(); }
    // The object name of the window the button opens modally (through its
    // seam, which stands for the user and closes it), "" for none.
    static std::string ModalOf(QPushButton* button) {
        std::string seen;
        auto record = [&seen](QDialog& w) {
            seen = w.objectName().toStdString();
            EXPECT_TRUE(w.isVisible());
            w.reject();
        };
        TFrmPolohy::ModalSeam = record;
        TFrmSumar::ModalSeam = record;
        TFrmAspektyNat::ModalSeam = record;
        button->click();
        TFrmPolohy::ModalSeam = nullptr;
        TFrmSumar::ModalSeam = nullptr;
        TFrmAspektyNat::ModalSeam = nullptr;
        return seen;
    }
};

TEST_F(ChartTableCommands, EachSectionButtonOpensItsTable) {
    for (const char* name : {"FrmPolohy", "FrmSumar", "FrmAspektyNat"}) EXPECT_TRUE(IsWindowRegistered(name)) << name;
    struct Case {
        int button;
        const char* window;
    } cases[] = {
        {19, "FrmPolohy"}, {11, "FrmPolohy"}, {17, "FrmPolohy"},         {21, "FrmSumar"},      {12, "FrmSumar"},
        {16, "FrmSumar"},  {23, "FrmAspektyNat"}, {10, "FrmAspektyNat"}, {18, "FrmAspektyNat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(ModalOf(form->CornerButton[c.button]), c.window);
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    }
    // Each window was made once, by its first opening, and is kept.
    for (QWidget* w : {static_cast<QWidget*>(FrmPolohy), static_cast<QWidget*>(FrmSumar),
                       static_cast<QWidget*>(FrmAspektyNat)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), form);
        EXPECT_FALSE(w->isVisible());
    }
    // Looking at the chart changes nothing of it: the slot shown stays.
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
}

}  // namespace
