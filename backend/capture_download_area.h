#pragma once

#include <QString>
#include <QUrl>

class QHttpServer;

namespace kavro::backend {

// The capture program's download area, "<data>/downloads/prenolite". Its description route names
// the installer found there ("Prenolite-<x.y.z>.run", the highest version) with its size and
// SHA-256, computed when asked. A "manifest.json" placed there is served instead, as it stands, so
// an operator can describe a release by hand (and tests a broken one). Both routes are public: the
// editor asks without headers of its own.
class CaptureDownloadArea {
public:
    explicit CaptureDownloadArea(const QString& dataFolder);

    QString folder() const { return folder_; }
    // The address the installer is published under: the backend's own, known once it listens.
    void setPublicBase(const QUrl& base) { publicBase_ = base; }

    void installRoutes(QHttpServer& server) const;

private:
    QString folder_;
    QUrl publicBase_;
};

}  // namespace kavro::backend
