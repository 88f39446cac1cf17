#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

namespace kavro {

// What the video output of a player is made with. The scale is handed to the player unchanged; this
// player reads it as a factor on the frame size it draws into.
struct VideoOutputConfiguration {
    bool hardwareAcceleration = true;
    double scale = 1.0;

    bool operator==(const VideoOutputConfiguration&) const = default;
};

// One media player: one open file, a position in microseconds, a volume 0..100, a rate, and, when it
// was made with a video output, the last decoded frame as a picture. Every call returns at once; the
// work goes on in the player and its outcome comes back as signals on the thread that made it.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens a local file by its absolute path, paused at its start. Throws std::invalid_argument for
    // anything else (a relative path, a URL or another protocol form).
    virtual void open(const QString& absolutePath) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionUs) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setRate(double rate) = 0;

    virtual bool isPlaying() const = 0;
    virtual qint64 positionUs() const = 0;
    virtual double volume() const = 0;
    virtual double rate() const = 0;

    virtual bool hasVideoOutput() const = 0;
    // The size of the pictures the video output draws; the video is fitted inside it.
    virtual void setVideoSize(QSize size) = 0;
    virtual QSize videoSize() const = 0;
    // The last picture drawn; null before the first one and without a video output.
    virtual QImage currentFrame() const = 0;

signals:
    // A new picture is in currentFrame().
    void frameChanged();
    // The open file could not be played.
    void failed();
};

}  // namespace kavro
