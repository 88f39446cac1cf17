#pragma once

#include <QString>
#include <QVariant>

namespace kavro {

// The answer to a method call: a value, an error with a code and a message, or "not implemented"
// (also the answer when nobody handles the channel).
struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };

    Kind kind = Kind::NotImplemented;
    QVariant value;
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    static MethodReply success(QVariant value = {}) { return {Kind::Success, std::move(value), {}, {}, {}}; }
    static MethodReply error(QString code, QString message, QVariant details = {}) {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodReply notImplemented() { return {}; }

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }
};

}  // namespace kavro
