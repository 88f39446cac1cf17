#pragma once

#include <string>
#include <vector>

#include "document/timeline_document.h"

namespace kavro::test {

inline ProjectAsset asset(std::string id, std::int64_t durationMs, ClipKind kind = ClipKind::video) {
    return ProjectAsset{id, "media " + id, "", durationMs, kind};
}

inline TimelineClip clip(std::string id, std::string assetId, std::int64_t atMs, std::int64_t length,
                         std::string trackId = "v1", ClipKind kind = ClipKind::video) {
    TimelineClip c;
    c.id = std::move(id);
    c.assetId = std::move(assetId);
    c.label = "clip " + c.id;
    c.trackId = std::move(trackId);
    c.kind = kind;
    c.startMs = 0;
    c.endMs = length;
    c.atMs = atMs;
    return c;
}

inline TimelineClip textClip(std::string id, std::int64_t atMs, std::int64_t length,
                             std::string text = "Titre") {
    TimelineClip c = clip(std::move(id), "", atMs, length, "v1", ClipKind::text);
    c.text = std::move(text);
    return c;
}

// The lists of a document, free to be broken before building.
struct DocumentParts {
    std::vector<TimelineClip> clips;
    std::vector<TimelineTrack> tracks = defaultTracks();
    std::vector<ProjectAsset> assets;
    std::vector<MediaFolder> folders;

    TimelineDocument build() const { return buildTimelineDocument(clips, tracks, assets, folders); }
};

// Two video clips and one audio clip of two media items, a text clip and a folder.
inline DocumentParts simpleParts() {
    DocumentParts parts;
    parts.assets = {asset("m1", 10000), asset("s1", 20000, ClipKind::audio)};
    parts.clips = {clip("c1", "m1", 0, 4000), clip("c2", "m1", 4000, 3000),
                   clip("c3", "s1", 0, 6000, "a1", ClipKind::audio), textClip("t1", 1000, 2000)};
    parts.clips[3].trackId = "v2";
    parts.folders = {MediaFolder{"f1", "Rushes", ""}};
    return parts;
}

}  // namespace kavro::test

namespace kavro::test {

// A clip at the heavy end of what documents hold: a 16-point pen mask and two animated channels
// of 28 keyframes each (about 4.1 KB of JSON), so that 500 of them come close to the size limit.
inline TimelineClip heavyClip(int index) {
    TimelineClip c =
        clip("c" + std::to_string(index), "m" + std::to_string(index % 50), index * 1000LL, 1000);
    std::vector<MaskPoint> points;
    for (int k = 0; k < 16; ++k) {
        const double t = k / 16.0;
        points.push_back(
            {0.1 + 0.8 * t, 0.5 + 0.3 * (k % 2 ? 1 : -1) * t, -0.0625, 0.03125, 0.0625, -0.03125});
    }
    c.mask.kind = "pen";
    c.mask.points = points;
    std::vector<Keyframe> xs, opacities;
    for (int k = 0; k < 28; ++k) {
        xs.push_back({k * 33LL, 0.25 + k / 64.0, k % 3 == 0 ? "smooth" : "linear"});
        opacities.push_back({k * 33LL, k / 32.0, "hold"});
    }
    c.animation = validateKeyframes({{"x", xs}, {"opacity", opacities}});
    return c;
}

inline std::vector<ProjectAsset> heavyAssets() {
    std::vector<ProjectAsset> assets;
    for (int i = 0; i < 50; ++i) assets.push_back(asset("m" + std::to_string(i), 216'000'000));
    return assets;
}

inline DocumentParts heavyParts(int clipCount) {
    DocumentParts parts;
    parts.assets = heavyAssets();
    for (int i = 0; i < clipCount; ++i) parts.clips.push_back(heavyClip(i));
    return parts;
}

}  // namespace kavro::test
