#include "platform/player/mpv_player.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QByteArray>
#include <QMetaObject>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/player/local_media_path.h"
#include "platform/player/mpv_frame_renderer.h"

namespace kavro {
namespace {

constexpr std::uint64_t kTimePosReply = 1;
constexpr std::uint64_t kPauseReply = 2;

// Options that keep mpv to playing the file it is given: no user or system configuration, no
// scripts (hence no URL helper), no key or mouse bindings, no terminal, no on-screen controls, and
// no reference to other files or streams followed from inside a media file.
struct FixedOption {
    const char* name;
    const char* value;
};

// The desktop's sound servers, then ALSA, then silence. Left to itself mpv may also try SDL's
// output, whose shutdown never returns once several players of one process have opened it (the
// editor runs one per track), and the editor froze when it closed a project.
constexpr const char* kDesktopAudioOutputs = "pipewire,pulse,alsa,null";

constexpr FixedOption kFixedOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"input-terminal", "no"},
    {"terminal", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"access-references", "no"},
    {"load-unsafe-playlists", "no"},
    {"demuxer-lavf-o", "protocol_whitelist=file"},
    {"idle", "yes"},
    {"keep-open", "yes"},
    {"pause", "yes"},
    {"audio-display", "no"},
};

void setOption(mpv_handle* mpv, const char* name, const QByteArray& value) {
    if (mpv_set_option_string(mpv, name, value.constData()) < 0)
        throw std::runtime_error(std::string("mpv refused the option ") + name);
}

}  // namespace

