// The picture of the day window against a fake service on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>

#include "core/Phrases.h"
#include "core/store/keys.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "support/file_seams.h"
#include "support/loopback_server.h"
#include "support/url_recorder.h"
#include "texts/Nasa.h"
#include "texts/nasa/viewer.h"
#include "texts/support/texts_fixture.h"
#include "ui/DateTimeEdit.h"

namespace {

// A distinctive key that ExpectKeyNowhere searches for in every text the window shows.
const char* const kKey = "TESTKEY1234567890abcdefghijklmnopqrstuv";

// Encodes a solid w by h JPEG in memory. The sizes tell the loads apart: /pic.jpg is 64 by 48 and
// /pic_hd.jpg is 128 by 96.
QByteArray Jpeg(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

// Each test has its own loopback server, its own settings and a window made on demand.
class FrmNasaTest : public textstest::TextsTest {
protected:
    // The service setting points at the server's base address. AutoAnswer keeps dialogs from
    // blocking, requests time out after 2000 ms, and Today is fixed to 10 March 2024.
    void SetUp() override {
        TextsTest::SetUp();
        ASSERT_TRUE(server.listen());
        WriteSetting(keys::PictureServiceUrl, server.base().toStdString());
        WriteSetting(keys::NASAApiKey, kKey);
        TFrmDotaz::AutoAnswer = true;
        TFrmNasa::RequestTimeoutMs = 2000;
        TFrmNasa::Today = [] { return QDate(2024, 3, 10); };
        picture = Jpeg(64, 48, QColor(200, 30, 30));
        answer = ImageAnswer(true, true);
        // The handler reads answer, answerStatus, hold and picture at each request, so a test
        // changes them between loads. When hold is set, /planetary/apod is kept unanswered until
        // releaseHeld. Unknown paths get 404.
        server.handler = [this](const LoopbackServer::Request& r) {
            LoopbackServer::Response res;
            if (r.path() == "/planetary/apod") {
                if (hold) res.mode = LoopbackServer::Mode::Hold;
                res.status = answerStatus;
                res.contentType = "application/json";
                res.body = answer;
            } else if (r.path() == "/pic.jpg" || r.path() == "/pic_hd.jpg") {
                res.contentType = "image/jpeg";
                res.body = r.path() == "/pic.jpg" ? picture : Jpeg(128, 96, QColor(30, 200, 30));
            } else {
                res.status = 404;
            }
            return res;
        };
    }
    // The window is deleted first, then the server is closed, then the base fixture is torn down.
    void TearDown() override {
        delete window;
        window = nullptr;
        server.close();
        TextsTest::TearDown();
    }
    QByteArray ImageAnswer(bool copyright, bool hd) {
        QByteArray a = "{\"url\":\"" + server.base().toUtf8() + "/pic.jpg\",\"title\":\"Red nebula\",";
        a += "\"media_type\":\"image\",\"explanation\":\"A cloud of gas.\"";
        if (hd) a += ",\"hdurl\":\"" + server.base().toUtf8() + "/pic_hd.jpg\"";
        if (copyright) a += ",\"copyright\":\"Jana Nová\"";
        return a + "}";
    }
    // Opens the window and waits until its first load has ended.
    void Open() {
        // The window has no parent. The fixture owns it through window, which TearDown or the test
        // deletes.
        window = new TFrmNasa(nullptr);
        window->show();
        Settle();
    }
    void Settle() {
        // Waits up to 30 s until the window is no longer busy, then lets pending events run.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Busy(); }, 30000));
        QApplication::processEvents();
    }
    // The day of the last question to the service.
    QString LastDate() const {
        // Walks from the newest request back and returns the date query of the last
        // /planetary/apod request, skipping picture requests. It returns an empty string if there
        // is none.
        for (auto it = server.requests.crbegin(); it != server.requests.crend(); ++it)
            if (it->path() == "/planetary/apod") return it->query("date");
        return {};
    }
    std::vector<std::string> Notices() const { return TFrmDotaz::ShownTexts; }
    // Checks each notice, the title label, the explanation and the window title for the key.
    void ExpectKeyNowhere() {
        for (const std::string& t : TFrmDotaz::ShownTexts) EXPECT_EQ(t.find(kKey), std::string::npos) << t;
        EXPECT_FALSE(window->Label2->text().contains(kKey));
        EXPECT_FALSE(window->Memo1->toPlainText().contains(kKey));
        EXPECT_FALSE(window->windowTitle().contains(kKey));
    }

    // Declared first, so it is destroyed last among the members.
    testsupport::KeepFileSeams fileSeams_;
    LoopbackServer server;
    // Records the addresses the window hands to the browser, in recorder.opened.
    UrlRecorder recorder;
    QByteArray picture, answer;
    int answerStatus = 200;
    bool hold = false;
    TFrmNasa* window = nullptr;
};

TEST_F(FrmNasaTest, OpeningShowsTodaysPictureWithItsTexts) {
    Open();
    ASSERT_FALSE(server.requests.isEmpty());
    const LoopbackServer::Request& r = server.requests.first();
    EXPECT_EQ(r.query("api_key"), kKey);
    // The date is sent without zero padding: 2024-3-10.
    EXPECT_EQ(r.query("date"), "2024-3-10");
    EXPECT_EQ(r.headers.value("accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(r.headers.value("accept-charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(r.headers.value("user-agent"), "Orbelun/4.9 (desktop astrology program)");
    // On Today, the next-day button is disabled and the previous-day button enabled.
    EXPECT_FALSE(window->SpeedDalsi->isEnabled());
    EXPECT_TRUE(window->SpeedPred->isEnabled());
    EXPECT_EQ(window->Label2->text(), "Red nebula");
    EXPECT_EQ(window->Memo1->toPlainText(), "A cloud of gas.");
    EXPECT_TRUE(window->Label3->isVisibleTo(window));
    EXPECT_EQ(window->Label3->text(), "© Jana Nová");
    EXPECT_EQ(window->Picture.size(), QSize(64, 48));
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_TRUE(window->Button4->isEnabled());
    // The address button's tooltip is the picture's address.
    EXPECT_EQ(window->Button3->toolTip(), server.base() + "/pic.jpg");
    EXPECT_TRUE(Notices().empty());
}

TEST_F(FrmNasaTest, AnswersWithoutCopyrightOrHighResolution) {
    answer = ImageAnswer(false, false);
    Open();
    EXPECT_FALSE(window->Label3->isVisibleTo(window));
    EXPECT_TRUE(window->Label3->text().isEmpty());
    EXPECT_FALSE(window->Button4->isEnabled());
    EXPECT_TRUE(window->Button1->isEnabled());
}

TEST_F(FrmNasaTest, StepsThroughDaysWithinTheLimits) {
    Open();
    window->ButtPredClick();
    Settle();
    // A step back from 10 March asks for 2024-3-9 and enables the next-day button.
    EXPECT_EQ(LastDate(), "2024-3-9");
    EXPECT_TRUE(window->SpeedDalsi->isEnabled());
    window->ButtDalsiClick();
    Settle();
    EXPECT_EQ(LastDate(), "2024-3-10");
    const int before = server.requests.size();
    // 11 March is after Today, so no request is made.
    window->ButtDalsiClick();  // tomorrow has no picture yet
    Settle();
    EXPECT_EQ(server.requests.size(), before);
    // A typed date out of the range is set back and loads nothing; the load button loads it.
    window->Calendar1->setCivilDate(2020, 9, 5);
    // Calendar1Change alone loads nothing. Button2Click then loads 2020-9-5.
    window->Calendar1Change();
    EXPECT_EQ(server.requests.size(), before);
    window->Button2Click();
    Settle();
    EXPECT_EQ(LastDate(), "2020-9-5");
    window->Calendar1->setCivilDate(1990, 1, 1);
    window->Calendar1Change();
    // 1 January 1990 is set back to July 1995, where the previous-day button is disabled.
    EXPECT_EQ(window->Calendar1->civilDate().year, 1995);
    EXPECT_EQ(window->Calendar1->civilDate().month, 7);
    EXPECT_FALSE(window->SpeedPred->isEnabled());
    window->Calendar1->setCivilDate(2030, 1, 1);
    window->Calendar1Change();
    // 2030 is set back to 2024, where the next-day button is disabled.
    EXPECT_EQ(window->Calendar1->civilDate().year, 2024);
    EXPECT_FALSE(window->SpeedDalsi->isEnabled());
}

TEST_F(FrmNasaTest, AVideoDayAsksOnceAndShowsNoPicture) {
    answer = "{\"url\":\"" + server.base().toUtf8() + "/watch\",\"title\":\"A film\",\"media_type\":\"video\",\"hdurl\":\"x\"}";
    // The queued answer declines the question, so no address is opened.
    TFrmDotaz::QueuedAnswers = {7};
    Open();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    // The question joins two phrases with "\r".
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1503) + "\r" + GetPhrase(1504));
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_FALSE(window->Button1->isEnabled());
    EXPECT_FALSE(window->Button4->isEnabled());
    EXPECT_TRUE(window->Memo1->toPlainText().isEmpty());
    // The viewer shows only its background colour at pixel 0, 0.
    EXPECT_EQ(window->ImageViewer1->PictureShown().pixel(0, 0), ImageViewer::kBackground.rgb());
    // Yes opens the page, and the address button opens it again.
    TFrmDotaz::QueuedAnswers = {6};
    window->Button2Click();
    Settle();
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], QUrl(server.base() + "/watch"));
    // The second load asks again, so two texts are recorded.
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 2u);
}

