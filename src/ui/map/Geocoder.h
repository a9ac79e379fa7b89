// Address search and reverse geocoding over HTTP: an address to the position
// of its first result, a position to the locality, country code and the two
// administrative areas of its first result. The service is a setting: a
// Nominatim-style service ("/search", "/reverse") or, for an address ending in
// "/json", one that answers in the Google Geocoding layout; either answer is
// read by its shape. Every call waits for its answer while the program takes no
// user input (clicks and keys meanwhile are dropped, never acted on after the
// answer; at most one call at a time), with one time-out from its start and a size
// cap on the answer; an address that is not https (or http to 127.0.0.1)
// answers Unreachable at once without any traffic. The key is sent over https
// only and never appears in a message.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The answers of the service; only Ok is a success.
enum class GeoStatus {
    Ok,
    ZeroResults,     // no result
    OverQueryLimit,
    RequestDenied,
    InvalidRequest,
    UnknownError,    // other problem, also an answer that cannot be read
    OverDailyLimit,
    Unreachable,     // no service, no answer in time, or a call while another waits
    RedirectRefused, // the service sent the call on to an address the program does not use
    TooManyRedirects,  // the service sent the call on too many times
};

struct GeoPosition {
    double latitude = 0, longitude = 0;
};

// Fields of the first result of a reverse answer; empty when it has no such component.
struct GeoAddress {
    QString City;         // the locality (Nominatim: city, town or village)
    QString CountryCode;  // two-letter ISO 3166-1 code, upper case
    QString State;        // first-level administrative area
    QString Region;       // second-level administrative area (Nominatim: county)
    QStringList RegionCodes;  // ISO 3166-2 codes of the areas (Nominatim: "ISO3166-2-lvl4".."lvl6")
};

class Geocoder {
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kMaxAnswerBytes = 1 << 20;
    static constexpr int kMinIntervalMs = 1000;

    // `baseUrl` is the service's address (the setting "GeocodeUrl"), `key` the
    // service key ("GmapApiKey", may be empty).
    Geocoder(const QString& baseUrl, const QString& key);

    // The language asked for in every request (e.g. "cs"); none set asks for
    // none in particular ("*").
    void setLanguage(const QString& language) { language_ = language; }

    GeoStatus geocode(const QString& address, GeoPosition& out);
    GeoStatus reverse(double latitude, double longitude, GeoAddress& out);

    // True while a call waits for its answer.
    static bool Busy();
    // The time-out of every call and the least time between two requests (tests shorten them).
    static int TimeoutMs;
    static int MinIntervalMs;

    // The answers as the service sends them (HTTP status, body), read defensively.
    static GeoStatus ParseForward(int httpStatus, const QByteArray& body, GeoPosition& out);
    static GeoStatus ParseReverse(int httpStatus, const QByteArray& body, GeoAddress& out);

private:
    enum class Kind { Forward, Reverse };
    // Sends one request and waits; false with Unreachable when there was no answer.
    GeoStatus fetch(Kind kind, const QString& address, double latitude, double longitude, int& httpStatus,
                    QByteArray& body);

    QString base_;
    QString key_;
    QString language_;
};
