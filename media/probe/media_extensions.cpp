/*
 * Sorts files into kinds by name alone, without opening them. The path is reduced to a lower-case
 * extension, which is then looked up in fixed lists.
 */
#include "media/probe/media_extensions.h"

#include <QFileInfo>

namespace kavro {

const QStringList& videoExtensions() {
    static const QStringList list{"mp4", "mov", "mkv", "avi", "webm"};
    return list;
}

const QStringList& audioExtensions() {
    static const QStringList list{"mp3", "wav", "aac", "m4a", "flac", "ogg", "opus"};
    return list;
}

const QStringList& imageExtensions() {
    static const QStringList list{"png", "jpg", "jpeg", "webp", "bmp"};
    return list;
}

const QStringList& acceptedMediaExtensions() {
    // Built on the first call from lists that are themselves built on demand, so static
    // initialisation order does not matter.
    static const QStringList list = videoExtensions() + audioExtensions() + imageExtensions();
    return list;
}

QString mediaExtensionOf(const QString& path) {
    // Cutting to the file name first keeps a dot in a folder name from counting.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// The lookup is case-sensitive: "MP4" finds nothing, so pass what mediaExtensionOf returns.
std::optional<ClipKind> mediaKindForExtension(const QString& extension) {
    if (audioExtensions().contains(extension)) return ClipKind::audio;
    if (imageExtensions().contains(extension)) return ClipKind::image;
    if (videoExtensions().contains(extension)) return ClipKind::video;
    return std::nullopt;
}

const QStringList& extensionsForKind(ClipKind kind) {
    switch (kind) {
        case ClipKind::audio:
            return audioExtensions();
        case ClipKind::image:
            return imageExtensions();
        default:
            return videoExtensions();
    }
}

}  // namespace kavro
