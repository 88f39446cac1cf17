/*
 * Keeps the reply handler in one state shared by all copies and empties it on use; when the last
 * copy goes with the handler still there, the state's destructor answers instead.
 */
#include "platform/channels/method_result.h"

namespace kavro {

struct MethodResult::Pending {
    ReplyHandler deliver;

    ~Pending() {
        if (deliver) deliver(MethodReply::notImplemented());
    }
};

MethodResult::MethodResult(ReplyHandler deliver) : pending_(std::make_shared<Pending>()) {
    pending_->deliver = std::move(deliver);
}

void MethodResult::success(QVariant value) const { answer(MethodReply::success(std::move(value))); }

void MethodResult::error(QString code, QString message, QVariant details) const {
    answer(MethodReply::error(std::move(code), std::move(message), std::move(details)));
}

void MethodResult::notImplemented() const { answer(MethodReply::notImplemented()); }

void MethodResult::answer(MethodReply reply) const {
    // Emptied before the call, so an answer given from inside deliver finds nothing to call.
    ReplyHandler deliver = std::exchange(pending_->deliver, nullptr);
    if (deliver) deliver(reply);
}

}  // namespace kavro
