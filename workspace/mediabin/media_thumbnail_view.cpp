/*
 * Shows one thumbnail that arrives asynchronously and draws the icons that stand in for it. The
 * constructor moves the state from noFile to pending, the cache's answer moves it to shown or
 * failed, and paintEvent chooses what to draw from that state.
 */
#include "workspace/mediabin/media_thumbnail_view.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "media/cache/media_cache.h"
#include "platform/theme/theme_colours.h"

namespace kavro {
namespace {

constexpr int kDecodeWidth = 320;

// In an area of 100 x 60 a side of 20 gives a square at x 40, y 20.
QRectF centred(QRectF area, double side) {
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

// The image read at 320 px wide (the aspect kept); null when it does not decode.
QImage decodeThumbnail(const QString& file) {
    QImageReader reader(file);
    const QSize size = reader.size();
    // When the size can't be told before decoding, the scaling is skipped, which also avoids a
    // division by zero; read() then gives the image at its own size, or a null one.
    if (size.isValid() && size.width() > 0) {
        // 1920 x 1080 becomes 320 x 180. A very flat 4000 x 10 would come to height 0, so 1 is the
        // least.
        reader.setScaledSize(QSize(kDecodeWidth, std::max(1, size.height() * kDecodeWidth / size.width())));
    }
    return reader.read();
}

}  // namespace

MediaThumbnailView::MediaThumbnailView(MediaCache* cache, std::optional<QString> path, std::int64_t timeMs,
                                       bool isStill, QWidget* parent)
    : QWidget(parent) {
    if (!path || !cache) return;
    // Set before the request, since an answer that is ready at once may already change the state.
    state_ = State::pending;
    // With the widget as context, the continuations run in its thread and not after it is
    // destroyed.
    cache->thumbnailFileFor(*path, timeMs, isStill)
        .then(this, [this](const QString& file) { showFile(file); })
        .onFailed(this, [this] {
            state_ = State::failed;
            update();
        });
}

void MediaThumbnailView::showFile(const QString& file) {
    image_ = decodeThumbnail(file);
    state_ = image_.isNull() ? State::failed : State::shown;
    update();
}

void MediaThumbnailView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = rect();
    switch (state_) {
        case State::noFile:
            paintImageIcon(painter, centred(area, 20), kBinPlaceholderIconColour);
            break;
        case State::pending:
            paintProgressMark(painter, centred(area, 12), kBinPlaceholderIconColour);
            break;
        case State::failed:
            paintBrokenIcon(painter, centred(area, 18), kBinPlaceholderIconColour);
            break;
        case State::shown: {
            // Cover: the image fills the area, cut at the sides that overflow.
            const QSizeF scaled = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(area.center().x() - scaled.width() / 2,
                                area.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
            // A 320 x 180 image in a 48 x 30 area grows to about 53.3 x 30, so the clip cuts some
            // 2.7 px at the left and at the right.
            painter.setClipRect(area);
            painter.drawImage(target, image_);
            break;
        }
    }
}

void paintImageIcon(QPainter& painter, QRectF box, QColor colour) {
    painter.save();
    painter.setPen(QPen(colour, std::max(1.0, box.width() / 12)));
    painter.setBrush(Qt::NoBrush);
    // A 20-px box gives a frame 18 wide and 14 high.
    const QRectF frame = box.adjusted(1, box.height() * 0.15, -1, -box.height() * 0.15);
    painter.drawRoundedRect(frame, 2, 2);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.45);
    hills.lineTo(frame.left() + frame.width() * 0.6, frame.bottom() - frame.height() * 0.2);
    hills.lineTo(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.6);
    hills.lineTo(frame.right(), frame.bottom());
    painter.drawPath(hills);
    // Set only after the hills are drawn, as a brush would fill their path too.
    painter.setBrush(colour);
    const double sun = frame.width() * 0.14;
    painter.drawEllipse(QPointF(frame.right() - frame.width() * 0.25, frame.top() + frame.height() * 0.3),
                        sun / 2, sun / 2);
    painter.restore();
}

void paintBrokenIcon(QPainter& painter, QRectF box, QColor colour) {
    paintImageIcon(painter, box, colour);
    painter.save();
    painter.setPen(QPen(colour, std::max(1.0, box.width() / 9), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.bottomLeft() + QPointF(1, -1), box.topRight() + QPointF(-1, 1));
    painter.restore();
}

void paintProgressMark(QPainter& painter, QRectF box, QColor colour) {
    painter.save();
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts in sixteenths of a degree, counter-clockwise from three o'clock: the arc starts at
    // twelve and runs clockwise to nine, leaving the upper left quarter open.
    painter.drawArc(box.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
    painter.restore();
}

}  // namespace kavro
