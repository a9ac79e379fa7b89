// Pictures of every window for the user's manual, in Czech and English, opened
// the way the user opens them: through the main window's commands on a stored
// person's chart. Written only when ORBELUN_SCREENSHOT_DIR names a folder, into
// <dir>/<cz|en>/<name>.png; run under a real display (xvfb-run with
// QT_QPA_PLATFORM=xcb, scripts/manual_shots.sh).
//
// For a look at the windows in hard cases, not for the manual:
// ORBELUN_SHOTS_LANGS ("cz sk en") the languages, chosen in the program panel
// with the charts loaded; ORBELUN_SHOTS_NAME "words" (sixty words) or
// "letters" (five hundred without a space) the natal person's name, born on
// 17.12.2026 at 12:00 in Praha (a Sun of a long strength text), with a polar
// and a southern chart besides; ORBELUN_SHOTS_SCREEN=1 the whole screen in
// each picture, and each window's frame against the screen in <dir>/frames.txt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fstream>
#include <functional>
#include <memory>

#include "analyses/AspektyZaObdobi.h"
#include "analyses/FrameObdobiVyber.h"
#include "app/Windows.h"
#include "app/support/program_windows_suite.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/store/keys.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Openers.h"
#include "shell/Pipeline.h"
#include "shell/Hlavni.h"
#include "shell/Slots.h"
#include "support/loopback_server.h"
#include "texts/Nasa.h"
#include "texts/Vyklady.h"
#include "ui/Language.h"
#include "wheel/Kresli.h"

namespace {

using ManualLook = apptest::ProgramWindowsSuite;

QWidget* ShownTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name) return w;
    return nullptr;
}

bool WholeScreen() {
    const char* v = std::getenv("ORBELUN_SHOTS_SCREEN");
    return v && *v == '1';
}

// The whole screen into `file`, and the window's frame against the screen's
// available area as a line of frames.txt beside the folder of `file`.
void SaveWholeScreen(const QString& file, const QWidget* w) {
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen->grabWindow(0).save(file)) << file.toStdString();
    if (!w) return;
    const QRect area = screen->availableGeometry(), frame = w->frameGeometry();
    std::ofstream log((QFileInfo(file).absolutePath() + "/../frames.txt").toStdString(), std::ios::app);
    log << QFileInfo(file).absoluteFilePath().toStdString() << " " << w->objectName().toStdString() << " frame "
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " area " << area.width()
        << "x" << area.height() << (area.contains(frame) ? " inside" : " OUTSIDE") << "\n";
}

// Runs `command` and saves the window `name` that it opens: a modal one from
// inside its own loop, a modeless one once the command has returned. `prepare`
// plays the user in the window before the picture; the window is closed after.
void Take(const QString& file, const QString& name, const std::function<void()>& command,
          const std::function<void(QWidget*)>& prepare = {}) {
    auto taken = std::make_shared<bool>(false);
    auto grab = [file, prepare, taken](QWidget* w) {
        if (prepare) prepare(w);
        QTest::qWait(300);
        if (QWidget* again = ShownTopLevel(w->objectName())) w = again;  // the prepare step may have swapped it
        if (WholeScreen()) SaveWholeScreen(file, w);
        else EXPECT_TRUE(w->grab().save(file)) << file.toStdString();
        *taken = true;
    };
    QTimer::singleShot(600, [name, grab, taken] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != name) return;
        grab(m);
        if (QWidget* still = QApplication::activeModalWidget()) still->close();
    });
    command();
    QTest::qWait(700);
    if (!*taken) {
        QWidget* w = ShownTopLevel(name);
        ASSERT_NE(w, nullptr) << "no window " << name.toStdString();
        grab(w);
        if (QWidget* still = ShownTopLevel(w->objectName())) still->close();
    }
    QTest::qWait(100);
}

