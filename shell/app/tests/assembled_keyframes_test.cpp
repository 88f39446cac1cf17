// Keyframes made from the inspector's rows in the editor the application assembles: two opacity
// keyframes, each one undo step, seen on the monitor, and the exported film showing the same frame.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "document/edit/clip_keyframes.h"
#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/app/tests/picture_comparison.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/editor_screen/panel_frame.h"
#include "workspace/export_dialogs/export_dialog.h"
#include "workspace/export_dialogs/export_status_panel.h"
#include "workspace/inspector/animation_curve_canvas_widget.h"
#include "workspace/inspector/animation_curves_dialog.h"
#include "workspace/inspector/clip_inspector_panel.h"
#include "workspace/inspector/clip_property_rows.h"
#include "workspace/inspector/keyframe_property_row.h"
#include "workspace/inspector/keyframe_strip.h"
#include "workspace/inspector/numeric_property_field.h"
#include "workspace/inspector/parameters_page.h"
#include "workspace/monitor/monitor_panel.h"
#include "workspace/monitor/monitor_toolbar.h"
#include "workspace/monitor/monitor_viewport.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_panel.h"

namespace kavro {
namespace {

using testing::waitUntil;

// Decoding under the sanitizers on a loaded machine: a wide bound.
constexpr int kPictureBoundMs = 60000;
using test::comparable;
using test::difference;
using test::litArea;

// Averages qGray, which runs from 0 to 255, over all pixels. An empty image gives 0, because the
// divisor is held at 1 or more.
double meanLuma(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    return sum / std::max(1, image.width() * image.height());
}

// Setting the text from code does not make a QLineEdit emit editingFinished, so the signal is
// emitted by hand, as Enter or leaving the field would do. Without it the field would hold the
// text but commit nothing.
void submit(NumericPropertyField& field, const QString& text) {
    field.textBox().setText(text);
    emit field.textBox().editingFinished();
}

TEST(AssembledKeyframes, TwoOpacityKeyframesFromTheRowsDimTheMonitorAndTheExportAlike) {
    test::AssembledEditor rig({1400, 900});
    EditorScreen* editor =
        rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 4.0));
    ASSERT_NE(editor, nullptr);
    EditorController& controller = editor->controller();
    auto* inspector = qobject_cast<ClipInspectorPanel*>(editor->view().inspector().content());
    auto* monitor = qobject_cast<MonitorPanel*>(editor->view().monitor().content());
    auto* timeline = qobject_cast<TimelinePanel*>(editor->view().timeline().content());
    ASSERT_TRUE(inspector && monitor && timeline);
    // The id comes from the document by clip kind, since the imported film also has sound and the
    // test needs the picture's clip. The id stays usable after edits, unlike a reference to the
    // clip.
    std::string video;
    for (const TimelineClip& clip : controller.session().document().clips())
        if (clip.kind == ClipKind::video) video = clip.id;
    ASSERT_FALSE(video.empty());
    // Selects the clip through a real click in the middle of its tile. The next check stops the
    // test if another clip, or none, was selected, as the later inspector edits are read back from
    // this clip.
    QTest::mouseClick(timeline->lanes(), Qt::LeftButton, {},
                      timeline->lanes()->tileRect(video)->center().toPoint());
    ASSERT_EQ(controller.selectedClipId(), video);
    inspector->chooseTab(ClipInspectorPanel::parameters);
    // Looks the row up at each use, so no reference to it is held across edits and tab changes.
    const auto opacityRow = [&]() -> KeyframePropertyRow& {
        return inspector->parametersPage()->propertyRows()->row("opacity");
    };
    // One user action must raise this size by exactly one. It is read just before and just after
    // the action, so that earlier edits do not count.
    const auto steps = [&] { return controller.session().undoStack().size(); };
    // Returns a copy of the clip as the document holds it now, so each check sees the latest edit
    // and no reference outlives the loop. A missing clip throws, which fails the test.
    const auto clip = [&] {
        for (const TimelineClip& c : controller.session().document().clips())
            if (c.id == video) return c;
        throw std::out_of_range(video);
    };

    // At 0 s: the diamond adds a keyframe holding 100 %, then 0 typed in the field replaces it.
    controller.preview().seekPreview(0);
    opacityRow().toggleButton().click();
    submit(opacityRow().field(), "0");
    // The field works in percent but the keyframe stores a fraction: 0 typed is 0.0, and 100 typed
    // later is 1.0. Times are in milliseconds on the clip, which is why a seek to 2000 gives a
    // keyframe at 2000.
    EXPECT_EQ(keyframeOf(clip(), "opacity", 0), (Keyframe{0, 0.0, "linear"}));
    // At 2 s: 100 typed on the animated channel is one more keyframe, one undo step.
    controller.preview().seekPreview(2000);
    const std::size_t beforeSecond = steps();
    submit(opacityRow().field(), "100");
    EXPECT_EQ(steps(), beforeSecond + 1);
    EXPECT_EQ(keyframeOf(clip(), "opacity", 2000), (Keyframe{2000, 1.0, "linear"}));
    EXPECT_EQ(opacityRow().toggleButton().text(), "◆");
    // Asks whether the list is hidden within its row, so the result does not depend on whether the
    // row itself is on screen.
    EXPECT_TRUE(opacityRow().easeList().isVisibleTo(&opacityRow()));

