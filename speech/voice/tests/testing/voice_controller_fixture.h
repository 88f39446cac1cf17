/*
 * Supplies the surroundings in which a voice job controller runs against the loopback server,
 * without a real editor and without waiting out the polling delays. The suite makes one audio file
 * with ffmpeg, and the setup of each test places a clip on it, builds the controller and creates
 * its folders. Requests then go from the controller to the server, which records them, while the
 * fake editor receives the resulting assets and edits. Tests start an action, wait until the
 * controller is idle and compare the recorded requests, waits, edits and status.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "backend/voice/voice_media.h"
#include "document/format_error.h"
#include "document/timeline_document.h"
#include "document/uuid.h"
#include "platform/testing/qt_await.h"
#include "speech/voice/qt_awaiters.h"
#include "speech/voice/tests/testing/run_async.h"
#include "speech/voice/tests/testing/voice_test_server.h"
#include "speech/voice/voice_job_controller.h"
#include "speech/voice/voice_runtime.h"

namespace kavro::testing {

// An editor with one document, a gate that counts edits and media items probed from WAV headers.
class FakeVoiceEditor : public VoiceEditor {
public:
    std::optional<TimelineClip> selectedClip() const override {
        const TimelineClip* clip = selectedId ? findById(document.clips(), *selectedId) : nullptr;
        return clip ? std::optional<TimelineClip>(*clip) : std::nullopt;
    }
    const TimelineDocument& currentDocument() const override { return document; }
    std::optional<QString> mediaPathOf(const std::string& assetId) const override {
        const auto found = mediaPaths.find(assetId);
        return found == mediaPaths.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    bool isEditingAllowed() const override { return editingAllowed; }
    Async<ProjectAsset> createMediaAsset(QString path, std::string label) override {
        // Even a zero timer suspends the coroutine, so the caller gets the asset on a later turn
        // of the event loop, not within its own call.
        auto turn = sleepFor(0);
        co_await turn;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const qint64 duration = backend::wavDurationMs(file.readAll());
        // A duration of zero or less counts as unreadable audio, so no asset is yielded.
        if (duration <= 0) throw FormatError("Fichier audio illisible.");
        co_return ProjectAsset{newUuidV4(), label, "", duration, ClipKind::audio};
    }
    void recordMediaPath(const std::string& assetId, const QString& path) override {
        mediaPaths[assetId] = path;
    }
    void applyEdit(const EditCommand& edit) override {
        // A closed gate drops the edit without a notice or a count.
        if (!editingAllowed) return;
        try {
            // An edit that throws a FormatError leaves the document as it was and is not counted;
            // its text becomes the notice.
            document = edit(document);
            ++edits;
        } catch (const FormatError& error) {
            notice = error.what();
        }
    }
    std::optional<std::string> editorNotice() const override { return notice; }

    TimelineDocument document = buildTimelineDocument({});
    std::optional<std::string> selectedId;
    std::map<std::string, QString> mediaPaths;
    bool editingAllowed = true;
    int edits = 0;
    std::optional<std::string> notice;
};

// Time moves only when the job waits, by `step` per wait.
class DrivenClock : public VoiceClock {
public:
    qint64 nowMs() const override { return now; }
    // Records the requested wait but moves the time by step instead: with a step of 60'000,
    // sleep(1000) takes now from 1'000'000 to 1'060'000. The zero timer keeps it a true
    // suspension.
    Async<void> sleep(int ms) override {
        waits.push_back(ms);
        now += step;
        auto turn = sleepFor(0);
        co_await turn;
    }

    qint64 now = 1'000'000;
    qint64 step = 1000;
    std::vector<int> waits;
};

// A controller over the test server with one audio clip of a real 3-second file selected.
class VoiceControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media_ = new QTemporaryDir;
        mediaFile_ = QDir(media_->path()).filePath("interview.wav");
        QProcess::execute(
            "ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=300:duration=3", "-ac",
                       "1", "-ar", "48000", mediaFile_});
    }
    static void TearDownTestSuite() {
        delete media_;
        media_ = nullptr;
    }

    void SetUp() override {
        // Without the file from ffmpeg the setup ends here and controller_ stays null, which
        // TearDown allows for.
        ASSERT_TRUE(QFile::exists(mediaFile_));
        placeClip(500, 2500);
        controller_ = std::make_unique<VoiceJobController>(
            VoiceJobServices{editor, tools, clock, {folders.path() + "/tmp", folders.path() + "/documents"}},
            VoiceServiceConfig{server.address(), [] { return QString(kGoodToken); }, kWorkspace});
        QDir(folders.path()).mkpath("tmp");
        QDir(folders.path()).mkpath("documents");
        QObject::connect(controller_.get(), &VoiceJobController::changed, [this] { ++notifications; });
    }
    void TearDown() override {
        if (controller_) dispose();
    }

    // The asset claims 600'000 ms whatever the real file holds, so spans beyond its 3 seconds can
    // be placed to test the length limit.
    void placeClip(qint64 startMs, qint64 endMs, ClipKind kind = ClipKind::audio, qint64 assetMs = 600'000) {
        const ProjectAsset asset{assetId, "Interview", "", assetMs,
                                 kind == ClipKind::text ? ClipKind::audio : kind};
        TimelineClip clip;
        clip.id = clipId;
        clip.assetId = kind == ClipKind::text ? "" : assetId;
        clip.label = "Interview";
        clip.trackId = kind == ClipKind::audio ? "a1" : "v1";
        clip.kind = kind;
        clip.text = kind == ClipKind::text ? "Titre" : "";
        // A text clip has no asset, so its span is moved to begin at 0 with its length kept: 500
        // to 2500 becomes 0 to 2000.
        clip.startMs = kind == ClipKind::text ? 0 : startMs;
        clip.endMs = kind == ClipKind::text ? endMs - startMs : endMs;
        clip.atMs = 1000;
        editor.document = buildTimelineDocument({clip}, std::nullopt, SharedList<ProjectAsset>{asset});
        editor.selectedId = clipId;
        editor.mediaPaths[assetId] = mediaFile_;
    }

    VoiceJobController& controller() { return *controller_; }
    void waitIdle() {
        EXPECT_TRUE(waitUntil([this] { return controller_->isIdle(); }));
    }
    void load() {
        controller().loadVoiceEngine();
        waitIdle();
    }
    void start() {
        controller().startVoiceJob();
        waitIdle();
    }
    void dispose() {
        // The last cancel goes out after the controller is gone; the client lives until it ends.
        const auto client = controller_->clientLifetime();
        controller_.reset();
        EXPECT_TRUE(waitUntil([&] { return client.expired(); }));
    }
    std::vector<backend::RecordedVoiceRequest> requestsTo(const QString& method,
                                                          const QString& suffix) const {
        std::vector<backend::RecordedVoiceRequest> found;
        for (const auto& request : server.voice.requests()) {
            // The suffix match leaves the import id out of account, so "/process" finds the
            // process requests of whichever import.
            if (request.method == method && request.path.endsWith(suffix)) found.push_back(request);
        }
        return found;
    }
    std::size_t uploads() const { return requestsTo("POST", "/v1/media/imports").size(); }
    // Needs at least one recorded process request, since back() on an empty vector is undefined.
    Json lastProcessBody() const {
        return Json::parse(requestsTo("POST", "/process").back().body.toStdString());
    }
    std::string status() const { return controller_->statusText().value_or(""); }

    const std::string clipId = newUuidV4();
    const std::string assetId = newUuidV4();
    VoiceTestServer server;
    FakeVoiceEditor editor;
    ProcessVoiceMediaTools tools;
    DrivenClock clock;
    QTemporaryDir folders;
    // Declared after the server, editor, tools and clock, so it would be destroyed before them
    // even without the reset in dispose().
    std::unique_ptr<VoiceJobController> controller_;
    int notifications = 0;

    static inline QTemporaryDir* media_ = nullptr;
    static inline QString mediaFile_;
};

}  // namespace kavro::testing
