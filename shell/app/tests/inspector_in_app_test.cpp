// The clip inspector as the user reaches it: the application started as the host starts it,
// signed in against a real kavro-backend on loopback, a project opened from the home screen, media
// imported through the editor, and every setting changed in the inspector seen in the document, in
// the undo history and on the monitor.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "document/edit/edit_support.h"
#include "media/testing/generated_media.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/projects/support_folder.h"
#include "shell/screens/editor_screen.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/editor_screen/panel_frame.h"
#include "workspace/editor_screen/panel_sheet.h"
#include "workspace/inspector/clip_inspector_panel.h"
#include "workspace/inspector/clip_property_rows.h"
#include "workspace/inspector/clip_text_field.h"
#include "workspace/inspector/clip_timing_fields.h"
#include "workspace/inspector/color_grade_panel.h"
#include "workspace/inspector/effects_page.h"
#include "workspace/inspector/numeric_property_field.h"
#include "workspace/inspector/parameters_page.h"
#include "workspace/inspector/transitions_panel.h"
#include "workspace/mediabin/media_import.h"
#include "workspace/monitor/monitor_panel.h"
#include "workspace/monitor/monitor_viewport.h"
#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_panel.h"

// Runs one long scenario in which each stage builds on the state the stage before it left behind.
// The helpers reduce a grab of the monitor to a few averages and counts, so a setting is judged by
// how far the picture moves from a baseline taken once the first frame shows. Edits go in through
// the inspector's own fields and are read back from the session's document and undo stack. Checks
// that depend on decoding, painting or file writing poll with a time limit, while document checks
// are made at once. The restart comes last, because the widgets and controller used before it are
// replaced by freshly fetched ones.
KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

using testing::waitUntil;

// Media decoding and the first frames under the sanitizers on a loaded machine: a wide bound.
constexpr int kPictureBoundMs = 60000;

// What the monitor shows, in a few numbers.
struct PictureMeasure {
    // Average of qGray over the whole grab, from 0 to 255, black borders included, so a smaller or
    // dimmer picture lowers it.
    double meanLuma = 0;
    // Sum of |r-g| and |g-b| averaged over all pixels: 0 for any grey, 255 for pure red, 510 for
    // pure green.
    double meanChroma = 0;  // how far the pixels are from grey
    int litPixels = 0;      // pixels that are not black
};

// Converting to RGB32 first makes every scan line an array of QRgb, which the cast below relies
// on.
PictureMeasure measure(const QImage& image) {
    PictureMeasure m;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // At least 1, so that a null or empty image gives zeros instead of a division by zero.
    const int count = std::max(1, rgb.width() * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            const int luma = qGray(line[x]);
            m.meanLuma += luma;
            m.meanChroma += std::abs(r - g) + std::abs(g - b);
            // Counts pixels brighter than 24 out of 255, so near-black ones are left out along
            // with black.
            m.litPixels += luma > 24;
        }
    }
    m.meanLuma /= count;
    m.meanChroma /= count;
    return m;
}

// Exact comparison with no tolerance: one level of difference in one channel counts the pixel.
// Images of different sizes count as differing everywhere in the first.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// QLineEdit::setText does not emit editingFinished, so the signal is raised by hand to stand for
// the user leaving the field or pressing Enter.
void submit(NumericPropertyField& field, const QString& text) {
    field.textBox().setText(text);
    emit field.textBox().editingFinished();
}

QString preferencesFile() { return QDir(applicationSupportFolder()).filePath("transition-preferences.json"); }

// First clip of that kind in document order, or an empty id when there is none. It names a clip
// without ambiguity only while the document holds one of each kind.
std::string clipIdOfKind(const EditorController& editor, ClipKind kind) {
    for (const TimelineClip& clip : editor.session().document().clips())
        if (clip.kind == kind) return clip.id;
    return {};
}

// Looked up by id at each call, so a check made after an edit or an undo reads the document as it
// is then.
const TimelineClip& clipOf(const EditorController& editor, const std::string& id) {
    return clipById(editor.session().document(), id);
}

