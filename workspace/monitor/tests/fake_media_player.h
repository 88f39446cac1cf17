#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/player/media_player.h"

namespace kavro {

// What the fake players were asked, in order, across all of them ("p1 open /x", "p2 seek 1000000").
struct PlayerJournal {
    std::vector<std::string> calls;
    int created = 0;
    int alive = 0;
    // Runs inside the next open() of any player, to interleave work with a synchronisation.
    std::function<void()> duringOpen;

    int count(const std::string& fragment) const;
};

class FakeMediaPlayer final : public MediaPlayer {
public:
    FakeMediaPlayer(std::shared_ptr<PlayerJournal> journal, bool withVideo);
    ~FakeMediaPlayer() override;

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
    bool hasVideoOutput() const override { return withVideo_; }
    void setVideoSize(QSize size) override;
    QSize videoSize() const override { return size_; }
    QImage currentFrame() const override { return {}; }

    void advanceTo(qint64 positionUs) { positionUs_ = positionUs; }
    const std::string& name() const { return name_; }

private:
    void log(const std::string& what);

    std::shared_ptr<PlayerJournal> journal_;
    bool withVideo_;
    std::string name_;
    bool playing_ = false;
    qint64 positionUs_ = 0;
    double volume_ = 100.0;
    double rate_ = 1.0;
    QSize size_;
};

}  // namespace kavro
