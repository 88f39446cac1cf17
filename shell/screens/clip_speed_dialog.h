#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace kavro {

class EditorController;

// The speed prompt's answer read as a percentage: every "%" removed, "," read as ".", trimmed. None
// unless it is a finite number from 25 to 400.
std::optional<double> readClipSpeedPercent(const QString& answer);

// "Préparation du clip": a modal wait with an indeterminate bar and "Changement de vitesse…", no
// buttons; the user cannot dismiss it.
QDialog* showSpeedProgressDialog(QWidget* parent);

// "Vitesse / Durée…": asks the speed in percent, then renders the clip at that speed into the
// derived-media folder and swaps it onto the new media item, the progress dialog up meanwhile.
// Every refusal ends in one editor status message. Finished when the flow is over.
QFuture<void> askClipSpeed(QWidget* screen, EditorController& editor, const std::string& clipId,
                           std::function<void()> stopPreview, const QString& derivedFolder);

}  // namespace kavro
