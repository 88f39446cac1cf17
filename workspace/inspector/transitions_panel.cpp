/*
 * Builds the transitions tab and keeps it in step with the editor. The controls write through the
 * shared panel actions; the preferences' change signal and the editor's view signal both lead to
 * refresh(), which reads the state back into the widgets. The combo box and slider have their
 * signals blocked during that read, so showing a value doesn't store it again. The panel keeps a
 * plain reference to the editor, which must outlive it.
 */
#include "workspace/inspector/transitions_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/transition_panel_actions.h"
#include "workspace/inspector/transition_preset_row.h"
#include "workspace/timeline/decimal_text.h"

namespace kavro {

TransitionsPanel::TransitionsPanel(EditorController& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName("transitionsPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(sectionHeading("TRANSITIONS"));
    column->addWidget(inspectorHint(
        "Cliquez pour relier le clip sélectionné au précédent, ou glissez un préréglage sur une extrémité."));
    for (const TransitionPreset& preset : transitionPresets()) {
        // The flags mean the start edge, with a join to the neighbour allowed. The kind is copied
        // into the callback, and the layout gives the row its parent, so presets_ owns nothing.
        auto* row = new TransitionPresetRow(
            preset, [this, kind = preset.kind] { applyEdgeTransition(editor_, kind, true, false); });
        presets_.push_back(row);
        column->addWidget(row);
    }
    // Both sections have to exist before refresh() runs, as it uses their widgets without a null
    // check.
    addDefaultSection(*column);
    addFadeButtons(*column);
    column->addWidget(
        inspectorHint("Double-cliquez sur une poignée pour retirer sa transition. Annuler : Ctrl+Z."));
    column->addStretch(1);
    connect(&editor_.transitionPreferences(), &TransitionPreferences::changed, this,
            &TransitionsPanel::refresh);
    connect(&editor_, &EditorController::viewStateChanged, this, &TransitionsPanel::refresh);
    refresh();
}

void TransitionsPanel::addDefaultSection(QVBoxLayout& column) {
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QString("background: %1;").arg(kDividerColour.name(QColor::HexArgb)));
    column.addWidget(divider);
    column.addWidget(sectionHeading("TRANSITION PAR DÉFAUT"));
    defaultKind_ = new QComboBox;
    defaultKind_->setObjectName("default-transition");
    for (const TransitionPreset& preset : transitionPresets())
        defaultKind_->addItem(preset.label, preset.kind);
    // activated reports the user's choices and not setCurrentIndex(), so a refresh can't come back
    // here. The stored duration goes along unchanged.
    connect(defaultKind_, &QComboBox::activated, this, [this](int index) {
        chooseDefaultTransition(editor_, defaultKind_->itemData(index).toString(),
                                editor_.transitionPreferences().durationMs());
    });
    column.addWidget(defaultKind_);

    durationText_ = new QLabel;
    durationText_->setFont(inspectorFont(11));
    column.addWidget(durationText_);
    durationSlider_ = new QSlider(Qt::Horizontal);
    durationSlider_->setObjectName("default-transition-duration");
    // Set before valueChanged is connected: a new range can move the slider's value, and that move
    // would otherwise be saved as the user's duration.
    durationSlider_->setRange(static_cast<int>(TransitionPreferences::kShortestMs),
                              static_cast<int>(TransitionPreferences::kLongestMs));
    // Every change is kept, in order: the file ends with the last one.
    connect(durationSlider_, &QSlider::valueChanged, this,
            [this](int ms) { chooseDefaultTransition(editor_, editor_.transitionPreferences().kind(), ms); });
    column.addWidget(durationSlider_);
    column.addWidget(
        inspectorHint("Poignées dorées : tirez vers l’intérieur du clip. Entre deux clips joints, la "
                      "transition par défaut crée "
                      "un chevauchement et ajuste la durée du montage. Sans voisin, elle crée un fondu "
                      "d’opacité et de volume."));
}

void TransitionsPanel::addFadeButtons(QVBoxLayout& column) {
    column.addWidget(sectionHeading("FONDUS DU CLIP"));
    auto* row = new QHBoxLayout;
    fadeIn_ = new QPushButton("Entrée");
    fadeOut_ = new QPushButton("Sortie");
    removeFades_ = new QPushButton("Retirer les fondus");
    // The last flag asks for a fade even where a neighbour touches the clip; the kind is fixed,
    // whatever default is selected.
    connect(fadeIn_, &QPushButton::clicked, this,
            [this] { applyEdgeTransition(editor_, QStringLiteral("dissolve"), true, true); });
    connect(fadeOut_, &QPushButton::clicked, this,
            [this] { applyEdgeTransition(editor_, QStringLiteral("dissolve"), false, true); });
    connect(removeFades_, &QPushButton::clicked, this, [this] { removeSelectedClipFades(editor_); });
    for (QPushButton* button : {fadeIn_, fadeOut_, removeFades_}) row->addWidget(button);
    column.addLayout(row);
}

void TransitionsPanel::refresh() {
    const TransitionPreferences& preferences = editor_.transitionPreferences();
    const bool editing = editor_.isEditingAllowed();
    // The preset rows and fade buttons follow the edit permission; the default kind and duration
    // are left as they are.
    for (TransitionPresetRow* row : presets_) row->setEnabled(editing);
    for (QPushButton* button : {fadeIn_, fadeOut_, removeFades_}) button->setEnabled(editing);
    {
        const QSignalBlocker quiet(defaultKind_);
        // findData() gives -1 for a kind that isn't listed; max() then shows the first preset
        // instead of an empty box.
        defaultKind_->setCurrentIndex(std::max(0, defaultKind_->findData(preferences.kind())));
    }
    // While the user holds the handle, writing a stored value back could pull it away, so the
    // slider is skipped; the text below is still updated.
    if (!durationSlider_->isSliderDown()) {
        const QSignalBlocker quiet(durationSlider_);
        durationSlider_->setValue(static_cast<int>(preferences.durationMs()));
    }
    // Milliseconds become seconds with two decimals: 1250 is passed on as 1.25.
    durationText_->setText(
        "Durée initiale : " +
        QString::fromStdString(fixedDecimals(static_cast<double>(preferences.durationMs()) / 1000.0, 2)) +
        " s");
}

}  // namespace kavro
