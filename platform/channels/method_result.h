#pragma once

#include <functional>
#include <memory>

#include "platform/channels/method_reply.h"

namespace kavro {

using ReplyHandler = std::function<void(const MethodReply&)>;

// What a handler answers a call with. Copies share one answer: the first of success, error or
// notImplemented is delivered, later ones are dropped. A result dropped unanswered answers
// "not implemented", so a caller never waits for ever.
class MethodResult {
public:
    explicit MethodResult(ReplyHandler deliver);

    void success(QVariant value = {}) const;
    void error(QString code, QString message, QVariant details = {}) const;
    void notImplemented() const;

private:
    struct Pending;
    void answer(MethodReply reply) const;

    std::shared_ptr<Pending> pending_;
};

}  // namespace kavro
