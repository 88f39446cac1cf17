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

// Counts the saves; each stays open until the test finishes it.
class HeldCloudSaver final : public CloudProjectSaver {
public:
    void saveProjectToCloud(ProjectSession&, std::function<void()> finished) override {
        ++calls;
        open.push_back(std::move(finished));
    }
    void finishAll() {
        auto finished = std::move(open);
        open.clear();
        for (auto& f : finished) f();
    }
    int calls = 0;
    std::vector<std::function<void()>> open;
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
    // A session as a finished load leaves it: editable, revision 7.
    std::unique_ptr<ProjectSession> makeLoadedSession(const TimelineDocument& document) {
        auto session = makeSession();
        session->loadDocument(document);
        session->setBusy(false);
        session->setReadOnly(false);
        session->setRevision(7);
        session->setStatusText(QStringLiteral("Projet synchronisé"));
        return session;
    }
};

}  // namespace kavro::test
