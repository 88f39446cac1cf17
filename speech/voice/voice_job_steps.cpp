/*
 * Performs the two long waits of a voice job: cutting and uploading a clip's audio, and polling a
 * job until it settles. Neither keeps state between calls; stillWanted tells them after a
 * suspension whether to go on, and an empty result means the job was given up.
 */
#include "speech/voice/voice_job_steps.h"

#include <QFile>
#include <QFileInfo>

#include "document/format_error.h"
#include "speech/voice/clip_audio.h"
#include "speech/voice/voice_audio_stream.h"
#include "speech/voice/voice_messages.h"

namespace kavro {
namespace {

constexpr qint64 kDeadlineMs = 30 * 60 * 1000;
constexpr int kPollIntervalMs = 1000;

// Deletes the job's temporary audio however the step ends.
struct TemporaryAudio {
    // Empty until the extraction has returned a path, in which case there is nothing to delete.
    QString path;
    ~TemporaryAudio() {
        if (!path.isEmpty()) QFile::remove(path);
    }
};

}  // namespace

Async<std::optional<Json>> uploadClipAudio(VoiceMediaTools& tools, VoiceServiceClient& client,
                                           TimelineClip clip, QString mediaPath, QString temporaryFolder,
                                           StillWanted stillWanted, std::function<void(double)> onProgress) {
    TemporaryAudio audio;
    auto extracting = extractClipAudio(tools, clip, mediaPath, temporaryFolder);
    audio.path = co_await std::move(extracting);
    if (!stillWanted()) co_return std::nullopt;
    // The stream is opened on the temporary file, so audio must stay in scope until the upload has
    // finished.
    auto uploading = client.uploadMediaImport(std::make_unique<FileAudioStream>(audio.path),
                                              QFileInfo(audio.path).size(), std::move(onProgress));
    Json uploaded = co_await std::move(uploading);
    co_return uploaded;
}

Async<std::optional<Json>> awaitSettledVoiceJob(VoiceServiceClient& client, VoiceClock& clock, Json job,
                                                StillWanted stillWanted,
                                                std::function<void(const Json&)> onPolled) {
    // Counted from the start of this wait, not from the job's creation.
    const qint64 deadline = clock.nowMs() + kDeadlineMs;
    while (isJobActive(job)) {
        if (clock.nowMs() > deadline) throw FormatError(voice_text::kStillRunning);
        auto waiting = clock.sleep(kPollIntervalMs);
        co_await std::move(waiting);
        // Tested after the sleep to spare a needless request, and again after the answer so that
        // onPolled never receives an outdated state.
        if (!stillWanted()) co_return std::nullopt;
        auto polling = client.getMediaImport(jobId(job));
        Json polled = co_await std::move(polling);
        if (!stillWanted()) co_return std::nullopt;
        job = std::move(polled);
        onPolled(job);
    }
    co_return job;
}

}  // namespace kavro
