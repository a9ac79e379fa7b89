// Pictures of the colour window on each group (an item with a fill and the
// no-fill box, one with a line colour only) in Czech, Slovak and English, for
// looking at them: written only when ORBELUN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <cstdlib>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "settings/Color.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/support/shell_test_util.h"

namespace {

TEST(FrmColorLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    shelltest::InitOnce();
    shelltest::ResetShellState();
    shelltest::TempHome home;
    ASSERT_NO_FATAL_FAILURE(shelltest::OpenSeededDatabases(home));
    TFrmDotaz::AutoAnswer = true;
    WriteSetting("ColorPoz0_7", "0");  // one item with its no-fill box ticked
    const char* lang[3] = {"cz", "sk", "en"};
    const struct {
        int group, item;
    } views[] = {{0, 0}, {0, 4}, {0, 5}, {0, 7}, {1, 2}, {2, 0}, {2, 5}, {2, 28}};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        auto* w = new TFrmColor();
        w->show();
        QApplication::processEvents();
        for (const auto& v : views) {
            w->RadioTypItem[v.group]->click();
            w->ListBox1->setCurrentRow(v.item);
            QApplication::processEvents();
            w->grab().save(QString("%1/FrmColor-%2-g%3-i%4.png").arg(dir, lang[l]).arg(v.group).arg(v.item));
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    shelltest::ResetShellState();
    StartupMessageBox = nullptr;
}

}  // namespace
