// Address search and reverse geocoding: the requests, the wait and the answers.
#include "ui/map/Geocoder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "ui/map/ServiceGet.h"
#include "ui/map/ServiceUrl.h"

int Geocoder::TimeoutMs = Geocoder::kTimeoutMs;
int Geocoder::MinIntervalMs = Geocoder::kMinIntervalMs;

namespace {

// Calls waiting now; fetch refuses a second call while this is above zero, and Busy reports it.
int g_depth = 0;
// Milliseconds since the epoch of the last request sent by any Geocoder, used to space requests; 0
// before the first.
qint64 g_lastRequestAt = 0;
// Longest text taken from an answer.
constexpr int kMaxText = 200;

// Drops the user's input to every window while a call waits: an event loop that
// excludes user input only defers it, and clicks made meanwhile would act after
// the answer (a save clicked three times would save three places).
class InputDropper : public QObject {
public:
    // Filters the events of every object of the application for its whole life; with no
    // application instance nothing is filtered.
    InputDropper() {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }
    ~InputDropper() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }
    // True drops the event; paint, timer and network events pass, so the wait's event loop keeps
    // working.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

// One manager shared by all calls, made on first use and never deleted.
QNetworkAccessManager& Network() {
    static QNetworkAccessManager* nam = new QNetworkAccessManager();
    return *nam;
}

// Any other text, including the empty text of a missing or non-text status, is UnknownError.
GeoStatus StatusOfText(const QString& s) {
    if (s == u"OK") return GeoStatus::Ok;
    if (s == u"ZERO_RESULTS") return GeoStatus::ZeroResults;
    if (s == u"OVER_QUERY_LIMIT") return GeoStatus::OverQueryLimit;
    if (s == u"REQUEST_DENIED") return GeoStatus::RequestDenied;
    if (s == u"INVALID_REQUEST") return GeoStatus::InvalidRequest;
    if (s == u"OVER_DAILY_LIMIT") return GeoStatus::OverDailyLimit;
    return GeoStatus::UnknownError;
}

// Used only when an error status comes without a readable status body; e.g. 429 gives
// OverQueryLimit, 500 gives UnknownError.
GeoStatus StatusOfHttp(int http) {
    switch (http) {
    case 400: return GeoStatus::InvalidRequest;
    case 401:
    case 403: return GeoStatus::RequestDenied;
    case 429: return GeoStatus::OverQueryLimit;
    default: return GeoStatus::UnknownError;
    }
}

// A number of a JSON value that is a number or a numeric text.
bool Number(const QJsonValue& v, double& out) {
    // A number or a numeric text is accepted; e.g. " 50.08 " gives 50.08, while "abc", true, null,
    // NaN or infinity fail.
    bool ok = v.isDouble();
    double d = v.toDouble();
    if (v.isString()) d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    out = d;
    return true;
}

bool Position(const QJsonValue& lat, const QJsonValue& lon, GeoPosition& out) {
    GeoPosition p;
    // On failure `out` is left as it was; a latitude beyond ±90 or a longitude beyond ±180 is
    // refused.
    if (!Number(lat, p.latitude) || !Number(lon, p.longitude)) return false;
    if (std::fabs(p.latitude) > 90 || std::fabs(p.longitude) > 180) return false;
    out = p;
    return true;
}

// A name of the answer as a field takes it: control characters (line breaks,
// tabs) as spaces, each run of spaces as one, at most kMaxText characters.
QString Text(const QJsonValue& v) {
    // Anything but a string gives empty text.
    if (!v.isString()) return {};
    QString t = v.toString();
    for (QChar& ch : t)
        if (ch.category() == QChar::Other_Control) ch = u' ';
    t = t.simplified();
    if (t.size() > kMaxText) {
        qsizetype n = kMaxText;
        // If the cut would split a surrogate pair it moves back one; e.g. a two-unit character at
        // 199..200 makes n 199.
        if (t[n].isLowSurrogate()) --n;  // never half a character
        t = t.left(n).trimmed();
    }
    return t;
}

// A two-letter code in upper case; anything else is no code.
QString CountryCode(const QString& s) {
    // " cz " gives "CZ"; "CZE", "C1" or empty give no code.
    const QString c = s.trimmed().toUpper();
    if (c.size() != 2) return {};
    for (QChar ch : c)
        if (ch < u'A' || ch > u'Z') return {};
    return c;
}

bool ParseJson(const QByteArray& body, QJsonDocument& doc) {
    // A body above the cap is not parsed at all.
    if (body.size() > Geocoder::kMaxAnswerBytes) return false;
    QJsonParseError err{};
    doc = QJsonDocument::fromJson(body, &err);
    return err.error == QJsonParseError::NoError && !doc.isNull();
}

}  // namespace

Geocoder::Geocoder(const QString& baseUrl, const QString& key) : base_(baseUrl.trimmed()), key_(key) {}

bool Geocoder::Busy() { return g_depth > 0; }

