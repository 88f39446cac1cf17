#pragma once

#include <QDialog>
#include <optional>

#include "media/export_settings/export_settings.h"

class QComboBox;

namespace kavro {

// The modal export dialog: size, frame rate and mode, started from the given settings.
// "Choisir le fichier" accepts with the chosen settings, "Annuler" rejects.
class ExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportDialog(const ExportSettings& settings, QWidget* parent = nullptr);

    ExportSettings chosenSettings() const { return settings_; }

private:
    QComboBox* addChoice(const QStringList& labels, int current);

    ExportSettings settings_;
};

// Shows the dialog over `parent`; the chosen settings, or none when cancelled.
std::optional<ExportSettings> showExportDialog(QWidget* parent, const ExportSettings& settings);

}  // namespace kavro
