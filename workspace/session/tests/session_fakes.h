#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "workspace/session/project_session.h"

namespace kavro::test {

// A save timer driven by hand: advance() runs it when its delay has passed.
class ManualOneShotTimer final : public OneShotTimer {
public:
    void start(std::chrono::milliseconds delay, std::function<void()> callback) override {
        remaining_ = delay;
        callback_ = std::move(callback);
        ++starts;
    }
    void cancel() override { callback_ = nullptr; }
    bool isActive() const override { return static_cast<bool>(callback_); }
    void advance(std::chrono::milliseconds step) {
        if (!callback_) return;
        remaining_ -= step;
        if (remaining_ > std::chrono::milliseconds(0)) return;
        auto callback = std::move(callback_);
        callback_ = nullptr;
        callback();
    }
    std::chrono::milliseconds remaining() const { return remaining_; }
    int starts = 0;

private:
    std::chrono::milliseconds remaining_{0};
    std::function<void()> callback_;
};

// Holds every write until the test finishes it.
class HeldLocalCopyWriter final : public LocalCopyWriter {
public:
    void writeLocalProjectCopy(const LocalCopyRequest& request, LocalWriteDone done) override {
        requests.push_back(request);
        waiting.push_back(std::move(done));
    }
    void finishNext(std::optional<QString> failure = std::nullopt) {
        auto done = std::move(waiting.front());
        waiting.pop_front();
        done(failure);
    }
    std::vector<LocalCopyRequest> requests;
    std::deque<LocalWriteDone> waiting;
};

// Counts the saves sent; each waits for the test's answer.
class HeldCloudSaver final : public CloudProjectSaver {
public:
    void sendProjectSave(const CloudSaveRequest& request, CloudSaveAnswered answered) override {
        ++calls;
        requests.push_back(request);
        open.push_back(std::move(answered));
    }
    void answerAll(const CloudSaveAnswer& answer) {
        auto answered = std::move(open);
        open.clear();
        for (auto& a : answered) a(answer);
    }
    int calls = 0;
    std::vector<CloudSaveRequest> requests;
    std::vector<CloudSaveAnswered> open;
};

struct SessionRig {
    std::shared_ptr<HeldLocalCopyWriter> writer = std::make_shared<HeldLocalCopyWriter>();
    std::shared_ptr<HeldCloudSaver> cloud = std::make_shared<HeldCloudSaver>();
    ManualOneShotTimer* timer = nullptr;

    SessionRig() = default;
    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;
    // Writes still held when a test ends (the session's last local copy) are let through, as a
    // real disk would, so nothing waits forever.
    ~SessionRig() {
        while (!writer->waiting.empty()) writer->finishNext();
    }

    std::unique_ptr<ProjectSession> makeSession() {
        auto saveTimer = std::make_unique<ManualOneShotTimer>();
        timer = saveTimer.get();
        return std::make_unique<ProjectSession>(
            ProjectSessionSetup{"w1", "p1", QStringLiteral("u1"), writer, cloud, std::move(saveTimer)});
    }
    // A session as a finished load leaves it: editable, revision 7, synchronised unless a pending
    // local copy is given.
    std::unique_ptr<ProjectSession> makeLoadedSession(const TimelineDocument& document,
                                                      std::optional<PendingLocalCopy> pendingCopy = {}) {
        auto session = makeSession();
        session->finishLoad({7, QString(), QStringLiteral("u1"), document, {}, pendingCopy});
        return session;
    }
    // A local copy left pending on another revision: the session opens in version conflict.
    std::unique_ptr<ProjectSession> makeConflictedSession(const TimelineDocument& document) {
        return makeLoadedSession(document, PendingLocalCopy{document, 6});
    }
    // Lets every write and save through, the cloud answering `answer`, until the sessions are idle.
    void settleSaves(const CloudSaveAnswer& answer, std::optional<QString> writeFailure = std::nullopt) {
        while (!writer->waiting.empty() || !cloud->open.empty()) {
            while (!writer->waiting.empty()) writer->finishNext(writeFailure);
            cloud->answerAll(answer);
        }
    }
};

}  // namespace kavro::test