TEST_F(FrmNasaTest, EveryFailureGivesOneNoticeAndNoOldPicture) {
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool hold;
    } cases[] = {
        {"server error", 500, R"({"error":{"code":"X","message":"bad"}})", false},
        {"not found", 404, "", false},
        {"malformed", 200, "{not json", false},
        {"not a picture", 200, R"({"url":"PICTURE/nothing.txt","title":"T","media_type":"image"})", false},
        {"a file address", 200, R"({"url":"file:///etc/passwd","title":"T","media_type":"image"})", false},
        {"no answer", 200, "", true},
    };
    // The window first loads a good picture, so each case proves that the old picture is dropped.
    Open();
    for (const Case& c : cases) {
        TFrmDotaz::ShownTexts.clear();
        answerStatus = c.status;
        // "PICTURE" is replaced with the server's base, so that case asks the server for
        // /nothing.txt, which returns 404.
        answer = QByteArray(c.body).replace("PICTURE", server.base().toUtf8());
        // In the held case nothing is answered until the 2000 ms timeout ends the load.
        hold = c.hold;
        window->ButtPredClick();
        Settle();
        EXPECT_EQ(Notices().size(), 1u) << c.what;
        EXPECT_TRUE(window->Picture.isNull()) << c.what;
        EXPECT_NE(window->Label2->text(), "Red nebula") << c.what;
        EXPECT_FALSE(window->Button1->isEnabled()) << c.what;
        ExpectKeyNowhere();
        // Frees any held connection before the next case.
        server.releaseHeld();
    }
}

