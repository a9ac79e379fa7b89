// Pictures of the object detail window (a planet, a cusp, an outer object of a
// bi-wheel) and the degree symbolism window in Czech, Slovak and English for a
// look by eye: ORBELUN_SCREENSHOT_DIR names the folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "texts/Info.h"
#include "texts/Symbol.h"
#include "texts/Texty.h"
#include "texts/support/texts_fixture.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

namespace {

class DetailLook : public textstest::TextsTest {};

TEST_F(DetailLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    ASSERT_TRUE(DB.personal.open(home->path() + "/seed/personal.dbm"));
    DB.TablePoznObjekt = std::make_unique<db::Dataset>(DB.personal, "PoznObjekt");
    ASSERT_TRUE(DB.TablePoznObjekt->open());
    InstallTableHooks();
    CreateInfoWindow(nullptr);
    CreateSymbolWindow(nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    const char* lang[3] = {"cz", "sk", "en"};
    const char* sets[3] = {"AstroCZ", "AstroSK", "AstroEN"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        OpenSet(sets[l]);
        FillSampleBodySlots();
        FillSampleChart(kNatalSlot, 84.7, "Jana");
        FillSampleChart(kTransitSlot, 213.9, "Transit");
        FillSampleAspects(kNatalSlot, 5);
        FillSampleAspects(kTransitSlot, 5);
        for (int i = 1; i <= kBodySlots; ++i)
            if (!GetObjectName(BodySlots[i].Cislo).empty()) BodySlots[i].Nazev = GetObjectName(BodySlots[i].Cislo);
        auto shot = [&](int slot, int hover, const QString& what) {
            CurrentChartSlot = Byte(slot);
            HoverObject = Byte(hover);
            TFrmInfo::ModalSeam = [&](TFrmInfo& w) {
                for (int i = 0; i < 3; ++i) QApplication::processEvents();
                w.grab().save(QString("%1/FrmInfo-%2-%3-%4.png").arg(dir, size, lang[l], what));
                w.TabControl1->setCurrentIndex(2);
                QApplication::processEvents();
                w.grab().save(QString("%1/FrmInfo-%2-%3-%4-note.png").arg(dir, size, lang[l], what));
            };
            OpenInfoWindow();
            TFrmInfo::ModalSeam = nullptr;
        };
        shot(kNatalSlot, 2, "planet");
        shot(kNatalSlot, 34, "cusp");
        shot(kTransitSlot, 105, "outer");
        shot(kTransitSlot, 3, "inner");
        TFrmSymbol::ModalSeam = [&](TFrmSymbol& w) {
            QApplication::processEvents();
            w.grab().save(QString("%1/FrmSymbol-%2-%3-0.png").arg(dir, size, lang[l]));
            w.SpinBox1->setValue(359);
            QApplication::processEvents();
            w.grab().save(QString("%1/FrmSymbol-%2-%3-359.png").arg(dir, size, lang[l]));
        };
        OpenSymbolWindow();
        TFrmSymbol::ModalSeam = nullptr;
    }
    delete FrmInfo;
    delete FrmSymbol;
}

}  // namespace
