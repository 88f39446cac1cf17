/*
 * Turns a snapshot of the editor's state into the list of toolbar buttons. It keeps nothing
 * between calls, so equal states give equal lists. The toolbar calls it once to create its buttons
 * and again on each refresh, matching the results by position.
 */
#include "workspace/timeline/timeline_toolbar_items.h"

namespace kavro {

std::vector<ToolbarItem> timelineToolbarItems(const ToolbarState& state) {
    const bool allowed = state.editingAllowed;
    // Enabling and selection are independent: with the razor active and editing not allowed, its
    // button is disabled but still shown as selected. Each tool button compares against a
    // different value, so at most one is selected.
    const auto tool = [&state, allowed](ToolbarAction action, TimelineTool tool, std::string tooltip) {
        return ToolbarItem{action, std::move(tooltip), allowed, state.tool == tool};
    };
    // Entries may change their text or flags with the state, but not their place or number,
    // because the toolbar pairs them with its buttons by index.
    return {
        tool(ToolbarAction::selectTool, TimelineTool::select,
             "Sélection (V) : déplacer un clip entre les pistes"),
        tool(ToolbarAction::razorTool, TimelineTool::razor,
             "Lame (C) : cliquer pour couper ; Maj+clic coupe toutes les pistes déverrouillées"),
        {ToolbarAction::split, "Scinder à la tête de lecture (S) · Maj+S : toutes les pistes", allowed},
        {ToolbarAction::closeAllGaps,
         "Fermer tous les vides du montage · clic sur un vide puis Suppr : ce vide seulement", allowed},
        {ToolbarAction::magnetism,
         state.magnetism ? "Magnétisme activé : les clips s’aimantent aux bords et à la tête de lecture"
                         : "Magnétisme désactivé",
         true, state.magnetism},
        tool(ToolbarAction::rollingTool, TimelineTool::rolling,
             "Montage compensé (N) : déplacer la jonction de deux clips sans changer la durée totale"),
        tool(ToolbarAction::rippleTool, TimelineTool::ripple,
             "Montage propagé (B) : raccourcir ou allonger un clip en décalant les clips suivants"),
        tool(ToolbarAction::slipTool, TimelineTool::slip,
             "Glissement interne (Y) : changer les images source sans déplacer le clip ni changer sa durée"),
        {ToolbarAction::undo, "Annuler · Ctrl+Z", allowed && state.canUndo},
        {ToolbarAction::redo, "Rétablir · Ctrl+Maj+Z", allowed && state.canRedo},
        {ToolbarAction::zoomOut, "Réduire le zoom · Alt+molette", true},
        {ToolbarAction::zoomIn, "Augmenter le zoom · Alt+molette", true},
        {ToolbarAction::fit, "Afficher tout le montage · Maj+molette : défiler horizontalement", true},
    };
}

}  // namespace kavro
