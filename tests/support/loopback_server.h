// A small HTTP server on 127.0.0.1 for the tests of the network clients: each
// request is answered by the test's handler, held open without an answer, or
// closed at once. Runs on the test's own event loop.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // path and query as sent
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QString path() const;
        QString query(const QString& key) const;  // decoded value of a query key
    };
    enum class Mode { Answer, Hold, Close };
    struct Response {
        Mode mode = Mode::Answer;
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        QByteArray location;  // sent as "Location" when not empty (a redirect)
    };

    explicit LoopbackServer(QObject* parent = nullptr);
    ~LoopbackServer() override;

    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool listen();
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString base() const;
    // Stops listening and drops every connection, so the port is closed.
    void close();

    std::function<Response(const Request&)> handler;

    QList<Request> requests;      // every request received
    int connections = 0;          // every connection accepted, with a request or without
    int open() const;             // requests received and not yet answered or closed
    int maxOpen = 0;              // the most requests open at once
    int closedByClient = 0;       // requests whose connection the client closed before the answer
    // Answers every held request with the handler's answer now (mode Hold counts as Answer).
    void releaseHeld();

private:
    void onConnection();
    void onData(QTcpSocket* s);
    void answer(QTcpSocket* s, const Response& r);

    QTcpServer server_;
    struct Conn {
        QByteArray buffer;
        bool open = false;  // a request is waiting for its answer
        Request request;
    };
    QHash<QTcpSocket*, Conn> conns_;
};
