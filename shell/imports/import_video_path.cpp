/*
 * Checks a video path and derives the key by which repeated requests for one file are recognised.
 * The key is meant for the resolved path that validateImportVideoPath returns, so links to one
 * file share it.
 */
#include "shell/imports/import_video_path.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "shell/imports/import_refusal.h"

namespace kavro {
namespace {

const QStringList kVideoSuffixes = {"mp4", "mov", "mkv", "webm", "avi", "m4v"};

struct stat statOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        throw std::runtime_error("cannot read the file's status");
    return info;
}

}  // namespace

QString validateImportVideoPath(const QString& path) {
    if (!path.startsWith('/') || path.contains(QChar(u'\0')))
        throw ImportRefusal("Import refusé : choisissez un chemin vidéo absolu normal.");
    // The suffix is that of the path as given, not of a link's target; "clip.final.MP4" counts as
    // "mp4".
    if (!kVideoSuffixes.contains(QFileInfo(path).suffix().toLower()))
        throw ImportRefusal("Import refusé : ce fichier n’est pas une vidéo prise en charge.");
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= 0)
        throw ImportRefusal("Import refusé : fichier vidéo absent ou vide.");
    // Opening is the real test of read access; nothing is read.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open the video for reading");
    probe.close();
    return file.canonicalFilePath();
}

QString importDedupeKey(const QString& resolvedPath) {
    const struct stat info = statOf(resolvedPath);
    const qint64 modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    // For example, /v/Clip.mp4 with 2048 bytes, modified at 5 s and 7 ns, gives
    // "/v/clip.mp4|2048|5000000007".
    return resolvedPath.toLower() + '|' + QString::number(qint64(info.st_size)) + '|' +
           QString::number(modifiedNs);
}

}  // namespace kavro
