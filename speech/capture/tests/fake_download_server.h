#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace kavro::test {

// A loopback HTTP server whose answers a test chooses: status, body, a stall after some bytes, or a
// body longer than announced. Counts the requests it saw per path.
class FakeDownloadServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        qsizetype stallAfter = -1;  // stop sending (but keep the connection) after this many body bytes
    };

    FakeDownloadServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    void answer(const QByteArray& path, Answer a) { answers_[path] = std::move(a); }
    int requests(const QByteArray& path) const { return requests_.value(path); }

private:
    void serve(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray target = request.split(' ').value(1);
        const QByteArray path = target.split('?').value(0);
        pending_.remove(socket);
        ++requests_[path];
        const Answer a = answers_.value(path, Answer{404, "absent"});
        const QByteArray body = a.stallAfter >= 0 ? a.body.left(a.stallAfter) : a.body;
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: " +
                      QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        if (a.stallAfter < 0) socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, Answer> answers_;
    QHash<QByteArray, int> requests_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace kavro::test