    const auto picture = [&] { return monitor->viewport()->grab().toImage(); };
    // Measured once on the bright frame at 2 s and used again for the dimmed frame at 1 s, so both
    // brightness values come from the same pixels of the viewport.
    QRect area;
    ASSERT_TRUE(waitUntil(
        [&] {
            area = litArea(picture());
            return area.width() > 100;
        },
        kPictureBoundMs))
        << "the frame at 2 s reaches the monitor at full opacity";
    const double fullLuma = meanLuma(comparable(picture(), area));
    controller.preview().seekPreview(1000);
    // The playhead is halfway between 0.0 at 0 ms and 1.0 at 2000 ms, so linear easing gives 0.5,
    // shown as 50, with no keyframe at 1000.
    EXPECT_EQ(opacityRow().field().shownValue(), 50);
    QImage halfway;
    // The viewport can still show the 2 s frame just after the seek, with a ratio near 1, so the
    // picture is polled until the dimmed one arrives. The last picture polled stays in halfway and
    // is compared with the export further down.
    EXPECT_TRUE(waitUntil(
        [&] {
            halfway = comparable(picture(), area);
            const double ratio = meanLuma(halfway) / fullLuma;
            return ratio > 0.35 && ratio < 0.65;
        },
        kPictureBoundMs))
        << "at 1 s the monitor is about half as bright as at 2 s (" << meanLuma(halfway) << " of " << fullLuma
        << ")";
    RecordProperty("monitor_luma_1s_over_2s",
                   QString::number(meanLuma(halfway) / fullLuma, 'f', 3).toStdString());
    // The rows with their strips, the opacity row in view.
    controller.viewOptions().setKeyframesShown(true);
    inspector->parametersPage()->ensureWidgetVisible(&opacityRow());
    EXPECT_TRUE(opacityRow().strip().isVisibleTo(&opacityRow()));
    rig.screenshot("keyframes-opacity-rows");

    // Undo takes the second keyframe away in one step, redo brings it back.
    controller.undoEdit();
    EXPECT_EQ(keyframeOf(clip(), "opacity", 2000), std::nullopt);
    EXPECT_EQ(keyframeOf(clip(), "opacity", 0), (Keyframe{0, 0.0, "linear"}));
    controller.redoEdit();
    // The export below must render both keyframes, so the test stops here if redo did not restore
    // the second one.
    ASSERT_EQ(keyframeOf(clip(), "opacity", 2000), (Keyframe{2000, 1.0, "linear"}));

    // The exported film at 1 s shows what the monitor showed.
    const QString film = rig.path("out/fondu.mp4");
    // Each answer is set up before the click that opens its dialog: the export dialog's before the
    // toolbar button, the save dialog's before the button inside the export dialog.
    test::answerNextDialog<ExportDialog>([film](ExportDialog* dialog) {
        test::answerNextSaveDialog(film);
        test::buttonLabelled(dialog, "Choisir le fichier")->click();
    });
    editor->findChild<MonitorToolbar*>()->buttonFor("Exporter MP4 · Préférences Prenolite")->click();
    ExportStatusPanel& panel = editor->view().exportPanel();
    // The card reads "Vidéo exportée" whenever no export runs: the film must exist and the run be over.
    ASSERT_TRUE(waitUntil(
        [&] {
            return QFileInfo(film).size() > 0 && !controller.isExporting() && panel.isVisible() &&
                   panel.titleText() == "Vidéo exportée";
        },
        120000))
        << "card \"" << panel.titleText().toStdString() << "\", exporting " << controller.isExporting()
        << ", status " << controller.statusMessage().value_or("").toStdString();
    // With -ss ahead of -i the input is sought first, then a single frame is written as a PNG. The
    // 2 s frame serves only to find the picture's area, as on the monitor.
    const QImage exportedFull(
        testing::makeMedia(rig.mediaFolder(), "export-2s.png", {"-ss", "2", "-i", film, "-frames:v", "1"}));
    const QImage exportedHalf(
        testing::makeMedia(rig.mediaFolder(), "export-1s.png", {"-ss", "1", "-i", film, "-frames:v", "1"}));
    const QRect exportedArea = litArea(exportedFull);
    ASSERT_GT(exportedArea.width(), 100);
    const double gap = difference(comparable(exportedHalf, exportedArea), halfway);
    // The limit of 20 out of 255 is just under 8 %, which leaves room for encoding and scaling
    // differences but not for a film exported at full opacity.
    EXPECT_LT(gap, 20) << "the exported frame at 1 s differs from the monitor's by " << gap << " of 255";
    RecordProperty("exported_vs_monitor_difference", QString::number(gap, 'f', 2).toStdString());

    // "Courbes d’animation" from the parameters page: a double-click at 3 s adds a third point.
    QPushButton* curvesButton = inspector->parametersPage()->curvesButton();
    ASSERT_NE(curvesButton, nullptr) << "the editor gives the inspector its curves dialog";
    curvesButton->click();
    AnimationCurvesDialog* curves = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (curves = editor->window()->findChild<AnimationCurvesDialog*>()) && curves->isVisible();
    }));
    EXPECT_EQ(curves->windowTitle(), "Courbes d’animation");
    EXPECT_EQ(curves->summary().text(), "4.00 s · 2 points");
    AnimationCurveCanvasWidget& canvas = curves->canvas();
    const std::size_t beforeCurve = steps();
    // Three quarters of the width on a 4 s clip is 3000 ms. The position is cut to a whole pixel,
    // hence the 10 ms tolerance on the selected point below.
    const QPoint atThreeSeconds(canvas.width() * 3 / 4, canvas.height() / 4);
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, atThreeSeconds);
    EXPECT_EQ(steps(), beforeCurve + 1);
    EXPECT_EQ(curves->summary().text(), "4.00 s · 3 points");
    ASSERT_TRUE(curves->selectedMs());
    EXPECT_NEAR(static_cast<double>(*curves->selectedMs()), 3000, 10);
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(KAVRO_SCREENSHOT_DIR);
    curves->grab().save(QString(KAVRO_SCREENSHOT_DIR) + "/keyframes-curves-dialog.png");
    curves->close();
}

}  // namespace
}  // namespace kavro
