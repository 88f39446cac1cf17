#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

#include "platform/desktop/file_reveal.h"
#include "workspace/export_dialogs/export_status.h"
#include "workspace/export_dialogs/export_time_text.h"

class QLabel;
class QPushButton;

namespace kavro {

// The card beside the monitor during and after an export: progress, elapsed and remaining time,
// the failure, or the exported file's path with "Afficher dans le dossier" and "Copier le chemin".
// Hidden when there is nothing to tell.
class ExportStatusPanel : public QFrame {
    Q_OBJECT

public:
    explicit ExportStatusPanel(QWidget* parent = nullptr);

    void setStatus(const ExportStatus& status, const ExportTimeReading& times);
    // What "Afficher dans le dossier" asks: this session's file manager unless a caller says otherwise.
    void setDesktop(DesktopReveal desktop) { desktop_ = std::move(desktop); }

    QString titleText() const;
    // The visible lines under the title, top to bottom.
    QStringList detailLines() const;

signals:
    // A 4-second snack bar for the screen to show.
    void snackBarRequested(const QString& message);

private:
    QLabel* addLine(bool selectable = false);
    void revealPath();
    void copyPath();

    ExportStatus status_;
    DesktopReveal desktop_ = systemDesktopReveal();
    QLabel* title_;
    QLabel* elapsed_;
    QLabel* remaining_;
    QLabel* hint_;
    QLabel* failure_;
    QLabel* duration_;
    QLabel* path_;
    QPushButton* revealButton_;
    QPushButton* copyButton_;
};

}  // namespace kavro
