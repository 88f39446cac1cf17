/*
 * Builds each benchmark montage twice: as a timeline document in milliseconds, and as ffmpeg
 * inputs plus a filter graph in seconds that should give the same picture and sound. The two
 * halves are written by hand and share little beyond the grade and the mask, so a changed time or
 * length has to be changed in both, and in the seam list. Two of the montages also write a side
 * file into the media folder while they are being built, so that folder must exist first.
 */
#include "bench/export_bench_timelines.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "document/clip_animation.h"
#include "document/timeline_track.h"
#include "media/export/color_grade_matrix.h"
#include "media/export_job/montage_font.h"
#include "media/mask_png/mask_png.h"

namespace kavro::bench {
namespace {

// Used for both the document's clip and the reference's colour table, so the two sides cannot
// drift apart.
const ColorGrade kGrade{.brightness = 0.0, .contrast = 0.2, .saturation = 0.6};

// fromMs and toMs are a range in the source, atMs a place on the timeline: 1000, 5000, 4000 shows
// source seconds 1 to 5 at timeline seconds 4 to 8.
TimelineClip placed(std::string id, std::string asset, std::int64_t fromMs, std::int64_t toMs,
                    std::int64_t atMs, std::string track = "v1") {
    TimelineClip clip;
    clip.id = id;
    clip.assetId = std::move(asset);
    clip.label = std::move(id);
    clip.trackId = std::move(track);
    clip.startMs = fromMs;
    clip.endMs = toMs;
    clip.atMs = atMs;
    return clip;
}

TimelineClip title(std::int64_t atMs, std::int64_t lengthMs, std::string track) {
    TimelineClip clip;
    clip.id = "title";
    clip.label = "title";
    clip.kind = ClipKind::text;
    clip.text = "Bonjour";
    clip.trackId = std::move(track);
    clip.fontSize = 72;
    clip.startMs = 0;
    clip.endMs = lengthMs;
    clip.atMs = atMs;
    return clip;
}

// Both assets get the same length, so mediaMs has to reach the furthest source end among the
// clips.
TimelineDocument documentOf(std::vector<TimelineClip> clips, std::int64_t mediaMs,
                            std::vector<TimelineTrack> tracks = defaultTracks()) {
    const std::vector<ProjectAsset> assets{{"a", "a", "", mediaMs, ClipKind::video},
                                           {"b", "b", "", mediaMs, ClipKind::video}};
    return buildTimelineDocument(std::move(clips), std::move(tracks), assets, {});
}

QString seconds(double value) { return QString::number(value, 'f', 6); }

// The clip's media read from `from` for `length` seconds: input seeking, as a skilled user does.
QStringList input(const QString& path, double from, double length) {
    return {"-ss", seconds(from), "-t", seconds(length), "-i", path};
}

QString drawTitle(double from, double to) {
    return "drawtext=fontfile='" + montageFontPath() +
           "':text=Bonjour:fontsize=72:fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2:enable='between(t," +
           seconds(from) + "," + seconds(to) + ")'";
}

QString writeSideFile(const BenchMedia& media, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(media.folder).absoluteFilePath(name);
    QFile file(path);
    // A short write counts as failure too. The file is closed on return, so its bytes are flushed
    // before any command reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

}  // namespace

BenchTimeline cutsOnly(const BenchMedia& media) {
    return {"cuts",
            documentOf({placed("c1", "a", 0, 4000, 0), placed("c2", "b", 1000, 5000, 4000),
                        placed("c3", "a", 5000, 7000, 8000)},
                       8000),
            input(media.a, 0, 4) + input(media.b, 1, 4) + input(media.a, 5, 2),
            "[0:v][0:a][1:v][1:a][2:v][2:a]concat=n=3:v=1:a=1[v][a]",
            {4000, 8000}};
}

BenchTimeline withEffects(const BenchMedia& media) {
    TimelineClip first = placed("c1", "a", 0, 4000, 0);
    first.grade = kGrade;
    // Starts at 3500 while the first clip runs to 4000; that 500 ms overlap is the dissolve, hence
    // offset=3.5 in the graph. The pair ends at 7500 and c3 starts at 8500, so the graph fills one
    // second with black and silence.
    TimelineClip second = placed("c2", "b", 1000, 5000, 3500);
    second.transition = {"dissolve", 500};
    const QString cube = writeSideFile(media, "grade.cube", QByteArray::fromStdString(gradeCube(kGrade)));
    const QString grade = QString::fromStdString(gradeFilter(kGrade, "'" + cube.toStdString() + "'"));
    return {"effects",
            documentOf({first, second, title(500, 2000, "v2"), placed("c3", "a", 5000, 6500, 8500)}, 8000),
            input(media.a, 0, 4) + input(media.b, 1, 4) + input(media.a, 5, 1.5),
            "[0:v]" + grade + ",format=yuv420p[v0];" +
                "[v0][1:v]xfade=transition=fade:duration=0.5:offset=3.5[vx];"
                "color=c=black:s=1920x1080:r=30:d=1,format=yuv420p,setsar=1[gap];"
                "[vx][gap][2:v]concat=n=3:v=1:a=0," +
                drawTitle(0.5, 2.5) +
                "[v];"
                "[0:a][1:a]acrossfade=d=0.5[ax];"
                "anullsrc=r=48000:cl=stereo,atrim=duration=1[ag];"
                "[ax][ag][2:a]concat=n=3:v=0:a=1[a]",
            {3500, 4000, 7500, 8500}};
}

BenchTimeline maskOpacityTitle(const BenchMedia& media) {
    // Overlaps the first clip from 4500 to 5000, and its 5500 ms bring the end to 10000.
    TimelineClip second = placed("c2", "b", 1000, 6500, 4500);
    second.transition = {"dissolve", 500};
    TimelineClip inset = placed("c3", "a", 2000, 5000, 6500, "v2");
    inset.mask.kind = "ellipse";
    inset.mask.left = 0.2;
    inset.mask.top = 0.15;
    inset.mask.right = 0.8;
    inset.mask.bottom = 0.85;
    // Keyframe times count in source time: the clip starts at source 2000, so opacity rises over
    // its first second, timeline 6500 to 7500. The graph fades from 0 for 1 s, then shifts the
    // inset by 6.5 s.
    inset.animation = validateKeyframes({{"opacity", {{2000, 0.0, "linear"}, {3000, 1.0, "linear"}}}});
    std::vector<TimelineTrack> tracks = defaultTracks();
    // The inset already sits on v2, so the title takes a track of its own.
    tracks.push_back({"v3", "V3", TrackKind::video});
    const std::vector<std::uint8_t> png = renderMaskPng(inset.mask);
    const QString mask = writeSideFile(
        media, "mask.png", QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())));
    // The inset ends at 9500, before the montage does: eof_action=pass lets the base picture
    // through from there, and duration=first keeps the sound as long as the dissolved pair.
    // normalize=0 stops amix from scaling the levels down.
    return {"third",
            documentOf({placed("c1", "a", 0, 5000, 0), second, inset, title(3500, 2500, "v3")}, 8000, tracks),
            input(media.a, 0, 5) + input(media.b, 1, 5.5) + input(media.a, 2, 3) +
                QStringList{"-loop", "1", "-framerate", "30", "-t", "3", "-i", mask},
            "[0:v][1:v]xfade=transition=fade:duration=0.5:offset=4.5[vx];"
            "[3:v]scale=1920:1080,format=gray[m];"
            "[2:v]format=rgba[p];"
            "[p][m]alphamerge,fade=t=in:st=0:d=1:alpha=1,setpts=PTS+6.5/TB[inset];"
            "[vx][inset]overlay=eof_action=pass," +
                drawTitle(3.5, 6.0) +
                ",format=yuv420p[v];"
                "[0:a][1:a]acrossfade=d=0.5[ax];"
                "[2:a]adelay=delays=6500:all=1[a3];"
                "[ax][a3]amix=inputs=2:duration=first:normalize=0[a]",
            {4500, 5000, 6500, 9500}};
}

