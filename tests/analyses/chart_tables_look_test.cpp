// Pictures of the positions, aspect grids and summary windows over the main
// window in Czech, Slovak and English, for a natal chart and for transits, for
// looking at them: written only when ORBELUN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>

#include "analyses/AspektyNat.h"
#include "analyses/Groups.h"
#include "analyses/Polohy.h"
#include "analyses/Sumar.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"

namespace {

// Shows the main window active and sized to the available screen area, or 1600 by 1000 with no
// primary screen, so the pictures show the windows over it.
class ChartTablesLook : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Active,
                                                 .size = screen ? screen->availableGeometry().size() : QSize(1600, 1000)}));
        // The three windows are created on form once for the whole suite.
        CreatePositionsWindow(form);
        CreateAspectGridWindow(form);
        CreateSummaryWindow(form);
    }
    static void TearDownTestSuite() { StopMainWindow(); }

    // The window and the whole screen with the window over the main window.
    template <class W>
    static void Shoot(void (*show)(), const QString& name, const std::function<void(W&)>& before = {}) {
        // The seam runs before first, then saves a grab of the window as name.png and of the whole
        // screen as name-screen.png; it captures name and before by reference, so it is reset once
        // show() returns.
        W::ModalSeam = [&](W& w) {
            if (before) before(w);
            // Painted and on the screen before the screen is taken.
            QTest::qWait(250);
            w.grab().save(name + ".png");
            if (QScreen* s = w.screen()) s->grabWindow(0).save(name + "-screen.png");
        };
        show();
        W::ModalSeam = nullptr;
    }
};

TEST_F(ChartTablesLook, Screenshots) {
    const char* env = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // Without a folder named in the variable the test is skipped, so it writes nothing in normal
    // runs.
    if (!env || !*env) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const QString dir = QString::fromUtf8(env);
    db::Dataset& osoby = *DB.TableOsoby;
    osoby.insert();
    osoby.setValue("Jmeno", db::Value(std::string("Marie Nováková")));
    osoby.setValue("Sex", db::Value(0));
    osoby.setValue("Datum", db::Value(EncodeDate(1978, 2, 14) + EncodeTime(22, 15)));
    osoby.setValue("Misto", db::Value(479));
    ASSERT_TRUE(osoby.post());
    // A chart with long strength texts: the Sun of 17 December 2026 in Praha.
    osoby.insert();
    osoby.setValue("Jmeno", db::Value(std::string("Dana Dlouhá")));
    osoby.setValue("Sex", db::Value(0));
    osoby.setValue("Datum", db::Value(EncodeDate(2026, 12, 17) + EncodeTime(10, 54)));
    osoby.setValue("Misto", db::Value(479));
    ASSERT_TRUE(osoby.post());
    // Many objects: planets, points, asteroids, parts and stars.
    const int codes[] = {1,  2,  3,  4,  5,  6,   7,   8,   9,   10,  11,  12,  13,  14, 15,
                         16, 17, 18, 101, 102, 103, 104, 201, 202, 203, 301, 302, 303};
    for (int q = 1; q <= kBodySlots; ++q) {
        BodySlots[q] = Objekt{};
        if (q <= int(std::size(codes))) BodySlots[q].Cislo = codes[q - 1];
        for (int s = 0; s < kUserSlots; ++s) ObjectShown[s][q] = true;
    }
    FillBodySlotNames();
    CountBodies();
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[kNatalSlot][n] = AspectShown[kTransitSlot][n] = true;
    // Short codes put in front of each file name, in the order of the language combo.
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        // setCurrentIndex does not emit activated, so the signal is emitted by hand for the main
        // window to switch language.
        form->ComboStat->setCurrentIndex(l);
        emit form->ComboStat->activated(l);
        QApplication::processEvents();
        // Marie is located again on each pass because later steps in the loop move to another
        // person.
        ASSERT_TRUE(osoby.locate("Jmeno", db::Value(std::string("Marie Nováková"))));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        // Files land as, for example, cz-polohy-natal-tab0.png and cz-polohy-natal-tab0-screen.png
        // in the folder.
        const QString p = dir + "/" + lang[l] + "-";
        for (int tab = 0; tab < 3; ++tab)
            Shoot<TFrmPolohy>(ShowPositionsWindow, p + "polohy-natal-tab" + QString::number(tab),
                              [tab](TFrmPolohy& w) { w.TabControl1->setCurrentIndex(tab); });
        Shoot<TFrmAspektyNat>(ShowAspectGridWindow, p + "aspekty-natal");
        Shoot<TFrmAspektyNat>(ShowAspectGridWindow, p + "aspekty-natal-decl",
                              [](TFrmAspektyNat& w) { w.RadioTypAspektu->Button(1)->click(); });
        Shoot<TFrmSumar>(ShowSummaryWindow, p + "sumar-natal");
        // The current slot is still the natal one, so this person replaces Marie there.
        ASSERT_TRUE(osoby.locate("Jmeno", db::Value(std::string("Dana Dlouhá"))));
        ASSERT_TRUE(ShowPersonInChart());
        Shoot<TFrmPolohy>(ShowPositionsWindow, p + "polohy-long-strength");
        // Marie is shown again first so the transits are drawn around her chart.
        ASSERT_TRUE(osoby.locate("Jmeno", db::Value(std::string("Marie Nováková"))));
        ASSERT_TRUE(ShowPersonInChart());
        ASSERT_TRUE(SetTransitToNow());
        CurrentChartSlot = kTransitSlot;
        ShowCurrentSlot();
        Shoot<TFrmPolohy>(ShowPositionsWindow, p + "polohy-transit-tab0");
        Shoot<TFrmPolohy>(ShowPositionsWindow, p + "polohy-transit-tab1",
                          [](TFrmPolohy& w) { w.TabControl1->setCurrentIndex(1); });
        Shoot<TFrmAspektyNat>(ShowAspectGridWindow, p + "aspekty-transit");
        Shoot<TFrmSumar>(ShowSummaryWindow, p + "sumar-transit");
    }
}

}  // namespace
