#pragma once

#include <QString>
#include <QStringList>

namespace kavro::testing {

// Small media files made at run time with ffmpeg's lavfi sources, in a folder the test owns.
// Each returns the absolute path of the new file; a failing ffmpeg run throws.
QString makeVideoWithSound(const QString& folder, const QString& name = "clip.mp4", double seconds = 2.0);
QString makeVideoWithoutSound(const QString& folder, const QString& name = "silent.mp4",
                              double seconds = 2.0);
// A mono or stereo sine tone of the lavfi default amplitude (1/8).
QString makeTone(const QString& folder, const QString& name = "tone.wav", double seconds = 2.0,
                 int frequency = 440);
QString makeStillImage(const QString& folder, const QString& name = "still.png", int width = 640,
                       int height = 360);
// Bytes that no decoder reads as media.
QString makeCorruptFile(const QString& folder, const QString& name = "broken.mp4");
// Any ffmpeg run that writes `name` in the folder; `arguments` go between the common ones and the output.
QString makeMedia(const QString& folder, const QString& name, const QStringList& arguments);

}  // namespace kavro::testing
