#include "shell/voice/editor_voice_bridge.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "document/uuid.h"
#include "platform/testing/qt_await.h"
#include "speech/voice/tests/testing/run_async.h"
#include "speech/voice/tests/testing/voice_controller_fixture.h"
#include "speech/voice/voice_job_controller.h"
#include "speech/voice/voice_runtime.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/tests/session_fakes.h"

namespace kavro {
namespace {

// The voice road through a real editor: its selection, its gate, its new-track rule and the media
// import's probing of the downloaded result.
TEST(EditorVoiceBridge, AVoiceChangeLandsAsOneEditOnANewAudioTrack) {
    QTemporaryDir folder;
    const QString media = QDir(folder.path()).filePath("source.wav");
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                           "sine=frequency=220:duration=4", media}),
              0);
    const std::string assetId = newUuidV4();
    TimelineClip clip;
    clip.id = newUuidV4();
    clip.assetId = assetId;
    clip.label = "Voix off";
    clip.trackId = "a1";
    clip.kind = ClipKind::audio;
    clip.startMs = 1000;
    clip.endMs = 3000;
    clip.atMs = 500;
    const TimelineDocument document = buildTimelineDocument(
        {clip}, std::nullopt, SharedList<ProjectAsset>{{assetId, "Voix off", "", 4000, ClipKind::audio}});

    test::SessionRig rig;
    auto session = rig.makeLoadedSession(document);
    session->setMediaPath(QString::fromStdString(assetId), media);
    EditorController editor(*session);
    editor.selectClip(clip.id);

    testing::VoiceTestServer server;
    EditorVoiceBridge bridge(editor);
    ProcessVoiceMediaTools tools;
    testing::DrivenClock clock;
    QDir(folder.path()).mkpath("documents");
    VoiceJobController voice(
        {bridge, tools, clock, {folder.path(), folder.path() + "/documents"}},
        {server.address(), [] { return QString(testing::kGoodToken); }, testing::kWorkspace});
    voice.loadVoiceEngine();
    ASSERT_TRUE(testing::waitUntil([&] { return voice.isIdle(); }));
    voice.setOperation("convert");
    voice.setConsent(true);
    voice.startVoiceJob();
    ASSERT_TRUE(testing::waitUntil([&] { return voice.isIdle(); }));
    ASSERT_EQ(voice.statusText(), "Audio Tembrin prêt. Vous pouvez l’ajouter au montage.");

    const std::size_t undoBefore = session->undoStack().size();
    voice.addVoiceResultTrack();
    ASSERT_TRUE(testing::waitUntil([&] { return voice.isIdle(); }));
    EXPECT_EQ(voice.statusText(), "Voix ajoutée sur une piste dédiée. Le fichier source est conservé.");
    EXPECT_EQ(session->undoStack().size(), undoBefore + 1);

    const TimelineDocument& edited = session->document();
    ASSERT_EQ(edited.clips().size(), 2u);
    EXPECT_EQ(edited.clips()[0].volume, 0.0);
    const TimelineClip& added = edited.clips()[1];
    const TimelineTrack& track = trackById(edited, added.trackId);
    EXPECT_EQ(track.kind, TrackKind::audio);
    EXPECT_EQ(track.label, "A3");
    EXPECT_EQ(added.atMs, 500);
    EXPECT_NEAR(static_cast<double>(added.endMs), 2000.0, 150.0);
    EXPECT_EQ(session->mediaPaths().value(QString::fromStdString(added.assetId)), *voice.resultFile());
    voice.dispose();
}

}  // namespace
}  // namespace kavro
