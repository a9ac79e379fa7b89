// The picture of the day without widgets: addresses, the day's limits, answers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QUrl>

#include "texts/nasa/rules.h"

namespace {

// The date is written without zero padding, and the key is percent-encoded so a plus sign in it
// cannot be read as a space in the query; an empty date leaves the base address unchanged, and any
// other date is appended as a date parameter.
TEST(PictureRules, RequestAddressOfADay) {
    EXPECT_EQ(PictureBaseDate(QDate(2020, 9, 5)), "2020-9-5");
    EXPECT_EQ(PictureBaseDate(QDate(1995, 12, 31)), "1995-12-31");
    const QString base = PictureBaseUrl("https://api.nasa.gov/", "ABC+1");
    EXPECT_EQ(base, "https://api.nasa.gov/planetary/apod?api_key=ABC%2B1");
    EXPECT_EQ(PictureRequestUrl(base, ""), base);
    EXPECT_EQ(PictureRequestUrl(base, "2020-9-5"), base + "&date=2020-9-5");
}

// A day after today is pulled back to today, a day before 1995-07-01 is raised to it, and an
// invalid date becomes today; previous is false only on the first day and next is false only on
// today.
TEST(PictureRules, TheDayStaysBetweenTheFirstPictureAndToday) {
    const QDate today(2026, 12, 17);
    struct Case {
        QDate day, expected;
        bool previous, next;
    } cases[] = {
        {today, today, true, false},
        {today.addDays(3), today, true, false},
        {today.addDays(-1), today.addDays(-1), true, true},
        {QDate(1995, 7, 2), QDate(1995, 7, 2), true, true},
        {QDate(1995, 7, 1), QDate(1995, 7, 1), false, true},
        {QDate(1990, 1, 1), QDate(1995, 7, 1), false, true},
        {QDate(), today, true, false},
    };
    for (const Case& c : cases) {
        const PictureDayLimits l = LimitPictureDay(c.day, today);
        // Each failure prints the input day, so the failing case of the table is named.
        EXPECT_EQ(l.day, c.expected) << c.day.toString().toStdString();
        EXPECT_EQ(l.previous, c.previous) << c.day.toString().toStdString();
        EXPECT_EQ(l.next, c.next) << c.day.toString().toStdString();
    }
}

TEST(PictureRules, AnswersOfTheService) {
    const PictureAnswer image = ParsePictureAnswer(
        R"({"url":"https://apod.example/a.jpg","title":"Nebula","media_type":"image",)"
        R"("explanation":"Gas.","hdurl":"https://apod.example/a_big.jpg","copyright":" Jan Novák\n"})");
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.title, "Nebula");
    EXPECT_TRUE(image.IsImage());
    EXPECT_EQ(image.hdurl, "https://apod.example/a_big.jpg");
    EXPECT_EQ(image.copyright, "Jan Novák");

    const PictureAnswer video = ParsePictureAnswer(R"({"url":"https://video.example/x","media_type":"video"})");
    ASSERT_TRUE(video.ok);
    EXPECT_FALSE(video.IsImage());

    // Empty text, non-JSON, an array, a missing, numeric or empty url and truncated JSON all leave
    // ok false.
    for (const char* bad : {"", "not json", "[1,2]", R"({"title":"no url"})", R"({"url":42})", R"({"url":""})",
                            R"({"url":"https://a.example/x.jpg")"})
        EXPECT_FALSE(ParsePictureAnswer(bad).ok) << bad;
}

TEST(PictureRules, AddressesTheWindowMayUse) {
    // Unset first so the loopback-only switch set by an earlier run of this test cannot change the
    // table below.
    qunsetenv("ORBELUN_LOOPBACK_ONLY");
    struct Case {
        const char* url;
        bool picture, service;
    } cases[] = {
        {"https://apod.nasa.gov/a.jpg", true, true},
        {"http://apod.nasa.gov/a.jpg", true, false},
        {"http://127.0.0.1:8080/a.jpg", true, true},
        {"file:///etc/passwd", false, false},
        {"ftp://apod.nasa.gov/a.jpg", false, false},
        {"javascript:alert(1)", false, false},
        {"https://user:pw@apod.nasa.gov/a.jpg", false, false},
        {"/relative/a.jpg", false, false},
    };
    // Picture addresses take http or https without user info; service addresses take https only,
    // or http on the loopback host; file, ftp, javascript, credentials and relative paths fail
    // both.
    for (const Case& c : cases) {
        EXPECT_EQ(IsPictureAddress(QUrl(c.url)), c.picture) << c.url;
        EXPECT_EQ(IsPictureServiceAddress(QUrl(c.url)), c.service) << c.url;
    }
    // Tests reach nothing beyond this machine.
    qputenv("ORBELUN_LOOPBACK_ONLY", "1");
    // With the switch set, only loopback hosts pass, so even an https address that passed above is
    // refused.
    EXPECT_FALSE(IsPictureAddress(QUrl("https://apod.nasa.gov/a.jpg")));
    EXPECT_TRUE(IsPictureAddress(QUrl("http://127.0.0.1:9/a.jpg")));
}

// Only the host and the path are kept, so the query with the api_key and the date drops out.
TEST(PictureRules, TheKeyNeverStandsInTheNameOfAFailedRequest) {
    const QString place = PictureRequestPlace(QUrl("https://api.nasa.gov/planetary/apod?api_key=SECRET&date=2020-9-5"));
    EXPECT_EQ(place, "api.nasa.gov/planetary/apod");
    EXPECT_FALSE(place.contains("SECRET"));
}

}  // namespace
