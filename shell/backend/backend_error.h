#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace kavro {

// A failure of a backend request. status is the HTTP status (0 when no answer came); code is the
// backend's error code. what() holds the code, so callers may look for it in the text.
class BackendError : public std::runtime_error {
public:
    BackendError(int status, QString code, QString message)
        : std::runtime_error(describe(status, code, message)),
          status_(status),
          code_(std::move(code)),
          message_(std::move(message)) {}

    int status() const { return status_; }
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }

private:
    static std::string describe(int status, const QString& code, const QString& message) {
        return QString("%1 (HTTP %2): %3").arg(code).arg(status).arg(message).toStdString();
    }

    int status_;
    QString code_;
    QString message_;
};

// No usable answer: the network failed, the transfer timed out, or the answer was not JSON.
class TransportError : public BackendError {
public:
    explicit TransportError(QString message) : BackendError(0, "transport", std::move(message)) {}
};

// An error answered by the authentication service (or raised by the sign-in services in its place).
class AuthError : public BackendError {
public:
    using BackendError::BackendError;
};

// An error answered by a remote procedure.
class ProcedureError : public BackendError {
public:
    using BackendError::BackendError;
};

// The backend refused a save because the project has a newer revision ("PT409").
class VersionConflictError : public ProcedureError {
public:
    using ProcedureError::ProcedureError;
};

}  // namespace kavro
