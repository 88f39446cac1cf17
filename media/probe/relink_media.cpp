/*
 * Tests a replacement file by importing it as a candidate item, comparing that with the current
 * one and then dropping it.
 */
#include "media/probe/relink_media.h"

#include <QFileInfo>
#include <algorithm>

#include "document/format_error.h"
#include "media/probe/create_asset_from_file.h"

namespace kavro {
namespace {

std::int64_t furthestSourceEnd(const TimelineDocument& document, const std::string& itemId) {
    // Stays 0 for an item no clip uses, so length cannot then rule a file out.
    std::int64_t needed = 0;
    for (const TimelineClip& clip : document.clips()) {
        if (clip.assetId == itemId) needed = std::max(needed, clip.endMs);
    }
    return needed;
}

}  // namespace

QFuture<void> checkRelinkTarget(const TimelineDocument& document, const ProjectAsset& item,
                                const QString& path) {
    // Worked out before the import starts, so the continuation needs no reference to the document.
    const std::int64_t needed = furthestSourceEnd(document, item.id);
    return createAssetFromFile(path, QString::fromStdString(item.label))
        .then([item, needed, path](const ProjectAsset& candidate) {
            if (candidate.kind != item.kind || candidate.durationMs < needed) {
                throw FormatError("Le média est trop court ou d’un type différent.");
            }
            // Checked last, since the file may vanish during the import.
            if (!QFileInfo::exists(path)) throw FormatError("Fichier absent.");
        });
}

}  // namespace kavro
