/*
 * Writes test clips whose frames carry their own number as a pattern of squares, and reads that
 * number back from a picture. Writer and reader share the layout constants, so a change to pitch,
 * side or bit count moves both together. The ffmpeg jobs must finish before a clip can be played,
 * and the returned paths keep the order of the sources.
 */
#include "bench/numbered_test_clips.h"

#include <QDir>
#include <vector>

#include "bench/ffmpeg_peer.h"

namespace kavro::bench {
namespace {

// The frame number in binary, lowest bit first, as a row of squares on a black band: white for a 1.
constexpr int kNumberBits = 9;  // up to 511, past the 360 frames of a clip
constexpr int kSquarePitch = 96;
constexpr int kSquareSide = 64;
constexpr int kSourceWidth = 1920;

QString numberSquares() {
    QString filters = QString("drawbox=x=0:y=0:w=%1:h=%2:color=black:t=fill")
                          .arg(kNumberBits * kSquarePitch)
                          .arg(kSquarePitch);
    for (int bit = 0; bit < kNumberBits; ++bit) {
        // Centres the square in its cell. Bit 3 starts at 3 * 96 + 16 = 304 and is lit while
        // floor(n / 8) is odd, so frame 13 (binary 1101) lights bits 0, 2 and 3.
        const int corner = bit * kSquarePitch + (kSquarePitch - kSquareSide) / 2;
        filters += QString(",drawbox=x=%1:y=%2:w=%3:h=%3:color=white:t=fill:enable='mod(floor(n/%4),2)'")
                       .arg(corner)
                       .arg((kSquarePitch - kSquareSide) / 2)
                       .arg(kSquareSide)
                       .arg(1 << bit);
    }
    return filters;
}

QStringList encodeCommand(const QString& source, const QString& path) {
    const QString rate = QString::number(kNumberedClipFramesPerSecond);
    return {"-nostdin",
            "-v",
            "error",
            "-y",
            "-f",
            "lavfi",
            "-i",
            QString("%1=size=1920x1080:rate=%2,trim=duration=12,%3").arg(source, rate, numberSquares()),
            "-f",
            "lavfi",
            "-i",
            "sine=frequency=440:duration=12",
            "-c:v",
            "libx264",
            "-preset",
            "fast",
            "-crf",
            "20",
            "-pix_fmt",
            "yuv420p",
            "-c:a",
            "aac",
            "-shortest",
            path};
}

}  // namespace

QStringList makeNumberedTestClips(const QString& folder) {
    QStringList paths;
    std::vector<QStringList> commands;
    for (const char* source : {"testsrc2", "mandelbrot", "gradients"}) {
        paths << QDir(folder).absoluteFilePath(QString(source) + ".mp4");
        commands.push_back(encodeCommand(source, paths.back()));
    }
    runFfmpegSideBySide(commands, static_cast<int>(commands.size()));
    return paths;
}

int frameNumberShownIn(const QImage& picture) {
    if (picture.isNull()) return -1;
    const double factor = static_cast<double>(picture.width()) / kSourceWidth;
    // Samples the centres of the squares, farthest from edges blurred by scaling and compression.
    // At 960 wide the factor is 0.5, so bit 3 is read at x = 168, y = 24. A plain black picture
    // reads as 0, not -1.
    const int y = static_cast<int>(kSquarePitch / 2 * factor);
    int number = 0;
    for (int bit = 0; bit < kNumberBits; ++bit) {
        const int x = static_cast<int>((bit * kSquarePitch + kSquarePitch / 2) * factor);
        if (qGray(picture.pixel(x, y)) > 127) number |= 1 << bit;
    }
    return number;
}

}  // namespace kavro::bench
