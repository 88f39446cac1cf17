/*
 * Works the monitor panel through its own buttons and menus, looked up by tooltip, and checks the
 * result in the editor's preview and in the texts the panel shows. The fixture stacks an editor on
 * a ten-second clip, a playback, a shuttle and the panel, over one pool of fake players. Each
 * layer refers to the ones built before it, so the order of construction matters.
 */
#include "workspace/monitor/monitor_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include "platform/testing/test_application.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/monitor/tests/fake_media_player.h"
#include "workspace/monitor/tests/fake_timing.h"

namespace kavro {
namespace {

TimelineDocument tenSeconds() {
    TimelineClip clip;
    clip.id = clip.label = "c";
    clip.assetId = "m";
    clip.atMs = 0;
    clip.endMs = 10000;
    return buildTimelineDocument({clip});
}

class MonitorPanelTest : public ::testing::Test {
protected:
    // The application comes first because widgets cannot be made without it; the optionals keep
    // the editor, playback, shuttle and panel unbuilt until then. Editor and playback receive the
    // same pool. Members are destroyed in reverse order, so the panel goes before what it refers
    // to.
    MonitorPanelTest() {
        testing::ensureTestApplication<QApplication>();
        rig_.emplace(tenSeconds(), EditorServices{.playerSync = players_});
        playback_.emplace(rig_->editor->preview(), *players_, timers_.factory());
        shuttle_.emplace(*playback_, timers_.factory());
        panel_.emplace(*rig_->editor, *playback_, *shuttle_, [](const TimelineClip&) { return QImage(); });
    }

    // The whole tooltip must match, and a miss is recorded as a test failure. Look a button up
    // again after a state change: the play button is found as "Lire le montage" before the click
    // and as "Pause" after it.
    QToolButton* button(const QString& tooltip) {
        for (auto* found : panel_->findChildren<QToolButton*>())
            if (found->toolTip() == tooltip) return found;
        ADD_FAILURE() << tooltip.toStdString();
        return nullptr;
    }
    QString timecode() {
        for (auto* label : panel_->findChildren<QLabel*>())
            if (label->text().contains(" / ")) return label->text();
        return {};
    }

    std::shared_ptr<PlayerJournal> journal_ = std::make_shared<PlayerJournal>();
    std::shared_ptr<PreviewPlayerPool> players_ = std::make_shared<PreviewPlayerPool>(
        [journal = journal_](bool video, const VideoOutputConfiguration&) {
            return std::make_unique<FakeMediaPlayer>(journal, video);
        });
    FakeTimers timers_;
    std::optional<test::EditorRig> rig_;
    std::optional<PreviewPlayback> playback_;
    std::optional<ShuttleControl> shuttle_;
    std::optional<MonitorPanel> panel_;
};

TEST_F(MonitorPanelTest, TheTransportMovesThePlayheadAndTheTimecodeFollows) {
    EXPECT_EQ(timecode(), "00:00:00:00 / 00:00:10:00");
    // The numbers fit 30 frames per second: the last frame of 10 s starts at 9966.67 ms, held as
    // 9966. Read back, 9.966 × 30 = 298.98, cut to frame 298, hence 09:28 and not 09:29.
    button("Fin du montage : dernière image")->click();
    EXPECT_EQ(rig_->editor->preview().position(), 9966);
    EXPECT_EQ(timecode(), "00:00:09:28 / 00:00:10:00");
    button("Reculer d’une image (←)")->click();
    EXPECT_EQ(rig_->editor->preview().position(), 9933);
    button("Début du montage")->click();
    EXPECT_EQ(rig_->editor->preview().position(), 0);
    button("Lire le montage")->click();
    EXPECT_TRUE(rig_->editor->preview().isPlaying());
    EXPECT_NE(button("Pause"), nullptr);
}

TEST_F(MonitorPanelTest, DuringAnExportOnlyTheZoomMenuWorks) {
    rig_->editor->setExporting(true);
    for (const char* tooltip :
         {"Début du montage", "Reculer d’une image (←)", "Lire le montage", "Avancer d’une image (→)",
          "Fin du montage : dernière image", "Résolution de l’aperçu · sans effet sur l’export"})
        EXPECT_FALSE(button(QString::fromUtf8(tooltip))->isEnabled()) << tooltip;
    QToolButton* zoom = button("Zoom du moniteur · molette de la souris");
    EXPECT_TRUE(zoom->isEnabled());
    // Menu entries are picked by index, so inserting one before the 200 % entry shifts this.
    zoom->menu()->actions()[7]->trigger();
    EXPECT_DOUBLE_EQ(rig_->editor->monitorZoom(), 2.0);
    EXPECT_EQ(zoom->text(), "200 %");
    // Here the zoom changes without the menu, so the button's text has to follow the editor.
    rig_->editor->updateEditorView(1.15);
    EXPECT_EQ(zoom->text(), "115 %");
}

TEST_F(MonitorPanelTest, TheResolutionMenuScalesThePreview) {
    QToolButton* resolution = button("Résolution de l’aperçu · sans effet sur l’export");
    EXPECT_EQ(resolution->text(), "Full");
    resolution->menu()->actions()[2]->trigger();
    EXPECT_DOUBLE_EQ(rig_->editor->preview().resolutionFactor(), 0.25);
    EXPECT_EQ(resolution->text(), "Low");
}

TEST_F(MonitorPanelTest, APlaybackProblemShowsUnderTheTransport) {
    rig_->editor->preview().seekPreview(100);  // the clip's media has no path in the session
    bool shown = false;
    // The panel is never shown, so isVisible() would be false for every label; isHidden() tells
    // whether the label itself was hidden.
    for (auto* label : panel_->findChildren<QLabel*>())
        shown = shown || (label->text() == kMediaToRelinkText && !label->isHidden());
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace kavro
