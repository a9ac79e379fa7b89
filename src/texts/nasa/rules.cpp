/*
 * Pure helpers behind the picture window, with no widgets. PictureBaseUrl joins the service and
 * key once, PictureBaseDate formats a day, and PictureRequestUrl joins the two into one request
 * address. LimitPictureDay keeps the calendar in range and sets the step arrows, and
 * ParsePictureAnswer turns a reply body into a PictureAnswer. The address checks hand over to
 * IsAcceptedServiceUrl.
 */
#include "texts/nasa/rules.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "ui/map/ServiceUrl.h"

QString PictureBaseDate(const QDate& day) {
    if (!day.isValid()) return {};
    // arg() adds no padding, so 5 September 2020 becomes "2020-9-5"; an invalid day gives an empty
    // string, which PictureRequestUrl reads as no date.
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString PictureBaseUrl(const QString& service, const QString& key) {
    QString base = service.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/planetary/apod?api_key=") +
           QString::fromLatin1(QUrl::toPercentEncoding(key.trimmed()));
}

QString PictureRequestUrl(const QString& baseUrl, const QString& baseDate) {
    // With no date the base address is sent as it is, and the service picks its own day.
    return baseDate.isEmpty() ? baseUrl : baseUrl + QStringLiteral("&date=") + baseDate;
}

// An invalid day counts as today. A day after today becomes today with next false; a day before
// the first picture day becomes that day with previous false.
PictureDayLimits LimitPictureDay(const QDate& day, const QDate& today) {
    PictureDayLimits r;
    r.day = day.isValid() ? day : today;
    if (r.day < today) {
        r.next = true;
    } else {
        r.day = today;
    }
    if (r.day > kFirstPictureDay) {
        r.previous = true;
    } else {
        r.day = kFirstPictureDay;
    }
    return r;
}

PictureAnswer ParsePictureAnswer(const QByteArray& body) {
    PictureAnswer a;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return a;
    const QJsonObject o = doc.object();
    // A reply without a text "url" returns early, so ok stays false.
    if (!o.value(QLatin1String("url")).isString()) return a;
    auto text = [&o](const char* name) { return o.value(QLatin1String(name)).toString(); };
    a.url = text("url").trimmed();
    a.title = text("title");
    a.mediaType = text("media_type");
    a.explanation = text("explanation");
    a.hdurl = text("hdurl").trimmed();
    a.copyright = text("copyright").trimmed();
    a.ok = !a.url.isEmpty();
    return a;
}

bool IsPictureAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (scheme == QLatin1String("https")) return IsAcceptedServiceUrl(url);
    if (scheme != QLatin1String("http")) return false;
    // Plain http is fine for a picture (no key travels with it); the loopback rule still holds.
    QUrl asHttps(url);
    asHttps.setScheme(QStringLiteral("https"));
    return IsAcceptedServiceUrl(asHttps);
}

bool IsPictureServiceAddress(const QUrl& url) { return IsAcceptedServiceUrl(url); }

bool IsNoPictureDay(int status, const QByteArray& body) {
    return status == 404 && body.contains("No data available");
}

QString PictureRequestPlace(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::RemoveScheme)
        .toString()
        .mid(2);  // without the leading "//"
}
