#pragma once

#include <QWidget>
#include <optional>

#include "workspace/export_dialogs/export_status.h"

class QLabel;
class QPushButton;

namespace kavro {

// The editor's export status strip: nothing while there is no export to tell about; during an
// export "Export en cours · N %", afterwards "Vidéo exportée" with the file's path and
// "Copier le chemin", or "Export interrompu" with the failure.
class ExportStrip : public QWidget {
    Q_OBJECT
public:
    explicit ExportStrip(QWidget* parent = nullptr);

    void setState(const ExportStatus& state);
    const ExportStatus& state() const { return state_; }
    QString titleText() const;

private:
    ExportStatus state_;
    QLabel* title_;
    QLabel* detail_;
    QPushButton* copyPath_;
};

}  // namespace kavro
