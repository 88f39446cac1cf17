// The timeline of the running editor: its toolbar, the clip, gap and track menus and the track
// toggles, each driven as a user would, with the effect seen in the document and its history.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "document/edit/edit_support.h"
#include "document/timeline_clip.h"
#include "document/timeline_track.h"
#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/app/tests/control_table.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_panel.h"
#include "workspace/timeline/timeline_toolbar.h"
#include "workspace/timeline/track_headers.h"

namespace kavro {
namespace {

using testing::waitUntil;

// The editor of a project made from a 4-second video with sound, and its timeline panel. The menu
// helpers send real mouse clicks to the lanes; the readers fetch the session's present state, so
// that a test can compare before and after.
struct TimelineRig {
    test::AssembledEditor rig;
    EditorScreen* editor = nullptr;
    TimelinePanel* panel = nullptr;

    TimelineRig() {
        editor = rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 4.0));
        // The panel stays null if the import or the lookup failed; assert it before calling a
        // helper.
        if (editor) panel = editor->findChild<TimelinePanel*>();
    }
    // These readers go through the editor on each call and keep nothing, so their results follow
    // each edit, undo and redo.
    ProjectSession& session() const { return editor->session(); }
    EditorController& controller() const { return editor->controller(); }
    const TimelineDocument& document() const { return session().document(); }
    std::size_t undoSteps() const { return session().undoStack().size(); }
    std::size_t clipCount() const { return document().clips().size(); }
    // The pointer leads into the present document, so look the clip up again after an edit instead
    // of keeping it. Null means the id is gone.
    const TimelineClip* clip(const std::string& id) const {
        for (const TimelineClip& c : document().clips())
            if (c.id == id) return &c;
        return nullptr;
    }
    // The clips of the first video track, left to right.
    std::vector<TimelineClip> videoClips() const {
        // Copies, so that a list taken before an edit can still be compared after it. The track is
        // that of the document's first clip, so at least one clip must exist.
        std::vector<TimelineClip> clips;
        const std::string track = document().clips()[0].trackId;
        for (const TimelineClip& c : document().clips())
            if (c.trackId == track && c.kind == ClipKind::video) clips.push_back(c);
        // Sorted by start time, so that an index means a position on the track whatever the order
        // in the document: 0 is the leftmost clip.
        std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
        return clips;
    }
    // Two passes, so that work the first one merely scheduled, such as a zero timer, also gets its
    // turn before geometry is read.
    void settle() const {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A right click on the clip's tile, choosing `entry` in the menu it opens.
    bool clipMenu(const std::string& clipId, const QString& entry) {
        // The tile's place is read next, and the lanes may still have to catch up with the
        // previous edit.
        settle();
        const auto box = panel->lanes()->tileRect(clipId);
        if (!box) return false;
        // Shared with the poll's callback. It stays empty until a menu has been handled, which is
        // what the wait below looks for.
        auto enabled = std::make_shared<std::optional<bool>>();
        // Polling starts before the click, so the menu is answered whether or not the click
        // returns while it is open.
        test::chooseInNextMenu(entry, enabled);
        QTest::mouseClick(panel->lanes(), Qt::RightButton, {}, box->center().toPoint() + QPoint(0, 8));
        waitUntil([&] { return enabled->has_value(); });
        // False also covers an entry that is there but disabled, which the test uses to check that
        // pasting effects isn't offered too early.
        return enabled->value_or(false);
    }
    // A right click halfway between two clips of a track.
    bool gapMenu(const std::string& clipBefore, const std::string& clipAfter, const QString& entry) {
        settle();
        const auto before = panel->lanes()->tileRect(clipBefore);
        const auto after = panel->lanes()->tileRect(clipAfter);
        if (!before || !after) return false;
        auto enabled = std::make_shared<std::optional<bool>>();
        test::chooseInNextMenu(entry, enabled);
        // The point lies midway between the facing edges, at the height of the right-hand clip:
        // with edges at x = 200 and x = 300 it is x = 250. The two clips must be neighbours with a
        // gap between them, or the click lands on a tile.
        QTest::mouseClick(panel->lanes(), Qt::RightButton, {},
                          QPoint(int((before->right() + after->left()) / 2), int(after->center().y())));
        waitUntil([&] { return enabled->has_value(); });
        return enabled->value_or(false);
    }
};

QDialog* visibleDialog(const QString& title) {
    // The title must match exactly. The test uses the null result as well, to check that a dialog
    // has closed.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top);
            dialog && dialog->isVisible() && dialog->windowTitle() == title)
            return dialog;
    return nullptr;
}