TEST_F(FrmNasaTest, EachFailureSaysWhatFailed) {
    struct Case {
        const char* what;
        const char* service;  // the setting, empty: the fake service
        int status;
        QByteArray body;
        int phrase;
        int notPhrase;
    } cases[] = {
        {"an answer beyond its cap", "", 200, "{\"url\":\"" + QByteArray(5 << 20, 'x') + "\"}", 4980, 2217},
        {"a refused service setting", "http://apod.example.org", 200, "", 4981, 2219},
        {"a refused service setting under the rule", "https://localhost", 200, "", 4981, 2219},
        {"a day without a picture", "", 404,
         R"({"code":404,"msg":"No data available for date: 2024-03-09","service_version":"v1"})", 4982, 2212},
        {"another 404", "", 404, "Not found", 2212, 4982},
        {"an address of the answer", "", 200, R"({"url":"file:///etc/passwd","media_type":"image"})", 2219, 4981},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFrmDotaz::ShownTexts.clear();
        // An empty service uses the fake server's base.
        WriteSetting(keys::PictureServiceUrl, *c.service ? c.service : server.base().toStdString());
        answerStatus = c.status;
        answer = c.body;
        Open();
        ASSERT_EQ(Notices().size(), 1u);
        // The expected phrase must appear and the other must not, so the two messages stay
        // distinct.
        EXPECT_NE(Notices()[0].find(GetPhrase(c.phrase)), std::string::npos) << Notices()[0];
        EXPECT_EQ(Notices()[0].find(GetPhrase(c.notPhrase)), std::string::npos) << Notices()[0];
        EXPECT_TRUE(window->Picture.isNull());
        ExpectKeyNowhere();
        // Each case opens a new window, so each first load meets its own failure.
        delete window;
        window = nullptr;
    }
}

TEST_F(FrmNasaTest, ARedirectGoesOnlyWhereTheFirstAddressCould) {
    // The fake service sends the question or the picture on: to another path of
    // 127.0.0.1 (followed), or to "localhost", which the rule of this machine refuses.
    QByteArray answerTo, pictureTo;
    // A copy of the fixture's handler is kept so the wrapper can fall back to it. The wrapper
    // reads answerTo and pictureTo by reference, so each case sets them before Open.
    const auto serve = server.handler;
    server.handler = [&](const LoopbackServer::Request& r) {
        LoopbackServer::Response res = serve(r);
        if (r.path() == "/planetary/apod" && !answerTo.isEmpty()) {
            res.status = 302;
            res.location = answerTo;
        } else if (r.path() == "/pic.jpg" && !pictureTo.isEmpty()) {
            res.status = 302;
            res.location = pictureTo;
        } else if (r.path() == "/moved/apod") {
            // /moved/apod is served as the normal question.
            res = serve(LoopbackServer::Request{"GET", "/planetary/apod", {}});
        }
        return res;
    };
    const QByteArray port = QByteArray::number(server.port());
    struct Case {
        const char* what;
        QByteArray answerTo, pictureTo;
        bool shown;
        bool toldAsARedirect;  // Qt itself refuses a redirect to a file, as a failed connection
    } cases[] = {
        {"the question to another path of the service", "/moved/apod?date=1", "", true, false},
        {"the picture to another path", "", "http://127.0.0.1:" + port + "/pic_hd.jpg", true, false},
        {"the question to localhost", "http://localhost:" + port + "/moved/apod", "", false, true},
        {"the picture to localhost", "", "http://localhost:" + port + "/pic_hd.jpg", false, true},
        {"the picture to a file", "", "file:///etc/hosts", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFrmDotaz::ShownTexts.clear();
        server.requests.clear();
        answerTo = c.answerTo;
        pictureTo = c.pictureTo;
        Open();
        EXPECT_EQ(!window->Picture.isNull(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(Notices().empty());
        } else {
            ASSERT_EQ(Notices().size(), 1u);
            // Only the refused-host cases must name the redirect phrase.
            if (c.toldAsARedirect) EXPECT_NE(Notices()[0].find(GetPhrase(4983)), std::string::npos) << Notices()[0];
            // Nothing was asked where the redirect pointed.
            for (const auto& r : server.requests) {
                EXPECT_NE(r.path(), "/moved/apod");
                EXPECT_NE(r.path(), "/pic_hd.jpg");
            }
        }
        ExpectKeyNowhere();
        delete window;
        window = nullptr;
    }
}

TEST_F(FrmNasaTest, RedirectChainsUpToFiveHopsAndTheirLimit) {
    // "/via/N/..." sends the request on to "/via/N-1/...", "/via/0/x" is "x".
    const auto serve = server.handler;
    server.handler = [&](const LoopbackServer::Request& r) {
        const QString path = r.path();
        if (!path.startsWith("/via/")) return serve(r);
        // For "/via/3/planetary/apod" the sections are "", "via", "3", "planetary", "apod", so n
        // is 3 and rest is "planetary/apod".
        const int n = path.section('/', 2, 2).toInt();
        const QString rest = path.section('/', 3);
        if (n == 0) {
            QByteArray target = "/" + rest.toUtf8();
            // At zero hops the question goes back to /planetary/apod and /via/0/pic.jpg becomes
            // /pic.jpg, with the query attached again.
            if (rest.endsWith("apod")) target = "/planetary/apod";
            return serve(LoopbackServer::Request{"GET", target + "?" + r.target.mid(r.target.indexOf('?') + 1), {}});
        }
        LoopbackServer::Response res;
        // Odd hop numbers answer 301 and even ones 307, so a chain exercises both codes.
        res.status = n % 2 ? 301 : 307;
        res.location = "/via/" + QByteArray::number(n - 1) + "/" + rest.toUtf8();
        // The query is carried along on every hop.
        if (const int q = r.target.indexOf('?'); q >= 0) res.location += r.target.mid(q);
        return res;
    };
    struct Case {
        int answerHops, pictureHops;
        int notice;  // 0: the picture shows
    } cases[] = {
        {3, 0, 0}, {0, 3, 0}, {5, 5, 0}, {6, 0, 4971}, {0, 6, 4971},
    };
    const std::string base = server.base().toStdString();
    // Repeated: a user steps through many days whose answers come the same way.
    for (int round = 0; round < 4; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.answerHops << " and " << c.pictureHops << " hops, round " << round);
            TFrmDotaz::ShownTexts.clear();
            server.requests.clear();
            WriteSetting(keys::PictureServiceUrl,
                         c.answerHops ? base + "/via/" + std::to_string(c.answerHops) : base);
            const QByteArray pic = c.pictureHops ? "/via/" + QByteArray::number(c.pictureHops) + "/pic.jpg" : "/pic.jpg";
            answer = "{\"url\":\"" + server.base().toUtf8() + pic + "\",\"title\":\"T\",\"media_type\":\"image\"}";
            Open();
            if (c.notice == 0) {
                EXPECT_TRUE(Notices().empty()) << (Notices().empty() ? "" : Notices()[0]);
                EXPECT_EQ(window->Picture.size(), QSize(64, 48));
                // One request for the first address and one for each hop.
                EXPECT_EQ(server.requests.size(), c.answerHops + 1 + c.pictureHops + 1);
            } else {
                ASSERT_EQ(Notices().size(), 1u);
                EXPECT_NE(Notices()[0].find(GetPhrase(c.notice)), std::string::npos) << Notices()[0];
                EXPECT_EQ(Notices()[0].find(GetPhrase(2213)), std::string::npos) << Notices()[0];
                EXPECT_TRUE(window->Picture.isNull());
                // The sixth redirect is not followed.
                EXPECT_EQ(server.requests.size(), 6 + (c.pictureHops ? 1 : 0));
            }
            ExpectKeyNowhere();
            delete window;
            window = nullptr;
        }
    }
}

TEST_F(FrmNasaTest, AnAddressOfThisMachineOtherThanItsOneIsToldAsRefused) {
    // The rule of this machine takes only 127.0.0.1: 127.0.0.2 is a web address
    // the program does not use, not "no web address".
    const QByteArray port = QByteArray::number(server.port());
    // The picture lies on another loopback host on the same port.
    answer = "{\"url\":\"http://127.0.0.2:" + port + "/pic.jpg\",\"title\":\"T\",\"media_type\":\"image\"}";
    Open();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find(GetPhrase(4972)), std::string::npos) << Notices()[0];
    EXPECT_EQ(Notices()[0].find(GetPhrase(2219)), std::string::npos) << Notices()[0];
    // The browser button says the same.
    TFrmDotaz::ShownTexts.clear();
    recorder.opened.clear();
    // The browser button refuses the same host, with the same phrase, and opens nothing.
    window->Button3Click();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find(GetPhrase(4972)), std::string::npos) << Notices()[0];
    EXPECT_TRUE(recorder.opened.empty());
    delete window;
    window = nullptr;
    // A redirect there is a refused redirect.
    const auto serve = server.handler;
    // This time the redirect points at that host, and it is told with the redirect phrase.
    server.handler = [&](const LoopbackServer::Request& r) {
        LoopbackServer::Response res = serve(r);
        if (r.path() == "/pic.jpg") {
            res.status = 302;
            res.location = "http://127.0.0.2:" + port + "/pic_hd.jpg";
        }
        return res;
    };
    answer = ImageAnswer(true, true);
    TFrmDotaz::ShownTexts.clear();
    Open();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find(GetPhrase(4983)), std::string::npos) << Notices()[0];
    EXPECT_TRUE(window->Picture.isNull());
}

