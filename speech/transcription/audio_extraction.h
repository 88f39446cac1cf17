#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>

namespace kavro {

// Turns the sound of a span of a media file into the engine's raw audio: 32-bit float little-endian
// samples, one channel, 16 kHz, no header. Runs on a worker thread and blocks until done; a raised
// `cancelled` stops the work early.
class AudioExtractor {
public:
    virtual ~AudioExtractor() = default;

    // The new audio file. Refusals are FormatErrors with the user's message; any other exception is
    // a fault of the machine (tool missing, folder not writable).
    virtual QString extractTranscriptionAudio(const QString& mediaPath, std::int64_t startMs,
                                              std::int64_t endMs, const std::atomic_bool& cancelled) = 0;
};

// At most two hours of audio per job: more, none, or a span that runs backwards is refused with
// FormatError "Sélectionnez au maximum deux heures pour la transcription.".
void requireTranscriptionSpan(std::int64_t startMs, std::int64_t endMs);

// ms as seconds in the shortest decimal form with at least one digit after the point: 1500 gives
// "1.5", 3000 gives "3.0". Independent of the locale.
QString secondsText(std::int64_t ms);

// The ffmpeg arguments of one extraction: seek before the input, then the span, mono 16 kHz raw
// floats, never overwriting the output.
QStringList transcriptionAudioArguments(const QString& mediaInput, std::int64_t startMs, std::int64_t endMs,
                                        const QString& output);

// The extraction with the ffmpeg program into a private temporary folder ("kavro-audio").
class FfmpegAudioExtractor : public AudioExtractor {
public:
    // Empty `program`: the copy in runtime/ffmpeg/bin beside the executable, else "ffmpeg" from the
    // search path. Empty `folder`: the private temporary folder "kavro-audio".
    explicit FfmpegAudioExtractor(QString program = {}, QString folder = {});

    // A media file without usable sound, or one the tool cannot read, is refused with FormatError
    // "Aucune piste audio exploitable." and leaves no output behind; a cancelled run ends with
    // FormatError "Transcription annulée.", without output either.
    QString extractTranscriptionAudio(const QString& mediaPath, std::int64_t startMs, std::int64_t endMs,
                                      const std::atomic_bool& cancelled) override;

private:
    QString program_;
    QString folder_;
};

}  // namespace kavro
