#pragma once

#include <memory>

#include "media/cache/media_cache.h"
#include "workspace/editor/editor_services.h"

namespace kavro {

// The editor's hold on the media cache its bin and tiles draw from, so that disposing of the
// editor closes the cache: work not yet started refuses from then on.
class SharedEditorMediaCache final : public EditorMediaCache {
public:
    explicit SharedEditorMediaCache(std::shared_ptr<MediaCache> cache) : cache_(std::move(cache)) {}

    MediaCache* cache() const { return cache_.get(); }
    void close() override { cache_->close(); }

private:
    std::shared_ptr<MediaCache> cache_;
};

}  // namespace kavro
