#pragma once

#include <QString>
#include <QStringList>

namespace kavro::test {

// What ffprobe and a full decode say of an exported file.
struct ExportedFile {
    double durationSeconds = 0;
    QStringList streams;        // per stream "codec_type codec_name", e.g. "video h264"
    QString videoSize;          // "1280x720"
    QString frameRate;          // "25/1"
    int frameCount = 0;         // frames a full decode reads
    QString audioLayout;        // "48000 2"
    double pictureSeconds = 0;  // the video stream's duration
    double soundSeconds = 0;    // the audio stream's duration
    bool decodesCleanly = false;
};

ExportedFile inspectExportedFile(const QString& path);

// The mean grey level (0..255, full range) of the frame shown at `seconds`.
double meanGreyAt(const QString& path, double seconds);

}  // namespace kavro::test
