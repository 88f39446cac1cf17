/*
 * Runs detachClipAudio against a probe that withholds its answer, so a test can inspect or change
 * the editor between request and reply. The request marks the editor busy; the reply leads to an
 * edit, a message or nothing, and the fixture counts calls of the finished callback.
 */
#include "workspace/editor/audio_detach_action.h"

#include <gtest/gtest.h>

#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro {
namespace {

// Holds the prober's answer until the test gives it.
class HeldProbe final : public AudioStreamProbe {
public:
    void hasAudioStream(const QString& filePath, std::function<void(std::optional<bool>)> answered) override {
        paths << filePath;
        pending = std::move(answered);
    }
    void answer(std::optional<bool> hasAudio) {
        // Moved out and cleared before the call, so a callback that starts another check can store
        // its own answer function without losing it. A request must be pending.
        auto answered = std::move(pending);
        pending = nullptr;
        answered(hasAudio);
    }
    QStringList paths;
    std::function<void(std::optional<bool>)> pending;
};

class DetachClipAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.session->setMediaPath(QStringLiteral("m1"), QStringLiteral("/media/m1.mp4"));
    }
    void detach(const std::string& clipId) {
        detachClipAudio(*rig.editor, clipId, [this] { ++finished; });
    }

    // Declared before rig, because members are initialised in order and rig's services take this
    // pointer.
    std::shared_ptr<HeldProbe> probe = std::make_shared<HeldProbe>();
    test::EditorRig rig{test::editorDocument(), EditorServices{.audioProbe = probe}};
    int finished = 0;
};

TEST_F(DetachClipAudioTest, PlacesTheSoundAndSelectsIt) {
    detach("c1");
    EXPECT_EQ(probe->paths, QStringList{"/media/m1.mp4"});
    EXPECT_TRUE(rig.editor->isBusy());
    bool ran = false;
    rig.editor->applyEditCommand([&](const TimelineDocument& d) {
        ran = true;
        return d;
    });
    EXPECT_FALSE(ran);  // other edits wait for the check
    probe->answer(true);
    EXPECT_FALSE(rig.editor->isBusy());
    EXPECT_EQ(finished, 1);
    const TimelineDocument& document = rig.session->document();
    // The source clip keeps its place and is muted; a new audio clip at the end of the list
    // carries the sound.
    EXPECT_EQ(document.clips()[0].volume, 0.0);
    const TimelineClip& sound = document.clips()[document.clips().size() - 1];
    EXPECT_EQ(sound.kind, ClipKind::audio);
    EXPECT_EQ(rig.editor->selectedClipId(), std::optional<std::string>(sound.id));
    EXPECT_EQ(rig.session->mediaPaths().value(QString::fromStdString(sound.assetId)),
              QStringLiteral("/media/m1.mp4"));
}

TEST_F(DetachClipAudioTest, EveryFailureEndsInOneMessageAndClearsTheBusyMark) {
    struct Case {
        std::optional<bool> answer;
        QString message;
    } cases[] = {{false, QStringLiteral("Cette vidéo ne contient pas de piste audio.")},
                 {std::nullopt, QStringLiteral("Impossible de vérifier le son de ce média.")}};
    for (const auto& c : cases) {
        // Each pass ends with the busy mark cleared, so the same clip can be tried again on the
        // same rig.
        detach("c1");
        probe->answer(c.answer);
        EXPECT_EQ(rig.editor->statusMessage(), c.message);
        EXPECT_FALSE(rig.editor->isBusy());
        EXPECT_EQ(rig.session->changeCounter(), 0);
    }
    EXPECT_EQ(finished, 2);
}

TEST_F(DetachClipAudioTest, AMediaWithoutAPathIsNotProbed) {
    // SetUp gives a path to m1 alone. The missing path and the unknown clip id both end without a
    // probe, yet finished still runs for each.
    detach("c3");
    EXPECT_EQ(rig.editor->statusMessage(), QStringLiteral("Reliez le média avant de séparer le son."));
    EXPECT_TRUE(probe->paths.isEmpty());
    detach("gone");
    EXPECT_EQ(rig.editor->statusMessage(), EditorController::kGenericRefusal);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(rig.editor->isBusy());
}

TEST_F(DetachClipAudioTest, ARefusedEditForgetsTheNewMediaPath) {
    // Muting c1 first lets the probe succeed and makes the edit after it fail.
    rig.editor->applyThroughEditor(copyClipWith(rig.session->document().clips()[0], {.volume = 0.0}));
    detach("c1");
    probe->answer(true);
    EXPECT_EQ(rig.editor->statusMessage(),
              QStringLiteral("Sélectionnez une vidéo avec son audio encore lié."));
    // The one path left is the one from SetUp.
    EXPECT_EQ(rig.session->mediaPaths().size(), 1);
}

TEST_F(DetachClipAudioTest, AClipRemovedDuringTheCheckIsLeftAlone) {
    detach("c1");
    // Lifts the mark that the running check holds, so the removal can pass the gate before the
    // answer arrives.
    rig.editor->setExternalImportBusy(false);
    rig.editor->applyEditCommand(
        [](const TimelineDocument& d) { return copyTimelineWith(d, {.clips = d.clips().removedAt(0)}); });
    // Read after the removal, so a later difference could come from the answer alone.
    const qint64 counter = rig.session->changeCounter();
    probe->answer(true);
    EXPECT_EQ(rig.session->changeCounter(), counter);
    EXPECT_EQ(rig.session->mediaPaths().size(), 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(DetachClipAudioTest, AnEditorGoneDuringTheCheckIsNotTouched) {
    detach("c1");
    // The probe still holds the callback here; the session outlives the editor, so its counter can
    // be read afterwards.
    rig.editor.reset();
    probe->answer(true);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(rig.session->changeCounter(), 0);
}

}  // namespace
}  // namespace kavro
