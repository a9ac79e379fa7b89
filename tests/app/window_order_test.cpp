// The program's windows in order on the screen: a modal window or dialog opened
// while one of the stay-on-top tool windows is shown stands above it, and no
// window of the registration table is narrower than its title, in each language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "analyses/Tabulka.h"
#include "app/support/program_windows_suite.h"
#include "people/Mista.h"
#include "people/Osoby.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "texts/Tattva.h"
#include "ui/Files.h"
#include "ui/Handler.h"
#include "ui/Stacking.h"
#include "ui/Window.h"

namespace {

using WindowOrder = apptest::ProgramWindowsSuite;

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Whether a modal window stands above every window of the program: on top, and
// owned by the whole program rather than by one window a click could bring over it.
bool AboveAll(QWidget& w) {
    return w.isModal() && StaysOnTop(&w) && w.windowHandle() && !w.windowHandle()->transientParent();
}

// Whether the toolkit's modal dialog that `open` opens stands above all while shown.
bool ToolkitDialogOnTop(const std::function<void()>& open) {
    bool onTop = false, seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            onTop = AboveAll(*d);
            d->reject();
        }
    });
    open();
    EXPECT_TRUE(seen);
    return onTop;
}

TEST_F(WindowOrder, AModalWindowOpensAboveEveryStayOnTopToolWindow) {
    struct Tool {
        const char* name;
        std::function<QWidget*()> show;
    };
    QPointer<TFrmTabulka> results;
    auto registered = [](const char* name) {
        return [name]() -> QWidget* {
            OpenWindow(name, OpenMode::Modeless);
            return ExistingWindow(name);
        };
    };
    const Tool tools[] = {
        {"FrmBio", registered("FrmBio")},
        {"FrmKalkulacka", registered("FrmKalkulacka")},
        {"FrmSlunce", registered("FrmSlunce")},
        {"FrmDirekce", registered("FrmDirekce")},
        {"FrmAnimace", registered("FrmAnimace")},
        {"FrmColor", registered("FrmColor")},
        {"FrmTabulka", [&]() -> QWidget* {
             if (!results) results = new TFrmTabulka(form);
             results->show();
             return results;
         }},
    };
    // A window that cannot compute here says so in a notice, not in a box that waits.
    std::vector<std::string> errors;
    HandlerErrorSink = [&](const std::string& m) { errors.push_back(m); };
    // The shared question dialog is always on top of its own.
    if (!FrmDotaz) FrmDotaz = new TFrmDotaz();
    EXPECT_TRUE(StaysOnTop(FrmDotaz));
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        QPointer<QWidget> tool = t.show();
        ASSERT_TRUE(tool);
        Settle();
        ASSERT_TRUE(tool->isVisible());
        ASSERT_TRUE(StaysOnTop(tool));
        // The program's modal windows: the tattvas from the left panel, the persons window.
        bool tattvaOnTop = false, personsOnTop = false;
        TFrmTattvy::ModalSeam = [&](TFrmTattvy& w) { tattvaOnTop = AboveAll(w); };
        EXPECT_TRUE(OpenRegisteredWindow("FrmTattvy"));
        TFrmTattvy::ModalSeam = nullptr;
        EXPECT_TRUE(tattvaOnTop);
        TFrmOsoby::ModalSeam = [&](TFrmOsoby& w) { personsOnTop = AboveAll(w); };
        ShowPersonsWindow();
        TFrmOsoby::ModalSeam = nullptr;
        EXPECT_TRUE(personsOnTop);
        // The toolkit's dialogs the program opens: the service key prompt, a save dialog.
        EXPECT_TRUE(ToolkitDialogOnTop([] {
            std::string key;
            (void)AskPictureServiceKey(key);
        }));
        EXPECT_TRUE(ToolkitDialogOnTop([this] {
            (void)ChooseSaveFile(form, QString::fromStdString(DataFolder), QStringLiteral("PDF (*.pdf *.PDF)"),
                                 QStringLiteral("pdf"));
        }));
        if (tool) tool->close();
        Settle();
    }
    // With no tool window shown, a modal window is as it was made.
    bool tattvaOnTop = true;
    TFrmTattvy::ModalSeam = [&](TFrmTattvy& w) { tattvaOnTop = StaysOnTop(&w); };
    EXPECT_TRUE(OpenRegisteredWindow("FrmTattvy"));
    TFrmTattvy::ModalSeam = nullptr;
    EXPECT_FALSE(tattvaOnTop);
    delete results.data();
    HandlerErrorSink = nullptr;
}

TEST_F(WindowOrder, NoRegisteredWindowIsNarrowerThanItsTitle) {
    std::vector<std::string> errors;
    HandlerErrorSink = [&](const std::string& m) { errors.push_back(m); };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int language : {0, 1, 2}) {
        ShowInLanguage(language);
        for (const std::string& name : RegisteredWindowNames()) {
            SCOPED_TRACE(name + " in language " + std::to_string(language));
            auto check = [&](QWidget& w) {
                ASSERT_TRUE(w.isVisible());
                Settle();
                EXPECT_FALSE(w.windowTitle().isEmpty());
                EXPECT_GE(w.width(), std::min(TitleWidth(&w), area.width()))
                    << w.windowTitle().toStdString() << " " << w.width() << " < " << TitleWidth(&w);
            };
            if (name == "FrmMista") {
                // Made for its opening, modally.
                bool seen = false;
                TFrmMista::ModalSeam = [&](TFrmMista& w) {
                    seen = true;
                    check(w);
                };
                OpenWindow(name, OpenMode::Modal);
                TFrmMista::ModalSeam = nullptr;
                EXPECT_TRUE(seen);
                continue;
            }
            if (!OpenWindow(name, OpenMode::Modeless)) {
                ADD_FAILURE() << "not shown";
                continue;
            }
            QPointer<QWidget> w = ExistingWindow(name);
            ASSERT_TRUE(w);
            check(*w);
            w->close();
            Settle();
        }
    }
    // The service key prompt, the toolkit's input dialog with the program's title.
    for (int language : {0, 1, 2}) {
        ShowInLanguage(language);
        SCOPED_TRACE(language);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                EXPECT_GE(d->width(), TitleWidth(d)) << d->windowTitle().toStdString();
                d->reject();
            }
        });
        std::string key;
        (void)AskPictureServiceKey(key);
        EXPECT_TRUE(seen);
    }
    ShowInLanguage(0);
    HandlerErrorSink = nullptr;
}

}  // namespace
