#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace kavro {

// What the editor screen keeps of the running or the last export.
struct ExportStripState {
    bool exporting = false;
    double progress = 0;  // 0 … 1
    std::optional<QString> exportedPath{};
    std::optional<QString> failureText{};

    bool operator==(const ExportStripState&) const = default;
};

// The editor's export status strip: nothing while there is no export to tell about; during an
// export "Export en cours · N %", afterwards "Vidéo exportée" with the file's path and
// "Copier le chemin", or "Export interrompu" with the failure.
class ExportStrip : public QWidget {
    Q_OBJECT
public:
    explicit ExportStrip(QWidget* parent = nullptr);

    void setState(const ExportStripState& state);
    const ExportStripState& state() const { return state_; }
    QString titleText() const;

private:
    ExportStripState state_;
    QLabel* title_;
    QLabel* detail_;
    QPushButton* copyPath_;
};

}  // namespace kavro
