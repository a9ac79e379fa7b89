// The news check and the host probe against servers the tests start on
// 127.0.0.1: what is fetched, stored and shown for each news number, the
// failures that leave everything as it was, the language's file names, and
// the time-outs of the probe and of the downloads.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/store/settings_backend.h"
#include "shell/AppState.h"
#include "shell/Hlavni.h"
#include "shell/News.h"
#include "shell/Openers.h"
#include "shell/support/shell_test_util.h"
#include "ui/Handler.h"
#include "support/loopback_server.h"
#include "support/sleep_meter.h"

namespace {

using Response = LoopbackServer::Response;
using Mode = LoopbackServer::Mode;

// A listening port whose queue of connections is full: a further connection
// attempt is never answered.
class DeafListener {
public:
    DeafListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // A backlog of 0 asks for the smallest accept queue, so the three filler connections below
        // are enough to keep it full.
        listen(fd_, 0);
        socklen_t l = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l);
        port_ = ntohs(a.sin_port);
        // The filler sockets are non-blocking, so each connect returns at once instead of waiting
        // on a queue that is already full. The 30 ms pause between them also runs pending Qt
        // events.
        for (int& c : fill_) {
            c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            QTest::qWait(30);
        }
    }
    // Closes the filler connections first, then the listening socket.
    ~DeafListener() {
        for (int c : fill_) ::close(c);
        ::close(fd_);
    }
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    // The connections that occupy the queue; they are never accepted or read.
    int fill_[3] = {-1, -1, -1};
    quint16 port_ = 0;
};

// The news window: counts its showings and whether they waited.
class NewsWindow : public QDialog {
public:
    // The object name matches the name SetUp registers, "FrmNovinky".
    NewsWindow() { setObjectName("FrmNovinky"); }
    int shows = 0;
    bool modal = false;

protected:
    // Counts each showing and records isModal() at that moment. The tests expect the news to open
    // without blocking, so modal must be false after a show.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++shows;
        modal = isModal();
    }
};

class NewsTest : public ::testing::Test {
protected:
    // Starts every test from a reset shell state, with an empty temporary data folder and
    // LanguageIndex 0 (Czech names). The site and the probe host both point at the loopback
    // server, so every download stays on 127.0.0.1.
    void SetUp() override {
        shelltest::ResetShellState();
        ASSERT_TRUE(dir.isValid());
        // DataFolder keeps a trailing slash; Local() builds the same paths with "/".
        DataFolder = dir.path().toStdString() + "/";
        LanguageIndex = 0;
        ASSERT_TRUE(server.listen());
        // The server answers each path from `answers`. A path with no entry gets 404 "missing", so
        // a test only lists the files it means to serve.
        server.handler = [this](const LoopbackServer::Request& r) {
            auto it = answers.find(r.path());
            return it == answers.end() ? Response{Mode::Answer, 404, "text/plain", "missing"} : it->second;
        };
        WriteSetting("NewsSiteAddress", (server.base() + "/news/").toStdString());
        WriteSetting("NewsProbeHost", "127.0.0.1:" + std::to_string(server.port()));
        form = std::make_unique<TForm1>(nullptr, false);
        window = std::make_unique<NewsWindow>();
        // The registered factory always returns this same NewsWindow, so the tests can read its
        // show count after the shell asks for the window.
        WindowRegistration reg;
        NewsWindow* w = window.get();
        reg.window = [w] { return w; };
        RegisterWindow("FrmNovinky", reg);
        handed.clear();
        // Replaces the system viewer with a recorder that reports success. The path the shell
        // hands over is kept in `handed`, and nothing outside the test is opened.
        OpenWithSystem = [this](const QString& p) {
            handed.push_back(p);
            return true;
        };
    }
    // Removes the registration before the window is destroyed, so the factory never returns a
    // pointer to a deleted window. OpenWithSystem is cleared so the recorder's captured `this` is
    // not called later.
    void TearDown() override {
        UnregisterWindow("FrmNovinky");
        OpenWithSystem = nullptr;
        window.reset();
        form.reset();
        shelltest::ResetShellState();
    }

