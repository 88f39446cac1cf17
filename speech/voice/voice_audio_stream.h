#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace kavro {

// The audio of an upload as the client pulls it, chunk by chunk; an empty chunk ends the stream.
class VoiceAudioStream {
public:
    virtual ~VoiceAudioStream() = default;
    virtual QByteArray nextChunk() = 0;
};

// A file read in chunks of 64 KiB.
class FileAudioStream : public VoiceAudioStream {
public:
    explicit FileAudioStream(const QString& path) : file_(path) { file_.open(QIODevice::ReadOnly); }
    QByteArray nextChunk() override { return file_.isOpen() ? file_.read(64 * 1024) : QByteArray(); }

private:
    QFile file_;
};

}  // namespace kavro
