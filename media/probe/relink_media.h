#pragma once

#include <QFuture>
#include <QString>

#include "document/project_asset.h"
#include "document/timeline_document.h"

namespace kavro {

// Whether `path` may replace the file of media item `item`: it becomes a media item of the same kind
// (createAssetFromFile, whose failures pass through) lasting at least as long as the furthest source
// end of the item's clips (else FormatError "Le média est trop court ou d’un type différent."), and
// it still exists (else FormatError "Fichier absent."). The document is not changed: the item keeps
// its id, kind and duration; the caller records the new path.
QFuture<void> checkRelinkTarget(const TimelineDocument& document, const ProjectAsset& item,
                                const QString& path);

}  // namespace kavro
