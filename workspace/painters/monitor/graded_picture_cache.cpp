/*
 * Keeps one graded picture per clip and filters again only when the picture or the grade changes.
 * Call forgetUnused() after a round of graded() calls: it drops clips not asked for since its last
 * run.
 */
#include "workspace/painters/monitor/graded_picture_cache.h"

#include "workspace/painters/monitor/color_matrix_filter.h"

namespace kavro {

QImage GradedPictureCache::graded(const std::string& clipId, const QImage& picture, const ColorGrade& grade) {
    Entry& entry = entries_[clipId];
    entry.used = true;
    if (entry.graded.isNull() || entry.sourceKey != picture.cacheKey() || !(entry.grade == grade)) {
        entry.graded = filteredThroughColorMatrix(picture, colorGradeMatrix(grade));
        entry.sourceKey = picture.cacheKey();
        entry.grade = grade;
    }
    return entry.graded;
}

void GradedPictureCache::forgetUnused() {
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    // Marks start afresh for the next round.
    for (auto& [id, entry] : entries_) entry.used = false;
}

}  // namespace kavro
