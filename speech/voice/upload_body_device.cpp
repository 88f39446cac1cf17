/*
 * Feeds an audio stream to a network request and checks it against the announced length.
 * readData() serves from pending_ and calls pull() when that runs empty, so at most one chunk
 * waits there. pulled_ counts bytes taken from the stream, served_ those handed to the reader.
 */
#include "speech/voice/upload_body_device.h"

#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace kavro {

UploadBodyDevice::UploadBodyDevice(std::unique_ptr<VoiceAudioStream> audio, std::int64_t length,
                                   std::function<void(double)> progress)
    : audio_(std::move(audio)), length_(length), progress_(std::move(progress)) {}

bool UploadBodyDevice::atEnd() const { return wrongSize_ || served_ >= length_; }

qint64 UploadBodyDevice::bytesAvailable() const {
    // Counts bytes not yet pulled as available, up to the announced length.
    return (wrongSize_ ? 0 : length_ - served_) + QIODevice::bytesAvailable();
}

// Pulls the next chunk; false when the stream is over or its size is wrong.
bool UploadBodyDevice::pull() {
    const QByteArray chunk = audio_->nextChunk();
    if (chunk.isEmpty()) {
        if (pulled_ < length_) wrongSize_ = true;
        return false;
    }
    pulled_ += chunk.size();
    // With 100 bytes announced and chunks of 60 and 60, the second makes 120 and is dropped
    // unsent.
    if (pulled_ > length_) {
        wrongSize_ = true;
        return false;
    }
    pending_ += chunk;
    if (progress_) progress_(static_cast<double>(pulled_) / static_cast<double>(length_));
    // The last announced byte is sent only once the stream has shown that nothing follows it.
    if (pulled_ == length_ && !audio_->nextChunk().isEmpty()) {
        wrongSize_ = true;
        return false;
    }
    return true;
}

qint64 UploadBodyDevice::fail() {
    pending_.clear();
    // Deferred so that the abort doesn't run inside the read; the timer is dropped if the reply is
    // deleted first.
    if (reply_) QTimer::singleShot(0, reply_.data(), &QNetworkReply::abort);
    return -1;
}

qint64 UploadBodyDevice::readData(char* data, qint64 maxSize) {
    if (wrongSize_) return fail();
    if (pending_.isEmpty() && pulled_ < length_ && !pull()) return fail();
    // Nothing pending and nothing left to pull: the normal end of the body.
    if (pending_.isEmpty()) return -1;
    const qint64 count = std::min<qint64>(maxSize, pending_.size());
    std::memcpy(data, pending_.constData(), static_cast<std::size_t>(count));
    pending_.remove(0, count);
    served_ += count;
    return count;
}

}  // namespace kavro