TEST_F(ManualLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    QScreen* screen = QGuiApplication::primaryScreen();
    form->setGeometry(screen->availableGeometry());
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const std::string kind = std::getenv("ORBELUN_SHOTS_NAME") ? std::getenv("ORBELUN_SHOTS_NAME") : "";
    std::string name = "Alžběta Nováková";
    double born = EncodeDate(1985, 8, 20) + EncodeTime(9, 12);
    if (kind == "words") {
        name.clear();
        for (int i = 0; i < 60; ++i) name += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Marie");
    } else if (kind == "letters") {
        name = std::string(500, 'W');
    }
    const bool hardCases = !kind.empty();
    if (hardCases) born = EncodeDate(2026, 12, 17) + EncodeTime(12, 0);
    const int natal = shelltest::AddStoredPerson(name, 0, born, 479);
    const int partner = shelltest::AddStoredPerson("Tomáš Dvořák", 1, EncodeDate(1983, 2, 11) + EncodeTime(17, 40), 479);
    // Far in the north (houses that cannot be drawn there) and in the south.
    const int polar = shelltest::AddStoredPerson("Polar Longyearbyen", 0, EncodeDate(1990, 6, 21) + EncodeTime(12, 0), 2142);
    const int southern = shelltest::AddStoredPerson("South Sydney", 1, EncodeDate(1990, 1, 5) + EncodeTime(8, 30), 224);
    ASSERT_GT(natal, 0);
    ASSERT_GT(partner, 0);
    std::vector<const char*> langs = {"cz", "en"};
    if (const char* chosen = std::getenv("ORBELUN_SHOTS_LANGS")) {
        langs.clear();
        for (const char* l : {"cz", "sk", "en"})
            if (std::strstr(chosen, l)) langs.push_back(l);
    }
    for (size_t k = 0; k < langs.size(); ++k) {
        const QString out = QString("%1/%2").arg(dir, langs[k]);
        QDir().mkpath(out);
        auto file = [&](const char* what) { return QString("%1/%2.png").arg(out, what); };
        auto mainShot = [&](const char* what) {
            QTest::qWait(300);
            if (WholeScreen()) SaveWholeScreen(file(what), form);
            else EXPECT_TRUE(form->grab().save(file(what)));
        };
        const int l = std::string(langs[k]) == "cz" ? 0 : std::string(langs[k]) == "sk" ? 1 : 2;
        if (hardCases) {
            // Chosen as the user chooses it, over the charts of the language before.
            {
                QSignalBlocker block(form->ComboStat);
                form->ComboStat->setCurrentIndex(l);
            }
            emit form->ComboStat->activated(l);
            QApplication::processEvents();
            mainShot("main-switched");
        } else {
            ShowInLanguage(l);
            // The reports and details in the texts of the manual's language.
            SelectInterpretationSet(l == 2 ? "AstroEN" : "AstroCZ");
        }

        // The main window: natal, partner, transits, settings.
        form->Label3Click();
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(natal)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        form->HidePopupPanels();
        if (hardCases) {
            for (const auto& [id, what] : {std::pair{polar, "main-polar"}, std::pair{southern, "main-southern"}}) {
                ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(id)));
                ASSERT_TRUE(ShowPersonInChart());
                form->HidePopupPanels();
                mainShot(what);
            }
            ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(natal)));
            ASSERT_TRUE(ShowPersonInChart());
            form->HidePopupPanels();
        }
        mainShot("main-natal");
        form->MenuItem1Click();
        mainShot("popup-persons");
        form->HidePopupPanels();
        form->Label4Click();
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(partner)));
        ASSERT_TRUE(ShowPersonInChart());
        form->HidePopupPanels();
        mainShot("main-partner");
        form->Label5Click();
        ASSERT_TRUE(SetTransitToNow());
        ShowCurrentSlot();
        form->HidePopupPanels();
        mainShot("main-transit");
        form->Label6Click();
        mainShot("main-settings");
        form->CornerButton1Click();
        mainShot("panel-program");
        form->HidePopupPanels();
        form->CornerButton[20]->click();
        mainShot("panel-astrology");
        form->HidePopupPanels();
        form->CornerButton[22]->click();
        mainShot("panel-drawing");
        form->HidePopupPanels();
        form->Label3Click();
        form->HidePopupPanels();
        form->Button8Click();
        QTest::qWait(300);
        screen->grabWindow(0).copy(form->geometry()).save(file("menu-more"));
        form->PopupMenuExtra->hide();

        // The natal section's windows.
        Take(file("summary"), "FrmSumar", [] { form->CornerButton21Click(); });
        Take(file("positions"), "FrmPolohy", [] { form->CornerButton19Click(); });
        Take(file("aspects"), "FrmAspektyNat", [] { form->CornerButton23Click(); });
        Take(file("constellation"), "FrmKonstelace", [] { form->CornerButton27Click(); });
        Take(file("ephemerides"), "FrmEfemeridy", [] { form->CornerButton28Click(); });
        Take(file("report-sections"), "FrmVyklady", [] { form->CornerButton31Click(); });
        Take(file("report"), "FrmTextyVykladu", [] {
            QTimer::singleShot(300, [] {
                if (FrmVyklady && FrmVyklady->isVisible()) FrmVyklady->Button1Click();
            });
            form->CornerButton31Click();
        });
        Take(file("numerology"), "FrmNumera", [] { form->CornerButton30Click(); });
        Take(file("pillars"), "FrmTibet", [] { form->CornerButton35Click(); });
        Take(file("celtic"), "FrmKeltMay", [] { form->CornerButton38Click(); });
        Take(file("tattvas"), "FrmTattvy", [] { form->CornerButton36Click(); });
        Take(file("animation"), "FrmAnimace", [] { form->CornerButton24Click(); });
        Take(file("detail"), "FrmInfo", [] {
            HoverObject = 1;  // the Sun of the natal chart, as under the mouse
            form->Image1MouseUp(Qt::RightButton);
            HoverObject = 0;
        });
        if (IsWindowRegistered("FrmBio")) Take(file("biorhythms"), "FrmBio", [] { form->CornerButtonBioClick(); });

        // The transit section's windows and a search's results.
        form->Label5Click();
        form->HidePopupPanels();
        Take(file("directions"), "FrmDirekce", [] { form->CornerButton25Click(); });
        Take(file("period-aspects"), "FrmAspektyObdobi", [] { form->CornerButton26Click(); });
        Take(file("results"), "FrmTabulka", [] {
            QTimer::singleShot(300, [] {
                TFrmAspektyObdobi* w = FrmAspektyObdobi;
                if (!w || !w->isVisible()) return;
                TFrameObdobi* f = w->FrameObdobi1;
                f->SpinOdMesice->setValue(1);
                f->SpinOdRoku->setValue(2025);
                f->SpinDoMesice->setValue(12);
                f->SpinDoRoku->setValue(2025);
                w->Button2Click();
                for (int i = 0; i < 5; ++i) w->CheckTranzit->SetChecked(i, true);
                for (int i = 0; i < 3; ++i) w->CheckNat->SetChecked(i, true);
                w->FrameObdobi1Button1Click();
            });
            form->CornerButton26Click();
        });

        // The settings section's windows.
        form->Label3Click();
        form->HidePopupPanels();
        Take(file("objects"), "FrmVyber", [] { form->CornerButton7Click(); });
        Take(file("orbs"), "FrmOrbisy", [] { form->CornerButton5Click(); });
        Take(file("persons"), "FrmOsoby", [] { form->ButtInfoClick(); });
        Take(file("places"), "FrmMista", [] { form->CornerButton3Click(); });
        Take(file("states"), "FrmLC", [] { form->CornerButton4Click(); });
        Take(file("text-editor"), "FrmAstroVyklad", [] { form->CornerButton29Click(); });
        Take(file("numerology-texts"), "FrmNumVyklad", [] { form->CornerButton34Click(); });
        Take(file("symbolism"), "FrmSymbol", [] { form->CornerSymbolClick(); });
        Take(file("colours"), "FrmColor", [] { form->Button7Click(); });

        // The top bar and the extra menu.
        Take(file("tips"), "FrmInfoText", [] { form->ButtRadyClick(); });
        Take(file("about"), "FrmInfoText", [] { form->ButtInfoTextClick(); });
        // A fresh data folder holds no news yet: a short one as the maker's site would send it.
        {
            std::ofstream news(DataFolder + (l == 2 ? "ob4newMacEN.rtf" : "ob4newMac.rtf"), std::ios::trunc);
            news << (l == 2 ? "{\\rtf1\\ansi{\\b\\fs32 Orbelun 4.0}\\par\\par The user's guide opens with the Manual "
                              "button of the main window.\\par}"
                            : "{\\rtf1\\ansi{\\b\\fs32 Orbelun 4.0}\\par\\par U\\u382?ivatelsk\\u225? "
                              "p\\u345?\\u237?ru\\u269?ka se otev\\u345?e tla\\u269?\\u237?tkem Manu\\u225?l "
                              "v hlavn\\u237?m okn\\u283?.\\par}");
        }
        Take(file("news"), "FrmNovinky", [] { form->ButtNovinkyClick(); });
        Take(file("lunar"), "FrmLunar", [] { form->Button4Click(); });
        if (IsWindowRegistered("FrmSlunce")) Take(file("sun"), "FrmSlunce", [] { form->MenuItem15Click(); });
        Take(file("calculator"), "FrmKalkulacka", [] { form->MenuItem10Click(); });
        // The picture of the day from a stand-in service on 127.0.0.1, which
        // answers in English as the real one does.
        {
            LoopbackServer service;
            ASSERT_TRUE(service.listen());
            QImage sky(960, 640, QImage::Format_RGB32);
            for (int y = 0; y < sky.height(); ++y)
                for (int x = 0; x < sky.width(); ++x)
                    sky.setPixel(x, y, qRgb(8 + x / 30, 10 + y / 20, 40 + (x + y) / 14));
            for (int n = 0; n < 400; ++n) sky.setPixel((n * 7919) % sky.width(), (n * 104729) % sky.height(), qRgb(255, 255, 240));
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            sky.save(&buffer, "JPG");
            const QByteArray answer =
                "{\"url\":\"" + service.base().toUtf8() + "/sky.jpg\",\"media_type\":\"image\","
                "\"title\":\"Stars over a quiet night\",\"copyright\":\"Orbelun\","
                "\"explanation\":\"A test picture for this guide: the service tells the story of each day's "
                "picture in a few sentences, and the window shows them here, below the picture.\"}";
            service.handler = [&](const LoopbackServer::Request& r) {
                LoopbackServer::Response res;
                if (r.path() == "/planetary/apod") {
                    res.contentType = "application/json";
                    res.body = answer;
                } else if (r.path() == "/sky.jpg") {
                    res.contentType = "image/jpeg";
                    res.body = jpeg;
                } else {
                    res.status = 404;
                }
                return res;
            };
            WriteSetting(keys::PictureServiceUrl, service.base().toStdString());
            WriteSetting(keys::NASAApiKey, "MANUALPICTUREKEY");
            TFrmNasa::Today = [] { return QDate(2024, 5, 10); };
            Take(file("nasa"), "FrmNasa", [] { form->MenuItem13Click(); }, [](QWidget* w) {
                auto* nasa = static_cast<TFrmNasa*>(w);
                EXPECT_TRUE(QTest::qWaitFor([nasa] { return !nasa->Busy(); }, 15000));
            });
            WriteSetting(keys::PictureServiceUrl, "");
        }
        Take(file("birthdays"), "FrmNarozky", [] { form->MenuItem12Click(); });
    }
    LanguageIndex = 0;
    ApplyLanguage();
    form->TranslateMainForm();
}

}  // namespace
