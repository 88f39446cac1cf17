#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kavro {

class EditorController;

// The status text the editor shows: the session's, with " · Lecture seule" for a read-only project.
QString editorStatusText(const QString& sessionStatus, bool readOnly);

// The editor's status row and progress bar: the status text in 11-pixel type on at most two lines,
// amber while the controller holds a status message, "Annuler l’export" while an export runs, and
// under it a progress bar while the session is busy (indeterminate) or an export runs (its fraction).
class EditorStatusLine : public QWidget {
    Q_OBJECT
public:
    EditorStatusLine(EditorController& controller, std::function<void()> cancelExport,
                     QWidget* parent = nullptr);

    void setExportProgress(double fraction);
    void rebuild();

    QLabel* statusLabel() const { return status_; }
    QColor statusColour() const;
    QPushButton* cancelExportButton() const { return cancelExport_; }
    QProgressBar* progressBar() const { return progress_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showText();

    EditorController& controller_;
    QLabel* status_;
    QPushButton* cancelExport_;
    QProgressBar* progress_;
    double exportFraction_ = 0;
};

}  // namespace kavro
