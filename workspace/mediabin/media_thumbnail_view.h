#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace kavro {

class MediaCache;

// The picture of a video or image item: the media cache's thumbnail of the file at a time, scaled to
// cover the widget. Shows a 20-px image icon without a file, a 12-px progress mark while the
// thumbnail is made, and an 18-px fallback icon when it failed or does not decode.
class MediaThumbnailView : public QWidget {
    Q_OBJECT

public:
    enum class State { noFile, pending, failed, shown };

    // Without a cache (a closed editor) the view stays without picture.
    MediaThumbnailView(MediaCache* cache, std::optional<QString> path, std::int64_t timeMs, bool isStill,
                       QWidget* parent = nullptr);

    State state() const { return state_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showFile(const QString& file);

    State state_ = State::noFile;
    QImage image_;
};

// The icons the bin draws itself.
void paintImageIcon(QPainter& painter, QRectF box, QColor colour);
void paintBrokenIcon(QPainter& painter, QRectF box, QColor colour);
void paintProgressMark(QPainter& painter, QRectF box, QColor colour);

}  // namespace kavro