TEST_F(FrmNasaTest, TheQuestionAndThePictureAskForTheProgramsLanguage) {
    // Language indices 0, 1 and 2 send "cs", "sk" and "en".
    for (auto [index, language] : {std::pair{0, "cs"}, {1, "sk"}, {2, "en"}}) {
        SCOPED_TRACE(language);
        LanguageIndex = Byte(index);
        server.requests.clear();
        Open();
        // Exactly two requests: the question, then the picture, both in the chosen language.
        ASSERT_EQ(server.requests.size(), 2);
        EXPECT_EQ(server.requests[0].path(), "/planetary/apod");
        EXPECT_EQ(server.requests[1].path(), "/pic.jpg");
        for (const auto& r : server.requests) EXPECT_EQ(r.headers.value("accept-language"), language);
        delete window;
        window = nullptr;
    }
}

TEST_F(FrmNasaTest, ItsQuestionsAndNoticesStandOverIt) {
    // The real dialog, over a window that stays on top: transient for it and
    // centred over it, so the system keeps it above the window.
    answer = "{\"url\":\"" + server.base().toUtf8() + "/watch\",\"title\":\"A film\",\"media_type\":\"video\"}";
    // AutoAnswer is off, so the real FrmDotaz is shown.
    TFrmDotaz::AutoAnswer = false;
    QWidget other;  // the window active before (as the main window may be)
    other.setGeometry(0, 0, 200, 150);
    other.show();
    other.activateWindow();
    struct Seen {
        bool shown = false;
        QWindow* over = nullptr;
        QPoint centre;
        std::string text;
    };
    std::vector<Seen> seen;
    QTimer watch;
    watch.setInterval(20);
    // Every 20 ms the timer records the visible dialog's transient parent, its centre and its
    // text, then presses whichever button is shown.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!FrmDotaz || !FrmDotaz->isVisible()) return;
        seen.push_back({true, FrmDotaz->windowHandle()->transientParent(), FrmDotaz->frameGeometry().center(),
                        DialogText});
        // "No" to the question, "OK" to a notice.
        (FrmDotaz->Button1->isVisible() ? FrmDotaz->Button1 : FrmDotaz->Button3)->click();
    });
    watch.start();
    // The window is placed at a known spot, away from the other window.
    WriteIntSetting(keys::NASALeft, 300);
    WriteIntSetting(keys::NASATop, 200);
    window = new TFrmNasa(nullptr);
    window->show();
    Settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 5000));
    // A notice of the window too: a save that fails.
    ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(home->DataFolder()) + "no/such/x.jpg";
    };
    // A small picture is set so that Button1Click has something to save to a folder that does not
    // exist.
    window->Picture = QImage(4, 4, QImage::Format_RGB32);
    window->Button1Click();
    // Two dialogs are expected: the video question and the failed save.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(s.over, window->windowHandle());
        EXPECT_TRUE(window->frameGeometry().contains(s.centre)) << s.centre.x() << "," << s.centre.y();
    }
    EXPECT_EQ(seen[0].text, GetPhrase(1503) + "\r" + GetPhrase(1504));
}

