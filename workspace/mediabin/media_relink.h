#pragma once

#include <QFuture>
#include <memory>

#include "document/project_asset.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/mediabin/media_bin_host.h"

namespace kavro {

// Asks for a new file of the item's kind and, when it is a media file of that kind at least as long
// as the item's clips need, records it as the item's file, queues a local copy and notifies. The
// document is not changed. Nothing while an export runs or when the picker is cancelled. Fails with
// the checks' FormatError ("Le média est trop court ou d’un type différent.", "Fichier absent.", the
// probe's refusals) or what the reading raised.
QFuture<void> relinkMedia(EditorController& editor, MediaBinHost& host, const ProjectAsset& item);

// relinkMedia with its failures shown in a snack bar: a refusal's own message, anything else
// "Impossible de relier ce média.".
void relinkMediaWithNotice(EditorController& editor, const std::shared_ptr<MediaBinHost>& host,
                           const ProjectAsset& item);

}  // namespace kavro
