/*
 * Builds a row of buttons whose order on screen is the order of the add and addTool calls. Each
 * button is stored with a pointer to the MonitorToolbarEnabling flag that governs it, so refresh
 * can compute the flags once and apply them in one loop. Tool buttons are also kept by tool, which
 * lets refresh check the active one. An editor change triggers refresh; clicks go to the editor or
 * to the actions handed in.
 */
#include "workspace/monitor/monitor_toolbar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/theme/theme_colours.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/monitor/monitor_tools.h"

namespace kavro {
namespace {

constexpr int kButtonSize = 36;

}  // namespace

MonitorToolbar::MonitorToolbar(EditorController& editor, MonitorToolbarActions actions, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto add = [this](const QString& glyph, const QString& tooltip, std::function<void()> action,
                            bool MonitorToolbarEnabling::*enabledWhen) {
        // Leaves before a button is made, so a missing action adds neither a widget nor an entry
        // in enabling_.
        if (!action) return;
        enabling_.emplace_back(addButton(glyph, tooltip, std::move(action)), enabledWhen);
    };
    add("⇪", "Importer vidéos, audio et images", actions.importMedia, &MonitorToolbarEnabling::import);
    addTool(StudioTool::select, "↖", "Sélection du moniteur");
    addTool(StudioTool::move, "✥", "Déplacer dans le moniteur (H)");
    addTool(StudioTool::scale, "⤢", "Échelle : glisser pour agrandir ou réduire");
    addTool(StudioTool::rotate, "⟳", "Rotation : glisser pour tourner");
    addTool(StudioTool::text, "T", "Créer un texte (T)");
    addTool(StudioTool::maskPen, "✎",
            "Plume : clics et tangentes ; cliquer le premier point ou Entrée pour fermer");
    addTool(StudioTool::maskRectangle, "▭", "Masque rectangulaire");
    addTool(StudioTool::maskEllipse, "◯", "Masque elliptique");
    addTool(StudioTool::maskRounded, "▢", "Masque rectangle arrondi · Haut/Bas : rayon");
    add(
        "↶", "Annuler (Ctrl+Z)", [this] { editor_.undoEdit(); }, &MonitorToolbarEnabling::undo);
    add(
        "↷", "Rétablir (Ctrl+Maj+Z)", [this] { editor_.redoEdit(); }, &MonitorToolbarEnabling::redo);
    add(
        "✕", "Retirer le clip sélectionné", [this] { deleteSelectedClip(editor_); },
        &MonitorToolbarEnabling::remove);
    add("▣", "Capturer la composition en PNG transparent", actions.saveCompositionPng,
        &MonitorToolbarEnabling::pngCapture);
    add("●", "Ouvrir Prenolite · capturer l’écran", actions.openCaptureApp,
        &MonitorToolbarEnabling::captureProgram);
    add("♪", "IA locale gratuite : transcription et sous-titres", actions.openSpeechTools,
        &MonitorToolbarEnabling::speechTools);
    add("⬇", "Exporter MP4 · Préférences Prenolite", actions.exportTimeline,
        &MonitorToolbarEnabling::exportVideo);
    // Export is added last, so back() is its button, but only if its action was given; otherwise
    // the last entry is a different button. A button added after export would receive this colour
    // instead.
    if (!enabling_.empty() && actions.exportTimeline)
        enabling_.back().first->setStyleSheet(textColourStyle(kExportButtonColour));
    onEditorChange(editor_, this, [this] { refresh(); });
    refresh();
}

QToolButton* MonitorToolbar::addButton(const QString& glyph, const QString& tooltip,
                                       std::function<void()> action) {
    auto* button = new QToolButton(this);
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setAutoRaise(true);
    // The lambda takes no argument, which drops the checked flag that clicked sends, and owns its
    // action for as long as the connection lasts.
    connect(button, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
    // Relies on the constructor having installed the row layout before the first button is added.
    layout()->addWidget(button);
    return button;
}

void MonitorToolbar::addTool(StudioTool tool, const QString& glyph, const QString& tooltip) {
    QToolButton* button = addButton(glyph, tooltip, [this, tool] { selectStudioTool(editor_, tool); });
    button->setCheckable(true);
    tools_[tool] = button;
    // All tool buttons share one flag, so they are enabled and disabled together.
    enabling_.emplace_back(button, &MonitorToolbarEnabling::tools);
}

// The tooltip serves as the key and must match exactly, accents and shortcut text included. If two
// buttons had the same tooltip, the one added first would be returned.
QToolButton* MonitorToolbar::buttonFor(const QString& tooltip) const {
    for (const auto& [button, unused] : enabling_) {
        if (button->toolTip() == tooltip) return button;
    }
    return nullptr;
}

void MonitorToolbar::refresh() {
    const MonitorToolbarEnabling enabling = monitorToolbarEnabling(editor_);
    // The member pointer picks this button's flag out of the fresh set, so a new button needs a
    // flag and an add call but no change here.
    for (const auto& [button, enabledWhen] : enabling_) button->setEnabled(enabling.*enabledWhen);
    for (const auto& [tool, button] : tools_) button->setChecked(editor_.studioTool() == tool);
}

}  // namespace kavro
