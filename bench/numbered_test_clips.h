#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace kavro::bench {

inline constexpr int kNumberedClipFramesPerSecond = 30;

// Three 12 s clips of 1080p at 30 frames per second in H.264 with an AAC tone, each from another
// moving source, written side by side with ffmpeg into `folder`. Every frame shows its own number
// in its top left corner, so whoever draws the clip can tell which frame it holds.
QStringList makeNumberedTestClips(const QString& folder);

// The number a frame of those clips shows, read from a picture of it at any 16:9 size; -1 for no
// picture.
int frameNumberShownIn(const QImage& picture);

}  // namespace kavro::bench
