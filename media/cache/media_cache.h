#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <cstdint>
#include <functional>
#include <map>

#include "document/project_asset.h"
#include "media/cache/work_limiter.h"
#include "media/tools/future_outcome.h"

namespace kavro {

// "kavro-media-v3" in the per-user cache folder.
QString defaultMediaCacheFolder();

// Thumbnails and waveform peaks of media files, computed at most once per file version, kept as
// files that outlive the session. Each decode is one single-threaded ffmpeg, so up to half the cores
// decode thumbnails and as many decode waveforms (at least one of each), leaving the rest of the
// machine to the editor. One per open editor, closed with it. UI thread only.
class MediaCache : public QObject {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, steady

    explicit MediaCache(QString folder = defaultMediaCacheFolder(), Clock clock = {},
                        int cores = QThread::idealThreadCount(), QObject* parent = nullptr);

    // The PNG file of the frame at timeMs (any time for a still image), 320 pixels wide. Fails with
    // FormatError "Média absent.", "Miniature indisponible." or "Analyse fermée.".
    QFuture<QString> thumbnailFileFor(const QString& path, std::int64_t timeMs, bool isStill);

    // 512 peaks of 0..1 of the item's sound, an empty list for an image or media without sound.
    // Fails with "Média absent." or "Analyse fermée.".
    QFuture<QList<double>> waveformPeaksFor(const QString& path, const ProjectAsset& item);

    // Work not yet started refuses from now on; decodes already running finish. Files stay.
    void close();
    bool isClosed() const { return closed_; }
    const QString& folder() const { return folder_; }

private:
    struct Fingerprint {
        std::int64_t expiresAtMs;
        QString text;
    };

    QString fingerprintOf(const QString& path);
    QString ensureFolder() const;
    QFuture<QString> computeThumbnail(const QString& path, std::int64_t timeMs, bool isStill,
                                      const QString& file);
    QFuture<QList<double>> computePeaks(const QString& path, std::int64_t durationMs, const QString& file);

    QString folder_;
    Clock clock_;
    std::map<QString, SharedOutcome<QString>> thumbnails_;
    std::map<QString, SharedOutcome<QList<double>>> waveforms_;
    WorkLimiter thumbnailLimiter_;
    WorkLimiter waveformLimiter_;
    std::map<QString, Fingerprint> fingerprints_;
    bool closed_ = false;
};

}  // namespace kavro
