/*
 * Turns clip lists and paths into the plain arrays and UTF-8 text that the engine's C exports
 * take, and turns their refusals into FormatError. A document goes through multitrackDurationOf to
 * nativeMultitrackDuration, and requireEngineAgreesOnLength compares the answer with
 * timelineDuration. Failures to load the library pass through as EngineUnavailable.
 */
#include "media/engine/engine_calls.h"

#include <algorithm>

#include "document/format_error.h"
#include "engine/kavro_engine.h"

namespace kavro {
namespace {

constexpr std::size_t maxEngineClips = 500;

}  // namespace

std::int64_t nativeMultitrackDuration(EngineLibrary& engine, const std::vector<EngineClipSpan>& clips) {
    if (clips.size() > maxEngineClips) throw FormatError("Trop de clips.");
    // With no clip the arrays still get one zeroed element, so data() points at real memory while
    // the count sent stays 0.
    const std::size_t length = std::max<std::size_t>(clips.size(), 1);
    std::vector<std::int64_t> starts(length), ins(length), outs(length);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        starts[i] = clips[i].atMs;
        ins[i] = clips[i].startMs;
        outs[i] = clips[i].endMs;
    }
    const auto duration = engine.function<kavro_multitrack_duration_fn>("kavro_multitrack_duration");
    const std::int64_t result =
        duration(starts.data(), ins.data(), outs.data(), static_cast<std::int32_t>(clips.size()));
    if (result < 0) throw FormatError("Timeline multipiste native invalide.");
    return result;
}

std::int64_t multitrackDurationOf(const TimelineDocument& document) {
    std::vector<EngineClipSpan> clips;
    clips.reserve(document.clips().size());
    for (const TimelineClip& clip : document.clips()) clips.push_back({clip.atMs, clip.startMs, clip.endMs});
    EngineLibrary engine;
    return nativeMultitrackDuration(engine, clips);
}

void requireEngineAgreesOnLength(const TimelineDocument& document) {
    if (multitrackDurationOf(document) != timelineDuration(document)) throw FormatError("Timeline invalide.");
}

void commitExportFile(EngineLibrary& engine, const QString& source, const QString& destination) {
    // Named so that the bytes behind constData() live until the engine has returned.
    const QByteArray sourceText = source.toUtf8();
    const QByteArray destinationText = destination.toUtf8();
    const auto commit = engine.function<kavro_commit_export_fn>("kavro_commit_export");
    // Any answer but 1 is a refusal: 0 and 2 both throw.
    if (commit(sourceText.constData(), destinationText.constData()) != 1) {
        throw FormatError("Destination déjà utilisée ou inaccessible.");
    }
}

}  // namespace kavro
