#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/player/media_player.h"

struct mpv_handle;
struct mpv_render_context;

namespace kavro {

class MpvFrameRenderer;

struct MpvPlayerOptions {
    // With a video output the player draws its frames in software into pictures; without one it
    // decodes no video at all.
    bool withVideoOutput = false;
    VideoOutputConfiguration video;
    // The audio driver; empty for the desktop's own (its sound server or ALSA, else silence).
    QString audioOutput;
};

// A MediaPlayer on its own libmpv handle, drawing through the software render API on a thread of its
// own. mpv reads no configuration file, runs no script, no URL helper and no key binding, and opens
// local files only. Its events and frames arrive on the thread that made the player.
class MpvPlayer final : public MediaPlayer {
    Q_OBJECT

public:
    // Throws std::runtime_error when libmpv cannot start.
    explicit MpvPlayer(const MpvPlayerOptions& options, QObject* parent = nullptr);
    ~MpvPlayer() override;

    void open(const QString& absolutePath) override;
    void play() override;
    void pause() override;
    void seek(qint64 positionUs) override;
    void setVolume(double volume) override;
    void setRate(double rate) override;

    bool isPlaying() const override { return playing_; }
    qint64 positionUs() const override { return positionUs_; }
    double volume() const override { return volume_; }
    double rate() const override { return rate_; }

    bool hasVideoOutput() const override { return render_ != nullptr; }
    void setVideoSize(QSize size) override;
    QSize videoSize() const override { return videoSize_; }
    QImage currentFrame() const override { return frame_; }

    // The frames that were never shown: those the video output dropped for being late, those the
    // decoder skipped to catch up, and those drawn but replaced by the next before this thread took
    // them.
    qint64 droppedFrames() const;

private:
    void configure(const MpvPlayerOptions& options);
    void createRenderContext();
    void setFlag(const char* name, bool value);
    void setDouble(const char* name, double value);
    void sendSeek(qint64 positionUs);
    void drainEvents();
    // Draws what the video output holds now, new frame or not.
    void drawCurrentFrame();
    void showDrawnFrame();
    QSize frameSize() const;

    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    double sizeFactor_ = 1.0;
    QSize videoSize_{1920, 1080};
    std::unique_ptr<MpvFrameRenderer> renderer_;
    QImage frame_;
    bool loaded_ = false;
    std::optional<qint64> pendingSeekUs_;
    bool playing_ = false;
    qint64 positionUs_ = 0;
    double volume_ = 100.0;
    double rate_ = 1.0;
    // Set while a wake-up is already on its way to this thread, so mpv's threads post one at a time.
    std::atomic<bool> eventsPosted_{false};
};

}  // namespace kavro
