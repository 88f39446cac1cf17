/*
 * Decodes a file's sound through an ffmpeg pipe into floats and measures jumps between
 * neighbouring samples.
 */
#include "media/testing/decoded_sound.h"

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kavro::testing {

std::vector<float> decodedSound(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-map", "0:a:0", "-af", "pan=mono|c0=c0",
                            "-ar", "48000", "-f", "f32le", "pipe:1"});
    ffmpeg.waitForFinished(-1);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    // The division drops an incomplete last sample: 10 bytes give 2 floats.
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

float largestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float largest = 0.0f;
    // Starts at 1 at the earliest because each sample is compared with the one before it; the
    // upper bound is clamped, so the SIZE_MAX default is valid.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, samples.size()); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

}  // namespace kavro::testing
