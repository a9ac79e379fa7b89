// The service GET against servers the test starts on 127.0.0.1: redirect
// chains followed hop by hop up to their limit, refused hops, the size cap
// whatever the bytes are, and the language every request names.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTest>

#include "core/Phrases.h"
#include "support/loopback_server.h"
#include "ui/map/ServiceGet.h"
#include "ui/map/ServiceUrl.h"

namespace {

using Mode = LoopbackServer::Mode;
using Response = LoopbackServer::Response;

// "/hop/N" sends the request on to "/hop/N-1" (as an absolute address, or
// relative on odd hops), "/hop/0" answers.
Response Chain(const LoopbackServer& server, const LoopbackServer::Request& r) {
    const QString path = r.path();
    if (!path.startsWith("/hop/")) return {Mode::Answer, 404, "text/plain", "no"};
    const int n = path.mid(5).toInt();
    if (n == 0) return {Mode::Answer, 200, "text/plain", "the end"};
    Response res{Mode::Answer, n % 2 ? 307 : 302, "text/plain", "moved"};
    res.location = (n % 2 ? QByteArray() : server.base().toUtf8()) + "/hop/" + QByteArray::number(n - 1);
    return res;
}

class ServiceGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        server.handler = [this](const LoopbackServer::Request& r) { return Chain(server, r); };
        rule_ = qgetenv("ORBELUN_LOOPBACK_ONLY");
        language_ = LanguageIndex;
    }
    void TearDown() override {
        qputenv("ORBELUN_LOOPBACK_ONLY", rule_);
        LanguageIndex = language_;
    }
    // One GET to its end (a guard against a hang only).
    GetOutcome Get(const QString& path, qint64 cap = 1 << 20) {
        ServiceGet get(&network, QNetworkRequest(QUrl(server.base() + path)), {IsAcceptedServiceUrl, cap, 20000});
        bool ended = false;
        QObject::connect(&get, &ServiceGet::finished, [&] { ended = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
        return get.outcome();
    }

    LoopbackServer server;
    QNetworkAccessManager network;
    QByteArray rule_;
    Byte language_ = 0;
};

TEST_F(ServiceGetTest, ChainsUpToFiveRedirectsAreFollowedOneRequestAHop) {
    struct Case {
        int hops;
        GetFailure failure;
        int requests;  // the first address and each hop followed
    } cases[] = {
        {0, GetFailure::None, 1},
        {3, GetFailure::None, 4},
        {5, GetFailure::None, 6},
        {6, GetFailure::TooManyRedirects, 6},
        {9, GetFailure::TooManyRedirects, 6},
    };
    // Repeated, as a user steps day after day through pictures behind redirects.
    for (int round = 0; round < 12; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.hops << " hops, round " << round);
            server.requests.clear();
            const GetOutcome o = Get("/hop/" + QString::number(c.hops));
            ASSERT_EQ(o.failure, c.failure);
            EXPECT_EQ(server.requests.size(), c.requests);
            if (c.failure == GetFailure::None) {
                EXPECT_EQ(o.status, 200);
                EXPECT_EQ(o.body, "the end");
                EXPECT_EQ(o.redirects, c.hops);
                EXPECT_EQ(o.url.path(), "/hop/0");
            } else {
                EXPECT_TRUE(o.body.isEmpty());
            }
        }
    }
}

TEST_F(ServiceGetTest, ARefusedHopIsToldAsRefusedAndNeverAsked) {
    const QByteArray port = QByteArray::number(server.port());
    struct Case {
        const char* to;
        bool loopbackOnly;
    } cases[] = {
        {"http://127.0.0.2:PORT/hop/0", true},
        {"http://localhost:PORT/hop/0", true},
        {"file:///etc/hosts", false},
        {"ftp://127.0.0.1:PORT/hop/0", false},
        {"http://user@127.0.0.1:PORT/hop/0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        qputenv("ORBELUN_LOOPBACK_ONLY", c.loopbackOnly ? "1" : "0");
        server.handler = [&](const LoopbackServer::Request& r) {
            if (r.path() != "/start") return Chain(server, r);
            Response res{Mode::Answer, 302, "text/plain", ""};
            res.location = QByteArray(c.to).replace("PORT", port);
            return res;
        };
        server.requests.clear();
        const GetOutcome o = Get("/start");
        EXPECT_EQ(o.failure, GetFailure::RedirectRefused);
        EXPECT_EQ(server.requests.size(), 1);
    }
}

TEST_F(ServiceGetTest, AnAnswerBeyondTheCapIsTooLargeWhateverItHolds) {
    // 40 MB that are no picture, no text, nothing: too large, before and after its end.
    const QByteArray bytes(40 << 20, '\x7f');
    server.handler = [&](const LoopbackServer::Request&) {
        return Response{Mode::Answer, 200, "image/jpeg", bytes};
    };
    EXPECT_EQ(Get("/big", 32LL << 20).failure, GetFailure::TooLarge);
    server.handler = [&](const LoopbackServer::Request&) {
        return Response{Mode::Answer, 200, "text/html", bytes.left(2048)};
    };
    EXPECT_EQ(Get("/big", 1024).failure, GetFailure::TooLarge);
    EXPECT_EQ(Get("/big", 4096).failure, GetFailure::None);
}

TEST_F(ServiceGetTest, EveryRequestNamesTheProgramsLanguageAndTheProgram) {
    for (auto [index, language] : {std::pair{0, "cs"}, {1, "sk"}, {2, "en"}}) {
        LanguageIndex = Byte(index);
        server.requests.clear();
        ASSERT_EQ(Get("/hop/2").failure, GetFailure::None);
        ASSERT_EQ(server.requests.size(), 3);
        for (const auto& r : server.requests) {
            EXPECT_EQ(r.headers.value("accept-language"), language);
            EXPECT_EQ(r.headers.value("user-agent"), ServiceUserAgent());
        }
    }
}

}  // namespace