GeoStatus Geocoder::ParseForward(int httpStatus, const QByteArray& body, GeoPosition& out) {
    QJsonDocument doc;
    const bool json = ParseJson(body, doc);
    // An error status decides, unless the body is a JSON object with "status", which is read
    // instead; e.g. 403 with a REQUEST_DENIED body goes by the body. Status 0 also goes by the
    // body.
    if (httpStatus != 200 && httpStatus != 0 && !(json && doc.isObject() && doc.object().contains("status")))
        return StatusOfHttp(httpStatus);
    if (!json) return GeoStatus::UnknownError;
    // Only the first result counts; its coordinates may come as texts, which Number accepts.
    if (doc.isArray()) {  // Nominatim
        const QJsonArray a = doc.array();
        if (a.isEmpty()) return GeoStatus::ZeroResults;
        const QJsonObject first = a.first().toObject();
        return Position(first.value("lat"), first.value("lon"), out) ? GeoStatus::Ok : GeoStatus::UnknownError;
    }
    const QJsonObject o = doc.object();
    if (o.contains("status")) {  // Google layout
        const GeoStatus s = StatusOfText(o.value("status").toString());
        if (s != GeoStatus::Ok) return s;
        const QJsonArray results = o.value("results").toArray();
        if (results.isEmpty()) return GeoStatus::ZeroResults;
        // A missing member gives an empty object, so Position fails and the answer is
        // UnknownError.
        const QJsonObject loc = results.first().toObject().value("geometry").toObject().value("location").toObject();
        return Position(loc.value("lat"), loc.value("lng"), out) ? GeoStatus::Ok : GeoStatus::UnknownError;
    }
    // An object with only an "error" member counts as no result.
    if (o.contains("error")) return GeoStatus::ZeroResults;
    return GeoStatus::UnknownError;
}

GeoStatus Geocoder::ParseReverse(int httpStatus, const QByteArray& body, GeoAddress& out) {
    QJsonDocument doc;
    const bool json = ParseJson(body, doc);
    if (httpStatus != 200 && httpStatus != 0 && !(json && doc.isObject() && doc.object().contains("status")))
        return StatusOfHttp(httpStatus);
    if (!json || !doc.isObject()) return GeoStatus::UnknownError;
    const QJsonObject o = doc.object();
    GeoAddress a;
    if (o.contains("status")) {  // Google layout: the first result's components by type
        const GeoStatus s = StatusOfText(o.value("status").toString());
        if (s != GeoStatus::Ok) return s;
        const QJsonArray results = o.value("results").toArray();
        if (results.isEmpty()) return GeoStatus::ZeroResults;
        const QJsonArray comps = results.first().toObject().value("address_components").toArray();
        // Each flag keeps the first component of its type, even when that one gave empty text;
        // later ones of the same type are skipped.
        bool city = false, country = false, state = false, region = false;
        for (const QJsonValue& cv : comps) {
            const QJsonObject c = cv.toObject();
            const QJsonArray types = c.value("types").toArray();
            auto has = [&](const char* t) { return types.contains(QJsonValue(QString::fromLatin1(t))); };
            if (!city && has("locality")) a.City = Text(c.value("long_name")), city = true;
            if (!country && has("country")) a.CountryCode = CountryCode(Text(c.value("short_name"))), country = true;
            if (!state && has("administrative_area_level_1")) a.State = Text(c.value("long_name")), state = true;
            if (!region && has("administrative_area_level_2")) a.Region = Text(c.value("long_name")), region = true;
        }
        // `out` is written only on Ok; types not found leave their fields empty.
        out = a;
        return GeoStatus::Ok;
    }
    if (o.contains("address")) {  // Nominatim
        const QJsonObject ad = o.value("address").toObject();
        // The first of city, town and village that is not empty is taken.
        for (const char* k : {"city", "town", "village"})
            if (a.City.isEmpty()) a.City = Text(ad.value(QLatin1String(k)));
        a.CountryCode = CountryCode(Text(ad.value("country_code")));
        a.State = Text(ad.value("state"));
        a.Region = Text(ad.value("county"));
        for (const char* k : {"ISO3166-2-lvl4", "ISO3166-2-lvl5", "ISO3166-2-lvl6"}) {
            const QString code = Text(ad.value(QLatin1String(k))).toUpper();
            // Empty codes and codes over 10 characters are skipped; the rest keep the order lvl4,
            // lvl5, lvl6.
            if (!code.isEmpty() && code.size() <= 10) a.RegionCodes.append(code);
        }
        out = a;
        return GeoStatus::Ok;
    }
    if (o.contains("error")) return GeoStatus::ZeroResults;
    return GeoStatus::UnknownError;
}

