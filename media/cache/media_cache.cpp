/*
 * Answers requests for thumbnails and peaks from three places in turn: the outcomes held in
 * memory, the files in the cache folder, and a new decode queued in a limiter. The file's
 * fingerprint is part of the key, so a changed file misses both stores and is decoded again. Each
 * result is written to disk before its future completes. Closing empties the memory maps and makes
 * queued decodes refuse, while files on disk can still be served.
 */
#include "media/cache/media_cache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "document/format_error.h"
#include "media/cache/cache_key.h"
#include "media/cache/thumbnail_extractor.h"
#include "media/cache/waveform_peaks.h"

namespace kavro {
namespace {

// How long a fingerprint is reused before the file is looked at again.
constexpr std::int64_t kFingerprintMemoMs = 2000;

// Integer half, at least 1: 1 core gives 1, 3 give 1, 7 give 3.
int decodesAtOnce(int cores) { return std::max(1, cores / 2); }

// The returned function shares ownership of the timer, which therefore lives as long as any copy
// of the clock.
MediaCache::Clock steadyClock() {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

// A failed future rather than a throw, in the type that the limiter's job must return.
template <typename T>
QFuture<T> closedRefusal() {
    return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(FormatError("Analyse fermée.")));
}

// Written aside and renamed into place, so a half-written file is never served.
void writeCacheFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error("cannot write the media cache file " + path.toStdString());
    }
}

// No value means "decode again"; an empty list is a valid answer for media without sound.
// Truncated JSON parses to a null document and fails the array check, and one entry that is not a
// number rejects the whole file.
std::optional<QList<double>> readPeaksFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray()) return std::nullopt;
    QList<double> peaks;
    for (const QJsonValue& value : document.array()) {
        if (!value.isDouble()) return std::nullopt;
        peaks.append(value.toDouble());
    }
    return peaks;
}

QByteArray peaksJson(const QList<double>& peaks) {
    QJsonArray array;
    for (double peak : peaks) array.append(peak);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

}  // namespace

QString defaultMediaCacheFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("kavro-media-v3");
}

MediaCache::MediaCache(QString folder, Clock clock, int cores, QObject* parent)
    : QObject(parent),
      folder_(std::move(folder)),
      clock_(clock ? std::move(clock) : steadyClock()),
      thumbnailLimiter_(decodesAtOnce(cores)),
      waveformLimiter_(decodesAtOnce(cores)) {}

// The future is stored before the decode ends, so a second request for the same key joins the
// first. A still image uses variant 0 whatever the time, which gives it one file.
QFuture<QString> MediaCache::thumbnailFileFor(const QString& path, std::int64_t timeMs, bool isStill) {
    QString key;
    try {
        key = mediaCacheKey(fingerprintOf(path), isStill ? 0 : timeMs);
    } catch (...) {
        // A missing file reaches the caller through the future, like the failures of the decode
        // itself.
        return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    auto known = thumbnails_.find(key);
    if (known == thumbnails_.end()) {
        const QString file = QDir(folder_).filePath(key + ".png");
        QFuture<QString> work =
            QFileInfo(file).isFile() ? readyFuture(file) : computeThumbnail(path, timeMs, isStill, file);
        known = thumbnails_.emplace(key, SharedOutcome<QString>(work)).first;
    }
    return known->second.share();
}

QFuture<QList<double>> MediaCache::waveformPeaksFor(const QString& path, const ProjectAsset& item) {
    // Answered before the path is looked at, so an image needs no file here.
    if (item.kind == ClipKind::image) return readyFuture(QList<double>());
    QString key;
    try {
        // The negative duration keeps peaks apart from thumbnails: 2000 ms gives -2000, while a
        // frame at 2 s gives 2000.
        key = mediaCacheKey(fingerprintOf(path), -item.durationMs);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QList<double>>(std::current_exception());
    }
    auto known = waveforms_.find(key);
    if (known == waveforms_.end()) {
        const QString file = QDir(folder_).filePath(key + ".json");
        const auto stored = readPeaksFile(file);
        QFuture<QList<double>> work =
            stored ? readyFuture(*stored) : computePeaks(path, item.durationMs, file);
        known = waveforms_.emplace(key, SharedOutcome<QList<double>>(work)).first;
    }
    return known->second.share();
}

// The limiters are left alone: their waiting jobs read closed_ when their turn comes.
void MediaCache::close() {
    closed_ = true;
    thumbnails_.clear();
    waveforms_.clear();
    fingerprints_.clear();
}

// A fingerprint taken at 0 ms is reused up to 1999 and taken again from 2000. If the file cannot
// be read, the exception leaves the old entry in place, already expired.
QString MediaCache::fingerprintOf(const QString& path) {
    const std::int64_t now = clock_();
    const auto memo = fingerprints_.find(path);
    if (memo != fingerprints_.end() && now < memo->second.expiresAtMs) return memo->second.text;
    const QString text = fileFingerprint(path);
    fingerprints_.insert_or_assign(path, Fingerprint{now + kFingerprintMemoMs, text});
    return text;
}

// Called before each write, so a folder removed during the session is made again. Access is
// narrowed to the owner even when the folder already existed.
QString MediaCache::ensureFolder() const {
    if (!QDir().mkpath(folder_)) throw std::runtime_error("cannot create the media cache folder");
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder_;
}

QFuture<QString> MediaCache::computeThumbnail(const QString& path, std::int64_t timeMs, bool isStill,
                                              const QString& file) {
    // A job may wait in the limiter past the cache's life: it holds the cache weakly.
    return thumbnailLimiter_.run<QString>([self = QPointer<MediaCache>(this), path, timeMs, isStill, file] {
        if (!self || self->closed_) return closedRefusal<QString>();
        // Passing the cache as context runs the continuation on its thread and drops it once the
        // cache is destroyed, which is why self is used here without a check. A failed write
        // throws and so fails the returned future.
        return extractThumbnail(path, timeMs, isStill).then(self.data(), [self, file](const QByteArray& png) {
            self->ensureFolder();
            writeCacheFile(file, png);
            return file;
        });
    });
}

QFuture<QList<double>> MediaCache::computePeaks(const QString& path, std::int64_t durationMs,
                                                const QString& file) {
    // Same path as for thumbnails, with a limiter of its own, so a long queue of one kind does not
    // hold up the other.
    return waveformLimiter_.run<QList<double>>([self = QPointer<MediaCache>(this), path, durationMs, file] {
        if (!self || self->closed_) return closedRefusal<QList<double>>();
        return extractWaveformPeaks(path, durationMs)
            .then(self.data(), [self, file](const QList<double>& peaks) {
                self->ensureFolder();
                writeCacheFile(file, peaksJson(peaks));
                return peaks;
            });
    });
}

}  // namespace kavro
