#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <memory>

#include "backend/testing/backend_process.h"
#include "media/testing/media_tool_children.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/scoped_environment.h"
#include "shell/app/app_startup.h"
#include "shell/app/navigator.h"
#include "shell/app/root_app.h"
#include "shell/app/tests/fake_app_host.h"
#include "shell/backend/backend_client.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/projects_screen.h"
#include "shell/startup/start_app.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro::test {

// The whole application as the host program runs it, over a real kavro-backend on loopback: the
// start-up steps, the root application, the demo account signed in, the projects screen and the
// editor screens it opens, in a shown and active window of the given size, so keys go where the
// focus is. Every folder the application writes to (data, cache, settings, videos, media made by
// the test) belongs to the rig, and the environment it changed is given back when it goes.
class AssembledEditor {
public:
    explicit AssembledEditor(QSize windowSize = {1280, 800}) {
        for (const char* folder : {"data", "cache", "config", "Vidéos", "media", "out"})
            QDir(root_.path()).mkpath(folder);
        // The host program's names, which place the application's data folder.
        QCoreApplication::setOrganizationName("Molvane");
        QCoreApplication::setApplicationName("Kavro");
        environment_.set("XDG_DATA_HOME", path("data"));
        environment_.set("XDG_CACHE_HOME", path("cache"));
        environment_.set("XDG_CONFIG_HOME", path("config"));
        environment_.set("KAVRO_SESSION_STORE_FILE", path("data/session.json"));
        QFile dirs(path("config/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_VIDEOS_DIR=\"" + QFile::encodeName(videosFolder()) + "\"\n");
        dirs.close();

        start(windowSize);
        testing::await(
            app_->backendClient()->auth().signInWithPassword(testing::kDemoEmail, testing::kDemoPassword));
        EXPECT_TRUE(waitForProjects());
    }

    ~AssembledEditor() { EXPECT_TRUE(testing::waitForMediaToolChildren()); }

    // The program closed and started again on the same folders: the stored session signs the user
    // back in, and the projects screen opens the last project again by itself.
    void restart() {
        const QSize size = window().size();
        EXPECT_TRUE(testing::waitForMediaToolChildren());
        host_.content->close();
        delete host_.content;
        host_.content = nullptr;
        start(size);
    }

    bool waitForProjects() {
        return testing::waitUntil(
            [&] {
                auto* home = projects();
                return home && home->home().selectedWorkspace() && !home->home().busy();
            },
            20000);
    }

    // The window active again (an answered dialog gives the activation back later).
    bool activateWindow() {
        window().activateWindow();
        return QTest::qWaitForWindowActive(&window());
    }

    QString path(const QString& name) const { return QDir(root_.path()).filePath(name); }
    QString videosFolder() const { return path("Vidéos"); }
    QString mediaFolder() const { return path("media"); }
    QUrl backendAddress() const { return backend_.baseAddress(); }

    QWidget& window() const { return *host_.content; }
    AppStartup& app() const { return *app_; }
    BackendClient& client() const { return *app_->backendClient(); }
    Navigator& navigator() const { return window().findChild<RootApp*>()->navigator(); }
    ProjectsScreen* projects() const { return qobject_cast<ProjectsScreen*>(topScreen()); }
    EditorScreen* editor() const { return qobject_cast<EditorScreen*>(topScreen()); }

    // A new empty project of the demo workspace, open in an editor.
    EditorScreen& openNewProject(const QString& name) {
        const QJsonObject created =
            testing::await(createWorkspaceProject(client(), testing::kDemoWorkspace, name));
        projects()->home().openProject(created);
        EXPECT_TRUE(testing::waitUntil([&] { return editor() && !editor()->session().isBusy(); }));
        return *editor();
    }

    // A file handed over as another program would: it becomes a new project that opens in the
    // editor, loaded and editable, once the hand-over has written its answer.
    EditorScreen* importAsNewProject(const QString& file) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const EditorScreen* before = editor();
        app_->coordinator().runImportRequestSerially(file, id);
        EXPECT_TRUE(testing::waitUntil(
            [&] {
                return QFile::exists(app_->coordinator().results().resultPath(id)) && editor() != before &&
                       editorReady() && !editor()->controller().isBusy();
            },
            60000));
        return editor();
    }