TEST_F(FrmNasaTest, TheStoredPlaceIsTheFrames) {
    // A window manager frames the window only after it is shown: it puts the
    // inner area at the place given, the title bar above it. The window then
    // moves its frame there, and closing stores the frame's place.
    WriteIntSetting(keys::NASALeft, 100);
    WriteIntSetting(keys::NASATop, 120);
    WriteIntSetting(keys::NASAWidth, 400);
    WriteIntSetting(keys::NASAHeight, 300);
    // Holding the answer keeps any load from ending during the check.
    hold = true;
    window = new TFrmNasa(nullptr);
    window->show();
    // Without a frame the check below would prove nothing.
    ASSERT_NE(window->frameGeometry(), window->geometry()) << "a frame is needed";
    // Puts the inner area at the stored place, as a window manager would. The window must then
    // move its frame there.
    window->windowHandle()->setGeometry(QRect(QPoint(100, 120), window->size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == QPoint(100, 120); }, 3000))
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
    window->close();
    // On close, the frame's place is stored, not the inner area's.
    EXPECT_EQ(ReadIntSetting(keys::NASALeft), 100);
    EXPECT_EQ(ReadIntSetting(keys::NASATop), 120);
    server.releaseHeld();
}

TEST_F(FrmNasaTest, APictureBeyondTheCapIsRefused) {
    // Just over the cap by 1024 bytes.
    picture = QByteArray(kPictureCap + 1024, 'x');
    // Time enough for the whole body on a busy machine: the cap, not the clock, ends it.
    TFrmNasa::RequestTimeoutMs = 20000;
    Open();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find(GetPhrase(2217)), std::string::npos);
    EXPECT_TRUE(window->Picture.isNull());
}