GeoStatus Geocoder::fetch(Kind kind, const QString& address, double latitude, double longitude, int& httpStatus,
                          QByteArray& body) {
    const QUrl base(base_, QUrl::StrictMode);
    // The address is checked before the depth is raised, so a refused address never counts as a
    // call and sends nothing.
    if (base_.isEmpty() || !IsAcceptedServiceUrl(base)) return GeoStatus::Unreachable;
    if (g_depth > 0) return GeoStatus::Unreachable;  // one call at a time
    ++g_depth;
    // The destructor lowers the depth again on every return path.
    struct Leave { ~Leave() { --g_depth; } } leave;
    // Input is dropped for the whole call, the spacing wait included.
    const InputDropper dropInput;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    // One deadline covers the spacing wait and the request; e.g. TimeoutMs 10000 and a 600 ms wait
    // leave about 9400 ms for the get.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    deadline.start(TimeoutMs);

    // At most one request a second.
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - g_lastRequestAt;
    // E.g. a request 400 ms ago with MinIntervalMs 1000 waits 600 ms; a negative gap, from a clock
    // set back, waits not at all.
    if (since >= 0 && since < MinIntervalMs) {
        QTimer::singleShot(int(MinIntervalMs - since), &loop, &QEventLoop::quit);
        loop.exec();
        // A deadline that ran out during the wait sends no request.
        if (timedOut) return GeoStatus::Unreachable;
    }

    // The Google layout is chosen when the path ends in "/json"; the new items join any query
    // already in the base address.
    const bool google = base.path().endsWith(QLatin1String("/json"));
    QUrl url = base;
    QUrlQuery q(base);
    // Fixed notation with seven decimals, never exponent form.
    const QString lat = QString::number(latitude, 'f', 7), lon = QString::number(longitude, 'f', 7);
    if (google) {
        if (kind == Kind::Forward)
            q.addQueryItem("address", address);
        else
            q.addQueryItem("latlng", lat + "," + lon);
    } else {
        QString path = base.path();
        while (path.endsWith(u'/')) path.chop(1);
        url.setPath(path + (kind == Kind::Forward ? "/search" : "/reverse"));
        q.addQueryItem("format", "jsonv2");
        if (kind == Kind::Forward) {
            q.addQueryItem("q", address);
            q.addQueryItem("limit", "1");
        } else {
            q.addQueryItem("lat", lat);
            q.addQueryItem("lon", lon);
            q.addQueryItem("addressdetails", "1");
        }
    }
    // The key travels only over https.
    if (!key_.isEmpty() && url.scheme().toLower() == u"https") q.addQueryItem("key", key_);
    url.setQuery(q);

    QNetworkRequest req(url);
    // Answers are neither read from nor stored in any cache.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Every request asks for the program's language (the region rules place a
    // reverse answer by its region codes); without one none in particular, which
    // also keeps the system's language out.
    const QByteArray language = !language_.isEmpty() ? language_.toUtf8() : QByteArray("*");
    req.setRawHeader("Accept-Language", language);
    // Stamped when the request is sent, which is where the next spacing is measured from.
    g_lastRequestAt = QDateTime::currentMSecsSinceEpoch();
    // A redirect goes only where the service's own address could have gone; the
    // get's time-out is the call's, which the wait above may have shortened.
    ServiceGet get(&Network(), req, {IsAcceptedServiceUrl, kMaxAnswerBytes, std::max(1, deadline.remainingTime())});
    QObject::connect(&get, &ServiceGet::finished, &loop, &QEventLoop::quit);
    // The loop runs only while the get has not ended, and quits on finished or at the deadline.
    if (!get.isFinished()) loop.exec();

    // Still unfinished means the deadline ended the loop; abort ends the transfer and keeps
    // `finished` from being emitted.
    if (!get.isFinished()) {
        get.abort();
        return GeoStatus::Unreachable;
    }
    const GetOutcome& o = get.outcome();
    switch (o.failure) {
    case GetFailure::None: break;
    case GetFailure::RedirectRefused: return GeoStatus::RedirectRefused;
    case GetFailure::TooManyRedirects: return GeoStatus::TooManyRedirects;
    // An oversized answer counts as unreadable; time-out and connection failures count as
    // Unreachable.
    case GetFailure::TooLarge: return GeoStatus::UnknownError;
    default: return GeoStatus::Unreachable;
    }
    // Any HTTP status counts as Ok here; the parsers judge it.
    httpStatus = o.status;
    body = o.body;
    return GeoStatus::Ok;
}

GeoStatus Geocoder::geocode(const QString& address, GeoPosition& out) {
    int http = 0;
    QByteArray body;
    // The coordinates are not used by a forward request.
    const GeoStatus s = fetch(Kind::Forward, address, 0, 0, http, body);
    if (s != GeoStatus::Ok) return s;
    return ParseForward(http, body, out);
}

GeoStatus Geocoder::reverse(double latitude, double longitude, GeoAddress& out) {
    int http = 0;
    QByteArray body;
    // The address is not used by a reverse request.
    const GeoStatus s = fetch(Kind::Reverse, QString(), latitude, longitude, http, body);
    if (s != GeoStatus::Ok) return s;
    return ParseReverse(http, body, out);
}
