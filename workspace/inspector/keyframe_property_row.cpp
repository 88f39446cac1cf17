/*
 * Shows one animation channel at the playhead and wires its buttons, value field and ease list to
 * the keyframe actions. The constructor only creates and connects the controls; refresh must
 * follow, since until then clip_ is a default clip and the field has no label, bounds or handler.
 * refresh converts the playhead to the clip's keyframe time once and passes it to refreshControls,
 * so the value, buttons and ease describe the same instant. Edits do not touch the controls
 * directly; the next refresh shows them.
 */
#include "workspace/inspector/keyframe_property_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "document/edit/clip_keyframes.h"
#include "platform/theme/theme_colours.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/channel_display.h"
#include "workspace/inspector/keyframe_row_actions.h"
#include "workspace/inspector/keyframe_strip.h"
#include "workspace/inspector/numeric_property_field.h"

namespace kavro {
namespace {

struct EaseChoice {
    const char* label;
    const char* ease;
};
// The second string is the stored ease, kept as item data; it is what gets written to the keyframe
// and looked up again on refresh.
constexpr std::array<EaseChoice, 3> kEases{
    {{"Linéaire", "linear"}, {"Lissage", "smooth"}, {"Palier", "hold"}}};

}  // namespace

// display is kept by reference and read again at each refresh, so it must outlive the row.
KeyframePropertyRow::KeyframePropertyRow(EditorController& editor, const ChannelDisplay& display,
                                         QWidget* parent)
    : QWidget(parent), editor_(editor), display_(display), channel_(display.channel) {
    setObjectName(QString::fromStdString("keyframeRow-" + channel_));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    const QString label = QString::fromUtf8(display.label);
    previous_ = keyframeButton(QStringLiteral("◀"), "Image clé précédente · " + label);
    toggle_ = keyframeButton(QStringLiteral("◇"), "Ajouter / retirer une image clé · " + label);
    field_ = new NumericPropertyField({});
    next_ = keyframeButton(QStringLiteral("▶"), "Image clé suivante · " + label);
    line->addWidget(previous_);
    line->addWidget(toggle_);
    line->addWidget(field_, 1);
    line->addWidget(next_);
    column->addLayout(line);
    // Starts with the empty clip_ and not editable; refresh supplies the real clip and state.
    strip_ = new KeyframeStrip(editor_, clip_, channel_, false);
    column->addWidget(strip_);
    ease_ = new QComboBox;
    ease_->setFixedHeight(25);
    for (const EaseChoice& choice : kEases) ease_->addItem(choice.label, QString(choice.ease));
    column->addWidget(ease_, 0, Qt::AlignRight);

    connect(previous_, &QToolButton::clicked, this,
            [this] { seekToNeighbourKeyframe(editor_, clip_, channel_, false); });
    connect(next_, &QToolButton::clicked, this,
            [this] { seekToNeighbourKeyframe(editor_, clip_, channel_, true); });
    // Toggling acts on the editor's selected clip, whereas seeking and the ease use clip_ from the
    // last refresh.
    connect(toggle_, &QToolButton::clicked, this, [this] { toggleKeyframeAtPlayhead(editor_, channel_); });
    // activated is emitted only for a choice by the user, so the setCurrentIndex in
    // refreshControls does not cause an edit.
    connect(ease_, &QComboBox::activated, this, [this](int index) {
        setKeyframeEase(editor_, clip_, channel_, ease_->itemData(index).toString().toStdString());
    });
    // Lets the strip follow the view option at once, without waiting for a refresh;
    // refreshControls applies the same rule.
    connect(&editor_.viewOptions(), &EditorViewOptions::keyframesShownChanged, this,
            [this] { strip_->setVisible(editor_.viewOptions().keyframesShown()); });
}

QToolButton* KeyframePropertyRow::keyframeButton(const QString& text, const QString& tooltip) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(tooltip);
    button->setFixedSize(20, 30);
    button->setIconSize(QSize(13, 13));
    button->setAutoRaise(true);
    return button;
}

void KeyframePropertyRow::refresh(const TimelineClip& clip, bool editable) {
    clip_ = clip;
    editable_ = editable;
    const std::int64_t kt = keyframeTimeAt(clip, editor_.preview().position());
    // The field works in display units and the document in stored ones: with a factor of 100, a
    // stored 0.5 shows as 50, and entering 50 writes 0.5 back.
    const double factor = display_.factor;
    field_->updateSettings({
        .label = display_.fieldLabel(),
        .value = clipPropertyValueAt(clip, channel_, static_cast<double>(kt)) * factor,
        .minimum = display_.minimum,
        .maximum = display_.maximum,
        .enabled = editable,
        .onChange = [this,
                     factor](double value) { setChannelValueAtPlayhead(editor_, channel_, value / factor); },
    });
    refreshControls(kt);
}

// kt must be the keyframe time that matches clip_ and the playhead, as worked out in refresh.
void KeyframePropertyRow::refreshControls(std::int64_t kt) {
    // Empty when no keyframe of the channel sits at kt; the diamond is then hollow and the ease
    // list hidden, as there is no ease to edit.
    const std::optional<Keyframe> current = keyframeOf(clip_, channel_, kt);
    // Each arrow is enabled only when there is a keyframe on its side to seek to.
    previous_->setEnabled(editable_ && neighbourKeyframeMs(clip_, channel_, kt, false).has_value());
    next_->setEnabled(editable_ && neighbourKeyframeMs(clip_, channel_, kt, true).has_value());
    toggle_->setEnabled(editable_);
    toggle_->setText(current ? QStringLiteral("◆") : QStringLiteral("◇"));
    toggle_->setStyleSheet(current ? QString("color: %1;").arg(kCurrentKeyframeColour.name()) : QString());
    strip_->setVisible(editor_.viewOptions().keyframesShown());
    strip_->refresh(clip_, editable_);
    ease_->setVisible(current.has_value());
    ease_->setEnabled(editable_);
    // An ease that is not in the list gives index -1, which leaves the list without a selection
    // rather than showing a wrong one.
    if (current) ease_->setCurrentIndex(ease_->findData(QString::fromStdString(current->ease)));
}

}  // namespace kavro
