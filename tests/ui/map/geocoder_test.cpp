// The geocoder against a server the test starts on 127.0.0.1: both answer
// layouts, the refusals, answers that cannot be read, a closed port, a late
// answer, one call at a time, and the key in no message.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <mutex>

#include "support/loopback_server.h"
#include "support/sleep_meter.h"
#include "ui/map/Geocoder.h"

namespace {

using Mode = LoopbackServer::Mode;
using Response = LoopbackServer::Response;

Response Json(const QByteArray& body, int status = 200) { return Response{Mode::Answer, status, "application/json", body}; }

const QByteArray kGoogleFound =
    R"({"status":"OK","results":[{"geometry":{"location":{"lat":49.1950602,"lng":16.6068371}}},
        {"geometry":{"location":{"lat":1,"lng":2}}}]})";
const QByteArray kGoogleReverse = R"({"status":"OK","results":[{"address_components":[
    {"long_name":"12","short_name":"12","types":["street_number"]},
    {"long_name":"Louisville","short_name":"Louisville","types":["locality","political"]},
    {"long_name":"Jefferson County","short_name":"Jefferson County","types":["administrative_area_level_2","political"]},
    {"long_name":"Kentucky","short_name":"KY","types":["administrative_area_level_1","political"]},
    {"long_name":"United States","short_name":"US","types":["country","political"]}]},
    {"address_components":[{"long_name":"Elsewhere","short_name":"XX","types":["locality"]}]}]})";
const QByteArray kNominatimReverse = R"({"lat":"50.08","lon":"14.42","address":{"town":"Kladno",
    "county":"okres Kladno","state":"Střední Čechy","country":"Česko","country_code":"cz"}})";

class GeocoderService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        Geocoder::TimeoutMs = Geocoder::kTimeoutMs;
        Geocoder::MinIntervalMs = 0;
    }
    void TearDown() override {
        Geocoder::TimeoutMs = Geocoder::kTimeoutMs;
        Geocoder::MinIntervalMs = Geocoder::kMinIntervalMs;
    }
    // The service in the Google layout (an address ending in "/json") or Nominatim's.
    QString google() const { return server.base() + "/maps/api/geocode/json"; }
    QString nominatim() const { return server.base() + "/"; }
    void answer(Response r) {
        server.handler = [r](const LoopbackServer::Request&) { return r; };
    }
    LoopbackServer server;
};

TEST_F(GeocoderService, AnAddressIsFoundInEitherLayout) {
    answer(Json(kGoogleFound));
    Geocoder g(google(), "");
    g.setLanguage("cs");
    GeoPosition p;
    ASSERT_EQ(g.geocode("Brno, Česko", p), GeoStatus::Ok);
    EXPECT_DOUBLE_EQ(p.latitude, 49.1950602);
    EXPECT_DOUBLE_EQ(p.longitude, 16.6068371);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path(), "/maps/api/geocode/json");
    EXPECT_EQ(server.requests[0].query("address"), "Brno, Česko");
    EXPECT_EQ(server.requests[0].headers.value("accept-language"), "cs");
    EXPECT_TRUE(server.requests[0].headers.value("user-agent").startsWith("Orbelun/"));

    answer(Json(R"([{"lat":"50.0880400","lon":"14.4207600","display_name":"Praha"}])"));
    Geocoder n(nominatim(), "");
    ASSERT_EQ(n.geocode("Praha", p), GeoStatus::Ok);
    EXPECT_DOUBLE_EQ(p.latitude, 50.08804);
    EXPECT_DOUBLE_EQ(p.longitude, 14.42076);
    EXPECT_EQ(server.requests[1].path(), "/search");
    EXPECT_EQ(server.requests[1].query("q"), "Praha");
}

