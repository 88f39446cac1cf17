/*
 * Draws one instant of a timeline into a PNG. The visible clips are picked and sorted first, then
 * their source frames are extracted one at a time, and the drawing starts when every clip has its
 * entry. A shared Capture carries the document, clips and frames through this chain of futures.
 * For each clip, a full-size layer is built and graded, then placed on the canvas under its
 * transform, mask and opacity.
 */
#include "media/composition_capture/composition_png.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/format_error.h"
#include "media/cache/thumbnail_extractor.h"
#include "media/composition_capture/mask_outline_path.h"
#include "media/export/clip_frame_state.h"
#include "media/export/color_grade_matrix.h"
#include "media/export_job/montage_font.h"

namespace kavro {
namespace {

const QRectF kFrame(0, 0, kCompositionWidth, kCompositionHeight);

// The end is exclusive: a clip at 1000 ms that uses 500 to 2500 of its source shows from 1000 to
// 2999, so two clips laid end to end never show together.
bool isVisibleAt(const TimelineDocument& document, const TimelineClip& clip, std::int64_t timeMs) {
    return clip.kind != ClipKind::audio && !trackById(document, clip.trackId).hidden && clip.atMs <= timeMs &&
           timeMs < clip.atMs + (clip.endMs - clip.startMs);
}

// Gives the number of tracks when no id matches, which would sort such a clip last.
std::size_t trackIndex(const TimelineDocument& document, const std::string& trackId) {
    const auto& tracks = document.tracks();
    return std::size_t(std::find_if(tracks.begin(), tracks.end(), matchesId(trackId)) - tracks.begin());
}

std::vector<TimelineClip> visibleClips(const TimelineDocument& document, std::int64_t timeMs) {
    std::vector<TimelineClip> clips;
    for (const TimelineClip& clip : document.clips()) {
        if (isVisibleAt(document, clip, timeMs)) clips.push_back(clip);
    }
    // The sort is stable, so clips with the same track and position keep the document's order, and
    // the later one is drawn on top.
    std::stable_sort(clips.begin(), clips.end(), [&](const TimelineClip& a, const TimelineClip& b) {
        const std::size_t ta = trackIndex(document, a.trackId), tb = trackIndex(document, b.trackId);
        return ta != tb ? ta < tb : a.atMs < b.atMs;
    });
    return clips;
}

// The montage face, registered with the font database once.
QString montageFamily() {
    // A font that cannot be registered yields no families; the fixed family name is then used and
    // Qt picks what it has.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(montageFontPath());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? kMontageFontFamily : families.first();
    }();
    return family;
}

// A centred white paragraph, 1920 wide, lines 1.2 × the size apart, centred vertically.
void drawText(QPainter& painter, const TimelineClip& clip) {
    QFont font(montageFamily());
    // Qt accepts only pixel sizes above zero, so a size that rounds to 0 or less becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(clip.fontSize))));
    QTextLayout layout(QString::fromStdString(clip.text), font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double lineHeight = font.pixelSize() * 1.2;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kCompositionWidth);
        line.setPosition(QPointF(0, height + (lineHeight - line.height()) / 2));
        height += lineHeight;
    }
    layout.endLayout();
    painter.setPen(Qt::white);
    // The total height is known only after the layout: two lines at size 100 take 240 pixels, so
    // the paragraph starts at y = 420.
    layout.draw(&painter, QPointF(0, (kCompositionHeight - height) / 2));
}

// Fits the whole frame inside the canvas without cropping: 320 × 240 scales by min(6, 4.5) to 1440
// × 1080, with 240 transparent pixels on each side. The frame must not be null, as its size is a
// divisor; readFrames refuses such images beforehand.
void drawFitted(QPainter& painter, const QImage& frame) {
    const double scale =
        std::min(double(kCompositionWidth) / frame.width(), double(kCompositionHeight) / frame.height());
    const QSizeF size(frame.width() * scale, frame.height() * scale);
    painter.drawImage(
        QRectF(QPointF((kCompositionWidth - size.width()) / 2, (kCompositionHeight - size.height()) / 2),
               size),
        frame);
}

// The grade's matrix on straight (not premultiplied) colours, each channel clipped to 0..255.
void applyGrade(QImage& layer, const ColorGrade& grade) {
    const ColorMatrix m = colorGradeMatrix(grade);
    // The layer arrives premultiplied. This format gives straight colours and also the 32-bit
    // pixels that the QRgb cast below relies on.
    layer = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < layer.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const double in[4] = {double(qRed(row[x])), double(qGreen(row[x])), double(qBlue(row[x])),
                                  double(qAlpha(row[x]))};
            int out[4];
            for (int channel = 0; channel < 4; ++channel) {
                // Each output channel has five coefficients: factors for red, green, blue and
                // alpha, then a constant added on the 0..255 scale.
                const double* r = m.data() + channel * 5;
                const double value = r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4];
                out[channel] = std::clamp(int(std::lround(value)), 0, 255);
            }
            row[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
}

