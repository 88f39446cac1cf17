#pragma once

#include <QByteArray>

#include "speech/voice/voice_audio_stream.h"

namespace kavro::testing {

// Yields the bytes in chunks of the given size.
class BytesStream : public VoiceAudioStream {
public:
    explicit BytesStream(QByteArray bytes, qsizetype chunk = 256 * 1024)
        : bytes_(std::move(bytes)), chunk_(chunk) {}
    QByteArray nextChunk() override {
        const QByteArray next = bytes_.mid(at_, chunk_);
        at_ += next.size();
        return next;
    }

private:
    QByteArray bytes_;
    qsizetype chunk_;
    qsizetype at_ = 0;
};

}  // namespace kavro::testing