TEST_F(GeocoderService, RefusalsAndAnswersThatCannotBeRead) {
    struct Case { QString layout; Response r; GeoStatus expected; } cases[] = {
        {"google", Json(R"({"status":"ZERO_RESULTS","results":[]})"), GeoStatus::ZeroResults},
        {"google", Json(R"({"status":"OK","results":[]})"), GeoStatus::ZeroResults},
        {"google", Json(R"({"status":"REQUEST_DENIED","error_message":"The provided API key is invalid."})"),
         GeoStatus::RequestDenied},
        {"google", Json(R"({"status":"OVER_QUERY_LIMIT"})"), GeoStatus::OverQueryLimit},
        {"google", Json(R"({"status":"OVER_DAILY_LIMIT"})"), GeoStatus::OverDailyLimit},
        {"google", Json(R"({"status":"INVALID_REQUEST"})"), GeoStatus::InvalidRequest},
        {"google", Json(R"({"status":"UNKNOWN_ERROR"})"), GeoStatus::UnknownError},
        {"google", Json(R"({"status":"SOMETHING_NEW"})"), GeoStatus::UnknownError},
        {"google", Json(R"({"status":"OK","results":[{"geometry":{"location":{"lat":"north","lng":2}}}]})"),
         GeoStatus::UnknownError},
        {"google", Json(R"({"status":"OK","results":[{"geometry":{"location":{"lat":91,"lng":2}}}]})"),
         GeoStatus::UnknownError},
        {"google", Json(R"({"status":"OK","results":[{"geometry":{)"), GeoStatus::UnknownError},
        {"google", Json("<html>Bad gateway</html>", 502), GeoStatus::UnknownError},
        {"google", Json("", 403), GeoStatus::RequestDenied},
        {"nominatim", Json("[]"), GeoStatus::ZeroResults},
        {"nominatim", Json("", 429), GeoStatus::OverQueryLimit},
        {"nominatim", Json(R"([{"lat":"","lon":"14"}])"), GeoStatus::UnknownError},
        {"nominatim", Json("not json at all"), GeoStatus::UnknownError},
        {"nominatim", Json("\"a string\""), GeoStatus::UnknownError},
    };
    for (const Case& c : cases) {
        answer(c.r);
        Geocoder g(c.layout == "google" ? google() : nominatim(), "");
        GeoPosition p{1, 2};
        EXPECT_EQ(g.geocode("Brno", p), c.expected) << c.r.body.toStdString();
        if (c.expected != GeoStatus::Ok) EXPECT_DOUBLE_EQ(p.latitude, 1);  // untouched
    }
}

TEST_F(GeocoderService, ReverseTakesTheFirstResultsComponentsByType) {
    answer(Json(kGoogleReverse));
    Geocoder g(google(), "");
    g.setLanguage("cs");
    GeoAddress a;
    ASSERT_EQ(g.reverse(38.2527, -85.7585, a), GeoStatus::Ok);
    EXPECT_EQ(a.City, "Louisville");
    EXPECT_EQ(a.CountryCode, "US");  // the short name
    EXPECT_EQ(a.State, "Kentucky");  // the long name
    EXPECT_EQ(a.Region, "Jefferson County");
    EXPECT_EQ(server.requests[0].query("latlng"), "38.2527000,-85.7585000");
    // The program's language, as in every request.
    EXPECT_EQ(server.requests[0].headers.value("accept-language"), "cs");

    answer(Json(kNominatimReverse));
    Geocoder n(nominatim(), "");
    ASSERT_EQ(n.reverse(50.14, 14.10, a), GeoStatus::Ok);
    EXPECT_EQ(a.City, "Kladno");
    EXPECT_EQ(a.CountryCode, "CZ");
    EXPECT_EQ(a.State, "Střední Čechy");
    EXPECT_EQ(a.Region, "okres Kladno");
    EXPECT_EQ(server.requests[1].path(), "/reverse");
    EXPECT_EQ(server.requests[1].query("lat"), "50.1400000");
    EXPECT_EQ(server.requests[1].query("addressdetails"), "1");
    EXPECT_EQ(server.requests[1].headers.value("accept-language"), "*");  // no language set
    EXPECT_TRUE(a.RegionCodes.isEmpty());

    // The region codes of every level, and names cleaned for a field: control
    // characters as spaces, runs of spaces as one, at most 200 characters.
    answer(Json(R"({"address":{"town":"Nové
	Město
","county":"okres Náchod",
        "state":"  Královéhradskýkraj ","ISO3166-2-lvl4":"cz-52","ISO3166-2-lvl6":"CZ-523",
        "country_code":"cz"}})"));
    n.setLanguage("sk");
    ASSERT_EQ(n.reverse(50.34, 16.15, a), GeoStatus::Ok);
    EXPECT_EQ(a.City, u"Nové Město");
    EXPECT_EQ(a.Region, u"okres Náchod");
    EXPECT_EQ(a.State, u"Královéhradský kraj");
    EXPECT_EQ(a.RegionCodes, QStringList({"CZ-52", "CZ-523"}));
    EXPECT_EQ(server.requests[2].headers.value("accept-language"), "sk");
    const QString longName = QString(150, u'a') + "\n" + QString(150, u'b');
    answer(Json(R"({"address":{"village":")" + longName.toUtf8() + R"(","country_code":"cz"}})"));
    ASSERT_EQ(n.reverse(50.34, 16.15, a), GeoStatus::Ok);
    EXPECT_EQ(a.City, QString(150, u'a') + " " + QString(49, u'b'));
}