TEST_F(FrmNasaTest, FortyMegabytesOfNoPictureAreTooLarge) {
    // Bytes that no reader takes for a picture, at the answer's address or one
    // redirect further: the cap, not the decoder, speaks.
    picture = QByteArray(40 << 20, '\x01');
    TFrmNasa::RequestTimeoutMs = 20000;
    const auto serve = server.handler;
    server.handler = [&](const LoopbackServer::Request& r) {
        if (r.path() != "/moved.jpg") return serve(r);
        LoopbackServer::Response res;
        res.status = 302;
        // /moved.jpg redirects once to /pic.jpg, so the cap must also hold after a redirect.
        res.location = "/pic.jpg";
        return res;
    };
    for (const char* path : {"/pic.jpg", "/moved.jpg"}) {
        SCOPED_TRACE(path);
        TFrmDotaz::ShownTexts.clear();
        answer = "{\"url\":\"" + server.base().toUtf8() + path + "\",\"title\":\"T\",\"media_type\":\"image\"}";
        Open();
        ASSERT_EQ(Notices().size(), 1u);
        // Both paths give the same size notice as the cap test.
        EXPECT_NE(Notices()[0].find(GetPhrase(2217)), std::string::npos) << Notices()[0];
        EXPECT_TRUE(window->Picture.isNull());
        delete window;
        window = nullptr;
    }
}