BenchTimeline sixtySeconds(const BenchMedia& media, int clips) {
    // Integer division: a count that does not divide 60000 gives slightly less than 60 s, such as
    // 7 clips of 8571 ms making 59997. The count must not be zero.
    const std::int64_t length = 60'000 / clips;
    std::vector<TimelineClip> placedClips;
    QStringList inputs;
    QString graph;
    std::vector<std::int64_t> seams;
    for (int k = 0; k < clips; ++k) {
        const bool fromA = k % 2 == 0;
        // Cycles through source starts 0 to 8000. With 20 clips of 3000 ms, clip 3 reads b from
        // 6000 to 9000 and lands at 9000. Start plus length has to stay within the 30 s media.
        const std::int64_t from = (k % 5) * 2000;
        placedClips.push_back(
            placed("c" + std::to_string(k), fromA ? "a" : "b", from, from + length, k * length));
        inputs += input(fromA ? media.a : media.b, double(from) / 1000.0, double(length) / 1000.0);
        graph += QString("[%1:v][%1:a]").arg(k);
        if (k > 0) seams.push_back(k * length);
    }
    return {QString("60s/%1").arg(clips), documentOf(placedClips, 30'000), inputs,
            graph + QString("concat=n=%1:v=1:a=1[v][a]").arg(clips), seams};
}

}  // namespace kavro::bench
