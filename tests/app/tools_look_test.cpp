// Pictures of the animation, directions and calculator windows over the main
// window in Czech, Slovak and English, for looking at them: written only when
// ORBELUN_SCREENSHOT_DIR names a folder. Run under a real display of the size
// to look at (xvfb-run with QT_QPA_PLATFORM=xcb); the names carry the screen
// size and its pixel ratio.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "analyses/Animace.h"
#include "analyses/Direkce.h"
#include "analyses/Kalkulacka.h"
#include "analyses/animace/rules.h"
#include "app/Windows.h"
#include "app/support/program_windows_suite.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/Slots.h"
#include "ui/Language.h"
#include "ui/NumberEdit.h"
#include "wheel/Kresli.h"

namespace {

using ToolsLook = apptest::ProgramWindowsSuite;

TEST_F(ToolsLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const QString size = ShowOverTheScreen();
    const char* lang[3] = {"cz", "sk", "en"};
    auto shot = [&](int l, const QString& what) {
        SaveScreen(QString("%1/tools-%2-%3-%4.png").arg(dir, size, lang[l], what));
    };
    const int person = shelltest::AddStoredPerson("Alžběta Nováková", 0, EncodeDate(1985, 8, 20) + EncodeTime(9, 12), 479);
    ASSERT_GT(person, 0);
    for (int l = 0; l < 3; ++l) {
        ShowInLanguage(l);
        form->Label3Click();
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        form->HidePopupPanels();

        form->CornerButton24Click();
        shot(l, "animation");
        FrmAnimace->RadioItems[animace::kDays]->click();
        FrmAnimace->TrackKrok->setValue(30);
        FrmAnimace->Button4->click();
        for (int frame = 1; frame <= 3; ++frame) shot(l, QString("animation-running-%1").arg(frame));
        FrmAnimace->Button3->click();
        FrmAnimace->close();

        form->Label5Click();
        form->CornerButton25Click();
        FrmDirekce->SpinBox1->setValue(30);
        shot(l, "directions");
        FrmDirekce->close();

        form->MenuItem10Click();
        shot(l, "calculator-difference");
        FrmKalkulacka->TabControl1->setCurrentWidget(FrmKalkulacka->TabItem2);
        FrmKalkulacka->NumberBox[kalkulacka::kYears]->setText("12");
        FrmKalkulacka->NumberBox[kalkulacka::kHours]->setText("7");
        FrmKalkulacka->ComputeDateSum();
        shot(l, "calculator-sum");
        FrmKalkulacka->TabControl1->setCurrentWidget(FrmKalkulacka->TabItem1);
        FrmKalkulacka->close();
    }
}

}  // namespace
