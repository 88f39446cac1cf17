/*
 * Stands in for a real player by storing what it is given and writing each command to a journal
 * shared by the players of a test. Nothing plays: the position moves only through open, seek and
 * advanceTo.
 */
#include "workspace/monitor/tests/fake_media_player.h"

#include <algorithm>
#include <cmath>

namespace kavro {

// Matches any part of an entry, so "p1" counts the calls of p10 too.
int PlayerJournal::count(const std::string& fragment) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.find(fragment) != std::string::npos;
    }));
}

// Names follow the order of creation, starting at p1, and are not reused after a player is
// destroyed.
FakeMediaPlayer::FakeMediaPlayer(std::shared_ptr<PlayerJournal> journal, bool withVideo)
    : journal_(std::move(journal)), withVideo_(withVideo), name_("p" + std::to_string(++journal_->created)) {
    ++journal_->alive;
}

FakeMediaPlayer::~FakeMediaPlayer() {
    --journal_->alive;
    log("disposed");
}

void FakeMediaPlayer::log(const std::string& what) { journal_->calls.push_back(name_ + " " + what); }

void FakeMediaPlayer::open(const QString& absolutePath) {
    log("open " + absolutePath.toStdString());
    positionUs_ = 0;
    // The hook is taken out before it runs, so an open() it causes does not run it again.
    if (auto during = std::exchange(journal_->duringOpen, nullptr)) during();
}
void FakeMediaPlayer::play() {
    log("play");
    playing_ = true;
}
void FakeMediaPlayer::pause() {
    log("pause");
    playing_ = false;
}
void FakeMediaPlayer::seek(qint64 positionUs) {
    log("seek " + std::to_string(positionUs));
    positionUs_ = positionUs;
}
void FakeMediaPlayer::setVolume(double volume) {
    // Only the journal is rounded: 39.6 is logged as 40 and kept as 39.6.
    log("volume " + std::to_string(std::lround(volume)));
    volume_ = volume;
}
void FakeMediaPlayer::setRate(double rate) {
    log("rate " + std::to_string(std::lround(rate)));
    rate_ = rate;
}
void FakeMediaPlayer::setVideoSize(QSize size) {
    log("size " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
    size_ = size;
}

}  // namespace kavro