TEST_F(FrmNasaTest, SavingAPicture) {
    Open();
    // Cancelled: nothing is said.
    ChooseSaveFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    window->Button1Click();
    EXPECT_TRUE(Notices().empty());
    // Saved: the extension is added and the notice tells so.
    const QString path = QString::fromStdString(home->DataFolder()) + "nebula";
    ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    window->Button1Click();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], GetPhrase(1506));
    // The name was given without an extension, and ".jpg" was added.
    EXPECT_EQ(QImage(path + ".jpg").size(), QSize(64, 48));
    // A folder that does not exist: the failure is told, not the success.
    TFrmDotaz::ShownTexts.clear();
    ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(home->DataFolder()) + "no/such/x.jpg";
    };
    window->Button1Click();
    ASSERT_EQ(Notices().size(), 1u);
    // A missing folder gives a failure notice, not the success text.
    EXPECT_NE(Notices()[0].find(GetPhrase(2218)), std::string::npos);
}

TEST_F(FrmNasaTest, HighResolutionReplacesThePicture) {
    Open();
    window->Button4Click();
    Settle();
    // The high-resolution load replaces the 64 by 48 picture with the 128 by 96 one.
    EXPECT_EQ(window->Picture.size(), QSize(128, 96));
    EXPECT_EQ(server.requests.last().path(), "/pic_hd.jpg");
}

TEST_F(FrmNasaTest, ClosingAbortsAndKeepsTheGeometry) {
    // The default size is 800 by 600.
    EXPECT_EQ(ReadIntSetting(keys::NASAWidth), 800);
    EXPECT_EQ(ReadIntSetting(keys::NASAHeight), 600);
    // A stored left that is not a number falls back to the default, so the window sits at x >= 0.
    WriteSetting(keys::NASALeft.name, "x");  // not a number: the default
    hold = true;
    window = new TFrmNasa(nullptr);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->pos().x() >= 0, true);
    window->resize(700, 500);
    // Waits until the server holds an open connection, so the close interrupts a live load.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.open() > 0; }, 3000));
    window->close();
    // Closing aborts the load and stores the new size.
    EXPECT_FALSE(window->Busy());
    EXPECT_EQ(ReadIntSetting(keys::NASAWidth), 700);
    EXPECT_EQ(ReadIntSetting(keys::NASAHeight), 500);
    // Nothing arrives after the close, and no notice is shown.
    QTest::qWait(2500);
    EXPECT_TRUE(Notices().empty());
}

}  // namespace

// ---- screenshots ---------------------------------------------------------------------

