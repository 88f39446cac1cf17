#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/cache/media_cache.h"
#include "workspace/timeline/editor_timeline.h"

namespace kavro {

class EditorController;

// The pictures of the timeline tiles' media strips, fetched from the editor's media cache the
// first time a tile asks for them. A tile asks while it paints and gets nothing until the cache
// answers; `arrived` then runs once for all the answers of one turn of the event loop, so the
// timeline repaints with them. Thumbnails are asked at 100 ms steps of source time, so that a
// zoom does not start a decode for every pixel of movement.
class TimelineMediaStrips : public QObject {
public:
    TimelineMediaStrips(EditorController& editor, MediaCache& cache, std::function<void()> arrived);

    // The strips handed to the timeline; they call back into this object, which must outlive them.
    EditorTimeline::MediaStrips strips();

    const std::vector<double>* peaksOf(const std::string& assetId);
    QImage thumbnailOf(const std::string& assetId, std::int64_t sourceMs);

private:
    struct Source {
        QString path;
        ProjectAsset item;
    };
    std::optional<Source> sourceOf(const std::string& assetId) const;
    void announce();

    EditorController& editor_;
    QPointer<MediaCache> cache_;
    std::function<void()> arrived_;
    // By file path; a missing entry was never asked, a null value is still on its way or failed.
    std::map<QString, std::optional<std::vector<double>>> peaks_;
    std::map<std::pair<QString, std::int64_t>, QImage> thumbnails_;
    bool announcing_ = false;
};

}  // namespace kavro
