#include "platform/player/mpv_frame_renderer.h"

#include <mpv/render.h>
#include <pthread.h>

#include <QByteArray>
#include <utility>

namespace kavro {
namespace {

// mpv's byte order that matches QImage::Format_RGB32, whose pixels are 0xffRRGGBB words: the format
// every painter draws and converts fastest.
constexpr const char* kFrameByteOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "bgr0" : "0rgb";
constexpr QRgb kOpaque = 0xFF000000u;

// mpv leaves the padding byte undefined (often 0), where the picture format wants 255.
void makeOpaque(QImage& frame) {
    const int width = frame.width();
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] |= kOpaque;
    }
}

}  // namespace

MpvFrameRenderer::MpvFrameRenderer(mpv_render_context* context, QSize size,
                                   std::function<void()> frameWaiting)
    : context_(context), frameWaiting_(std::move(frameWaiting)), size_(size), thread_([this] { run(); }) {
    pthread_setname_np(thread_.native_handle(), "player frames");
    // mpv calls this on its own threads, where no mpv function may be called: it only wakes ours.
    mpv_render_context_set_update_callback(
        context_,
        [](void* self) {
            auto* renderer = static_cast<MpvFrameRenderer*>(self);
            {
                const std::lock_guard lock(renderer->mutex_);
                renderer->updated_ = true;
            }
            renderer->wake_.notify_one();
        },
        this);
}

MpvFrameRenderer::~MpvFrameRenderer() {
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void MpvFrameRenderer::setSize(QSize size) {
    const std::lock_guard lock(mutex_);
    size_ = size;
}

void MpvFrameRenderer::redraw() {
    {
        const std::lock_guard lock(mutex_);
        redrawAsked_ = true;
    }
    wake_.notify_one();
}

QImage MpvFrameRenderer::takeFrame() {
    const std::lock_guard lock(mutex_);
    return std::exchange(waiting_, QImage());
}

void MpvFrameRenderer::recycle(QImage frame) {
    const std::lock_guard lock(mutex_);
    spare_ = std::move(frame);
}

void MpvFrameRenderer::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || updated_ || redrawAsked_; });
        if (stopping_) return;
        const bool redrawAsked = std::exchange(redrawAsked_, false);
        updated_ = false;
        const QSize size = size_;
        lock.unlock();
        // Asked after every update callback, whether or not a picture is drawn.
        const bool newFrame = (mpv_render_context_update(context_) & MPV_RENDER_UPDATE_FRAME) != 0;
        if (newFrame || redrawAsked) draw(size);
        lock.lock();
    }
}

QImage MpvFrameRenderer::pictureToDrawInto(QSize size) {
    const std::lock_guard lock(mutex_);
    // Only a picture nobody else holds takes no copy to be drawn into; drawing gives it a new cache key.
    if (spare_.size() == size && spare_.isDetached()) return std::exchange(spare_, QImage());
    return QImage(size, QImage::Format_RGB32);
}

void MpvFrameRenderer::draw(QSize size) {
    QImage target = pictureToDrawInto(size);
    int surfaceSize[2] = {size.width(), size.height()};
    QByteArray format(kFrameByteOrder);
    std::size_t stride = static_cast<std::size_t>(target.bytesPerLine());
    // The picture is wanted as soon as the frame is decoded, not at the frame's display time.
    int blockForTargetTime = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, surfaceSize},
        {MPV_RENDER_PARAM_SW_FORMAT, format.data()},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, target.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(context_, params) < 0) return;
    makeOpaque(target);
    bool firstWaiting = false;
    {
        const std::lock_guard lock(mutex_);
        firstWaiting = waiting_.isNull();
        // A picture replaced before anyone took it was never shown: it is drawn into next.
        if (!firstWaiting) {
            spare_ = std::move(waiting_);
            ++replaced_;
        }
        waiting_ = std::move(target);
    }
    if (firstWaiting) frameWaiting_();
}

}  // namespace kavro