// Types into the speed prompt when it opens and confirms with "Appliquer".
void answerSpeedPrompt(const QString& typed) {
    // This poll has no time limit and waits until a prompt comes, so call it just before the
    // action that opens the prompt it is meant for.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, typed] {
        QDialog* prompt = visibleDialog("Vitesse du clip");
        if (!prompt) return;
        // Stopped before typing and clicking, so that an event loop run by the button's handler
        // can't bring a second answer.
        poll->stop();
        poll->deleteLater();
        auto* field = prompt->findChild<QLineEdit*>("promptField");
        // The prompt may already hold a value; selecting it makes the typed text replace it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        for (QPushButton* button : prompt->findChildren<QPushButton*>())
            if (button->text() == "Appliquer") button->click();
    });
    poll->start(20);
}

// One montage runs through all the blocks, each starting from the clips the one before has left,
// so the times and indexes below hold in this order only. Block by block, the clips are sped up,
// cut, removed and closed up, then handled from the toolbar; the track headers come last.
TEST(AssembledEditorTimeline, ToolbarMenusAndSpeed) {
    TimelineRig t;
    ASSERT_NE(t.panel, nullptr);
    test::ControlTable table("Timeline toolbar, clip, gap and track menus");
    const std::string assetId = t.document().clips()[0].assetId;
    const std::string videoTrack = t.document().clips()[0].trackId;
    // A second clip of the same media after the first: 0–4 s and 4–8 s.
    ASSERT_EQ(placeAssetOnTrack(t.controller(), assetId, videoTrack, 4000), EditOutcome::committed);
    ASSERT_EQ(t.videoClips().size(), 2u);

    // Speed: 200 % on the first 4-second clip.
    {
        // Ids rather than positions: the clip must keep its id when the speed change gives it a
        // new media item.
        const std::string first = t.videoClips()[0].id;
        const std::string second = t.videoClips()[1].id;
        // Serves both attempts: the refused one must leave this count as it is, the accepted one
        // must raise it by exactly one.
        const std::size_t steps = t.undoSteps();
        // One below the lower limit of 25, so the prompt's value must be turned down.
        answerSpeedPrompt("24");
        t.clipMenu(first, "Vitesse / Durée…");
        const bool refused = waitUntil(
            [&] { return t.controller().statusMessage() == "Choisissez une vitesse entre 25 % et 400 %."; });
        table.row("Vitesse / Durée… (24)", "clip menu, type 24, \"Appliquer\"",
                  refused && t.undoSteps() == steps,
                  "status \"Choisissez une vitesse entre 25 % et 400 %.\", nothing changed");
        QApplication::processEvents();
        // A notice left open by the refusal is dismissed before the next menu is opened.
        if (QDialog* notice = visibleDialog("Action de montage")) notice->reject();

        // The spaces and the percent sign are part of the check: the text must be read as 200.
        answerSpeedPrompt(" 200 % ");
        // The progress dialog is gone again by the time the result is checked, so a timer looks
        // for it every 10 ms during the work and remembers having seen it.
        bool progressShown = false;
        auto* watch = new QTimer;
        QObject::connect(watch, &QTimer::timeout,
                         [&] { progressShown |= visibleDialog("Préparation du clip") != nullptr; });
        watch->start(10);
        t.clipMenu(first, "Vitesse / Durée…");
        // A new asset id alone isn't enough: the controller must also have finished, so that the
        // undo count and the clip positions below are final.
        const bool swapped = waitUntil(
            [&] {
                const TimelineClip* c = t.clip(first);
                return c && c->assetId != assetId && !t.controller().isBusy();
            },
            60000);
        // The callback refers to a local variable, so the timer must go before this block ends. A
        // plain delete is fine outside its own timeout.
        delete watch;
        // Looked up again, because the speed change has altered the document since the ids were
        // taken.
        const TimelineClip* sped = t.clip(first);
        const TimelineClip* later = t.clip(second);
        // At 200 % the 4000 ms clip lasts 4000 / 2 = 2000 ms, and its neighbour moves from 4000 to
        // 2000 to stay against it. The null checks come before the uses.
        const bool ok =
            swapped && sped && clipLength(*sped) == 2000 && later && later->atMs == 2000 &&
            t.undoSteps() == steps + 1 && !visibleDialog("Préparation du clip") &&
            t.session().mediaPaths().value(QString::fromStdString(sped->assetId)).contains("/derived-media/");
        table.row(
            "Vitesse / Durée… (200 %)", "clip menu, type \" 200 % \", \"Appliquer\"", ok && progressShown,
            QStringLiteral("\"Préparation du clip\" %1 then closed; the 4 s clip is %2 ms on a new media "
                           "item in derived-media; the next clip moved from 4000 to %3 ms; %4 undo step")
                .arg(progressShown ? "shown" : "not seen")
                .arg(sped ? clipLength(*sped) : -1)
                .arg(later ? later->atMs : -1)
                .arg(t.undoSteps() - steps));
    }

    // The clip menu.
    {
        const std::string second = t.videoClips()[1].id;  // 2–6 s
        // 3 s lies inside the second clip, so the cut gives 2–3 s and 3–6 s.
        t.controller().preview().seekPreview(3000);
        std::size_t steps = t.undoSteps();
        const std::size_t clips = t.clipCount();
        t.clipMenu(second, "Scinder à la tête de lecture");
        table.row("Scinder à la tête de lecture", "clip menu at 3 s",
                  t.clipCount() == clips + 1 && t.undoSteps() == steps + 1, "clip cut in two, one undo step");

        // 5 s lies inside the piece from 3 to 6 s, which is at index 2 now. The count is still
        // compared with the one before the first cut, hence two more clips.
        t.controller().preview().seekPreview(5000);
        steps = t.undoSteps();
        t.clipMenu(t.videoClips()[2].id, "Scinder toutes les pistes");
        table.row("Scinder toutes les pistes", "clip menu at 5 s",
                  t.clipCount() == clips + 2 && t.undoSteps() == steps + 1,
                  "cut across the tracks, one undo step");

        // Copy the effects of a half-transparent clip onto another.
        const std::string source = t.videoClips()[0].id;
        // The piece from 2 to 3 s; the source is the sped-up clip from 0 to 2 s.
        const std::string target = t.videoClips()[1].id;
        // An edit command takes the present document and returns a changed copy. Here it makes the
        // source clip half transparent, so that the pasted value differs from the target's own.
        t.controller().applyEditCommand([source](const TimelineDocument& d) {
            const std::size_t index = clipIndexById(d.clips(), source);
            return copyTimelineWith(
                d, {.clips = d.clips().replacedAt(index, copyClipWith(d.clips()[index], {.opacity = 0.5}))});
        });
        // Nothing has been copied yet, so the entry must be disabled and this must come back
        // false, without any paste.
        const bool pasteOffered = t.clipMenu(target, "Coller les effets");
        t.clipMenu(source, "Copier les effets");
        // Read after the opacity edit and the copy, so that the paste alone is counted.
        steps = t.undoSteps();
        const bool pasted = t.clipMenu(target, "Coller les effets");
        table.row("Copier les effets", "clip menu on a clip at 50 % opacity", !pasteOffered && pasted,
                  "\"Coller les effets\" enabled from then on");
        table.row("Coller les effets", "clip menu on another clip",
                  t.clip(target)->opacity == 0.5 && t.undoSteps() == steps + 1,
                  "opacity 0.5 copied, one undo step");

        steps = t.undoSteps();
        // Counted first, so that the check is for one more audio clip, whatever number there was.
        const std::size_t audioClips =
            std::count_if(t.document().clips().begin(), t.document().clips().end(),
                          [](const TimelineClip& c) { return c.kind == ClipKind::audio; });
        t.clipMenu(target, "Dissocier la vidéo et son audio");
        const bool detached = waitUntil([&] {
            return std::count_if(t.document().clips().begin(), t.document().clips().end(),
                                 [](const TimelineClip& c) { return c.kind == ClipKind::audio; }) ==
                   static_cast<long>(audioClips) + 1;
        });
        table.row("Dissocier la vidéo et son audio", "clip menu (the file has sound)",
                  detached && t.undoSteps() == steps + 1,
                  "its sound is a clip of its own on an audio track, one undo step");

        // The piece from 3 to 5 s. It is silenced here and removed just below.
        const std::string muted = t.videoClips()[2].id;
        steps = t.undoSteps();
        t.clipMenu(muted, "Supprimer seulement le son");
        table.row("Supprimer seulement le son", "clip menu",
                  t.clip(muted)->volume == 0.0 && t.undoSteps() == steps + 1, "clip volume 0, one undo step");

        steps = t.undoSteps();
        const std::size_t before = t.clipCount();
        // Takes out 3–5 s and leaves 0–2, 2–3 and 5–6 s on the track; the next block needs that
        // gap.
        t.clipMenu(t.videoClips()[2].id, "Supprimer du montage");
        table.row("Supprimer du montage", "clip menu",
                  t.clipCount() == before - 1 && t.undoSteps() == steps + 1,
                  "clip removed (a gap left), one undo step");
    }

    // The gap menu over the hole that removal left, then the last gaps of the montage.
    {
        const std::vector<TimelineClip> clips = t.videoClips();
        // Walks right while each clip starts where the one before ends. With 0–2, 2–3 and 5–6 s it
        // stops at index 1, since 5 s is not 3 s. Without a gap it ends on the last clip and the
        // assertion fails.
        std::size_t hole = 0;
        while (hole + 1 < clips.size() && clips[hole + 1].atMs == clipTimelineEnd(clips[hole])) ++hole;
        ASSERT_LT(hole + 1, clips.size());
        const std::string beforeGap = clips[hole].id;
        const std::string afterGap = clips[hole + 1].id;
        // Kept as a number because the clip's start is about to change; here it is 5000.
        const std::int64_t at = clips[hole + 1].atMs;
        std::size_t steps = t.undoSteps();
        t.gapMenu(beforeGap, afterGap, "Supprimer ce vide");
        table.row("Supprimer ce vide (… s)", "right click in the gap",
                  t.clip(afterGap)->atMs < at && t.undoSteps() == steps + 1,
                  QStringLiteral("next clip moved from %1 to %2 ms, one undo step")
                      .arg(at)
                      .arg(t.clip(afterGap)->atMs));

        // With the first gap closed the clips are 0–2, 2–3 and 3–4 s. Removing the middle one
        // opens a new gap from 2 to 3 s.
        t.controller().selectClip(t.videoClips()[1].id);
        deleteSelectedClip(t.controller());
        // The detached sound still fills that time on its own track: it goes first, so the gap is
        // one across the whole montage.
        const std::vector<TimelineClip> all(t.document().clips().begin(), t.document().clips().end());
        // Goes through a copy, because each deletion changes the document's own list.
        for (const TimelineClip& c : all) {
            if (c.kind != ClipKind::audio) continue;
            t.controller().selectClip(c.id);
            deleteSelectedClip(t.controller());
        }
        // Taken after the deletions: 0–2 s and 3–4 s are left, so the last two clips enclose the
        // gap to click in.
        const std::vector<TimelineClip> left = t.videoClips();
        const std::string last = left.back().id;
        const std::int64_t lastAt = t.clip(last)->atMs;
        steps = t.undoSteps();
        t.gapMenu(left[left.size() - 2].id, last, "Fermer tous les vides");
        for (const auto& c : left)
            fprintf(stderr, "DBG left %lld-%lld\n", (long long)c.atMs, (long long)clipTimelineEnd(c));
        fprintf(stderr, "DBG all gaps: last %lld->%lld steps %zu/%zu status %s\n", (long long)lastAt,
                (long long)t.clip(last)->atMs, t.undoSteps(), steps,
                qPrintable(t.controller().statusMessage().value_or("")));
        table.row("Fermer tous les vides", "right click in a gap",
                  t.clip(last)->atMs < lastAt && t.undoSteps() == steps + 1,
                  "every gap closed, one undo step");
    }

    // The timeline toolbar.
    {
        TimelineToolbar* toolbar = t.panel->toolbar();
        // The selection tool comes last, so the steps that follow work with it and not with a
        // trimming tool.
        const std::vector<std::tuple<ToolbarAction, TimelineTool, QString>> tools{
            {ToolbarAction::razorTool, TimelineTool::razor, "Lame (C)"},
            {ToolbarAction::rollingTool, TimelineTool::rolling, "Montage compensé (N)"},
            {ToolbarAction::rippleTool, TimelineTool::ripple, "Montage propagé (B)"},
            {ToolbarAction::slipTool, TimelineTool::slip, "Glissement interne (Y)"},
            {ToolbarAction::selectTool, TimelineTool::select, "Sélection (V)"},
        };
        for (const auto& [action, tool, name] : tools) {
            toolbar->button(action)->click();
            table.row(name, "click", t.controller().timelineTool() == tool, "timeline tool active");
        }
        // Compared with the state found here rather than a fixed one, and switched back afterwards
        // to leave the option as it was.
        const bool magnetism = t.controller().viewOptions().magnetism();
        toolbar->button(ToolbarAction::magnetism)->click();
        table.row("Magnétisme", "click", t.controller().viewOptions().magnetism() != magnetism,
                  "magnetism switched");
        toolbar->button(ToolbarAction::magnetism)->click();

        // The button cuts the selected clip, so both the selection and the playhead are set first.
        // 1 s lies inside 0–2 s and gives 0–1 and 1–2 s.
        t.controller().selectClip(t.videoClips()[0].id);
        t.controller().preview().seekPreview(1000);
        std::size_t steps = t.undoSteps();
        std::size_t clips = t.clipCount();
        toolbar->button(ToolbarAction::split)->click();
        table.row("Scinder à la tête de lecture (S)", "click at 1 s",
                  t.clipCount() == clips + 1 && t.undoSteps() == steps + 1,
                  "selected clip cut, one undo step");

        // Removing the leading half leaves the montage starting at 1 s, the gap that the next
        // button has to close.
        t.controller().selectClip(t.videoClips()[0].id);
        deleteSelectedClip(t.controller());
        steps = t.undoSteps();
        // Checked to be above zero in the row, or a start at 0 after the click would prove
        // nothing.
        const std::int64_t firstAt = t.videoClips()[0].atMs;
        toolbar->button(ToolbarAction::closeAllGaps)->click();
        table.row("Fermer tous les vides du montage", "click (a gap at the start)",
                  t.videoClips()[0].atMs == 0 && firstAt > 0 && t.undoSteps() == steps + 1,
                  "gap closed, one undo step");

        // This count includes the closing of the gap: undo must bring it down by one and the old
        // start back, redo must restore both.
        steps = t.undoSteps();
        toolbar->button(ToolbarAction::undo)->click();
        table.row("Annuler · Ctrl+Z", "click",
                  t.undoSteps() == steps - 1 && t.videoClips()[0].atMs == firstAt, "gap back");
        toolbar->button(ToolbarAction::redo)->click();
        table.row("Rétablir · Ctrl+Maj+Z", "click", t.undoSteps() == steps && t.videoClips()[0].atMs == 0,
                  "gap closed again");

        for (const auto& [action, name] : std::vector<std::pair<ToolbarAction, QString>>{
                 {ToolbarAction::zoomIn, "Augmenter le zoom"}, {ToolbarAction::zoomOut, "Réduire le zoom"}}) {
            // Each click is compared with the scale just before it, so zooming out is measured
            // from the zoomed-in state.
            const double pps = t.panel->lanes()->pps();
            toolbar->button(action)->click();
            t.settle();
            const double now = t.panel->lanes()->pps();
            table.row(name, "click", action == ToolbarAction::zoomIn ? now > pps : now < pps,
                      QStringLiteral("scale %1 → %2 px/s").arg(pps).arg(now));
        }
        // Zooms in first, so that fitting has a scale to change; the new scale must differ from
        // this one.
        toolbar->button(ToolbarAction::zoomIn)->click();
        t.settle();
        const double zoomed = t.panel->lanes()->pps();
        toolbar->button(ToolbarAction::fit)->click();
        t.settle();
        table.row("Afficher tout le montage", "click after a zoom in",
                  t.panel->lanes()->pps() != zoomed && !t.panel->zoom(), "the whole montage fits the width");
    }

    // The track headers: the toggles and the menu.
    {
        // Reads the track from the present document on each call, since a toggle changes that
        // document.
        const auto trackOf = [&](const std::string& id) { return trackById(t.document(), id); };
        // The headers are built again after each change: each toggle is looked up afresh.
        for (const auto& [button, flag] :
             std::vector<std::pair<QToolButton* (TrackHeader::*)() const, bool TimelineTrack::*>>{
                 {&TrackHeader::muteButton, &TimelineTrack::muted},
                 {&TrackHeader::hideButton, &TimelineTrack::hidden},
                 {&TrackHeader::lockButton, &TimelineTrack::locked}}) {
            // Lets the headers be rebuilt after the previous round's undo before one is looked up.
            t.settle();
            TrackHeader* header = t.panel->headers()->headerFor(videoTrack);
            ASSERT_NE(header, nullptr);
            // Calls the accessor through the member pointer from the table; its partner in the
            // pair is the flag this button must switch.
            QToolButton* toggle = (header->*button)();
            // Read before the click, after which the header and its button may have been replaced.
            const QString name = toggle->toolTip();
            const std::size_t steps = t.undoSteps();
            const bool before = trackOf(videoTrack).*flag;
            toggle->click();
            table.row(name, "click on V1's header",
                      trackOf(videoTrack).*flag != before && t.undoSteps() == steps + 1,
                      "track flag switched, one undo step");
            // Puts the flag back, so that the next toggle starts from an unchanged track; a track
            // left locked could refuse later edits.
            t.controller().undoEdit();
        }
        std::string emptyTrack;
        for (const TimelineTrack& track : t.document().tracks()) {
            // A track can be removed here if no clip refers to it. If several video tracks are
            // unused, the last one is taken.
            const bool used = std::any_of(t.document().clips().begin(), t.document().clips().end(),
                                          [&](const TimelineClip& c) { return c.trackId == track.id; });
            if (!used && track.kind == TrackKind::video) emptyTrack = track.id;
        }
        ASSERT_FALSE(emptyTrack.empty());
        const std::size_t tracks = t.document().tracks().size();
        const std::size_t steps = t.undoSteps();
        TrackHeader* empty = t.panel->headers()->headerFor(emptyTrack);
        // No result is collected: the effect is read from the number of tracks instead. The poll
        // starts before the right click that opens the menu.
        test::chooseInNextMenu("Supprimer cette piste");
        QTest::mouseClick(empty, Qt::RightButton, {}, QPoint(10, 10));
        // The wait stands before the undo count in the condition, so the history is read after the
        // track has gone.
        table.row("Supprimer cette piste", "right click on an empty track's header",
                  waitUntil([&] { return t.document().tracks().size() == tracks - 1; }) &&
                      t.undoSteps() == steps + 1,
                  "track removed, one undo step");
    }
    t.rig.screenshot("assembled-timeline-after-controls");
}

}  // namespace
}  // namespace kavro