TEST_F(GeocoderService, ReverseWithoutLocalityOrCountry) {
    struct Case { QByteArray body; QString city, code, state; } cases[] = {
        {R"({"status":"OK","results":[{"address_components":[
            {"long_name":"Queensland","short_name":"QLD","types":["administrative_area_level_1"]},
            {"long_name":"Australia","short_name":"AU","types":["country"]}]}]})", "", "AU", "Queensland"},
        {R"({"status":"OK","results":[{"address_components":[
            {"long_name":"Pacific Ocean","short_name":"Pacific Ocean","types":["natural_feature"]}]}]})", "", "", ""},
        {R"({"status":"OK","results":[{"address_components":[
            {"long_name":"Somewhere","short_name":"Somewhere","types":["country"]}]}]})", "", "", ""},  // no two-letter code
        {R"({"address":{"village":"Lhota","state":"Vysočina"}})", "Lhota", "", "Vysočina"},
        {R"({"error":"Unable to geocode"})", "-", "-", "-"},
    };
    for (const Case& c : cases) {
        answer(Json(c.body));
        Geocoder g(c.body.contains("status") ? google() : nominatim(), "");
        GeoAddress a;
        const GeoStatus s = g.reverse(0, -150, a);
        if (c.city == "-") {
            EXPECT_EQ(s, GeoStatus::ZeroResults);
            continue;
        }
        ASSERT_EQ(s, GeoStatus::Ok) << c.body.toStdString();
        EXPECT_EQ(a.City, c.city);
        EXPECT_EQ(a.CountryCode, c.code);
        EXPECT_EQ(a.State, c.state);
    }
}

TEST_F(GeocoderService, AnOversizedAnswerIsRefused) {
    QByteArray big = R"({"status":"OK","results":[{"geometry":{"location":{"lat":1,"lng":2}}}],"pad":")";
    big.append(QByteArray(Geocoder::kMaxAnswerBytes + 1000, 'x'));
    big.append("\"}");
    answer(Json(big));
    Geocoder g(google(), "");
    GeoPosition p;
    EXPECT_EQ(g.geocode("Brno", p), GeoStatus::UnknownError);
}

TEST_F(GeocoderService, NoServiceAClosedPortOrALateAnswerIsUnreachable) {
    GeoPosition p;
    // No address, or one the program does not reach: no traffic at all, and no wait (the time
    // asleep, which a busy machine does not stretch as it does the clock).
    for (const QString& base : {QString(), QString("http://example.org/json"),
                                QString("http://localhost:%1/").arg(server.port()), QString("ftp://127.0.0.1/")}) {
        SleepMeter asleep;
        EXPECT_EQ(Geocoder(base, "").geocode("Brno", p), GeoStatus::Unreachable) << base.toStdString();
        if (asleep.available()) EXPECT_LT(asleep.sleptMs(), 100) << base.toStdString();
    }
    EXPECT_TRUE(server.requests.isEmpty());

    // An answer that never comes: not before the time-out by the clock, back
    // after sleeping no more than the time-out and a second.
    answer(Response{Mode::Hold, 200, "application/json", kGoogleFound});
    Geocoder::TimeoutMs = 1000;
    QElapsedTimer t;
    t.start();
    SleepMeter asleep;
    EXPECT_EQ(Geocoder(google(), "").geocode("Brno", p), GeoStatus::Unreachable);
    EXPECT_GE(t.elapsed(), 900);
    if (asleep.available()) EXPECT_LT(asleep.sleptMs(), 2000);
    EXPECT_FALSE(Geocoder::Busy());

    // A connection closed without an answer, then a port nobody listens on.
    answer(Response{Mode::Close});
    EXPECT_EQ(Geocoder(google(), "").geocode("Brno", p), GeoStatus::Unreachable);
    const QString closed = google();
    server.close();
    asleep.start();
    EXPECT_EQ(Geocoder(closed, "").geocode("Brno", p), GeoStatus::Unreachable);
    // Refused at once: no wait for the time-out.
    if (asleep.available()) EXPECT_LT(asleep.sleptMs(), Geocoder::TimeoutMs / 2);
}

