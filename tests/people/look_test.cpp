// Pictures of the states window (each kind of change, the EU rule) and of the
// state dialog in Czech, Slovak and English, for looking at them: written only
// when ORBELUN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "people/LC.h"
#include "people/NewStat.h"
#include "people/support/people_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"

namespace {

using peopletest::ShippedTables;

class StatesLook : public ShippedTables {};

TEST_F(StatesLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        UseLanguage(l);
        TFrmLC lc;
        LCFromPerson = true;
        LCStateId = 208;  // Australia (Eastern): a year with two periods
        LCYear = 2024;
        lc.show();
        QApplication::processEvents();
        for (int kind = 0; kind < 4; ++kind) {
            lc.RadioItems[kind]->click();
            QApplication::processEvents();
            lc.grab().save(QString("%1/FrmLC-%2-kind%3.png").arg(dir, lang[l]).arg(kind));
        }
        DB.TableStat->locate("ID", db::Value(2));
        lc.ShowYearRules();
        lc.Button5->click();
        QApplication::processEvents();
        lc.grab().save(QString("%1/FrmLC-%2-eu.png").arg(dir, lang[l]));
        lc.close();

        TFrmNewStat ns;
        NewStateMode = false;
        DB.TableStat->locate("ID", db::Value(264));
        ns.show();
        QApplication::processEvents();
        ns.grab().save(QString("%1/FrmNewStat-%2.png").arg(dir, lang[l]));
        ns.hide();
    }
}

}  // namespace
