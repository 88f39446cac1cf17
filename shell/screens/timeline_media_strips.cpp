/*
 * Gives the timeline its waveform peaks and thumbnails without making it wait. A lookup answers at
 * once from what is already loaded; on a miss it asks the MediaCache, returns nothing and fills
 * the entry when the result comes. The owner is then told through the arrived callback, after
 * which a new lookup finds the data.
 */
#include "shell/screens/timeline_media_strips.h"

#include <QTimer>
#include <algorithm>

#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

constexpr std::int64_t kThumbnailStepMs = 100;

}  // namespace

TimelineMediaStrips::TimelineMediaStrips(EditorController& editor, MediaCache& cache,
                                         std::function<void()> arrived)
    : editor_(editor), cache_(&cache), arrived_(std::move(arrived)) {}

EditorTimeline::MediaStrips TimelineMediaStrips::strips() {
    // Both lambdas capture this, so the returned strips must not be called after this object is
    // gone.
    return {.peaks = [this](const std::string& assetId) { return peaksOf(assetId); },
            .thumbnail = [this](const std::string& assetId,
                                std::int64_t sourceMs) { return thumbnailOf(assetId, sourceMs); }};
}

// Gives nothing when the session has no path for the asset or the document no longer lists it;
// callers then draw no strip.
std::optional<TimelineMediaStrips::Source> TimelineMediaStrips::sourceOf(const std::string& assetId) const {
    const QString path = editor_.session().mediaPaths().value(QString::fromStdString(assetId));
    if (path.isEmpty()) return std::nullopt;
    const auto& assets = editor_.session().document().assets();
    const auto item = std::find_if(assets.begin(), assets.end(),
                                   [&](const ProjectAsset& asset) { return asset.id == assetId; });
    if (item == assets.end()) return std::nullopt;
    return Source{path, *item};
}

const std::vector<double>* TimelineMediaStrips::peaksOf(const std::string& assetId) {
    const std::optional<Source> source = sourceOf(assetId);
    if (!source || !cache_ || cache_->isClosed()) return nullptr;
    const auto known = peaks_.find(source->path);
    // An entry has three states: absent means not asked for yet, empty means pending or failed,
    // and filled means ready. The returned pointer leads into peaks_, so it holds only while that
    // entry is left as it is.
    if (known != peaks_.end()) return known->second ? &*known->second : nullptr;
    // Marked before asking, so repeated lookups during the wait do not start more requests. A
    // failure leaves the mark, and the file is not asked for again.
    peaks_[source->path] = std::nullopt;
    QPointer<TimelineMediaStrips> self(this);
    cache_->waveformPeaksFor(source->path, source->item)
        .then(this,
              [self, path = source->path](const QList<double>& peaks) {
                  if (!self) return;
                  self->peaks_[path] = std::vector<double>(peaks.begin(), peaks.end());
                  self->announce();
              })
        .onFailed(this, [] {});  // no strip for a file the cache cannot read
    return nullptr;
}

QImage TimelineMediaStrips::thumbnailOf(const std::string& assetId, std::int64_t sourceMs) {
    const std::optional<Source> source = sourceOf(assetId);
    if (!source || !cache_ || cache_->isClosed()) return {};
    // Rounds down to a step of 100 ms so that nearby positions share one picture: 1234 becomes
    // 1200, and a negative time becomes 0.
    const std::int64_t stepMs = (std::max<std::int64_t>(sourceMs, 0) / kThumbnailStepMs) * kThumbnailStepMs;
    const auto key = std::make_pair(source->path, stepMs);
    const auto known = thumbnails_.find(key);
    if (known != thumbnails_.end()) return known->second;
    // The null image plays the same part as the empty peaks entry: it holds the place while the
    // request runs and stays there if it fails.
    thumbnails_[key] = QImage();
    QPointer<TimelineMediaStrips> self(this);
    cache_->thumbnailFileFor(source->path, stepMs, source->item.kind == ClipKind::image)
        .then(this,
              [self, key](const QString& file) {
                  if (!self) return;
                  self->thumbnails_[key] = QImage(file);
                  self->announce();
              })
        .onFailed(this, [] {});
    return {};
}

// Merges results that arrive close together: several before the timer fires lead to a single
// callback.
void TimelineMediaStrips::announce() {
    if (announcing_) return;
    announcing_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the callback runs, so a result announced during it can schedule another
        // round.
        announcing_ = false;
        if (arrived_) arrived_();
    });
}

}  // namespace kavro