TEST_F(GeocoderService, OneCallAtATime) {
    answer(Response{Mode::Hold, 200, "application/json", kGoogleFound});
    Geocoder::TimeoutMs = 2000;
    GeoStatus inner = GeoStatus::Ok;
    bool innerRan = false;
    QTimer::singleShot(100, [&] {
        GeoPosition q;
        inner = Geocoder(google(), "").geocode("Praha", q);
        innerRan = true;
        server.releaseHeld();
    });
    GeoPosition p;
    EXPECT_EQ(Geocoder(google(), "").geocode("Brno", p), GeoStatus::Ok);
    EXPECT_TRUE(innerRan);
    EXPECT_EQ(inner, GeoStatus::Unreachable);  // refused while the first waited
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(GeocoderService, AtMostOneRequestASecond) {
    answer(Json(kGoogleFound));
    Geocoder::MinIntervalMs = Geocoder::kMinIntervalMs;
    Geocoder g(google(), "");
    GeoPosition p;
    ASSERT_EQ(g.geocode("Brno", p), GeoStatus::Ok);
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(g.geocode("Praha", p), GeoStatus::Ok);
    EXPECT_GE(t.elapsed(), 900);
}

// Messages of Qt and of the program while the calls run.
std::mutex g_logMutex;
QStringList g_log;
void Capture(QtMsgType, const QMessageLogContext&, const QString& msg) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log.append(msg);
}

TEST_F(GeocoderService, TheKeyIsInNoMessageAndNeverSentInTheClear) {
    const QString key = "SECRET-KEY-4711";
    g_log.clear();
    QtMessageHandler old = qInstallMessageHandler(Capture);
    GeoPosition p;
    GeoAddress a;
    for (Response r : {Json(R"({"status":"REQUEST_DENIED"})"), Json("garbage"), Response{Mode::Close},
                       Json(kGoogleReverse)}) {
        answer(r);
        Geocoder g(google(), key);
        g.geocode("Brno", p);
        g.reverse(1, 2, a);
    }
    Geocoder::TimeoutMs = 300;
    answer(Response{Mode::Hold});
    Geocoder(google(), key).geocode("Brno", p);
    qInstallMessageHandler(old);
    for (const QString& m : g_log) EXPECT_FALSE(m.contains(key)) << m.toStdString();
    // Plain http (this machine): the key stays at home.
    ASSERT_FALSE(server.requests.isEmpty());
    for (const auto& r : server.requests) EXPECT_FALSE(r.target.contains(key.toUtf8())) << r.target.toStdString();
}

TEST_F(GeocoderService, RedirectsAreFollowedToTheirLimitAndARefusedOneIsToldAsSuch) {
    // "/hop/N/..." sends the call on to "/hop/N-1/...", "/hop/0/..." answers.
    const QByteArray port = QByteArray::number(server.port());
    QByteArray refusedTo;
    server.handler = [&](const LoopbackServer::Request& r) {
        const QString path = r.path();
        const int n = path.section('/', 2, 2).toInt();
        if (n == 0 && refusedTo.isEmpty()) return Json(kGoogleFound);
        Response res{Mode::Answer, 302, "text/plain", ""};
        res.location = n == 0 ? refusedTo
                              : "/hop/" + QByteArray::number(n - 1) + "/json?" + r.target.mid(r.target.indexOf('?') + 1);
        return res;
    };
    struct Case {
        int hops;
        const char* refusedTo;
        GeoStatus expected;
        int requests;
    } cases[] = {
        {3, "", GeoStatus::Ok, 4},
        {5, "", GeoStatus::Ok, 6},
        {6, "", GeoStatus::TooManyRedirects, 6},
        {0, "http://127.0.0.2:PORT/hop/0/json", GeoStatus::RedirectRefused, 1},
        {2, "http://localhost:PORT/hop/0/json", GeoStatus::RedirectRefused, 3},
        {0, "file:///etc/hosts", GeoStatus::RedirectRefused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops " << c.refusedTo);
        refusedTo = QByteArray(c.refusedTo).replace("PORT", port);
        server.requests.clear();
        Geocoder g(server.base() + "/hop/" + QString::number(c.hops) + "/json", "");
        GeoPosition p;
        EXPECT_EQ(g.geocode("Brno", p), c.expected);
        EXPECT_EQ(server.requests.size(), c.requests);
        GeoAddress a;
        server.requests.clear();
        EXPECT_EQ(g.reverse(49, 16, a), c.expected);
        EXPECT_EQ(server.requests.size(), c.requests);
    }
}

}  // namespace
