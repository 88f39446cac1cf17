#include "shell/imports/import_request_coordinator.h"
#include "shell/projects/cloud_project_sync.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/open_editor_registry.h"
#include "shell/screens/projects_screen.h"
#include "shell/screens/screen_stack.h"
#include "shell/screens/sign_in_screen.h"
#include "shell/screens/tests/backend_screen_rig.h"
#include "shell/session/project_session.h"
#include "workspace/editor_screen/editor_layout_widget.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace kavro {
namespace {

using testing::waitUntil;

// Renders the widget as it shows on screen and keeps the picture beside the build.
QImage screenshot(QWidget& widget, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(KAVRO_SCREENSHOT_DIR);
    EXPECT_TRUE(image.save(QString(KAVRO_SCREENSHOT_DIR) + "/" + name + ".png"));
    return image;
}

int whitePixels(const QImage& image, QRect area)
{
    int count = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) > 235;
    return count;
}

bool isDark(QRgb pixel) { return qGray(pixel) < 48; }

class StackOfScreens : public ScreenStack {
public:
    QStackedWidget widget;
    void pushScreen(QWidget* screen) override { widget.setCurrentIndex(widget.addWidget(screen)); }
    void removeScreen(QWidget* screen) override
    {
        widget.removeWidget(screen);
        screen->deleteLater();
    }
    bool isTopScreen(const QWidget* screen) const override { return widget.currentWidget() == screen; }
};

TEST(Screenshots, SignInScreen)
{
    test::BackendScreenRig rig;
    SignInScreen screen(*rig.form);
    screen.resize(1280, 800);
    const QImage image = screenshot(screen, "sign-in");
    EXPECT_TRUE(isDark(image.pixel(4, 4)));                    // the gradient, not a light default
    EXPECT_NE(image.pixel(4, 4), image.pixel(1275, 795));      // and it changes across the window
    EXPECT_GT(whitePixels(image, QRect(390, 0, 500, 800)), 50);  // the card's title and texts
}

TEST(Screenshots, ProjectsScreenAndEditorWideAndNarrow)
{
    test::BackendScreenRig rig;
    rig.signInDemo();
    testing::awaitFuture(createWorkspaceProject(*rig.client, testing::kDemoWorkspace, "Montage de démonstration"));
    ImportRequestCoordinator coordinator{ImportResultWriter(QString())};
    OpenEditorRegistry registry;
    StackOfScreens stack;
    ProjectsScreenSetup setup;
    setup.backend = rig.client.get();
    setup.supportFolder = rig.support.path();
    setup.userId = rig.userId();
    setup.coordinator = &coordinator;
    setup.registry = &registry;
    setup.stack = &stack;
    setup.makeEditor = [&](const QString& w, const QString& p, std::function<void(bool)> ready) {
        EditorScreenSetup editor;
        editor.makeSession = [&, w, p] { return makeCloudProjectSession(*rig.client, rig.support.path(), w, p); };
        editor.loadProjectFromCloud = [&](ProjectSession& session, std::function<void()> done) {
            loadProjectFromCloud(session, *rig.client, rig.support.path()).then([done] { done(); });
        };
        editor.registry = &registry;
        editor.ready = std::move(ready);
        return new EditorScreen(std::move(editor));
    };
    auto* home = new ProjectsScreen(std::move(setup));
    stack.pushScreen(home);
    stack.widget.resize(1280, 800);
    stack.widget.show();
    ASSERT_TRUE(waitUntil([&] { return home->selectedWorkspace() && !home->busy() && !home->projects().isEmpty(); }));

    const QImage projects = screenshot(stack.widget, "projects");
    EXPECT_GT(whitePixels(projects, QRect(60, 10, 110, 40)), 40);  // the wordmark beside the icon
    EXPECT_TRUE(isDark(projects.pixel(640, 790)));

    home->openProject(home->projects().front());
    ASSERT_TRUE(waitUntil([&] {
        auto* editor = qobject_cast<EditorScreen*>(stack.widget.currentWidget());
        return editor && !editor->session().isBusy();
    }));
    auto* editor = qobject_cast<EditorScreen*>(stack.widget.currentWidget());
    stack.widget.resize(1400, 900);
    const QImage wide = screenshot(stack.widget, "editor-wide");
    EXPECT_TRUE(editor->view().layoutWidget().currentLayout().wide);
    EXPECT_TRUE(isDark(wide.pixel(700, 450)));

    stack.widget.resize(800, 900);
    const QImage narrow = screenshot(stack.widget, "editor-narrow");
    EXPECT_FALSE(editor->view().layoutWidget().currentLayout().wide);
    EXPECT_EQ(narrow.width(), 800);
    EXPECT_TRUE(editor->view().layoutWidget().inspectorButton()->isVisible());
}

}  // namespace
}  // namespace kavro
