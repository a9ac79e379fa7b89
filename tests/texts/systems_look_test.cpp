// Pictures of the numerology window, its text editor and the tattva window in
// Czech, Slovak and English, for looking at them: written only when
// ORBELUN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QRadioButton>
#include <cstdlib>

#include "texts/Numerolog.h"
#include "texts/Tattva.h"
#include "texts/VykladyNumera.h"
#include "texts/support/systems_fixture.h"

namespace {

class SystemsLook : public textstest::SystemsSuite {};

// Five rounds of event processing let pending layout and paint events run before a picture is
// grabbed.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST_F(SystemsLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // An unset or empty variable skips the test, so ordinary runs write no files.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    // Each window is created once and reused for all three languages. All three are deleted only
    // after the loop.
    CreateNumerologyWindow(nullptr);
    CreateNumerologyEditor(nullptr);
    CreateTattvaWindow(nullptr);
    for (int l = 0; l < 3; ++l) {
        UseLanguage(l);
        Birth(1985, 3, 1, 13, 30);
        auto shot = [&](QWidget* w, const char* name) {
            Settle();
            // Files are named by picture and language code, for example FrmNumera-cz.png in the
            // given folder.
            w->grab().save(QString("%1/%2-%3.png").arg(dir, name, lang[l]));
        };
        FrmNumera->show();
        shot(FrmNumera, "FrmNumera");
        FrmNumera->close();
        // A second birth at latitude 78.2 gives the polar picture of the numerology window.
        Birth(2020, 6, 21, 12, 0, 78.2, 15.6, 1);
        FrmNumera->show();
        shot(FrmNumera, "FrmNumera-polar");
        FrmNumera->close();

        // The first birth is restored so the editor and the tattva window show the same chart as
        // the first picture.
        Birth(1985, 3, 1, 13, 30);
        FrmNumVyklad->show();
        shot(FrmNumVyklad, "FrmNumVyklad");
        // The second radio button and later combo entries are chosen to get the digit view in a
        // second picture.
        FrmNumVyklad->RadioItems[1]->click();
        FrmNumVyklad->ComboCislo->setCurrentIndex(4);
        FrmNumVyklad->ComboKrat->setCurrentIndex(3);
        shot(FrmNumVyklad, "FrmNumVyklad-digit");
        FrmNumVyklad->close();

        FrmTattvy->show();
        shot(FrmTattvy, "FrmTattvy");
        FrmTattvy->RadioItems[1]->click();
        FrmTattvy->ComboTattva->setCurrentIndex(2);
        shot(FrmTattvy, "FrmTattvy-system1");
        // The radio button and the combo are set back to their first entries, so the next language
        // starts from the same state.
        FrmTattvy->RadioItems[0]->click();
        FrmTattvy->ComboTattva->setCurrentIndex(0);
        FrmTattvy->close();
    }
    delete FrmNumera;
    delete FrmNumVyklad;
    delete FrmTattvy;
}

}  // namespace
