/*
 * Edits the selected clip's keyframes, one channel at a time. Changes from the canvas and the
 * buttons become edit commands on the editor, and rebuild() then reads the clip again and refills
 * the controls. What carries over between rebuilds is the channel and the selected time; each
 * handler asks the editor for the clip anew, because the selection or the document can change
 * while the dialog is open.
 */
#include "workspace/inspector/animation_curves_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "document/edit/clip_keyframes.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/animation_curve_canvas_widget.h"
#include "workspace/inspector/animation_curve_mapping.h"
#include "workspace/inspector/clip_edit_permission.h"
#include "workspace/inspector/inspector_style.h"

namespace kavro {
namespace {

// A combo box entry. The label is only shown; the value is stored as item data and used in
// keyframe lookups and edits, so it must match the document's own names.
struct Choice {
    const char* label;
    const char* value;
};
constexpr std::array<Choice, 5> kChannels{{{"Opacité", "opacity"},
                                           {"Position X", "x"},
                                           {"Position Y", "y"},
                                           {"Échelle", "scale"},
                                           {"Rotation", "rotation"}}};
constexpr std::array<Choice, 3> kEases{
    {{"Linéaire", "linear"}, {"Bézier doux", "smooth"}, {"Palier", "hold"}}};

// Two decimals with a point whatever the locale: 1234 ms reads 1.23.
QString seconds(std::int64_t ms) { return QString::number(static_cast<double>(ms) / 1000.0, 'f', 2); }

}  // namespace

AnimationCurvesDialog::AnimationCurvesDialog(EditorController& editor, QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setObjectName("animationCurvesDialog");
    auto* outer = new QVBoxLayout(this);
    pages_ = new QStackedLayout;
    outer->addLayout(pages_);
    noClip_ = new QLabel("Sélectionnez un clip.");
    noClip_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(noClip_);
    content_ = new QWidget;
    pages_->addWidget(content_);
    auto* column = new QVBoxLayout(content_);

    auto* top = new QHBoxLayout;
    channels_ = new QComboBox;
    for (const Choice& choice : kChannels) channels_->addItem(choice.label, QString(choice.value));
    summary_ = new QLabel;
    top->addWidget(channels_);
    top->addWidget(summary_, 1);
    column->addLayout(top);
    column->addWidget(
        inspectorHint("Double-clic : ajouter un point. Glisser : régler le temps et la valeur."));
    canvas_ = new AnimationCurveCanvasWidget({
        .select =
            [this](std::int64_t ms) {
                // Selecting issues no edit command, so the dialog has to rebuild itself to show
                // the point's controls.
                selectedMs_ = ms;
                rebuild();
            },
        .add = [this](const Keyframe& point) { add(point); },
        .move = [this](std::int64_t oldMs, const Keyframe& point) { move(oldMs, point); },
    });
    column->addWidget(canvas_, 1);
    axis_ = new QLabel;
    column->addWidget(axis_);

    auto* actions = new QHBoxLayout;
    addAtPlayhead_ = new QPushButton("Ajouter à la tête de lecture");
    selectedText_ = new QLabel;
    ease_ = new QComboBox;
    for (const Choice& choice : kEases) ease_->addItem(choice.label, QString(choice.value));
    delete_ = new QToolButton;
    delete_->setText(QStringLiteral("✕"));
    delete_->setToolTip("Supprimer ce point");
    actions->addWidget(addAtPlayhead_);
    actions->addStretch(1);
    actions->addWidget(selectedText_);
    actions->addWidget(ease_);
    actions->addWidget(delete_);
    column->addLayout(actions);
    column->addWidget(inspectorHint(
        "Bézier doux : accélération puis ralentissement prédéfinis. Le choix concerne le segment suivant."));
    auto* close = new QPushButton("Fermer");
    outer->addWidget(close, 0, Qt::AlignRight);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The activated signal comes from user choices only. The setCurrentIndex call in rebuild()
    // therefore does not come back here and clear the selection.
    connect(channels_, &QComboBox::activated, this, [this](int index) {
        channel_ = channels_->itemData(index).toString().toStdString();
        // A time selected on one channel need not hold a point on the next.
        selectedMs_.reset();
        rebuild();
    });
    connect(addAtPlayhead_, &QPushButton::clicked, this, [this] {
        const std::optional<TimelineClip> clip = editor_.selectedClip();
        if (!clip) return;
        const std::int64_t ms = keyframeTimeAt(*clip, editor_.preview().position());
        // The new point takes the value the channel already has at that time, so the curve still
        // passes through the same value there.
        add({ms, clipPropertyValueAt(*clip, channel_, static_cast<double>(ms)), "linear"});
    });
    connect(ease_, &QComboBox::activated, this, [this](int index) {
        const std::optional<TimelineClip> clip = editor_.selectedClip();
        if (!clip || !selectedMs_) return;
        // Puts the point back at its own time and value with another ease. As a point already
        // exists at that time, the limit check in add() lets it through even on a full channel.
        if (const std::optional<Keyframe> point = keyframeOf(*clip, channel_, *selectedMs_))
            add({point->ms, point->value, ease_->itemData(index).toString().toStdString()});
    });
    connect(delete_, &QToolButton::clicked, this, [this] {
        const std::optional<TimelineClip> clip = editor_.selectedClip();
        if (!clip || !selectedMs_) return;
        // The command captures its values by copy, so it does not depend on selectedMs_, which is
        // reset right after.
        editor_.applyEditCommand(
            [id = clip->id, channel = channel_, ms = *selectedMs_](const TimelineDocument& d) {
                return deleteKeyframe(d, id, channel, ms);
            });
        selectedMs_.reset();
        rebuild();
    });
    // Brings in changes made outside the dialog. The direct call that follows fills the controls
    // the first time, before any change has been signalled.
    onEditorChange(editor_, this, [this] { rebuild(); });
    rebuild();
}

bool AnimationCurvesDialog::editable() const { return canEditSelectedClip(editor_); }

// Shared by the double-click, the playhead button and the ease box. The limit is checked before
// the command, so a refusal only sets the status text and leaves the document and the selection as
// they were. With 100 points, a new time is refused while an existing one is replaced.
void AnimationCurvesDialog::add(const Keyframe& point) {
    const std::optional<TimelineClip> clip = editor_.selectedClip();
    if (!clip) return;
    if (const std::optional<QString> refusal = curvePointLimitRefusal(*clip, channel_, point.ms)) {
        editor_.setEditorStatus(*refusal);
        return;
    }
    editor_.applyEditCommand([id = clip->id, channel = channel_, point](const TimelineDocument& d) {
        return putKeyframe(d, id, channel, point);
    });
    selectedMs_ = point.ms;
    rebuild();
}

// Needs no limit check, since a move swaps one point for another and cannot raise the count. The
// selection follows to the new time; left at the old one, rebuild() would find no point there and
// hide its controls.
void AnimationCurvesDialog::move(std::int64_t oldMs, const Keyframe& point) {
    const std::optional<TimelineClip> clip = editor_.selectedClip();
    if (!clip) return;
    editor_.applyEditCommand([id = clip->id, channel = channel_, oldMs, point](const TimelineDocument& d) {
        return replaceKeyframe(d, id, channel, oldMs, point);
    });
    selectedMs_ = point.ms;
    rebuild();
}

// Refills the dialog from the editor's current state. Without a clip it switches to the message
// page and stops, leaving the hidden controls with their last contents.
void AnimationCurvesDialog::rebuild() {
    const std::optional<TimelineClip> clip = editor_.selectedClip();
    setWindowTitle(clip ? "Courbes d’animation" : QString());
    pages_->setCurrentWidget(clip ? content_ : static_cast<QWidget*>(noClip_));
    if (!clip) return;
    const bool canEdit = editable();
    // Null when the channel has no points stored; the summary then counts 0.
    const ImmutableVector<Keyframe>* points = clip->animation.find(channel_);
    channels_->setCurrentIndex(channels_->findData(QString::fromStdString(channel_)));
    summary_->setText(seconds(clipLength(*clip)) + " s · " + QString::number(points ? points->size() : 0) +
                      " points");
    axis_->setText("0 s " + QString(16, ' ') + " Temps du clip → " + seconds(clipLength(*clip)) + " s");
    canvas_->show(*clip, channel_, selectedMs_, canEdit);
    addAtPlayhead_->setEnabled(canEdit);
    // The selected time can outlive its point, for instance after the point is removed elsewhere.
    // The lookup then finds nothing and the controls hide, but the time is kept, so they return if
    // the point does.
    const std::optional<Keyframe> selected =
        selectedMs_ ? keyframeOf(*clip, channel_, *selectedMs_) : std::nullopt;
    for (QWidget* control : std::initializer_list<QWidget*>{selectedText_, ease_, delete_})
        control->setVisible(selected.has_value());
    if (!selected) return;
    // Shown relative to the clip's start: a point at 2500 ms in a clip starting at 1000 ms reads
    // 1.50 s.
    selectedText_->setText(seconds(selected->ms - clip->startMs) + " s · " +
                           QString::number(selected->value, 'f', 3));
    ease_->setCurrentIndex(ease_->findData(QString::fromStdString(selected->ease)));
    ease_->setEnabled(canEdit);
    delete_->setEnabled(canEdit);
}

// Returns at once, as open() does not wait for an answer. The dialog deletes itself when closed,
// so the returned pointer must not be used after that.
AnimationCurvesDialog* openAnimationCurvesDialog(EditorController& editor, QWidget* window) {
    auto* dialog = new AnimationCurvesDialog(editor, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int height = window ? window->height() : 660;
    // The height is 65 % of the window's, at most 430: a window of 600 gives 390, one of 800 gives
    // 430, and without a window the assumed 660 gives 429.
    dialog->content_->setFixedSize(800, std::min(static_cast<int>(0.65 * height), 430));
    dialog->open();
    return dialog;
}

}  // namespace kavro
