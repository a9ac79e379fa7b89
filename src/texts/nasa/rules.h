// The picture of the day without widgets: the request address, the day's
// limits, the answer of the service and the addresses the window may use.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>

// The first day the service has a picture for.
inline const QDate kFirstPictureDay{1995, 7, 1};
// Caps of what the window takes in: the answer and the picture.
constexpr qint64 kPictureAnswerCap = 1 << 20;
constexpr qint64 kPictureCap = 32LL << 20;

// "2020-9-5": the day as the service is asked for it, without leading zeros.
QString PictureBaseDate(const QDate& day);
// The service's address of the picture of the day with the key: the service
// ("https://api.nasa.gov", a trailing "/" dropped) + "/planetary/apod?api_key=" + key.
QString PictureBaseUrl(const QString& service, const QString& key);
// The request of a day: the base address, with "&date=" + the day when there is one.
QString PictureRequestUrl(const QString& baseUrl, const QString& baseDate);

// The day kept between kFirstPictureDay and today, and whether stepping back
// and forward stays possible from it.
struct PictureDayLimits {
    QDate day;
    bool previous = false;
    bool next = false;
};
PictureDayLimits LimitPictureDay(const QDate& day, const QDate& today);

// What an answer of the service says.
struct PictureAnswer {
    bool ok = false;  // a JSON object with a text "url"
    QString url, title, mediaType, explanation, hdurl, copyright;
    bool IsImage() const { return mediaType.isEmpty() || mediaType == QLatin1String("image"); }
};
PictureAnswer ParsePictureAnswer(const QByteArray& body);

// An address of an answer the window may download or open: http or https with
// a host and without a user name (with ORBELUN_LOOPBACK_ONLY set: only 127.0.0.1).
bool IsPictureAddress(const QUrl& url);
// A service address the key may be sent to: https, or http to 127.0.0.1.
bool IsPictureServiceAddress(const QUrl& url);
// True for the service's answer that it has no picture of the day asked for
// (status 404 with "No data available"), which is no fault of the service.
bool IsNoPictureDay(int status, const QByteArray& body);
// Where a failed request went, for a message: host and path, never the query.
QString PictureRequestPlace(const QUrl& url);
