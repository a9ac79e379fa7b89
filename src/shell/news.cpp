// The host probe, the capped download and the news check.
#include "shell/News.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "ui/Phrases.h"
#include "ui/Handler.h"
#include "ui/map/ServiceGet.h"
#include "ui/map/ServiceUrl.h"

namespace {

bool IsLoopbackHost(const QString& host) {
    // The name localhost in any letter case counts as loopback, as does a literal loopback
    // address; any other name parses to a null address and gives false.
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

// A probe host the downloads' rule takes: any host, but only 127.0.0.1 while
// the program reaches nothing beyond this machine.
bool IsAllowedProbeHost(const QString& host) {
    // A URL is built from the host alone with the https scheme, so only the host parts of the
    // download rule decide.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    return IsAllowedDownloadAddress(url);
}

// One network access manager for the program's downloads.
QNetworkAccessManager* Network() {
    // The QPointer lets a manager that has been destroyed be created again; qApp owns the manager.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam) nam = new QNetworkAccessManager(qApp);
    return nam;
}

// A whole decimal integer: optional sign and digits, blanks around allowed.
bool ParseNewsNumber(QByteArray line, long long& n) {
    // A leading three-byte prefix is dropped before trimming, so it cannot fail the digit test.
    if (line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    line = line.trimmed();
    // At most 18 characters keeps every accepted number within long long; a line holding only a
    // sign fails at the next check.
    if (line.isEmpty() || line.size() > 18) return false;
    int i = line[0] == '-' || line[0] == '+' ? 1 : 0;
    if (i == line.size()) return false;
    for (int k = i; k < line.size(); ++k)
        if (line[k] < '0' || line[k] > '9') return false;
    bool ok = false;
    n = line.toLongLong(&ok);
    return ok;
}

// One run of the news check; deletes itself when it ends.
class NewsRun : public QObject {
public:
    NewsRun(QObject* context, std::function<void()> finished)
        : QObject(context), finished_(std::move(finished)) {}

    void Probe(const QString& host, quint16 port) {
        // A host the rule refuses ends the run at once, and finished still runs.
        if (!IsAllowedProbeHost(host)) return End();
        // The probe answers later; its result continues through Step, so an error in Check ends
        // the run.
        IsHostReachable(host, port, this, [this](bool ok) {
            Step([&] {
                if (ok) Check();
                else End();
            });
        });
    }

    void Check() {
        QUrl site(Q(ReadSetting(keys::NewsSiteAddress)));
        // The trailing slash makes resolved() add the file name to the folder: for a site path of
        // /news, the text file would otherwise resolve beside news rather than inside it.
        if (!site.path().endsWith('/')) site.setPath(site.path() + '/');
        base_ = Q(NewsBaseName());
        // An empty, invalid or refused site address ends the run.
        if (site.isEmpty() || !site.isValid() || !IsAllowedDownloadAddress(site)) return End();
        site_ = site;
        // The number file comes first; the document is fetched only after it.
        FetchCapped(site_.resolved(QUrl(base_ + ".txt")), this, [this](bool ok, const QByteArray& body) {
            Step([&] {
                if (ok) NumberArrived(body);
                else End();
            });
        });
    }

    // Runs one step of the check as every handler runs: an error is told over
    // the main window and ends the check, never the event loop.
    void Step(const std::function<void()>& body) {
        if (!RunHandler(body, NoticeParent(this))) End();
    }

private:
    QString Local(const char* suffix) const { return Q(DataFolder) + base_ + suffix; }

    void NumberArrived(const QByteArray& body) {
        // An empty body ends the run without writing anything.
        if (body.isEmpty()) return End();
        // The number file is kept only while it is read.
        const QString txt = Local(".txt");
        QByteArray first;
        {
            QFile f(txt);
            // The body goes through a file in the data folder, and only its first line, read up to
            // a limit of 64 bytes, is parsed.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return End();
            const bool written = f.write(body) == body.size();
            f.close();
            if (written && f.open(QIODevice::ReadOnly)) first = f.readLine(64);
        }
        // The file is removed whether or not the write and the read succeeded.
        QFile::remove(txt);
        long long n = 0;
        if (!ParseNewsNumber(first, n)) return End();
        number_ = n;
        // The number is new when it is greater than the one stored under VerzeNew.
        isNew_ = ReadIntSetting(keys::VerzeNew) < n;
        // The document is fetched when the number is new or when no local copy exists; otherwise
        // the run finishes without fetching it.
        if (isNew_ || !QFile::exists(Local(".rtf"))) {
            FetchCapped(site_.resolved(QUrl(base_ + ".rtf")), this, [this](bool ok, const QByteArray& doc) {
                Step([&] {
                    if (ok) DocumentArrived(doc);
                    else End();
                });
            });
            return;
        }
        Finish();
    }

    void DocumentArrived(const QByteArray& doc) {
        // Only a rich-text document replaces the one the user has.
        if (!doc.startsWith("{\\rtf")) return End();
        QSaveFile f(Local(".rtf"));
        // QSaveFile writes to a temporary file and replaces the document only on commit, so a
        // failed write leaves the old copy in place.
        if (!f.open(QIODevice::WriteOnly) || f.write(doc) != doc.size() || !f.commit()) return End();
        Finish();
    }

    // The number is stored once its document is in the data folder.
    void Finish() {
        WriteIntSetting(keys::VerzeNew, number_);
        const bool present = QFile::exists(Local(".rtf"));
        // With no document present, the news button is hidden.
        if (!present && Form1) Form1->ButtNovinky->hide();
        // The document is shown only when it is present and the number was new.
        if (present && isNew_) ShowNewsDocument();
        End();
    }

    void End() {
        // The ended_ flag makes finished_ and deleteLater run at most once, even when End is
        // reached again, for example through a failed Step.
        if (ended_) return;
        ended_ = true;
        if (finished_) finished_();
        // deleteLater, not delete, because End runs inside handlers and callbacks of this object.
        deleteLater();
    }

    std::function<void()> finished_;
    QUrl site_;
    QString base_;
    long long number_ = 0;
    bool isNew_ = false;
    bool ended_ = false;
};

}  // namespace

void IsHostReachable(const QString& host, quint16 port, QObject* context, std::function<void(bool)> done,
                     int timeoutMs) {
    // An empty host or port 0 reports false at once, before the function returns.
    if (host.isEmpty() || port == 0) {
        if (done) done(false);
        return;
    }
    // The socket belongs to the context and the timer to the socket, so deleting the socket
    // removes both.
    auto* socket = new QTcpSocket(context);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // The shared flag lets the first of connected, error and timeout decide; any later one is
    // ignored.
    auto ended = std::make_shared<bool>(false);
    auto end = [socket, done, ended](bool ok) {
        if (*ended) return;
        *ended = true;
        // Disconnecting first keeps signals raised during abort from reaching end.
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        socket->deleteLater();
        if (done) done(ok);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [end] { end(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [end](QAbstractSocket::SocketError) { end(false); });
    QObject::connect(timer, &QTimer::timeout, socket, [end] { end(false); });
    timer->start(timeoutMs);
    socket->connectToHost(host, port);
}

bool ParseHostAndPort(const std::string& text, quint16 defaultPort, QString& host, quint16& port) {
    const QString t = Q(text).trimmed();
    host.clear();
    port = defaultPort;
    if (t.isEmpty()) return false;
    QString h = t, p;
    // A bracketed host may be followed only by a colon and port: [::1]:8080 gives ::1 and 8080,
    // while [::1] alone keeps the default port.
    if (t.startsWith('[')) {
        const int close = t.indexOf(']');
        if (close < 0) return false;
        h = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(':')) return false;
            p = rest.mid(1);
        }
    } else if (t.count(':') == 1) {
        h = t.section(':', 0, 0);
        p = t.section(':', 1);
    }
    // A host with whitespace or a slash is refused.
    if (h.isEmpty() || h.contains(QRegularExpression(QStringLiteral("[\\s/]")))) return false;
    if (!p.isNull()) {
        bool ok = false;
        const uint v = p.toUInt(&ok);
        // Only 1 to 65535 is accepted as a port.
        if (!ok || v == 0 || v > 65535) return false;
        port = static_cast<quint16>(v);
    }
    host = h;
    return true;
}

bool IsAllowedDownloadAddress(const QUrl& url) {
    // URLs with user info are refused.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (LoopbackOnly() && url.host() != u"127.0.0.1") return false;
    const QString scheme = url.scheme().toLower();
    // https may go to any host; plain http only to a loopback host.
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(url.host()));
}

void FetchCapped(const QUrl& url, QObject* context, std::function<void(bool, const QByteArray&)> done, int timeoutMs,
                 qint64 cap) {
    if (!IsAllowedDownloadAddress(url)) {
        if (done) done(false, {});
        return;
    }
    QNetworkRequest request(url);
    // AlwaysNetwork skips the cache, so every check reads the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Each redirect goes only where the first address could have gone.
    auto* get = new ServiceGet(Network(), request, {IsAllowedDownloadAddress, cap, timeoutMs}, Network());
    // A context that goes away ends the download, and its handler hears nothing.
    if (context) QObject::connect(context, &QObject::destroyed, get, [get] {
        get->abort();
        get->deleteLater();
    });
    QObject* receiver = context ? context : get;
    On(receiver, get, &ServiceGet::finished, [get, done] {
        get->deleteLater();
        const GetOutcome& o = get->outcome();
        // Success needs no failure and a status from 200 to 299; a 304 counts as a failure, and
        // the body is handed on only on success.
        const bool ok = o.failure == GetFailure::None && o.status >= 200 && o.status <= 299;
        if (done) done(ok, ok ? o.body : QByteArray());
    });
}

// Language indexes above 1 use the EN base name.
std::string NewsBaseName() { return LanguageIndex > 1 ? "ob4newMacEN" : "ob4newMac"; }

void CheckForNews(QObject* context, std::function<void()> finished) {
    auto* run = new NewsRun(context, std::move(finished));
    // This check has no probe and goes straight to the site through Step.
    run->Step([run] { run->Check(); });
}

void StartNewsCheck(QObject* context, std::function<void()> finished) {
    QString host;
    quint16 port = 80;
    // With no site address, or a probe host that does not parse, finished runs at once and nothing
    // is fetched; a probe without a port uses 80.
    if (ReadSetting(keys::NewsSiteAddress).empty() ||
        !ParseHostAndPort(ReadSetting(keys::NewsProbeHost), 80, host, port)) {
        if (finished) finished();
        return;
    }
    auto* run = new NewsRun(context, std::move(finished));
    run->Probe(host, port);
}

void ShowNewsDocument() {
    // When OpenWindow does not open the window, the document file is handed to OpenWithSystem, if
    // both the file and the opener exist.
    if (OpenWindow("FrmNovinky", OpenMode::Modeless)) return;
    const QString doc = Q(DataFolder + NewsBaseName() + ".rtf");
    if (QFile::exists(doc) && OpenWithSystem) OpenWithSystem(doc);
}