TEST(InspectorInApp, EverySettingIsOneEditSeenOnTheMonitorAndTheDefaultTransitionSurvivesARestart) {
    test::AssembledEditor rig({1400, 900});
    EditorScreen* editor = &rig.openNewProject("Inspecteur");
    EditorController& controller = editor->controller();
    auto* inspector = qobject_cast<ClipInspectorPanel*>(editor->view().inspector().content());
    ASSERT_NE(inspector, nullptr) << "the left frame holds the inspector";
    auto* monitor = qobject_cast<MonitorPanel*>(editor->view().monitor().content());
    auto* timeline = qobject_cast<TimelinePanel*>(editor->view().timeline().content());
    ASSERT_TRUE(monitor && timeline);

    const QStringList files{testing::makeVideoWithSound(rig.mediaFolder(), "scene.mp4", 4.0),
                            testing::makeTone(rig.mediaFolder(), "voix.wav", 4.0)};
    QFuture<void> imported = importMediaFiles(controller, files);
    ASSERT_TRUE(waitUntil([&] { return imported.isFinished(); }, kPictureBoundMs));
    const std::string video = clipIdOfKind(controller, ClipKind::video);
    const std::string sound = clipIdOfKind(controller, ClipKind::audio);
    ASSERT_FALSE(video.empty() || sound.empty());

    // Selecting the video's tile on the timeline shows it in the inspector.
    const std::optional<QRectF> tile = timeline->lanes()->tileRect(video);
    ASSERT_TRUE(tile);
    QTest::mouseClick(timeline->lanes(), Qt::LeftButton, {}, tile->center().toPoint());
    ASSERT_EQ(controller.selectedClipId(), video);
    inspector->chooseTab(ClipInspectorPanel::parameters);
    ParametersPage* page = inspector->parametersPage();
    ASSERT_NE(page, nullptr);
    // The clip is 4.0 s long and starts at zero in its source, so the out point reads as seconds
    // with three decimals.
    EXPECT_EQ(page->timingFields().outField().text(), "4.000");

    // Grabs the viewport anew at each call, which lets the polling conditions below follow the
    // picture as it changes.
    const auto picture = [&] { return monitor->viewport()->grab().toImage(); };
    // A black or grey monitor measures 0 here, so passing 20 means a coloured frame is showing.
    // The baseline must wait for this, since every later limit is a fraction of it.
    ASSERT_TRUE(waitUntil([&] { return measure(picture()).meanChroma > 20; }, kPictureBoundMs))
        << "the video's first frame reaches the monitor";
    const PictureMeasure shown = measure(picture());
    const auto steps = [&] { return controller.session().undoStack().size(); };

    // Each change: one undo step, the value in the document, the monitor following; then undone.
    struct Change {
        const char* what;
        // Finds its field when it runs, not when the table is built. The order of entries counts:
        // fade-in picks no tab and runs on the one saturation opened.
        std::function<void()> make;
        // Compares the stored value, not the typed one: "20" becomes 0.2, "50" becomes 0.5, "0,3"
        // with a decimal comma becomes 0.3, and a fade of "1" second becomes 1000 ms.
        std::function<bool(const TimelineClip&)> stored;
        // Limits leave room around the expected effect. Scale 0.5 halves both sides, leaving about
        // 0.25 of the lit pixels against a limit of 0.6; opacity 0.2 over black leaves about 0.2
        // of the luma against 0.5. Left empty for volume, which has no picture to check.
        std::function<bool(const PictureMeasure&)> seen;
    } changes[] = {
        {"opacity", [&] { submit(inspector->parametersPage()->propertyRows()->field("opacity"), "20"); },
         [](const TimelineClip& c) { return c.opacity == 0.2; },
         [&](const PictureMeasure& m) { return m.meanLuma < 0.5 * shown.meanLuma; }},
        {"scale", [&] { submit(inspector->parametersPage()->propertyRows()->field("scale"), "50"); },
         [](const TimelineClip& c) { return c.scale == 0.5; },
         [&](const PictureMeasure& m) { return m.litPixels < 0.6 * shown.litPixels; }},
        {"volume",
         [&] { submit(*inspector->parametersPage()->volumeField(), "0,3"); },
         [](const TimelineClip& c) { return c.volume == 0.3; },
         {}},
        {"saturation",
         [&] {
             inspector->chooseTab(ClipInspectorPanel::effects);
             // The field is taken by position, so reordering the grade fields would send the 0 to
             // another setting and fail the stored check.
             submit(*inspector->effectsPage()->gradePanel()->fields()[3], "0");
         },
         [](const TimelineClip& c) { return c.grade.saturation == 0.0; },
         [&](const PictureMeasure& m) { return m.meanChroma < 0.3 * shown.meanChroma; }},
        {"fade-in", [&] { submit(inspector->effectsPage()->fadeInField(), "1"); },
         [](const TimelineClip& c) { return c.fadeInMs == 1000; },
         [&](const PictureMeasure& m) { return m.meanLuma < 0.3 * shown.meanLuma; }},  // at 0 s: not yet in
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::size_t before = steps();
        change.make();
        EXPECT_EQ(steps(), before + 1);
        EXPECT_TRUE(change.stored(clipOf(controller, video)));
        if (change.seen)
            EXPECT_TRUE(waitUntil([&] { return change.seen(measure(picture())); }, kPictureBoundMs));
        // Undoing returns the clip to the state the baseline was measured in, so changes do not
        // add up. The check after it also requires each typed value to differ from the initial
        // one.
        controller.undoEdit();
        EXPECT_FALSE(change.stored(clipOf(controller, video)));
    }
    // Waits for the colour to return after the last undo; with a baseline of 40 the picture must
    // pass 32.
    EXPECT_TRUE(
        waitUntil([&] { return measure(picture()).meanChroma > 0.8 * shown.meanChroma; }, kPictureBoundMs));

    // A text clip's text, typed in its field: one edit, and the monitor draws the new words.
    ASSERT_EQ(addTextClipEdit(controller), EditOutcome::committed);
    const std::string text = clipIdOfKind(controller, ClipKind::text);
    QTest::mouseClick(timeline->lanes(), Qt::LeftButton, {},
                      timeline->lanes()->tileRect(text)->center().toPoint());
    ASSERT_EQ(controller.selectedClipId(), text);
    // The change table left the effects tab open, so the parameters tab is chosen again before its
    // text field is asked for.
    inspector->chooseTab(ClipInspectorPanel::parameters);
    ClipTextField* textField = inspector->parametersPage()->textField();
    ASSERT_NE(textField, nullptr);
    QApplication::processEvents();
    // Taken with the new clip's initial text already on the monitor, so the later difference comes
    // from the words and not from the title appearing.
    const QImage withTitle = picture();
    const std::size_t beforeText = steps();
    // Replaces the whole text in one call, which must give a single undo step.
    textField->setPlainText("Un titre bien plus long");
    EXPECT_EQ(steps(), beforeText + 1);
    EXPECT_EQ(clipOf(controller, text).text, "Un titre bien plus long");
    EXPECT_TRUE(waitUntil([&] { return differingPixels(withTitle, picture()) > 200; }, kPictureBoundMs));

    // The pictures of the inspector, wide and in the narrow layout's sheet, for each kind and tab.
    const std::pair<std::string, const char*> kinds[] = {{video, "video"}, {text, "text"}, {sound, "audio"}};
    const std::pair<ClipInspectorPanel::Tab, const char*> tabs[] = {
        {ClipInspectorPanel::parameters, "parametres"},
        {ClipInspectorPanel::effects, "effets"},
        {ClipInspectorPanel::transitions, "transitions"}};
    for (const char* layout : {"wide", "narrow"}) {
        rig.window().resize(std::string_view(layout) == "wide" ? QSize(1400, 900) : QSize(800, 900));
        QApplication::processEvents();
        EditorLayoutWidget& layoutWidget = editor->view().layoutWidget();
        if (std::string_view(layout) == "narrow") {
            ASSERT_FALSE(layoutWidget.currentLayout().wide);
            // In the narrow layout the inspector is reached through a sheet, which has to be open
            // before the visibility checks and screenshots below.
            layoutWidget.inspectorButton()->click();
            ASSERT_NE(layoutWidget.openSheet(), nullptr);
        }
        for (const auto& [id, kind] : kinds) {
            controller.selectClip(id);
            for (const auto& [tab, name] : tabs) {
                inspector->chooseTab(tab);
                EXPECT_TRUE(inspector->isVisible());
                // Two layouts, three kinds and three tabs give 18 pictures, with names such as
                // inspector-narrow-text-effets.
                rig.screenshot(QString("inspector-%1-%2-%3").arg(layout, kind, name));
            }
        }
        if (layoutWidget.openSheet()) layoutWidget.openSheet()->closeSheet();
    }

    // The default transition chosen in the "Transitions" tab, kept on this machine.
    inspector->chooseTab(ClipInspectorPanel::transitions);
    QComboBox& defaultKind = inspector->transitionsPanel().defaultKind();
    defaultKind.setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted here.
    emit defaultKind.activated(1);
    // Compares the file's exact bytes, so a change in key order or spacing fails too. Waiting here
    // puts the choice on disk before the restart.
    ASSERT_TRUE(waitUntil([&] {
        QFile file(preferencesFile());
        return file.open(QIODevice::ReadOnly) && file.readAll() == R"({"kind":"dip","durationMs":500})";
    }));
    rig.restart();  // signed in from the stored session, the project opened again
    ASSERT_TRUE(waitUntil(
        [&] { return rig.editor() && !rig.editor()->session().isBusy() && rig.editor()->isVisible(); },
        30000));
    // Editor, inspector and controller are all fetched again from the rig; the pointers and
    // references taken before the restart must not be used from here on.
    EditorScreen* reopened = rig.editor();
    auto* secondInspector = qobject_cast<ClipInspectorPanel*>(reopened->view().inspector().content());
    ASSERT_NE(secondInspector, nullptr);
    secondInspector->chooseTab(ClipInspectorPanel::transitions);
    // The box shows the translated label while the preferences hold the kind "dip", so both are
    // checked.
    EXPECT_TRUE(waitUntil([&] {
        return secondInspector->transitionsPanel().defaultKind().currentText() == "Passage au noir";
    }));
    EXPECT_EQ(reopened->controller().transitionPreferences().kind(), "dip");
}

}  // namespace
}  // namespace kavro