namespace {

// Under a real display (ORBELUN_SCREENSHOT_DIR set): the window with a picture
// from the fake service in the three languages.
TEST_F(FrmNasaTest, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // The test is skipped unless a folder for the screenshots is given.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    QImage sky(900, 600, QImage::Format_RGB32);
    for (int y = 0; y < sky.height(); ++y)
        for (int x = 0; x < sky.width(); ++x) sky.setPixel(x, y, qRgb(10 + x / 12, 20 + y / 10, 90 + (x + y) / 20));
    // The JPEG overwrites the fixture's picture, which the handler serves at /pic.jpg.
    QBuffer buf(&picture);
    buf.open(QIODevice::WriteOnly);
    sky.save(&buf, "JPG");
    answer = "{\"url\":\"" + server.base().toUtf8() +
             "/pic.jpg\",\"title\":\"Mlhovina v souhvězdí Labutě\",\"media_type\":\"image\","
             "\"explanation\":\"" + QByteArray("Oblak plynu a prachu, ve kterém se rodí hvězdy. ").repeated(8) +
             "\",\"hdurl\":\"" + server.base().toUtf8() + "/pic_hd.jpg\",\"copyright\":\"Jana Nová\"}";
    // Both answers are kept so that each language pass switches between them.
    const QByteArray imageAnswer = answer;
    const QByteArray videoAnswer =
        "{\"url\":\"" + server.base().toUtf8() + "/watch\",\"title\":\"Let nad Marsem\",\"media_type\":\"video\"}";
    // The screen while the shared dialog stands over the window, then its answer.
    TFrmDotaz::AutoAnswer = false;
    QString screenName;
    QTimer watch;
    watch.setInterval(50);
    int waited = 0;
    // Every 50 ms the timer watches for the shared dialog. After 8 ticks, about 400 ms, it grabs
    // the whole screen to screenName, then presses a button and resets its count.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!FrmDotaz || !FrmDotaz->isVisible()) return;
        if (++waited < 8) return;  // the window manager has drawn it
        waited = 0;
        QGuiApplication::primaryScreen()->grabWindow(0).save(screenName);
        (FrmDotaz->Button1->isVisible() ? FrmDotaz->Button1 : FrmDotaz->Button3)->click();
    });
    watch.start();
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        // A stored place of 1, 1 puts the window near the corner of the screen.
        WriteIntSetting(keys::NASALeft, 1);
        WriteIntSetting(keys::NASATop, 1);
        answer = imageAnswer;
        Open();
        QTest::qWait(600);
        window->grab().save(QString("%1/nasa-%2.png").arg(dir, lang[l]));
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString("%1/nasa-%2-screen.png").arg(dir, lang[l]));
        // A video day: the question; a day without a picture: the notice.
        answer = videoAnswer;
        screenName = QString("%1/nasa-%2-question.png").arg(dir, lang[l]);
        window->Button2Click();
        Settle();
        (void)QTest::qWaitFor([&] { return !FrmDotaz || !FrmDotaz->isVisible(); }, 5000);
        // A 404 with the service's no-data answer gives the notice. The status is set back to 200
        // afterwards.
        answerStatus = 404;
        answer = R"({"code":404,"msg":"No data available for date: 2024-03-10","service_version":"v1"})";
        screenName = QString("%1/nasa-%2-notice.png").arg(dir, lang[l]);
        window->Button2Click();
        Settle();
        (void)QTest::qWaitFor([&] { return !FrmDotaz || !FrmDotaz->isVisible(); }, 5000);
        answerStatus = 200;
        window->close();
        // Prints the frame, the inner area and the stored place, for checking by eye.
        std::printf("%s: frame %d,%d inner %d,%d stored %d,%d\n", lang[l], window->frameGeometry().x(),
                    window->frameGeometry().y(), window->geometry().x(), window->geometry().y(),
                    ReadIntSetting(keys::NASALeft), ReadIntSetting(keys::NASATop));
        delete window;
        window = nullptr;
    }
}

// Under a window manager (a real display): the frame where the stored place
// says, its title bar on the screen, and the stored place the frame's.
TEST_F(FrmNasaTest, FramedByAWindowManager) {
    // Runs only on xcb, where a window manager adds frames.
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display with a window manager";
    hold = true;
    // The third place is off the screen to the left and top, so clamping is tested.
    for (const QPoint stored : {QPoint(1, 1), QPoint(120, 80), QPoint(-40, -20)}) {
        SCOPED_TRACE(stored.x());
        WriteIntSetting(keys::NASALeft, stored.x());
        WriteIntSetting(keys::NASATop, stored.y());
        window = new TFrmNasa(nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 3000))
            << "no window manager frames the window";
        QTest::qWait(300);
        const QRect area = window->screen()->availableGeometry(), frame = window->frameGeometry();
        // The stored place, moved only as far as the frame must to stand inside the area.
        const QPoint expected(std::clamp(stored.x(), area.left(), area.right() + 1 - frame.width()),
                              std::clamp(stored.y(), area.top(), area.bottom() + 1 - frame.height()));
        EXPECT_EQ(frame.topLeft(), expected) << frame.x() << "," << frame.y();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        window->close();
        // The clamped frame place is what closing stores.
        EXPECT_EQ(ReadIntSetting(keys::NASALeft), expected.x());
        EXPECT_EQ(ReadIntSetting(keys::NASATop), expected.y());
        delete window;
        window = nullptr;
        server.releaseHeld();
    }
}

}  // namespace
