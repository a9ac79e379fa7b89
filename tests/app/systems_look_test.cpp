// Pictures of the numerology, tattva and four pillars windows and of Qt's file
// and input dialogs over the main window in Czech, Slovak and English, with a
// name of sixty words, one of five hundred letters and none, for looking at
// them: written only when ORBELUN_SCREENSHOT_DIR names a folder. Run under a
// real display of the size to look at (xvfb-run with QT_QPA_PLATFORM=xcb); the
// names carry the screen size and its pixel ratio.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QTimer>
#include <cstdlib>

#include "app/Windows.h"
#include "app/support/program_windows_suite.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/AppState.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "texts/Numerolog.h"
#include "texts/Tattva.h"
#include "texts/TibetHoroskop.h"
#include "ui/Files.h"
#include "ui/Language.h"
#include "wheel/Kresli.h"

namespace {

using SystemsLook = apptest::ProgramWindowsSuite;

TEST_F(SystemsLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const QString size = ShowOverTheScreen();
    const char* lang[3] = {"cz", "sk", "en"};
    std::string words;
    for (int i = 0; i < 60; ++i) words += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Marie");
    const std::pair<const char*, std::string> names[] = {
        {"words", words}, {"letters", std::string(500, 'W')}, {"empty", std::string()}};
    for (int l = 0; l < 3; ++l) {
        ShowInLanguage(l);
        for (const auto& [what, name] : names) {
            ChartSlots[CurrentChartSlot].Jmeno = name;
            auto shot = [&](const char* window) {
                SaveScreen(QString("%1/systems-%2-%3-%4-%5.png").arg(dir, size, lang[l], window, what));
            };
            TFrmNumera::ModalSeam = [&](TFrmNumera&) { shot("numerology"); };
            OpenRegisteredWindow("FrmNumera");
            TFrmTattvy::ModalSeam = [&](TFrmTattvy&) { shot("tattva"); };
            OpenRegisteredWindow("FrmTattvy");
            ChartSlots[CurrentChartSlot].CasNeznamy = false;
            TFrmTibet::ModalSeam = [&](TFrmTibet&) { shot("pillars"); };
            OpenRegisteredWindow("FrmTibet");
        }
        TFrmNumera::ModalSeam = nullptr;
        TFrmTattvy::ModalSeam = nullptr;
        TFrmTibet::ModalSeam = nullptr;
        ChartSlots[CurrentChartSlot].Jmeno = "Jana Nováková";

        // Qt's own dialogs: the save dialog in its detail view, the key prompt.
        QTimer::singleShot(300, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                d->setViewMode(QFileDialog::Detail);
                SaveScreen(QString("%1/systems-%2-%3-save-dialog.png").arg(dir, size, lang[l]), 600);
                d->reject();
            }
        });
        (void)ChooseSaveFile(form, QString::fromStdString(DataFolder), QStringLiteral("PDF (*.pdf *.PDF)"),
                             QStringLiteral("pdf"));
        QTimer::singleShot(300, [&] {
            if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                SaveScreen(QString("%1/systems-%2-%3-key-prompt.png").arg(dir, size, lang[l]));
                d->reject();
            }
        });
        std::string key;
        (void)AskPictureServiceKey(key);
    }
}

}  // namespace
