#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct mpv_render_context;

namespace kavro {

// Draws the frames of one mpv render context in software on a thread of its own, so that decoding
// never waits on the thread that paints, nor the painting on the drawing. At most one drawn picture
// waits to be taken; a newer one replaces it.
class MpvFrameRenderer {
public:
    // Takes the context's update callback over. `frameWaiting` is called on the drawing thread when a
    // picture comes to wait in takeFrame() where none waited.
    MpvFrameRenderer(mpv_render_context* context, QSize size, std::function<void()> frameWaiting);
    // Stops the thread and gives the update callback up; the context can be freed afterwards.
    ~MpvFrameRenderer();

    MpvFrameRenderer(const MpvFrameRenderer&) = delete;
    MpvFrameRenderer& operator=(const MpvFrameRenderer&) = delete;

    // The size of the pictures drawn from now on.
    void setSize(QSize size);
    // Draws what the video output holds now, new frame or not.
    void redraw();
    // The newest picture drawn since the last call; null when there is none.
    QImage takeFrame();
    // A picture no longer shown, drawn into again once nobody holds it.
    void recycle(QImage frame);
    // The pictures replaced by a newer one before anyone took them.
    qint64 replacedFrames() const { return replaced_; }

private:
    void run();
    void draw(QSize size);
    QImage pictureToDrawInto(QSize size);

    mpv_render_context* context_;
    std::function<void()> frameWaiting_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool updated_ = false;
    bool redrawAsked_ = false;
    bool stopping_ = false;
    QSize size_;
    QImage waiting_;
    QImage spare_;
    std::atomic<qint64> replaced_{0};
    // Last, so that it starts once everything it reads is in place.
    std::thread thread_;
};

}  // namespace kavro
