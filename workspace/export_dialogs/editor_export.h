#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "media/export_job/export_job.h"
#include "workspace/export_dialogs/export_status_panel.h"

namespace kavro {

class EditorController;

// What the export action asks of the editor screen around the job: the two dialogs, the preview
// and the window's close protection. Each is optional; a missing dialog answers none.
struct EditorExportSteps {
    std::function<std::optional<ExportSettings>(const ExportSettings& current)> askSettings;
    std::function<std::optional<QString>()> askDestination;
    std::function<void()> stopPreview;
    // Puts the preview back at the playhead; false when it could not.
    std::function<bool()> restorePreview;
    std::function<void()> refreshCloseProtection;
};

// The editor's export action and the state the status panel shows. One export at a time; the
// editor's exporting flag is set while it runs, which refuses edits. Emits changed() at each step
// and snackBar() with the outcome.
class EditorExport : public QObject {
    Q_OBJECT

public:
    // `engineFolder`: where the engine library lies (the application's folder when empty).
    EditorExport(EditorController& editor, EditorExportSteps steps, QString engineFolder = {},
                 QObject* parent = nullptr);
    // Disposal of the screen: a running export is cancelled.
    ~EditorExport() override;

    const ExportStatus& status() const { return status_; }

    // Settings, destination, then the job; finished when it is over, on every path.
    QFuture<void> exportTimelineFromEditor();
    void cancelExport() { job_.cancel(); }

signals:
    void changed();
    void snackBar(const QString& message);

private:
    void finish();
    void fail(std::exception_ptr error);

    QPointer<EditorController> editor_;
    EditorExportSteps steps_;
    ExportJob job_;
    ExportStatus status_;
};

}  // namespace kavro