    bool editorReady() const {
        EditorScreen* open = editor();
        return open && !open->session().isBusy() && !open->session().document().clips().empty() &&
               open->controller().isEditingAllowed();
    }

    // The window as the user sees it, kept beside the build.
    QImage screenshot(const QString& name) const {
        QApplication::processEvents();
        const QImage image = window().grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(KAVRO_SCREENSHOT_DIR);
        image.save(QString(KAVRO_SCREENSHOT_DIR) + "/" + name + ".png");
        return image;
    }

private:
    void start(QSize windowSize) {
        app_ = new AppStartup(host_, {}, {backend_.baseAddress().toString(), testing::kTestPublicKey});
        startApp(*app_);
        EXPECT_TRUE(testing::waitUntil([&] { return host_.content != nullptr; }, 20000));
        window().resize(windowSize);
        window().show();
        EXPECT_TRUE(activateWindow());
    }

    QWidget* topScreen() const {
        auto* root = host_.content ? host_.content->findChild<RootApp*>() : nullptr;
        return root ? root->navigator().top() : nullptr;
    }

    QTemporaryDir root_;
    testing::ScopedEnvironment environment_;
    testing::BackendProcess backend_;
    FakeAppHost host_;
    AppStartup* app_ = nullptr;  // owned by the host once it has it
};

// The visible dialog of that title, if one is open.
inline QDialog* visibleDialogTitled(const QString& title) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top);
            dialog && dialog->isVisible() && dialog->windowTitle() == title)
            return dialog;
    return nullptr;
}

// The push button of `parent` with exactly that text.
inline QPushButton* buttonLabelled(QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Answers the next modal dialog of type T that opens, from inside its own event loop, the way a
// user would; gives up (and fails the test) if none comes within the bound.
template <typename T>
void answerNextDialog(std::function<void(T*)> answer, int boundMs = 20000) {
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, answer, started, boundMs] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<T*>(top);
            if (!dialog || !dialog->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            answer(dialog);
            return;
        }
        if (started->elapsed() > boundMs) {
            ADD_FAILURE() << "no dialog came";
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

// Chooses that file in a file dialog and accepts it. The name is typed into the name field too:
// once that field holds the focus, selectFile leaves it as it is, and accept() would find no file.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}

// The next file dialog's answer: this path, or cancel when empty.
inline void answerNextFileDialog(const QString& chosen) {
    answerNextDialog<QFileDialog>([chosen](QFileDialog* dialog) {
        if (chosen.isEmpty()) return dialog->reject();
        chooseInFileDialog(dialog, chosen);
    });
}

// The save dialog's answer: this path, or cancel when empty.
inline void answerNextSaveDialog(const QString& chosen) { answerNextFileDialog(chosen); }

// Chooses the entry that starts with `label` in the next popup menu; returns through `enabled`
// whether it could be chosen (a disabled entry closes the menu with nothing). Gives up (and fails
// the test) if no menu comes within the bound; the poll it returns can be stopped sooner.
inline QPointer<QTimer> chooseInNextMenu(const QString& label,
                                         std::shared_ptr<std::optional<bool>> enabled = {},
                                         int boundMs = 20000) {
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, label, enabled, started, boundMs] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (started->elapsed() <= boundMs) return;
            ADD_FAILURE() << "no menu came for " << label.toStdString();
            poll->deleteLater();
            return poll->stop();
        }
        poll->stop();
        poll->deleteLater();
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(label)) continue;
            if (enabled) *enabled = action->isEnabled();
            if (!action->isEnabled()) break;
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        if (enabled && !enabled->has_value()) *enabled = false;
        menu->close();
    });
    poll->start(20);
    return poll;
}

}  // namespace kavro::test
