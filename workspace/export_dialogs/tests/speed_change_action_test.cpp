/*
 * Runs renderSpeedChangedMedia on a montage of two clips from one generated file, checking the
 * finished swap and the refusals. The media path is set apart from the document, so a test leaves
 * m1 unlinked simply by not calling addMedia.
 */
#include "workspace/export_dialogs/speed_change_action.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "document/timeline_track.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"
#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro {
namespace {

using namespace kavro::test;
using kavro::testing::await;
using kavro::testing::refusalOf;

// c2 starts at 2000 ms, exactly where c1 ends, so the clip being retimed has a direct neighbour.
TimelineDocument twoClips(bool locked = false) {
    DocumentParts parts;
    parts.assets = {asset("m1", 2000)};
    parts.clips = {clip("c1", "m1", 0, 2000), clip("c2", "m1", 2000, 1000)};
    if (locked) parts.tracks[0].locked = true;
    return parts.build();
}

class SpeedChangeActionTest : public ::testing::Test {
protected:
    void SetUp() override { kavro::testing::ensureTestApplication<QCoreApplication>(); }

    void addMedia(EditorRig& rig) {
        rig.session->setMediaPath("m1", kavro::testing::makeVideoWithSound(folder_.path(), "m1.mp4", 2.0));
    }
    QString derived() const { return QDir(folder_.path()).absoluteFilePath("derived-media"); }

    QTemporaryDir folder_;
};

TEST_F(SpeedChangeActionTest, TwiceAsFastSwapsTheClipOntoTheRenderedItem) {
    EditorRig rig(twoClips());
    addMedia(rig);
    bool stopped = false;
    bool busyWhileRendering = false;
    // Sampled at each editor change. The |= keeps one busy moment, so the release at the end
    // cannot erase it.
    onEditorChange(*rig.editor, rig.editor.get(), [&] { busyWhileRendering |= rig.editor->isBusy(); });
    await(renderSpeedChangedMedia(
        *rig.editor, "c1", 2.0, [&] { stopped = true; }, derived()));
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(busyWhileRendering);
    EXPECT_FALSE(rig.editor->isBusy());
    const TimelineDocument& document = rig.session->document();
    const TimelineClip& retimed = document.clips()[0];
    EXPECT_NE(retimed.assetId, "m1");
    // 2000 ms at speed 2 should last 1000 ms; the margin allows for a rendered length that is not
    // exact.
    EXPECT_NEAR(double(retimed.endMs - retimed.startMs), 1000.0, 100.0);
    const QString path = rig.session->mediaPaths().value(QString::fromStdString(retimed.assetId));
    EXPECT_TRUE(path.startsWith(derived() + "/speed-")) << path.toStdString();
}

TEST_F(SpeedChangeActionTest, RefusalsLeaveTheEditorFree) {
    EditorRig locked(twoClips(true));
    addMedia(locked);
    EXPECT_EQ(refusalOf(renderSpeedChangedMedia(*locked.editor, "c1", 2.0, {}, derived())),
              "Piste verrouillée.");
    EditorRig unlinked(twoClips());
    EXPECT_EQ(refusalOf(renderSpeedChangedMedia(*unlinked.editor, "c1", 2.0, {}, derived())),
              "Reliez le média.");
    // The clip is still unlinked, yet the speed is what gets refused, so the speed is checked
    // before the media link.
    EXPECT_EQ(refusalOf(renderSpeedChangedMedia(*unlinked.editor, "c1", 4.01, {}, derived())),
              "Vitesse invalide.");
    EXPECT_FALSE(unlinked.editor->isBusy());
    // The three refusals share this folder, so its absence shows that none of them got as far as
    // creating output.
    EXPECT_FALSE(QFileInfo::exists(derived()));
}

}  // namespace
}  // namespace kavro
