#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace kavro::backend {

// What a route answers: an HTTP status and a JSON body (none for 204).
struct Answer {
    int status = 200;
    QJsonValue body;
    // JSON text sent as it is instead of body (large answers that are not decoded here).
    QByteArray encodedBody;
};

inline Answer ok(QJsonValue body) { return Answer{200, std::move(body), {}}; }

// Error answers carry {"code", "message"}; the client reads the code, the message is for logs.
inline Answer failure(int status, const QString& code, const QString& message) {
    return Answer{status, QJsonObject{{"code", code}, {"message", message}}, {}};
}

}  // namespace kavro::backend