MpvPlayer::MpvPlayer(const MpvPlayerOptions& options, QObject* parent) : MediaPlayer(parent) {
    // libmpv parses numbers with the C locale and refuses to start under any other.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (mpv_ == nullptr) throw std::runtime_error("mpv could not be created");
    try {
        configure(options);
        if (mpv_initialize(mpv_) < 0) throw std::runtime_error("mpv could not start");
        mpv_observe_property(mpv_, kTimePosReply, "time-pos", MPV_FORMAT_DOUBLE);
        // mpv pauses by itself at the end of the file.
        mpv_observe_property(mpv_, kPauseReply, "pause", MPV_FORMAT_FLAG);
        if (options.withVideoOutput) createRenderContext();
    } catch (...) {
        mpv_terminate_destroy(mpv_);
        throw;
    }
    mpv_set_wakeup_callback(
        mpv_,
        [](void* self) {
            auto* player = static_cast<MpvPlayer*>(self);
            if (player->eventsPosted_.exchange(true)) return;
            QMetaObject::invokeMethod(
                player, [player] { player->drainEvents(); }, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer() {
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    renderer_.reset();
    if (render_ != nullptr) mpv_render_context_free(render_);
    mpv_terminate_destroy(mpv_);
}

void MpvPlayer::configure(const MpvPlayerOptions& options) {
    for (const FixedOption& option : kFixedOptions) setOption(mpv_, option.name, option.value);
    setOption(mpv_, "vo", options.withVideoOutput ? "libmpv" : "null");
    if (!options.withVideoOutput) setOption(mpv_, "vid", "no");
    setOption(mpv_, "hwdec", options.video.hardwareAcceleration ? "auto-copy-safe" : "no");
    setOption(
        mpv_, "ao",
        options.audioOutput.isEmpty() ? QByteArray(kDesktopAudioOutputs) : options.audioOutput.toUtf8());
    sizeFactor_ = std::isfinite(options.video.scale) && options.video.scale > 0.0 ? options.video.scale : 1.0;
}

void MpvPlayer::createRenderContext() {
    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&render_, mpv_, params) < 0)
        throw std::runtime_error("mpv has no software output");
    renderer_ = std::make_unique<MpvFrameRenderer>(render_, frameSize(), [this] {
        QMetaObject::invokeMethod(
            this, [this] { showDrawnFrame(); }, Qt::QueuedConnection);
    });
}

void MpvPlayer::open(const QString& absolutePath) {
    if (!isOpenableLocalMediaPath(absolutePath))
        throw std::invalid_argument("not an absolute local file path");
    const QByteArray path = absolutePath.toUtf8();
    // An argument of the command, never parsed as options; "replace" drops what was open before.
    const char* command[] = {"loadfile", path.constData(), "replace", nullptr};
    if (mpv_command_async(mpv_, 0, command) < 0) throw std::runtime_error("mpv refused the file");
    loaded_ = false;
    pendingSeekUs_.reset();
    positionUs_ = 0;
}

void MpvPlayer::play() {
    setFlag("pause", false);
    playing_ = true;
}

void MpvPlayer::pause() {
    setFlag("pause", true);
    playing_ = false;
}

void MpvPlayer::seek(qint64 positionUs) {
    positionUs_ = positionUs;
    if (loaded_) {
        sendSeek(positionUs);
    } else {
        pendingSeekUs_ = positionUs;
    }
}

void MpvPlayer::sendSeek(qint64 positionUs) {
    const QByteArray seconds = QByteArray::number(static_cast<double>(positionUs) / 1e6, 'f', 6);
    const char* command[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    mpv_command_async(mpv_, 0, command);
}

void MpvPlayer::setVolume(double volume) {
    volume_ = volume;
    setDouble("volume", volume);
}

void MpvPlayer::setRate(double rate) {
    rate_ = rate;
    setDouble("speed", rate);
}

void MpvPlayer::setVideoSize(QSize size) {
    videoSize_ = size;
    if (renderer_ == nullptr) return;
    renderer_->setSize(frameSize());
    if (frame_.size() != frameSize()) drawCurrentFrame();
}

qint64 MpvPlayer::droppedFrames() const {
    qint64 dropped = 0;
    for (const char* counter : {"frame-drop-count", "decoder-frame-drop-count"}) {
        std::int64_t count = 0;
        if (mpv_get_property(mpv_, counter, MPV_FORMAT_INT64, &count) >= 0) dropped += count;
    }
    return dropped + (renderer_ != nullptr ? renderer_->replacedFrames() : 0);
}

void MpvPlayer::setFlag(const char* name, bool value) {
    int flag = value ? 1 : 0;
    mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::setDouble(const char* name, double value) {
    mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvPlayer::drainEvents() {
    eventsPosted_ = false;
    while (true) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) return;
        switch (event->event_id) {
            case MPV_EVENT_FILE_LOADED:
                loaded_ = true;
                if (pendingSeekUs_) sendSeek(*pendingSeekUs_);
                pendingSeekUs_.reset();
                break;
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* property = static_cast<const mpv_event_property*>(event->data);
                if (event->reply_userdata == kTimePosReply && property->format == MPV_FORMAT_DOUBLE &&
                    loaded_)
                    positionUs_ = std::llround(*static_cast<const double*>(property->data) * 1e6);
                if (event->reply_userdata == kPauseReply && property->format == MPV_FORMAT_FLAG)
                    playing_ = *static_cast<const int*>(property->data) == 0;
                break;
            }
            case MPV_EVENT_PLAYBACK_RESTART:
                // A seek has landed; paused, its frame may come without an update of its own.
                drawCurrentFrame();
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<const mpv_event_end_file*>(event->data);
                if (end->reason == MPV_END_FILE_REASON_ERROR) emit failed();
                break;
            }
            default:
                break;
        }
    }
}

QSize MpvPlayer::frameSize() const {
    return {static_cast<int>(std::max(1L, std::lround(videoSize_.width() * sizeFactor_))),
            static_cast<int>(std::max(1L, std::lround(videoSize_.height() * sizeFactor_)))};
}

void MpvPlayer::drawCurrentFrame() {
    // Before the first file has loaded there is nothing to draw but black.
    if (renderer_ != nullptr && (loaded_ || !frame_.isNull())) renderer_->redraw();
}

void MpvPlayer::showDrawnFrame() {
    QImage drawn = renderer_->takeFrame();
    if (drawn.isNull()) return;
    if (!loaded_ && frame_.isNull()) {
        renderer_->recycle(std::move(drawn));
        return;
    }
    // The picture before is drawn into again once its viewers have let it go.
    renderer_->recycle(std::exchange(frame_, std::move(drawn)));
    emit frameChanged();
}

}  // namespace kavro
