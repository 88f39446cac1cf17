#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace kavro {

class BackendClient;
class EditorScreen;
class ImportRequestCoordinator;
class OpenEditorRegistry;
struct OpenEditorEntry;
struct PendingImport;

inline constexpr int kImportRetryMs = 1000;
inline constexpr int kImportNoticeMs = 4000;

// What the home gives the host around its body.
struct ExternalImportInputs {
    BackendClient* backend = nullptr;
    QString supportFolder{};
    QString userId{};
    ImportRequestCoordinator* coordinator = nullptr;
    OpenEditorRegistry* registry = nullptr;
    std::function<std::optional<QString>()> currentWorkspace{};
    std::function<bool()> ready{};
    // The home is shown and its route is the topmost one.
    std::function<bool()> homeIsCurrent{};
    // Opens an editor page over the home on the project, with its ready callback; `closed` runs
    // when the page is gone.
    std::function<void(const QString& workspaceId, const QString& projectId, std::function<void(bool)> ready,
                       std::function<void()> closed)>
        openEditor{};
    std::function<void(const QString& workspaceId, const QJsonObject& project)> addImportedProject{};
};

// Wraps the home's body and turns queued videos, one at a time, into new projects of the shown
// workspace that open in an editor page; each entry's request ids get their result files. It
// waits while the open editor is busy or not saved, and tries again every second.
class ExternalImportHost : public QWidget {
    Q_OBJECT
public:
    ExternalImportHost(QWidget* body, ExternalImportInputs inputs, QWidget* parent = nullptr);
    ~ExternalImportHost() override;

    // After the next frame, runs the processing when the host is still shown.
    void scheduleImportProcessing();
    void runExternalImport();
    bool processing() const { return processing_; }
    bool retryPending() const { return retry_.isActive(); }
    void showImportNotice(const QString& text);
    QString noticeText() const;

private:
    void postpone();
    bool isEditorUnavailable(const OpenEditorEntry& editor) const;
    void ensureOpenProjectSaved(const OpenEditorEntry& editor, std::function<void(bool saved)> answer);
    void importNext(const OpenEditorEntry* editor);
    void finish(const OpenEditorEntry* editor);
    void restoreOpenEditor(const OpenEditorEntry* editor) const;
    void failed(const std::shared_ptr<PendingImport>& entry, std::exception_ptr failure);

    ExternalImportInputs inputs_;
    QTimer retry_;
    bool processing_ = false;
    bool disposed_ = false;
    QPointer<QWidget> notice_;
};

}  // namespace kavro
