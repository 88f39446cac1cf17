/*
 * Implements the one-shot timer on a QTimer, keeping the pending callback beside it so that it can
 * be replaced or dropped.
 */
#include "workspace/session/one_shot_timer.h"

#include <QObject>
#include <QTimer>

namespace kavro {
namespace {

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Moved to a local first, so a callback that starts the timer again does not overwrite
            // the function being run.
            if (auto callback = std::move(callback_)) callback();
        });
    }
    void start(std::chrono::milliseconds delay, std::function<void()> callback) override {
        callback_ = std::move(callback);
        timer_.start(delay);
    }
    void cancel() override {
        timer_.stop();
        // Also releases whatever the callback captured.
        callback_ = nullptr;
    }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace

std::unique_ptr<OneShotTimer> makeQtOneShotTimer() { return std::make_unique<QtOneShotTimer>(); }

}  // namespace kavro
