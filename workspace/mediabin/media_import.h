#pragma once

#include <QFuture>
#include <QMimeData>
#include <QPointF>
#include <QStringList>
#include <memory>
#include <optional>

#include "workspace/editor/editor_controller.h"
#include "workspace/mediabin/media_bin_host.h"

namespace kavro {

// Files past the first 100 of one import are ignored without a notice.
inline constexpr int kMaxImportedFiles = 100;

// Imports the files one after another into the open bin folder, each by the kind of its extension.
// Without a drop position each gets a clip at the default place; with one (a window position) each
// goes where the timeline row under it takes files of its kind, the rows being looked up once,
// before the first file, so that files dropped together line up behind one another. Unsupported and
// unreadable files get their notice and the next file goes on. Nothing happens while editing is not
// allowed. Finishes when the last file is done.
QFuture<void> importMediaFiles(EditorController& editor, const QStringList& paths,
                               std::optional<QPointF> dropPosition = std::nullopt);

// The picker over the 17 accepted extensions, then importMediaFiles without a drop position. A
// cancelled picker does nothing.
QFuture<void> pickAndImportMedia(EditorController& editor, MediaBinHost& host);

// The import command of the toolbar and the bin: any failure shows "Impossible d’importer ces médias.".
void importMediaAction(EditorController& editor, const std::shared_ptr<MediaBinHost>& host);

// The local files of a desktop drop, in their order; other URLs are left out.
QStringList droppedLocalFiles(const QMimeData& data);

}  // namespace kavro
