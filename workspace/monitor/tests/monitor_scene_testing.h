#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "document/timeline_document.h"

namespace kavro::test {

inline bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

struct PictureDifference {
    double mean = 0;      // mean absolute difference per channel, 0..255
    double farShare = 0;  // share of pixels where some channel differs by more than 48
};

inline PictureDifference pictureDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 far = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)),
                      db = std::abs(qBlue(p) - qBlue(q));
            sum += dr + dg + db;
            far += std::max({dr, dg, db}) > 48;
        }
    }
    const double pixels = double(left.width()) * left.height();
    return {sum / (pixels * 3), far / pixels};
}

// A three-second clip of a kind on a track, from the start of the timeline.
inline TimelineClip sampleClip(std::string id, ClipKind kind, std::string track) {
    TimelineClip clip;
    clip.id = clip.label = id;
    clip.kind = kind;
    clip.assetId = kind == ClipKind::text ? "" : "m-" + id;
    clip.trackId = std::move(track);
    clip.atMs = 0;
    clip.endMs = 3000;
    return clip;
}

// Three overlapping layers: a graded still "background" (asset "m-background"), an inset of the
// given kind (asset "m-inset") scaled, turned and masked by an ellipse, and a text on top.
inline TimelineDocument sampleMontage(ClipKind insetKind) {
    auto background = sampleClip("background", ClipKind::image, "v1");
    background.grade.saturation = 0.2;
    background.grade.brightness = -0.15;
    auto inset = sampleClip("inset", insetKind, "v2");
    inset.scale = 0.55;
    inset.x = 0.64;
    inset.y = 0.42;
    inset.rotation = 12;
    inset.mask.kind = "ellipse";
    inset.mask.left = 0.05;
    inset.mask.right = 0.95;
    auto title = sampleClip("title", ClipKind::text, "v3");
    title.text = "Kavro · aperçu du montage";
    title.fontSize = 84;
    title.y = 0.84;
    const std::vector<TimelineTrack> tracks{{"v1", "V1", TrackKind::video},
                                            {"v2", "V2", TrackKind::video},
                                            {"v3", "V3", TrackKind::video},
                                            {"a1", "A1", TrackKind::audio}};
    return buildTimelineDocument({background, inset, title}, tracks);
}

}  // namespace kavro::test
