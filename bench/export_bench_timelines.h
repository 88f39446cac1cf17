#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "document/timeline_document.h"

namespace kavro::bench {

// The media the timelines cut from: "a" and "b", 1080p at 30 fps with a stereo tone each.
struct BenchMedia {
    QString a;
    QString b;
    QString folder;  // where the hand-written commands keep their side files (colour table, mask)
};

// A montage and the one ffmpeg command a skilled user would write for the same picture and sound:
// its inputs (each clip read from where it starts, for its length) and a graph ending in [v], [a].
struct BenchTimeline {
    QString name;
    TimelineDocument document;
    QStringList referenceInputs;
    QString referenceGraph;
    // Where clips meet on the timeline, in ms: the seams whose sound is looked at.
    std::vector<std::int64_t> seamsMs;
};

// 10 s of cuts: 4 s of a, 4 s of b, 2 s of a.
BenchTimeline cutsOnly(const BenchMedia& media);
// 10 s: a graded clip (with offsets) dissolving into b over 0.5 s, a title over the first part, a
// second of black, 1.5 s of a.
BenchTimeline withEffects(const BenchMedia& media);
// 10 s: a dissolving into b under a title, then a masked clip fading in through keyframed opacity.
BenchTimeline maskOpacityTitle(const BenchMedia& media);
// 60 s of `clips` cuts between a and b (media of 30 s).
BenchTimeline sixtySeconds(const BenchMedia& media, int clips);

}  // namespace kavro::bench
