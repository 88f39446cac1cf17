/*
 * Keeps a stack of three pages in step with the selected clip. Document, view and tab changes end
 * in rebuild(), which reads the selection afresh and brings the current tab's page up to date, in
 * place if that page accepts the clip, otherwise by building a new one and swapping it in through
 * setPage. A slot pointer holds whatever widget is in the stack, page or notice, while the
 * matching page pointer is null as long as the notice is there, so the two must change together.
 */
#include "workspace/inspector/clip_inspector_panel.h"

#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/clip_edit_permission.h"
#include "workspace/inspector/effects_page.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/parameters_page.h"
#include "workspace/inspector/transitions_panel.h"

namespace kavro {
namespace {

constexpr int kTabBarHeight = 34;

QLabel* noSelectionNotice() {
    auto* notice = new QLabel("Sélectionnez un clip.");
    notice->setAlignment(Qt::AlignCenter);
    notice->setFont(inspectorFont(12));
    return notice;
}

}  // namespace

ClipInspectorPanel::ClipInspectorPanel(EditorController& editor, InspectorActions actions, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      actions_(std::move(actions)),
      tabs_(new QTabBar),
      pages_(new QStackedWidget),
      transitions_(new TransitionsPanel(editor)) {
    setObjectName("clipInspectorPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_->setFixedHeight(kTabBarHeight);
    tabs_->setFont(inspectorFont(11));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    for (const char* title : {"Paramètres", "Effets", "Transitions"}) tabs_->addTab(title);
    column->addWidget(tabs_, 0, Qt::AlignLeft);
    column->addWidget(pages_, 1);
    parametersSlot_ = noSelectionNotice();
    effectsSlot_ = noSelectionNotice();
    // Added in the order of the tabs and of Tab, since a tab's index is used directly as the
    // page's index.
    pages_->addWidget(parametersSlot_);
    pages_->addWidget(effectsSlot_);
    pages_->addWidget(transitions_);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        rebuild();
    });
    connect(&editor_, &EditorController::documentChanged, this, &ClipInspectorPanel::rebuild);
    connect(&editor_, &EditorController::viewStateChanged, this, &ClipInspectorPanel::rebuild);
    // A playhead move skips rebuild() and touches the parameters page alone, even when another tab
    // is in front.
    connect(&editor_, &EditorController::playheadMoved, this, [this] {
        if (parameters_) parameters_->refreshAtPlayhead();
    });
    // The tabs were added before currentChanged was connected, so the first fill has to be asked
    // for here.
    rebuild();
}

void ClipInspectorPanel::chooseTab(Tab tab) { tabs_->setCurrentIndex(tab); }

QWidget* ClipInspectorPanel::currentPage() const { return pages_->currentWidget(); }

void ClipInspectorPanel::rebuild() {
    if (editor_.isDisposed()) return;
    const std::optional<TimelineClip> clip = editor_.selectedClip();
    const bool editable = canEditSelectedClip(editor_);
    // Only the page on show is kept up to date; the others catch up when chosen.
    switch (tabs_->currentIndex()) {
        case parameters:
            return showParameters(clip, editable);
        case effects:
            return showEffects(clip, editable);
        default:
            return;  // the transitions tab follows the editor itself
    }
}

void ClipInspectorPanel::showParameters(const std::optional<TimelineClip>& clip, bool editable) {
    if (!clip) {
        if (!parameters_) return;
        // Cleared before the swap, as the page it points to is about to be deleted; the playhead
        // handler tests this pointer.
        parameters_ = nullptr;
        return setPage(parametersSlot_, noSelectionNotice());
    }
    if (parameters_ && parameters_->shows(*clip)) return parameters_->refresh(*clip, editable);
    parameters_ = new ParametersPage(editor_, *clip, editable, actions_);
    setPage(parametersSlot_, parameters_);
}

void ClipInspectorPanel::showEffects(const std::optional<TimelineClip>& clip, bool editable) {
    if (!clip) {
        if (!effects_) return;
        effects_ = nullptr;
        return setPage(effectsSlot_, noSelectionNotice());
    }
    if (effects_ && effects_->fits(*clip)) return effects_->refresh(*clip, editable);
    // The same clip in a new shape (a mask drawn, a transition set): the user stays where they were.
    const bool sameClip = effects_ && effectsClipId_ == clip->id;
    // The scroll position and the clip's id are read before the old page and effectsClipId_ are
    // replaced.
    const int scrolled = effects_ ? effects_->verticalScrollBar()->value() : 0;
    effectsClipId_ = clip->id;
    effects_ = new EffectsPage(editor_, *clip, editable);
    setPage(effectsSlot_, effects_);
    if (sameClip) effects_->verticalScrollBar()->setValue(scrolled);
}

void ClipInspectorPanel::setPage(QWidget*& slot, QWidget* page) {
    const int index = pages_->indexOf(slot);
    const bool current = pages_->currentIndex() == index;
    // The new page goes in at the old one's index, which pushes the old one up by one and leaves
    // the other pages' order intact.
    pages_->insertWidget(index, page);
    pages_->removeWidget(slot);
    // Taking a widget out of the stack does not delete it. Deletion waits for the event loop
    // because the rebuild may have been started by a control on this very page, whose signal is
    // still being handled.
    slot->deleteLater();
    slot = page;
    // Removing the page on show makes the stack turn to a neighbour, so the replacement has to be
    // chosen again.
    if (current) pages_->setCurrentIndex(index);
}

}  // namespace kavro
