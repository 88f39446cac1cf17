// Cost of each edit command on the largest documents the size limit allows, and the memory that
// 1,000 undo entries of such a document hold.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "document/edit/audio_unlink.h"
#include "document/edit/clip_placement.h"
#include "document/edit/clip_speed.h"
#include "document/edit/clip_split_delete.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/clip_trims.h"
#include "document/edit/mask_path.h"
#include "document/tests/document_builders.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace {

using namespace kavro;

// 500 heavy clips touching one another on V1: about 2 MiB, the size limit.
const TimelineDocument& fullDocument() {
    static const TimelineDocument document = test::heavyParts(500).build();
    return document;
}

// 480 heavy clips over eight video tracks, so that eight lie under any playhead and the additive
// edits (split, detach) still fit under the clip and size limits.
const TimelineDocument& spreadDocument() {
    static const TimelineDocument document = [] {
        test::DocumentParts parts = test::heavyParts(480);
        parts.tracks.clear();
        for (int t = 0; t < 8; ++t)
            parts.tracks.push_back({"v" + std::to_string(t), "V" + std::to_string(t + 1), TrackKind::video});
        parts.tracks.push_back({"a0", "A1", TrackKind::audio});
        for (std::size_t i = 0; i < parts.clips.size(); ++i) {
            parts.clips[i].trackId = "v" + std::to_string(i % 8);
            parts.clips[i].atMs = static_cast<std::int64_t>(i / 8) * 1000;
        }
        return parts.build();
    }();
    return document;
}

const std::string kMiddle = "c250";

void setSize(benchmark::State& state, const TimelineDocument& document) {
    state.counters["clips"] = static_cast<double>(document.clips().size());
    state.counters["json_bytes"] = static_cast<double>(document.encodedSize());
}

template <class Edit>
void runEdit(benchmark::State& state, const TimelineDocument& document, Edit edit) {
    for (auto _ : state) benchmark::DoNotOptimize(edit(document));
    setSize(state, document);
}

void BM_MoveClipTo(benchmark::State& s) {
    runEdit(s, fullDocument(), [](const auto& d) { return moveClipTo(d, kMiddle, "v2", 250'000); });
}
void BM_SetClipEdgeFade(benchmark::State& s) {
    runEdit(s, fullDocument(),
            [](const auto& d) { return setClipEdgeLength(d, kMiddle, true, 300, "dissolve", true); });
}
void BM_CreateTransition(benchmark::State& s) {
    runEdit(s, fullDocument(),
            [](const auto& d) { return setClipEdgeLength(d, kMiddle, true, 300, "dissolve", false); });
}
void BM_SlipClip(benchmark::State& s) {
    runEdit(s, fullDocument(), [](const auto& d) { return slipClip(d, kMiddle, 10); });
}
void BM_RippleTrim(benchmark::State& s) {
    runEdit(s, fullDocument(), [](const auto& d) { return rippleTrim(d, kMiddle, -100, false); });
}
void BM_RollEdit(benchmark::State& s) {
    runEdit(s, fullDocument(), [](const auto& d) { return rollEdit(d, kMiddle, 100); });
}
void BM_RemoveClip(benchmark::State& s) {
    runEdit(s, fullDocument(), [](const auto& d) { return removeClipById(d, kMiddle); });
}
void BM_DeleteTimelineGap(benchmark::State& s) {
    static const TimelineDocument withGap = removeClipById(fullDocument(), kMiddle);
    runEdit(s, withGap, [](const auto& d) { return deleteTimelineGap(d, {"v1", 250'000, 251'000}); });
}
void BM_RetimeClipForSpeed(benchmark::State& s) {
    runEdit(s, fullDocument(),
            [](const auto& d) { return retimeClipForSpeed(d, kMiddle, test::asset("fast", 500), 2.0); });
}
void BM_SplitClipAtPlayhead(benchmark::State& s) {
    runEdit(s, spreadDocument(), [](const auto& d) { return splitClipAtPlayhead(d, "c250", 31'500); });
}
void BM_SplitAllClipsAtPlayhead(benchmark::State& s) {
    runEdit(s, spreadDocument(), [](const auto& d) { return splitClipsAtPlayhead(d, 31'500); });
}
void BM_UnlinkClipAudio(benchmark::State& s) {
    runEdit(s, spreadDocument(), [](const auto& d) { return unlinkClipAudio(d, "c250", "sound"); });
}
void BM_AddTextClip(benchmark::State& s) {
    runEdit(s, spreadDocument(), [](const auto& d) { return addTextClip(d, 60'000); });
}
void BM_BuildPenMaskPath(benchmark::State& s) {
    const ClipMask mask = fullDocument().clips()[0].mask;
    for (auto _ : s) benchmark::DoNotOptimize(buildMaskPath(mask, 1920, 1080));
}

class NoCloud final : public CloudProjectSaver {
    void sendProjectSave(const CloudSaveRequest&, CloudSaveAnswered answered) override { answered({}); }
};

class NoLocalCopy final : public LocalCopyWriter {
    void writeLocalProjectCopy(const LocalCopyRequest&, LocalWriteDone done) override { done(std::nullopt); }
};

class IdleTimer final : public OneShotTimer {
    void start(std::chrono::milliseconds, std::function<void()>) override {}
    void cancel() override {}
    bool isActive() const override { return false; }
};

std::unique_ptr<ProjectSession> sessionOn(const TimelineDocument& document) {
    auto session = std::make_unique<ProjectSession>(
        ProjectSessionSetup{"w", "p", QStringLiteral("u"), std::make_shared<NoLocalCopy>(),
                            std::make_shared<NoCloud>(), std::make_unique<IdleTimer>()});
    session->loadDocument(document);
    session->setBusy(false);
    session->setReadOnly(false);
    return session;
}

// One inspector change through the gate, history and notification included.
void BM_ApplyThroughEditor(benchmark::State& state) {
    auto session = sessionOn(fullDocument());
    EditorController editor(*session);
    bool left = false;
    for (auto _ : state) {
        left = !left;
        editor.applyThroughEditor(copyClipWith(session->document().clips()[250], {.x = left ? 0.4 : 0.6}));
    }
    setSize(state, fullDocument());
}

// The heap that 1,000 undo entries of a 2 MiB document hold, each edit changing one clip.
void BM_UndoHistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto session = sessionOn(fullDocument());
        EditorController editor(*session);
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i) {
            const TimelineClip& clip = session->document().clips()[static_cast<std::size_t>(i * 7 % 500)];
            // Values as short as the original keep the document under the size limit.
            editor.applyThroughEditor(copyClipWith(clip, {.x = i % 2 ? 0.4 : 0.6}));
        }
        const std::size_t after = mallinfo2().uordblks;
        state.counters["undo_entries"] = static_cast<double>(session->undoStack().size());
        state.counters["history_bytes"] = static_cast<double>(after - before);
        state.counters["bytes_per_entry"] = static_cast<double>(after - before) / 1000.0;
    }
}

BENCHMARK(BM_MoveClipTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetClipEdgeFade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTransition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlipClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RippleTrim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RollEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteTimelineGap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetimeClipForSpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitClipAtPlayhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAllClipsAtPlayhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnlinkClipAudio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTextClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPenMaskPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyThroughEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoHistoryMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
