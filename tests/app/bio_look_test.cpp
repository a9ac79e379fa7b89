// Pictures of the biorhythm window over the main window in Czech, Slovak and
// English, for looking at them: written only when ORBELUN_SCREENSHOT_DIR names
// a folder. Run under a real display of the size to look at (xvfb-run with
// QT_QPA_PLATFORM=xcb); the names carry the screen size and its pixel ratio.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "analyses/Bio.h"
#include "analyses/bio/picture.h"
#include "app/Windows.h"
#include "app/support/program_windows_suite.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "ui/Files.h"
#include "ui/Language.h"
#include "ui/grid/StringGrid.h"
#include "wheel/Kresli.h"

namespace {

using BioLook = apptest::ProgramWindowsSuite;

TEST_F(BioLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const QString size = ShowOverTheScreen();
    const char* lang[3] = {"cz", "sk", "en"};
    auto shot = [&](int l, const QString& what) {
        SaveScreen(QString("%1/bio-%2-%3-%4.png").arg(dir, size, lang[l], what));
    };
    const int person = shelltest::AddStoredPerson("Alžběta Nováková", 0, EncodeDate(1985, 8, 20) + EncodeTime(9, 12), 479);
    ASSERT_GT(person, 0);
    const auto choose = ChooseSaveFile;
    const auto open = OpenWithSystem;
    for (int l = 0; l < 3; ++l) {
        ShowInLanguage(l);
        form->Label3Click();
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        form->HidePopupPanels();

        form->CornerButtonBioClick();
        ASSERT_NE(FrmBio, nullptr);
        shot(l, "window");
        // A day of the table selected, a hundred days.
        FrmBio->SpinBox1->setValue(100);
        FrmBio->TabBio->setFocus();
        FrmBio->TabBio->setCurrentIndex(FrmBio->BioCells.index(5, 1));
        shot(l, "hundred-days");
        FrmBio->SpinBox1->setValue(30);
        // The picture as the user saves it.
        const QString jpg = QString("%1/bio-%2-%3-saved.jpg").arg(dir, size, lang[l]);
        ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return jpg; };
        OpenWithSystem = [](const QString&) { return true; };
        // (A screen too small for the picture has none to save.)
        if (bio::Drawable(FrmBio->BioPixelsPerDay, FrmBio->ImgBio->height())) {
            EXPECT_EQ(FrmBio->ButtJPGClick(), jpg);
            QImage(jpg).save(jpg + ".png");  // read back, for looking at
        }
        ChooseSaveFile = choose;
        OpenWithSystem = open;
        FrmBio->close();
        // The here-and-now chart has no birth date.
        CurrentChartSlot = kNowSlot;
        ShowCurrentSlot();
        form->CornerButtonBioClick();
        shot(l, "no-person");
        FrmBio->close();
    }
}

}  // namespace
