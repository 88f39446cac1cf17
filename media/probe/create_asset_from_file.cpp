#include "media/probe/create_asset_from_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QThreadPool>
#include <stdexcept>

#include "document/format_error.h"
#include "document/uuid.h"
#include "media/probe/media_extensions.h"
#include "media/probe/probe_media_file.h"
#include "media/tools/background_task.h"

namespace kavro {
namespace {

constexpr int kProofDecodeWidth = 320;

QByteArray readStillImage(const QString& path) {
    QFile file(path);
    if (!path.startsWith(u'/') || !file.open(QIODevice::ReadOnly)) throw FormatError("Média illisible.");
    if (file.size() > kMaxStillImageBytes) throw FormatError("Image trop volumineuse (64 Mo maximum).");
    // One byte past the limit, in case the file grew since its size was taken.
    QByteArray bytes = file.read(kMaxStillImageBytes + 1);
    if (bytes.size() > kMaxStillImageBytes) throw FormatError("Image trop volumineuse (64 Mo maximum).");
    return bytes;
}

// Decodes the first frame, scaled down, to prove the file is a picture; the frame is dropped at once.
void proveStillImageDecodes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && size.width() > kProofDecodeWidth) {
        reader.setScaledSize(size.scaled(kProofDecodeWidth, size.height(), Qt::KeepAspectRatio));
    }
    if (reader.read().isNull())
        throw std::runtime_error("the image does not decode: " + reader.errorString().toStdString());
}

ProjectAsset stillImageAsset(const QString& path, const QString& label) {
    proveStillImageDecodes(readStillImage(path));
    return ProjectAsset{newUuidV4(), mediaItemLabel(label), "", kStillImageDurationMs, ClipKind::image};
}

}  // namespace

QFuture<ProjectAsset> createAssetFromFile(const QString& path, const QString& label) {
    if (!imageExtensions().contains(mediaExtensionOf(path))) return probeMediaFile(path, label);
    // Decoded on a worker, answered back on the UI thread like a probe.
    return runInBackground<ProjectAsset>(*QThreadPool::globalInstance(),
                                         [path, label] { return stillImageAsset(path, label); })
        .then(QCoreApplication::instance(), [](const ProjectAsset& asset) { return asset; });
}

}  // namespace kavro
