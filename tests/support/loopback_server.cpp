// The loopback HTTP server of the network tests.
#include "support/loopback_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

// Everything before the first '?', or the whole target when there is none.
QString LoopbackServer::Request::path() const {
    const int q = target.indexOf('?');
    return QString::fromUtf8(q < 0 ? target : target.left(q));
}

// Returns an empty string when the target has no '?'; otherwise parses the part after it, fully
// decoded, so "/a?x=1%202" gives "1 2" for key "x".
QString LoopbackServer::Request::query(const QString& key) const {
    const int q = target.indexOf('?');
    if (q < 0) return {};
    const QUrlQuery query(QString::fromUtf8(target.mid(q + 1)));
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

LoopbackServer::LoopbackServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackServer::onConnection);
}

LoopbackServer::~LoopbackServer() { close(); }

// Port 0 lets the system pick a free port, which port() then reports.
bool LoopbackServer::listen() { return server_.listen(QHostAddress(QHostAddress::LocalHost), 0); }

quint16 LoopbackServer::port() const { return server_.serverPort(); }

QString LoopbackServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

// The keys are copied before the hash is cleared; disconnecting from this object first keeps the
// disconnected handler from counting closedByClient or touching conns_ while the sockets are
// aborted.
void LoopbackServer::close() {
    server_.close();
    const auto sockets = conns_.keys();
    conns_.clear();
    for (QTcpSocket* s : sockets) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

int LoopbackServer::open() const {
    int n = 0;
    for (const Conn& c : conns_) n += c.open ? 1 : 0;
    return n;
}

// Loops until no connection is pending, because one newConnection signal can stand for several.
void LoopbackServer::onConnection() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        ++connections;
        conns_.insert(s, Conn{});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        // Counts the connection as closed by the client only while its request still waits for an
        // answer.
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            auto it = conns_.find(s);
            if (it != conns_.end()) {
                if (it->open) ++closedByClient;
                conns_.erase(it);
            }
            s->deleteLater();
        });
    }
}

// Bytes accumulate until the blank line ending the headers; a body is not read, and a second
// request on a connection whose first is still open stays buffered.
void LoopbackServer::onData(QTcpSocket* s) {
    auto it = conns_.find(s);
    if (it == conns_.end()) return;
    it->buffer += s->readAll();
    const int end = it->buffer.indexOf("\r\n\r\n");
    if (end < 0 || it->open) return;
    const QList<QByteArray> lines = it->buffer.left(end).split('\n');
    // Drops the parsed headers together with the 4-byte terminator from the buffer.
    it->buffer.remove(0, end + 4);
    Request req;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Header names are lowercased and both sides trimmed, which also removes the '\r' left by
        // splitting on '\n'; a repeated name keeps its last value.
        if (colon > 0) req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    requests.append(req);
    // Marked open before the handler runs, so maxOpen counts this request: two held requests give
    // maxOpen 2.
    it->open = true;
    it->request = req;
    maxOpen = std::max(maxOpen, open());
    const Response r = handler ? handler(req) : Response{Mode::Answer, 404, "text/plain", "no handler"};
    if (r.mode == Mode::Hold) return;
    // Clearing open before abort keeps the disconnected handler from counting this as a close by
    // the client.
    if (r.mode == Mode::Close) {
        it->open = false;
        s->abort();
        return;
    }
    answer(s, r);
}

// Clearing open first means a client that closes after the answer is not counted; any status other
// than 200 gets the reason phrase "Error".
void LoopbackServer::answer(QTcpSocket* s, const Response& r) {
    auto it = conns_.find(s);
    if (it != conns_.end()) it->open = false;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    if (!r.location.isEmpty()) head += "Location: " + r.location + "\r\n";
    head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    s->write(head + r.body);
    s->disconnectFromHost();
}

// Calls the handler again with each stored request; Hold or Close from it is turned into Answer,
// and with no handler the default Response (200, empty body) is sent.
void LoopbackServer::releaseHeld() {
    const auto sockets = conns_.keys();
    for (QTcpSocket* s : sockets) {
        if (!conns_.value(s).open) continue;
        Response r = handler ? handler(conns_.value(s).request) : Response{};
        if (r.mode != Mode::Answer) r.mode = Mode::Answer;
        answer(s, r);
    }
}