// The clip's picture before its transform: text or the fitted frame, graded.
QImage clipLayer(const TimelineClip& clip, const QImage& frame) {
    QImage layer(kCompositionWidth, kCompositionHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The scope ends the painter before the grade replaces the layer's pixels; an image must
        // not be changed or returned while a painter is active on it.
        QPainter painter(&layer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
        if (clip.kind == ClipKind::text) {
            drawText(painter, clip);
        } else {
            drawFitted(painter, frame);
        }
    }
    if (!isNeutralGrade(clip.grade)) applyGrade(layer, clip.grade);
    return layer;
}

void drawClip(QPainter& canvas, const TimelineDocument& document, const TimelineClip& clip,
              const QImage& frame, std::int64_t timeMs) {
    const ClipFrameState s = clipTransformAt(document, clip, double(timeMs));
    canvas.save();
    // Painter transforms act on the drawing in reverse order: the layer's centre goes to the
    // origin, is scaled and rotated there, then moves to x, y as fractions of the canvas. With x =
    // y = 0.25 and scale 0.5, the centre lands at 480, 270 and the layer covers 960 × 540 from the
    // top left corner.
    canvas.translate(s.x * kCompositionWidth, s.y * kCompositionHeight);
    canvas.rotate(s.rotation);
    canvas.scale(s.scale, s.scale);
    canvas.translate(-kCompositionWidth / 2.0, -kCompositionHeight / 2.0);
    QPainterPath visible;
    visible.addRect(kFrame);
    if (clip.mask.kind != "none") {
        visible =
            visible.intersected(maskOutlinePath(clip.mask, QSizeF(kCompositionWidth, kCompositionHeight)));
    }
    // Set after the transform, so the mask moves, turns and scales with the clip.
    canvas.setClipPath(visible);
    canvas.setOpacity(std::clamp(s.opacity, 0.0, 1.0));
    canvas.drawImage(QPointF(0, 0), clipLayer(clip, frame));
    canvas.restore();
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || bytes.isEmpty()) throw FormatError("Capture PNG impossible.");
    return bytes;
}

// The clips in drawing order and their decoded frames, filled one extraction after another.
struct Capture {
    // Held by value, because the extractions may go on after the caller's document is gone.
    TimelineDocument document;
    std::vector<TimelineClip> clips;
    // frames[i] belongs to clips[i]; a text clip has a null image in its place.
    std::vector<QImage> frames;
    std::int64_t timeMs = 0;

    // Needs one entry in frames for each clip, which readFrames ensures before calling.
    QByteArray render() const {
        QImage image(kCompositionWidth, kCompositionHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter canvas(&image);
            canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            for (std::size_t i = 0; i < clips.size(); ++i)
                drawClip(canvas, document, clips[i], frames[i], timeMs);
        }
        return encodePng(image);
    }
};

// The number of frames already stored is the index of the next clip to read, so each step adds
// exactly one entry and calls again. Extractions therefore never overlap within one capture.
QFuture<QByteArray> readFrames(std::shared_ptr<Capture> capture, const QMap<QString, QString>& paths) {
    const std::size_t index = capture->frames.size();
    if (index == capture->clips.size()) return QtFuture::makeReadyFuture(capture->render());
    const TimelineClip& clip = capture->clips[index];
    if (clip.kind == ClipKind::text) {
        // The empty image keeps the two lists aligned; drawing a text clip does not look at it.
        capture->frames.emplace_back();
        return readFrames(capture, paths);
    }
    const QString path = paths.value(QString::fromStdString(clip.assetId));
    if (path.isEmpty()) {
        return QtFuture::makeExceptionalFuture<QByteArray>(
            std::make_exception_ptr(FormatError("Reliez les médias avant la capture.")));
    }
    const bool still = clip.kind == ClipKind::image;
    // Timeline time to source time: a clip at 1000 ms whose source starts at 500 reads 700 when
    // the capture is at 1200.
    const std::int64_t sourceMs = still ? 0 : clip.startMs + capture->timeMs - clip.atMs;
    return extractThumbnail(path, sourceMs, still, kCompositionWidth)
        .then([capture, paths](const QByteArray& png) {
            QImage frame = QImage::fromData(png);
            if (frame.isNull()) throw FormatError("Capture PNG impossible.");
            // Must come before the next call, which would otherwise read this same clip again.
            capture->frames.push_back(std::move(frame));
            // The continuation itself returns a future; unwrap below flattens the two into one.
            return readFrames(capture, paths);
        })
        .unwrap();
}

}  // namespace

QFuture<QByteArray> renderCompositionPng(const TimelineDocument& document,
                                         const QMap<QString, QString>& assetPaths, std::int64_t timeMs) {
    auto capture = std::make_shared<Capture>(Capture{document, visibleClips(document, timeMs), {}, timeMs});
    // With only text clips, or none, the rendering happens inside this call, so an encoding
    // failure is thrown here. It is turned into a failed future, as it would be after an
    // extraction.
    try {
        return readFrames(capture, assetPaths);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QByteArray>(std::current_exception());
    }
}

}  // namespace kavro
