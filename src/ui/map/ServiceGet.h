// One GET of a network service (the picture of the day, the news, the
// geocoder) that follows its redirects itself: each hop is a request of its own
// whose address must pass the check the first address passed, at most
// kMaxRedirects hops, all within one overall time-out; a body beyond its cap
// ends the transfer. Every request names the program (User-Agent) and the
// program's language (Accept-Language) unless the caller set its own.
//
// Qt's own redirect following is never used: it loses answers of longer
// chains and tells a refused hop as a failed connection.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Why a GET gave no answer to read.
enum class GetFailure {
    None,              // an answer came (of any status)
    RedirectRefused,   // a redirect to an address the check refuses
    TooManyRedirects,  // more than kMaxRedirects redirects
    TooLarge,          // the answer is longer than its cap
    TimedOut,          // no whole answer within the time-out
    Connection,        // no connection, or it broke
};

struct GetOutcome {
    GetFailure failure = GetFailure::None;
    int status = 0;    // HTTP status of the last answer (0: none)
    QByteArray body;   // the last answer's body (with failure None)
    QUrl url;          // the address of the last request
    int redirects = 0; // redirects followed
};

class ServiceGet : public QObject {
    Q_OBJECT
public:
    struct Limits {
        // The check of every address, the first included (empty: any address).
        std::function<bool(const QUrl&)> accept;
        qint64 cap = 1 << 20;
        int timeoutMs = 10000;
    };

    // Starts the GET of `request` at once; `finished` follows exactly once, from
    // the event loop, unless abort() or the object's deletion comes first (a
    // receiver of `finished` deletes the object with deleteLater).
    ServiceGet(QNetworkAccessManager* network, const QNetworkRequest& request, Limits limits,
               QObject* parent = nullptr);
    ~ServiceGet() override;

    // Ends the transfer; `finished` is not emitted.
    void abort();
    bool isFinished() const { return done_; }
    const GetOutcome& outcome() const { return outcome_; }

signals:
    void finished();

private:
    void startHop(const QUrl& url);
    void hopFinished();
    void end(GetFailure failure);
    void checkSize();
    // Lets go of the request under way, if any: no more of its signals come.
    void dropReply();

    QNetworkAccessManager* network_;
    QNetworkRequest request_;
    Limits limits_;
    QPointer<QNetworkReply> reply_;
    QTimer* deadline_;
    GetOutcome outcome_;
    bool done_ = false;
};

// The language every service is asked to answer in: the program's ("cs",
// "sk" or "en"), never the system's.
QByteArray ServiceLanguage();
