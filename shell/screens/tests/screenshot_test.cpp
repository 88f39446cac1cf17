/*
 * Renders the sign-in, projects and editor screens at several window sizes, saves each picture as
 * a PNG and samples pixels to catch a lost theme or a broken layout. Each test sizes a widget,
 * passes it to screenshot() and examines the returned image with whitePixels() and isDark(). The
 * checks use loose brightness limits instead of reference pictures, so small differences in fonts
 * or smoothing do not fail them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>

#include "platform/theme/app_theme.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/open_editor_registry.h"
#include "shell/screens/projects_screen.h"
#include "shell/screens/screen_stack.h"
#include "shell/screens/sign_in_screen.h"
#include "shell/screens/tests/backend_screen_rig.h"
#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

using testing::waitUntil;

// Renders the widget as it shows on screen and keeps the picture beside the build.
QImage screenshot(QWidget& widget, const QString& name) {
    // The widget must be shown and its pending events handled before the grab, otherwise the
    // picture could miss a resize that has just been requested.
    widget.show();
    QApplication::processEvents();
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // QImage::save does not create folders, so the directory has to exist first.
    QDir().mkpath(KAVRO_SCREENSHOT_DIR);
    EXPECT_TRUE(image.save(QString(KAVRO_SCREENSHOT_DIR) + "/" + name + ".png"));
    return image;
}

// Counts the pixels with a grey value above 235, which picks up light text on a dark ground.
int whitePixels(const QImage& image, QRect area) {
    int count = 0;
    // Keeps pixel() inside the image. An area wholly outside it becomes empty and the count is 0.
    area = area.intersected(image.rect());
    // QRect's bottom() and right() are inclusive, hence <=: a top of 10 with a height of 40 ends
    // at row 49.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) > 235;
    return count;
}

bool isDark(QRgb pixel) { return qGray(pixel) < 48; }

// The pictures show the screens in the application's own theme.
class Screenshots : public ::testing::Test {
protected:
    // The theme applies to the whole application, so it is set before a test creates its widgets.
    void SetUp() override { applyAppTheme(*qApp); }
};

// The sign-in card stays centred over the gradient at a large and at a small window size.
TEST_F(Screenshots, SignInScreenAtTwoSizes) {
    test::BackendScreenRig rig;
    SignInScreen screen(*rig.form);
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        screen.resize(size);
        const QImage image =
            screenshot(screen, QString("sign-in-%1x%2").arg(size.width()).arg(size.height()));
        const QPoint corner(size.width() - 5, size.height() - 5);
        EXPECT_TRUE(isDark(image.pixel(4, 4)));             // the gradient, not a light default
        EXPECT_NE(image.pixel(4, 4), image.pixel(corner));  // and it changes across the window
        // A band 500 pixels wide around the middle: x runs from 390 to 889 in the 1280 window and
        // from 150 to 649 in the 800 one.
        const QRect centre(size.width() / 2 - 250, 0, 500, size.height());
        EXPECT_GT(whitePixels(image, centre), 50);                         // the card's title and texts
        EXPECT_LT(whitePixels(image, QRect(0, 0, 60, size.height())), 5);  // nothing but gradient beside it
    }
}

TEST_F(Screenshots, ProjectsScreenAndEditorWideAndNarrow) {
    test::BackendScreenRig rig;
    rig.signInDemo();
    // Created before the home exists, so its first load already finds a project. The wait below
    // requires a non-empty list, and front() is used on it later.
    testing::await(createWorkspaceProject(*rig.client, testing::kDemoWorkspace, "Montage de démonstration"));
    ImportRequestCoordinator coordinator{ImportResultWriter(QString())};
    OpenEditorRegistry registry;
    test::WidgetScreenStack stack;
    auto* home = new ProjectsScreen(rig.homeSetup(coordinator, registry, stack));
    stack.pushScreen(home);
    stack.widget.resize(1280, 800);
    stack.widget.show();
    ASSERT_TRUE(waitUntil([&] {
        return home->home().selectedWorkspace() && !home->home().busy() && !home->home().projects().isEmpty();
    }));

    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        stack.widget.resize(size);
        const QImage projects =
            screenshot(stack.widget, QString("projects-%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_GT(whitePixels(projects, QRect(60, 10, 110, 40)), 40);  // the wordmark beside the icon
        // Samples the bottom centre, at (640, 790) in the larger window, where a light default
        // background would show.
        EXPECT_TRUE(isDark(projects.pixel(size.width() / 2, size.height() - 10)));
    }

    home->home().openProject(home->home().projects().front());
    // The editor may not be on the stack yet, so the cast is tested before the session is read.
    ASSERT_TRUE(waitUntil([&] {
        auto* editor = qobject_cast<EditorScreen*>(stack.widget.currentWidget());
        return editor && !editor->session().isBusy();
    }));
    auto* editor = qobject_cast<EditorScreen*>(stack.widget.currentWidget());
    stack.widget.resize(1400, 900);
    const QImage wide = screenshot(stack.widget, "editor-wide");
    // Reads the layout after screenshot() has let the resize take effect. The test asks for wide
    // at 1400 and narrow at 800; it does not pin the width at which the layout switches.
    EXPECT_TRUE(editor->view().layoutWidget().currentLayout().wide);
    EXPECT_TRUE(isDark(wide.pixel(700, 450)));

    stack.widget.resize(800, 900);
    const QImage narrow = screenshot(stack.widget, "editor-narrow");
    EXPECT_FALSE(editor->view().layoutWidget().currentLayout().wide);
    // The picture keeps the requested width, so nothing in the narrow layout forces the window
    // wider. The equality assumes a device pixel ratio of 1.
    EXPECT_EQ(narrow.width(), 800);
    EXPECT_TRUE(editor->view().layoutWidget().inspectorButton()->isVisible());
}

}  // namespace
}  // namespace kavro
