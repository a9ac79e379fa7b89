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
#include <QTableWidget>

#include "core/Phrases.h"
#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/sidereal.h"
#include "shell/Databases.h"
#include "texts/Info.h"
#include "texts/Symbol.h"
#include "texts/Texty.h"
#include "texts/info/store.h"
#include "texts/symbol/store.h"
#include "texts/support/texts_fixture.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

namespace {

class DetailLook : public textstest::TextsTest {};

// Signs, houses and the data of the position rows that the sample charts leave empty.
void DressSample(int slot) {
    // Slots with code 0 or without a longitude in this chart are skipped.
    for (int i = 1; i <= kBodySlots; ++i) {
        const int code = BodySlots[i].Cislo;
        double x = 0;
        if (code == 0 || !ObjectLongitude(code, slot, x)) continue;
        // The house is taken from the slot's own cusps, the natal house from the natal slot's
        // cusps; for the natal slot both agree.
        const Byte sign = SignOf(x), house = HouseOfLongitude(Houses[slot], x, 0),
                   natal = HouseOfLongitude(Houses[kNatalSlot], x, 0);
        const int n = ObjectIndexOf(code);
        switch (ObjectKindOf(code)) {
        case ObjectKind::Body: {
            PL& p = Planets[slot][n];
            p.znameni = sign, p.Dum = house, p.DumNat = natal;
            p.Vladce = ClassicRulers[sign];
            // Made-up figures: code 2 gets 1.043 and 384399.6, others grow with the code, so code
            // 5 gets speed 1.05, geocentric 4.9 and heliocentric 4.55; codes 1 and 2 get
            // heliocentric 0.
            p.rychlost = code == 2 ? 1.043 : 0.8 + 0.05 * code;
            p.Vzdalenost_Geo = code == 2 ? 384399.6 : 0.4 + 0.9 * code;
            p.Vzdalenost_helio = code <= 2 ? 0 : 0.3 + 0.85 * code;
            // The Sun with the longest strength text there is, Mars with a short one.
            p.Sila = code == 1   ? GetPhrase(997) + " " + GetObjectName(6) + ", " + GetPhrase(1001) + ", " +
                                     GetPhrase(1002) + ", " + GetPhrase(1003) + ", " + GetPhrase(1004)
                     : code == 5 ? GetPhrase(1262)
                                 : "";
            // Gives values 0 to 3 by code, so neighbouring bodies differ.
            p.Body = code % 4;
            break;
        }
        // Points, asteroids, parts and stars get only a sign and both houses.
        case ObjectKind::Point: Points[slot][n].znameni = sign, Points[slot][n].Dum = house, Points[slot][n].DumNat = natal; break;
        case ObjectKind::Asteroid:
            AsteroidPositions[slot][n].znameni = sign, AsteroidPositions[slot][n].Dum = house;
            AsteroidPositions[slot][n].DumNat = natal;
            break;
        case ObjectKind::Part:
            ArabicParts[slot][n].znameni = sign, ArabicParts[slot][n].Dum = house, ArabicParts[slot][n].DumNat = natal;
            break;
        case ObjectKind::Star:
            StarPositions[slot][n].znameni = sign, StarPositions[slot][n].Dum = house, StarPositions[slot][n].DumNat = natal;
            break;
        default: break;
        }
    }
    for (int k = 1; k <= 12; ++k) {
        Dom& d = Houses[slot][k];
        d.Vladce = ClassicRulers[d.znameni];
        // Cycles the house number: house 1 gets 5, house 9 gets 1, house 12 gets 4.
        d.VladceVdome = Byte(1 + (k + 3) % 12);
        // The cusp's house in the natal chart, from the natal cusps.
        d.VDome = HouseOfLongitude(Houses[kNatalSlot], d.delka, 0);
    }
}

TEST_F(DetailLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // Without a folder there is nowhere to save, so the test skips.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    // Stops the test if opening the notes fails with a fatal assertion.
    ASSERT_NO_FATAL_FAILURE(OpenNotes());
    CreateInfoWindow(nullptr);
    CreateSymbolWindow(nullptr);
    // The screen size goes into every file name, so runs on different screens do not overwrite
    // each other.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    const char* lang[3] = {"cz", "sk", "en"};
    const char* sets[3] = {"AstroCZ", "AstroSK", "AstroEN"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        OpenSet(sets[l]);
        // The samples are filled before DressSample, which reads their longitudes and cusps.
        FillSampleBodySlots();
        FillSampleChart(kNatalSlot, 84.7, "Jana");
        FillSampleChart(kTransitSlot, 213.9, "Transit");
        FillSampleAspects(kNatalSlot, 5);
        FillSampleAspects(kTransitSlot, 5);
        // Objects without a name are called "Asteroid n" with n the code minus 100, so code 105
        // becomes "Asteroid 5".
        for (int i = 1; i <= kBodySlots; ++i)
            BodySlots[i].Nazev = GetObjectName(BodySlots[i].Cislo).empty() ? "Asteroid " + std::to_string(BodySlots[i].Cislo - 100)
                                                                            : GetObjectName(BodySlots[i].Cislo);
        DressSample(kNatalSlot);
        DressSample(kTransitSlot);
        // A note and a degree text of every system, so the tabs have something to show.
        ASSERT_TRUE(SaveObjectNote(*DB.TablePoznObjekt, 2, GetPhrase(1510) + ": " + GetObjectName(2)));
        // The degree is the natal Moon's longitude cut to a whole degree.
        ASSERT_TRUE(LeaveDegreeText(*DB.TableSymbol, 2, int(Planets[kNatalSlot][2].delka), NoteColumnIndex(SymbolTextField),
                                    GetPhrase(562) + ": " + GetObjectName(2)));
        // Sets the chart slot and hovered object, then saves the window and its two further tabs
        // through the seam while OpenInfoWindow runs.
        auto shot = [&](int slot, int hover, const QString& what) {
            CurrentChartSlot = Byte(slot);
            HoverObject = Byte(hover);
            TFrmInfo::ModalSeam = [&](TFrmInfo& w) {
                // Pending events are handled before each grab, so the picture shows the window
                // after layout and paint.
                for (int i = 0; i < 3; ++i) QApplication::processEvents();
                w.grab().save(QString("%1/FrmInfo-%2-%3-%4.png").arg(dir, size, lang[l], what));
                // The rows below on a small screen.
                if (w.GridPoloha->rowCount() > 7) {
                    w.GridPoloha->scrollToItem(w.GridPoloha->item(7, 1));
                    QApplication::processEvents();
                    w.grab().save(QString("%1/FrmInfo-%2-%3-%4-rows.png").arg(dir, size, lang[l], what));
                }
                w.TabControl1->setCurrentIndex(1);
                QApplication::processEvents();
                w.grab().save(QString("%1/FrmInfo-%2-%3-%4-symbol.png").arg(dir, size, lang[l], what));
                w.TabControl1->setCurrentIndex(2);
                QApplication::processEvents();
                w.grab().save(QString("%1/FrmInfo-%2-%3-%4-note.png").arg(dir, size, lang[l], what));
            };
            OpenInfoWindow();
            // Cleared so no later opening runs this lambda, which refers to locals of this loop
            // pass.
            TFrmInfo::ModalSeam = nullptr;
        };
        // Code 1 is the Sun with the longest strength text, 34 a cusp, 105 an outer object in the
        // transit slot.
        shot(kNatalSlot, 2, "planet");
        shot(kNatalSlot, 1, "strength");
        shot(kNatalSlot, 34, "cusp");
        shot(kTransitSlot, 105, "outer");
        shot(kTransitSlot, 3, "inner");
        TFrmSymbol::ModalSeam = [&](TFrmSymbol& w) {
            QApplication::processEvents();
            w.grab().save(QString("%1/FrmSymbol-%2-%3-0.png").arg(dir, size, lang[l]));
            // Degree 359 is the last, after the first picture at the starting value.
            w.SpinBox1->setValue(359);
            QApplication::processEvents();
            w.grab().save(QString("%1/FrmSymbol-%2-%3-359.png").arg(dir, size, lang[l]));
        };
        OpenSymbolWindow();
        TFrmSymbol::ModalSeam = nullptr;
    }
    // Deletes the two windows created before the loop.
    delete FrmInfo;
    delete FrmSymbol;
}

}  // namespace
