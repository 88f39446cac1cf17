#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "speech/voice/voice_audio_stream.h"

class QNetworkReply;

namespace kavro {

// The body of a streamed upload: pulls the audio chunk by chunk, counts it against the announced
// length and reports the sent fraction. A stream that yields more or fewer bytes than announced
// marks the upload as having the wrong size and aborts the request.
class UploadBodyDevice : public QIODevice {
public:
    UploadBodyDevice(std::unique_ptr<VoiceAudioStream> audio, std::int64_t length,
                     std::function<void(double)> progress);

    void attach(QNetworkReply* reply) { reply_ = reply; }
    bool hasWrongSize() const { return wrongSize_; }

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool pull();
    qint64 fail();

    std::unique_ptr<VoiceAudioStream> audio_;
    std::int64_t length_;
    std::function<void(double)> progress_;
    QByteArray pending_;
    std::int64_t pulled_ = 0;
    std::int64_t served_ = 0;
    bool wrongSize_ = false;
    QPointer<QNetworkReply> reply_;
};

}  // namespace kavro