    // A 200 answer with a neutral content type, so each case controls only the body.
    static Response Body(const QByteArray& body) { return {Mode::Answer, 200, "application/octet-stream", body}; }
    // Remote files live under "/news/", the path SetUp writes into NewsSiteAddress.
    void Remote(const char* name, Response r) { answers[QStringLiteral("/news/") + name] = std::move(r); }
    QString Local(const char* name) const { return dir.path() + "/" + name; }
    void WriteLocal(const char* name, const QByteArray& content) {
        QFile f(Local(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray ReadLocal(const char* name) const {
        QFile f(Local(name));
        // "<missing>" tells an absent file apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The paths in the order the server received them, so an expected list also checks the order
    // of the downloads.
    QStringList Requested() const {
        QStringList l;
        for (const auto& r : server.requests) l << r.path();
        return l;
    }
    // How long a run took: by the clock, which a busy machine stretches (a lower
    // bound), and the time the thread slept, which it does not (an upper bound;
    // -1 where the system does not tell).
    struct Took {
        qint64 clockMs = 0;
        double asleepMs = -1;
    };
    // Runs the check (with the probe, or without it) to its end.
    Took Run(bool probe = false) {
        bool done = false;
        QElapsedTimer t;
        t.start();
        SleepMeter asleep;
        if (probe) StartNewsCheck(form.get(), [&] { done = true; });
        else CheckForNews(form.get(), [&] { done = true; });
        while (!done && t.elapsed() < 30000) QTest::qWait(5);  // a guard against a hang only
        EXPECT_TRUE(done);
        return {t.elapsed(), asleep.available() ? asleep.sleptMs() : -1};
    }
    // Fails unless the thread slept less than `ms` (nothing where that is not known).
    static void ExpectSleptLess(const Took& took, double ms) {
        // A Took whose asleepMs is -1 checks nothing.
        if (took.asleepMs >= 0) EXPECT_LT(took.asleepMs, ms);
    }
    // The number file is never left behind.
    void ExpectNoNumberFile() const {
        // Both the Czech and the English number file names are checked, whatever the language of
        // the run.
        EXPECT_FALSE(QFile::exists(Local("ob4newMac.txt")));
        EXPECT_FALSE(QFile::exists(Local("ob4newMacEN.txt")));
    }

    QTemporaryDir dir;
    LoopbackServer server;
    // Keyed by request path, for example "/news/ob4newMac.txt"; the handler in SetUp reads it.
    std::map<QString, Response> answers;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<NewsWindow> window;
    // The paths passed to OpenWithSystem, in call order.
    std::vector<QString> handed;
};

// Both suites share the fixture; only their names differ.
class NewsCheck : public NewsTest {};
class HostProbe : public NewsTest {};

// Both bodies begin like RTF, so they pass the format check. Their different text shows which copy
// ends up on disk.
const QByteArray kNewDoc = "{\\rtf1\\ansi New things.}";
const QByteArray kOldDoc = "{\\rtf1\\ansi Old things.}";

TEST_F(NewsCheck, TheNumberDecidesWhatIsFetchedStoredAndShown) {
    // stored is VerzeNew before the run and storedAfter is its value afterwards; documentThere
    // says whether a local document exists beforehand. The number is only the first line of the
    // remote file, with spaces and line ends around it ignored.
    struct Case {
        const char* what;
        int stored;
        const char* remote;
        bool documentThere;
        bool fetchesDocument;
        int storedAfter;
        bool shows;
    };
    // Traces, by row: 7 stored and "8\r\n" served, so the document is fetched, 8 stored and the
    // window shown. 7 stored and " 7 \n…" served with no local document, so the document is
    // fetched again but not shown. 9 stored and "8" served, so nothing is fetched and 8 replaces
    // 9.
    const Case cases[] = {
        {"newer news", 7, "8\r\n", true, true, 8, true},
        {"newer news, first document", 7, "8", false, true, 8, true},
        {"the same news", 7, "7\n", true, false, 7, false},
        {"the same news, document gone", 7, " 7 \nmore lines\n", false, true, 7, false},
        {"an older number", 9, "8", true, false, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the request log, the show count, the button and the local document, so each row
        // starts from the same state.
        server.requests.clear();
        window->shows = 0;
        window->hide();
        // The button is shown before each run so the check below shows that the run never hides
        // it.
        form->ButtNovinky->show();
        QFile::remove(Local("ob4newMac.rtf"));
        if (c.documentThere) WriteLocal("ob4newMac.rtf", kOldDoc);
        WriteSetting("VerzeNew", std::to_string(c.stored));
        Remote("ob4newMac.txt", Body(c.remote));
        Remote("ob4newMac.rtf", Body(kNewDoc));
        Run();
        QStringList expected{"/news/ob4newMac.txt"};
        if (c.fetchesDocument) expected << "/news/ob4newMac.rtf";
        EXPECT_EQ(Requested(), expected);
        EXPECT_EQ(ReadSetting("VerzeNew", ""), std::to_string(c.storedAfter));
        EXPECT_EQ(ReadLocal("ob4newMac.rtf"), c.fetchesDocument ? kNewDoc : kOldDoc);
        EXPECT_EQ(window->shows, c.shows ? 1 : 0);
        if (c.shows) EXPECT_FALSE(window->modal);
        EXPECT_FALSE(form->ButtNovinky->isHidden());
        ExpectNoNumberFile();
    }
    // At the next start the same news opens nothing.
    WriteSetting("VerzeNew", "7");
    Remote("ob4newMac.txt", Body("8"));
    window->shows = 0;
    Run();
    ASSERT_EQ(window->shows, 1);
    window->hide();
    Run();
    EXPECT_EQ(window->shows, 1);
}

TEST_F(NewsCheck, BadAnswersLeaveTheSettingAndTheFilesAsTheyWere) {
    // Begins like RTF but is kDownloadCap + 8 bytes long ("{\rtf1 " is 7 bytes plus "}"), so only
    // the size can reject it.
    const QByteArray huge = "{\\rtf1 " + QByteArray(kDownloadCap, 'x') + "}";
    struct Case {
        const char* what;
        Response number;
        Response document;
        bool documentRequested;
    };
    // The first eight rows fail at the number file, so the document is never requested. The last
    // four get a valid "8" and fail at the document. In each row the setting, the old document and
    // the window must stay untouched.
    const Case cases[] = {
        {"number file 404", {Mode::Answer, 404, "text/plain", "8"}, Body(kNewDoc), false},
        {"number file 500", {Mode::Answer, 500, "text/plain", "8"}, Body(kNewDoc), false},
        {"connection closed", {Mode::Close, 200, "", ""}, Body(kNewDoc), false},
        {"empty number file", Body(""), Body(kNewDoc), false},
        {"no integer", Body("eight\n"), Body(kNewDoc), false},
        {"a fraction", Body("8.5\n"), Body(kNewDoc), false},
        {"a number too long", Body("8888888888888888888888\n"), Body(kNewDoc), false},
        {"number file over the cap", Body("8\n" + QByteArray(kDownloadCap, '\n')), Body(kNewDoc), false},
        {"document 404", Body("8"), {Mode::Answer, 404, "text/plain", ""}, true},
        {"empty document", Body("8"), Body(""), true},
        {"document not RTF", Body("8"), Body("<html>news</html>"), true},
        {"document over the cap", Body("8"), Body(huge), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        window->shows = 0;
        // The old document and 7 are restored before each row, because a failure must leave
        // exactly these.
        WriteLocal("ob4newMac.rtf", kOldDoc);
        WriteSetting("VerzeNew", "7");
        Remote("ob4newMac.txt", c.number);
        Remote("ob4newMac.rtf", c.document);
        Run();
        EXPECT_EQ(Requested().contains("/news/ob4newMac.rtf"), c.documentRequested);
        EXPECT_EQ(ReadSetting("VerzeNew", ""), "7");
        EXPECT_EQ(ReadLocal("ob4newMac.rtf"), kOldDoc);
        EXPECT_EQ(window->shows, 0);
        EXPECT_FALSE(form->ButtNovinky->isHidden());
        ExpectNoNumberFile();
        // The old document is the only file in the folder, so a failure leaves no temporary or
        // partial file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ob4newMac.rtf"});
    }
    // Without a document, a failed number file creates none.
    QFile::remove(Local("ob4newMac.rtf"));
    Remote("ob4newMac.txt", {Mode::Answer, 404, "text/plain", ""});
    Run();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(NewsCheck, EnglishHasItsOwnFilesAndNoWindowMeansTheSystemViewer) {
    // Index 2 selects the English names ("EN" suffix). Without a registered window the document
    // goes to the system viewer.
    LanguageIndex = 2;
    UnregisterWindow("FrmNovinky");
    WriteSetting("VerzeNew", "1");
    Remote("ob4newMacEN.txt", Body("2"));
    Remote("ob4newMacEN.rtf", Body(kNewDoc));
    // A Czech number that would also be newer is served so that any request for a Czech file would
    // appear in the request list.
    Remote("ob4newMac.txt", Body("5"));
    Run();
    EXPECT_EQ(Requested(), (QStringList{"/news/ob4newMacEN.txt", "/news/ob4newMacEN.rtf"}));
    EXPECT_EQ(ReadLocal("ob4newMacEN.rtf"), kNewDoc);
    EXPECT_FALSE(QFile::exists(Local("ob4newMac.rtf")));
    EXPECT_EQ(handed, (std::vector<QString>{Local("ob4newMacEN.rtf")}));
    EXPECT_EQ(ReadSetting("VerzeNew", ""), "2");
    ExpectNoNumberFile();
    // The news button shows the English document the same way.
    handed.clear();
    // The news button opens the stored English document through OpenWithSystem.
    form->ButtNovinkyClick();
    EXPECT_EQ(handed, (std::vector<QString>{Local("ob4newMacEN.rtf")}));
    // Slovak uses the Czech names.
    LanguageIndex = 1;
    // Index 1 uses the Czech base name.
    EXPECT_EQ(NewsBaseName(), "ob4newMac");
}

TEST_F(NewsCheck, AnAddressOtherThanHttpsOrThisMachineIsNeverAsked) {
    // Without the rule of this machine, and with it (only 127.0.0.1).
    struct Case {
        const char* address;
        bool allowed, underTheRule;
    };
    const Case cases[] = {
        {"https://news.example.org/ob4/", true, false}, {"http://127.0.0.1:8080/", true, true},
        {"https://127.0.0.1/", true, true},             {"http://localhost/", true, false},
        {"http://[::1]:81/", true, false},              {"http://news.example.org/", false, false},
        {"ftp://127.0.0.1/", false, false},             {"file:///tmp/", false, false},
        {"news", false, false},                         {"https://user@news.example.org/", false, false},
    };
    // The variable is saved and restored so later tests see the environment as it was.
    const QByteArray rule = qgetenv("ORBELUN_LOOPBACK_ONLY");
    for (const Case& c : cases) {
        qputenv("ORBELUN_LOOPBACK_ONLY", "0");
        EXPECT_EQ(IsAllowedDownloadAddress(QUrl(QString::fromLatin1(c.address))), c.allowed) << c.address;
        qputenv("ORBELUN_LOOPBACK_ONLY", "1");
        EXPECT_EQ(IsAllowedDownloadAddress(QUrl(QString::fromLatin1(c.address))), c.underTheRule) << c.address;
    }
    qputenv("ORBELUN_LOOPBACK_ONLY", rule);
    // A plain-http site that is not on this machine: the check must not reach the server at all.
    WriteSetting("NewsSiteAddress", "http://news.example.org/");
    Remote("ob4newMac.txt", Body("8"));
    Run();
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(NewsCheck, TheRuleOfThisMachineHoldsForTheProbeTheSiteAndEveryRedirect) {
    // Turns the loopback-only rule on; every address and redirect below is judged under it.
    qputenv("ORBELUN_LOOPBACK_ONLY", "1");
    WriteSetting("VerzeNew", "7");
    Remote("ob4newMac.txt", Body("8"));
    Remote("ob4newMac.rtf", Body(kNewDoc));
    const std::string port = std::to_string(server.port());
    // A site or a probe host not on 127.0.0.1: nothing is asked, nothing connects.
    struct Case {
        const char* what;
        std::string probe, site;
        bool probeRefused;  // else the probe connects, and the site is refused
    };
    // The probe host is refused before any connection opens, so the server sees no connection.
    // Where the probe is allowed, it connects but the site is refused, so there are no requests.
    const Case refused[] = {
        {"the site on localhost", "127.0.0.1:" + port, "http://localhost:" + port + "/news/", false},
        {"the probe host localhost", "localhost:" + port, server.base().toStdString() + "/news/", true},
        {"the probe host ::1", "[::1]:" + port, server.base().toStdString() + "/news/", true},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Connections are counted separately from requests, since a probe only connects and sends
        // nothing.
        server.connections = 0;
        server.requests.clear();
        WriteSetting("NewsProbeHost", c.probe);
        WriteSetting("NewsSiteAddress", c.site);
        Run(true);
        if (c.probeRefused) EXPECT_EQ(server.connections, 0);
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_EQ(ReadSetting("VerzeNew", ""), "7");
        EXPECT_EQ(window->shows, 0);
    }
    // A redirect to localhost is not followed; one within 127.0.0.1 is.
    WriteSetting("NewsProbeHost", "127.0.0.1:" + port);
    WriteSetting("NewsSiteAddress", server.base().toStdString() + "/news/");
    // An absolute redirect to localhost is refused under the rule, so the check stops after the
    // first request and 7 stays stored.
    Response moved{Mode::Answer, 302, "text/plain", ""};
    moved.location = "http://localhost:" + QByteArray::fromStdString(port) + "/moved/ob4newMac.txt";
    Remote("ob4newMac.txt", moved);
    answers["/moved/ob4newMac.txt"] = Body("8");
    server.requests.clear();
    Run(true);
    EXPECT_EQ(Requested(), QStringList{"/news/ob4newMac.txt"});
    EXPECT_EQ(ReadSetting("VerzeNew", ""), "7");
    moved.location = "/moved/ob4newMac.txt";
    Remote("ob4newMac.txt", moved);
    server.requests.clear();
    Run(true);
    EXPECT_EQ(Requested(), (QStringList{"/news/ob4newMac.txt", "/moved/ob4newMac.txt", "/news/ob4newMac.rtf"}));
    EXPECT_EQ(ReadSetting("VerzeNew", ""), "8");
    // Every request names the program.
    for (const auto& r : server.requests)
        EXPECT_EQ(r.headers.value("user-agent"), "Orbelun/4.9 (desktop astrology program)") << r.path().toStdString();
}

TEST_F(NewsCheck, RedirectChainsUpToFiveHopsAndTheLanguageOfEveryRequest) {
    // "/hop/N/name" sends the request on to "/hop/N-1/name", "/hop/0/name" is the news file.
    const auto serve = server.handler;
    server.handler = [&](const LoopbackServer::Request& r) {
        const QString path = r.path();
        if (!path.startsWith("/hop/")) return serve(r);
        const int n = path.section('/', 2, 2).toInt();
        const QString name = path.section('/', 3);
        // A synthesized GET with no headers, so the wrapped handler serves the news file from
        // `answers`.
        if (n == 0) return serve(LoopbackServer::Request{"GET", "/news/" + name.toUtf8(), {}});
        Response res{Mode::Answer, 302, "text/plain", ""};
        res.location = "/hop/" + QByteArray::number(n - 1) + "/" + name.toUtf8();
        return res;
    };
    Remote("ob4newMac.txt", Body("8"));
    Remote("ob4newMac.rtf", Body(kNewDoc));
    struct Case {
        int hops;
        bool fetched;
    } cases[] = {{3, true}, {5, true}, {6, false}};
    // Four rounds of the same cases, so the result must not change from one check to the next.
    for (int round = 0; round < 4; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.hops << " hops, round " << round);
            WriteSetting("NewsSiteAddress", (server.base() + "/hop/" + QString::number(c.hops) + "/").toStdString());
            WriteSetting("VerzeNew", "7");
            // With no local document beforehand, a read of "<missing>" proves nothing was written
            // on a failed chain.
            QFile::remove(Local("ob4newMac.rtf"));
            server.requests.clear();
            Run();
            // One request for the first address and one for each hop followed.
            EXPECT_EQ(server.requests.size(), c.fetched ? 2 * (c.hops + 1) : 6);
            EXPECT_EQ(ReadSetting("VerzeNew", ""), c.fetched ? "8" : "7");
            EXPECT_EQ(ReadLocal("ob4newMac.rtf"), c.fetched ? kNewDoc : QByteArray("<missing>"));
        }
    }
    // Every request asks for the program's language.
    WriteSetting("NewsSiteAddress", (server.base() + "/hop/1/").toStdString());
    for (auto [index, language] : {std::pair{0, "cs"}, {1, "sk"}, {2, "en"}}) {
        SCOPED_TRACE(language);
        LanguageIndex = Byte(index);
        // English reads the "EN" files; Czech and Slovak read the Czech names.
        Remote(index > 1 ? "ob4newMacEN.txt" : "ob4newMac.txt", Body("9"));
        Remote(index > 1 ? "ob4newMacEN.rtf" : "ob4newMac.rtf", Body(kNewDoc));
        WriteSetting("VerzeNew", "7");
        server.requests.clear();
        Run();
        ASSERT_EQ(server.requests.size(), 4);
        for (const auto& r : server.requests) EXPECT_EQ(r.headers.value("accept-language"), language);
    }
}

TEST_F(NewsCheck, AnErrorInTheCheckIsToldAndEndsOnlyTheCheck) {
    // The settings file throws at the write of the number, or the news window
    // cannot be made: each is told as a handler's error, the check ends, and the
    // event loop goes on.
    std::vector<std::string> told;
    // Errors caught in the check are routed here instead of their usual sink, so the test can
    // count them.
    HandlerErrorSink = [&](const std::string& m) { told.push_back(m); };
    WriteSetting("VerzeNew", "7");
    Remote("ob4newMac.txt", Body("8"));
    Remote("ob4newMac.rtf", Body(kNewDoc));
    // The backend throws on any operation on VerzeNew and accepts the rest. The error therefore
    // comes from the settings store inside the check, and the window must stay unshown.
    SetSettingsBackend(
        [](SettingsOp, const std::string& key, const std::string&, std::string*) -> bool {
            if (key == "VerzeNew") throw std::runtime_error("the settings file is locked");
            return true;
        },
        AllSettings());
    Run();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("the settings file is locked"), std::string::npos) << told[0];
    EXPECT_EQ(window->shows, 0);
    // Restores the normal backend so the next write works.
    SetSettingsBackend({}, AllSettings());

    told.clear();
    // 7 is stored again so that 8 is newer and the check reaches the window factory, which throws.
    WriteSetting("VerzeNew", "7");
    WindowRegistration reg;
    reg.window = []() -> QWidget* { throw std::runtime_error("the news window cannot be made"); };
    RegisterWindow("FrmNovinky", reg);
    Run();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("the news window cannot be made"), std::string::npos) << told[0];
    // The event loop still runs.
    bool ran = false;
    // A zero-time timer only fires if the event loop still dispatches after both errors.
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    HandlerErrorSink = nullptr;
}

TEST_F(HostProbe, AClosedOrDeafPortIsUnreachableWithinItsTimeOut) {
    // Runs IsHostReachable to its callback and records how long it took, with the same 30 s hang
    // guard as Run.
    auto probe = [&](quint16 port, Took& took) {
        bool done = false, result = false;
        QElapsedTimer t;
        t.start();
        SleepMeter asleep;
        IsHostReachable("127.0.0.1", port, form.get(), [&](bool ok) {
            done = true;
            result = ok;
        });
        while (!done && t.elapsed() < 30000) QTest::qWait(5);  // a guard against a hang only
        took = {t.elapsed(), asleep.available() ? asleep.sleptMs() : -1};
        EXPECT_TRUE(done);
        return result;
    };
    Took took;
    // The loopback server accepts at once, so the answer comes well within half the time-out.
    EXPECT_TRUE(probe(server.port(), took));
    ExpectSleptLess(took, kNetworkTimeoutMs / 2);
    // Listens on a free port and closes it, leaving a port with no listener, whose connection
    // attempt fails quickly.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    EXPECT_FALSE(probe(closedPort, took));
    ExpectSleptLess(took, kNetworkTimeoutMs / 2);
    // The full queue leaves the connection unanswered, so the probe only fails at its time-out.
    // The clock must reach at least the time-out less 100 ms, and the measured sleep must stay
    // under the time-out plus 500 ms.
    DeafListener deaf;
    EXPECT_FALSE(probe(deaf.port(), took));
    EXPECT_GE(took.clockMs, kNetworkTimeoutMs - 100);
    ExpectSleptLess(took, kNetworkTimeoutMs + 500);
}

TEST_F(HostProbe, TheCheckRunsOnlyBehindAnAnsweringProbeAndNeverWaits) {
    WriteSetting("VerzeNew", "7");
    Remote("ob4newMac.txt", Body("8"));
    Remote("ob4newMac.rtf", Body(kNewDoc));
    // Empty settings: skipped before the call returns.
    for (const char* key : {"NewsProbeHost", "NewsSiteAddress"}) {
        const std::string kept = ReadSetting(key, "");
        WriteSetting(key, "");
        bool done = false;
        StartNewsCheck(form.get(), [&] { done = true; });
        EXPECT_TRUE(done) << key;
        WriteSetting(key, kept);
    }
    EXPECT_TRUE(server.requests.isEmpty());
    // A deaf probe host ends the check after the time-out; the call itself returns at once.
    // The deaf port never completes a connection, so a call that waited on the probe would
    // come back with the check ended, or after sleeping in a blocking wait, or having run
    // the events posted before it in an event loop of its own. The sleep is measured
    // without the time a busy machine keeps the thread from running.
    {
        DeafListener deaf;
        WriteSetting("NewsProbeHost", "127.0.0.1:" + std::to_string(deaf.port()));
        bool done = false, eventsRan = false;
        // The timer is posted before the call; if it has fired when the call returns, the call ran
        // an event loop of its own.
        QObject posted;
        QTimer::singleShot(0, &posted, [&] { eventsRan = true; });
        QElapsedTimer t;
        t.start();
        SleepMeter asleep;
        StartNewsCheck(form.get(), [&] { done = true; });
        // Read at once after the call, so it covers only the call itself; under 100 ms means it
        // did not block on the probe.
        const double slept = asleep.sleptMs();
        EXPECT_FALSE(done);
        EXPECT_FALSE(eventsRan);
        if (asleep.available()) EXPECT_LT(slept, 100);
        while (!done && t.elapsed() < 30000) QTest::qWait(5);  // a guard against a hang only
        // After the wait the posted event has run and the check has ended at the probe's time-out.
        // The download was never started.
        EXPECT_TRUE(eventsRan);
        if (asleep.available()) EXPECT_LT(asleep.sleptMs(), kNetworkTimeoutMs + 500);
        EXPECT_TRUE(server.requests.isEmpty());
    }
    // A download that never answers ends the check after its time-out.
    Remote("ob4newMac.txt", {Mode::Hold, 200, "", ""});
    WriteSetting("NewsProbeHost", "127.0.0.1:" + std::to_string(server.port()));
    const Took took = Run(true);
    EXPECT_GE(took.clockMs, kNetworkTimeoutMs - 100);
    ExpectSleptLess(took, kNetworkTimeoutMs + 500);
    EXPECT_EQ(ReadSetting("VerzeNew", ""), "7");
    // An answering host: probe, number, document, window.
    server.releaseHeld();
    Remote("ob4newMac.txt", Body("8"));
    Run(true);
    EXPECT_EQ(ReadSetting("VerzeNew", ""), "8");
    EXPECT_EQ(window->shows, 1);
}

TEST_F(HostProbe, HostAndPortAreReadFromTheSetting) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        quint16 port;
    };
    // Without a port the default 80 is used. Brackets around an IPv6 host are removed and spaces
    // around the text are trimmed. Port 0, a port over 65535, a non-numeric port and a scheme all
    // fail.
    const Case cases[] = {
        {"news.example.org", true, "news.example.org", 80}, {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"[::1]:81", true, "::1", 81},                       {" host ", true, "host", 80},
        {"", false, "", 80},                                 {"host:0", false, "", 80},
        {"host:70000", false, "", 80},                       {"host:x", false, "", 80},
        {"http://host/", false, "", 80},
    };
    for (const Case& c : cases) {
        QString host;
        quint16 port = 0;
        EXPECT_EQ(ParseHostAndPort(c.text, 80, host, port), c.ok) << c.text;
        // Host and port are checked only on success; a failed parse leaves them unchecked.
        if (c.ok) {
            EXPECT_EQ(host.toStdString(), c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
