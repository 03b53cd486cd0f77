/*
 * Plays the remote server on the loopback interface, in the same thread as the test, so it answers
 * only while that thread's event loop runs. A test fills the route table, points its client at the
 * base URL and reads the request list back afterwards. Each accepted socket gathers bytes until
 * the blank line that ends the headers; the request is then recorded, and only after that is its
 * route looked up and answered. Clearing the routes leaves the recorded requests in place, so the
 * list spans the object's whole life.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 (a free port), for the updater's tests: each path
// answers with a scripted status, headers and body, or misbehaves on purpose (a body that never
// ends, a body that stalls after the headers). It records every request it receives.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace mirelto::testing {

class LocalHttpServer : public QObject {
public:
    enum class Mode { normal, neverEnding, stallAfterHeaders };
    struct Route {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        Mode mode = Mode::normal;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray userAgent;
    };

    LocalHttpServer() {
        // Port 0 lets the system pick a free port, which is why the base URL has to ask the server
        // for its number.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) accept(s);
        });
    }

    QUrl baseUrl() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
    }
    void set(const QByteArray &path, Route route) { routes_[path] = std::move(route); }
    void clear() { routes_.clear(); }
    static Route ok(QByteArray body) { return Route{200, std::move(body), {}, Mode::normal}; }
    static Route status(int code) { return Route{code, "fallito", {}, Mode::normal}; }
    static Route redirect(QByteArray to) {
        return Route{302, {}, {{"Location", std::move(to)}}, Mode::normal};
    }
    const QList<Request> &requests() const { return requests_; }
    QList<QByteArray> paths() const {
        QList<QByteArray> out;
        for (const auto &r : requests_) out << r.path;
        return out;
    }

private:
    void accept(QTcpSocket *socket) {
        // The headers may arrive in several pieces, so the bytes are kept between reads. The
        // lambda owns the buffer, which goes away together with the socket's connection.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            // "GET /a HTTP/1.1" gives GET and /a. value() yields an empty item when the line is
            // too short, so a malformed request is still recorded instead of indexing out of
            // range.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            Request req{first.value(0), first.value(1), {}};
            for (const QByteArray &l : lines.mid(1)) {
                const qsizetype colon = l.indexOf(':');
                if (colon > 0 && l.left(colon).trimmed().toLower() == "user-agent")
                    req.userAgent = l.mid(colon + 1).trimmed();
            }
            requests_ << req;
            respond(socket, routes_.value(req.path, Route{404, "non trovato", {}, Mode::normal}));
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    static QByteArray reason(int status) {
        switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        default: return "Status";
        }
    }

    void respond(QTcpSocket *socket, const Route &route) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " " + reason(route.status) + "\r\n";
        for (const auto &[k, v] : route.headers) head += k + ": " + v + "\r\n";
        head += "Connection: close\r\n";
        if (route.mode == Mode::normal) {
            head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n";
            socket->write(head + route.body);
            socket->disconnectFromHost();
        } else if (route.mode == Mode::stallAfterHeaders) {
            // Announces 1000 bytes more than it sends: for the body "{" the length is 1001 and one
            // byte arrives, so the client keeps waiting.
            head += "Content-Length: " + QByteArray::number(route.body.size() + 1000) + "\r\n\r\n";
            socket->write(head + route.body);  // then nothing more, the connection stays open
        } else {
            socket->write(head + "\r\n");
            // No length: the body goes on until the connection closes, which it never does.
            auto *timer = new QTimer(socket);
            QPointer<QTcpSocket> s = socket;
            connect(timer, &QTimer::timeout, socket, [s] {
                // Adds 64 KiB per tick but holds back while 1 MiB or more is queued, so a client
                // that stops reading does not make the queue grow without end.
                if (s && s->bytesToWrite() < 1 << 20) s->write(QByteArray(64 * 1024, 'x'));
            });
            timer->start(5);
        }
    }

    QTcpServer server_;
    QHash<QByteArray, Route> routes_;
    QList<Request> requests_;
};

}  // namespace mirelto::testing
