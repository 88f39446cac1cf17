/*
 * Builds the application's screens and wires them to the shared services it holds by reference.
 * The projects screen gets callbacks into this object, among them makeEditor, which assembles an
 * editor's media, capture, voice and drop support before creating it. Pushing, removing and asking
 * for the top screen go through the navigator, which is looked up at each call. The callbacks
 * capture this object, so it has to outlive the screens it makes.
 */
#include "shell/app/app_screens.h"

#include <QFileDialog>
#include <QPointer>

#include "shell/app/backend_auth_source.h"
#include "shell/app/drop_import_overlay.h"
#include "shell/app/navigator.h"
#include "shell/backend/auth_client.h"
#include "shell/backend/backend_client.h"
#include "shell/screens/cloud_editor_setup.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/licences_dialog.h"
#include "shell/screens/projects_screen.h"
#include "shell/screens/sign_in_screen.h"
#include "speech/capture/open_capture_app.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

// The navigator comes as a function because it belongs to the root application, which is created
// after this object and takes it as an argument; calling it earlier would reach a root that does
// not exist yet.
AppScreens::AppScreens(BackendAuthSource& auth, ImportRequestCoordinator& coordinator,
                       OpenEditorRegistry& registry, const LicenceRegistry& licences, QString supportFolder,
                       std::function<Navigator*()> navigator)
    : auth_(auth),
      client_(auth.client()),
      coordinator_(coordinator),
      registry_(registry),
      licences_(licences),
      supportFolder_(std::move(supportFolder)),
      navigator_(std::move(navigator)) {}

// The form comes from the auth source given at construction; the parameter is not used.
QWidget* AppScreens::signInScreen(RootAuthSource*) { return new SignInScreen(auth_.form()); }

QWidget* AppScreens::signedInHome(const QString& userId) {
    ProjectsScreenSetup setup;
    setup.backend = &client_;
    setup.supportFolder = supportFolder_;
    setup.userId = userId;
    setup.coordinator = &coordinator_;
    setup.registry = &registry_;
    setup.stack = this;
    setup.makeEditor = [this](const QString& workspaceId, const QString& projectId,
                              std::function<void(bool)> ready) {
        return makeEditor(workspaceId, projectId, std::move(ready));
    };
    setup.signOut = [this] { auth_.client().auth().signOutLocal(); };
    setup.showLicences = [this](QWidget* screen) {
        showLicencesDialog(screen, licences_.licenceEntries(readLicenceAsset));
    };
    // Does not block: open() returns at once and the answer comes later through picked, with the
    // path or with nullopt when the dialog is dismissed. The dialog has no parent, so deletion on
    // close is what frees it.
    setup.pickProjectFile = [](std::function<void(std::optional<QString>)> picked) {
        auto* dialog =
            new QFileDialog(nullptr, "Ouvrir un fichier .kavro", QString(), "Projet Kavro (*.kavro)");
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        QObject::connect(dialog, &QFileDialog::fileSelected, [picked](const QString& path) { picked(path); });
        QObject::connect(dialog, &QFileDialog::rejected, [picked] { picked(std::nullopt); });
        dialog->open();
    };
    return new ProjectsScreen(std::move(setup));
}

EditorScreen* AppScreens::makeEditor(const QString& workspaceId, const QString& projectId,
                                     std::function<void(bool)> ready) {
    EditorScreenSetup setup =
        cloudEditorSetup(client_, supportFolder_, workspaceId, projectId, &registry_, std::move(ready));
    setup.media = makeEditorMedia();
    // The base address is copied into the callback, so opening the capture application later does
    // not go back to the client.
    setup.openCaptureApp = [base = client_.config().baseAddress](QWidget* screen) {
        openCaptureApp(screen, systemCaptureAppServices(base));
    };
    // The token is read for every request, so a refreshed session is used as soon as it exists.
    setup.voiceService = VoiceServiceConfig{client_.config().baseAddress,
                                            [&auth = client_.auth()]() -> std::optional<QString> {
                                                const auto& session = auth.currentSession();
                                                if (!session) return std::nullopt;
                                                return session->accessToken;
                                            },
                                            workspaceId};
    // The callbacks below need the screen, but it is created from the setup that holds them. They
    // share this pointer, which is null until it is filled after construction and becomes null
    // again when the screen is destroyed.
    auto editor = std::make_shared<QPointer<EditorScreen>>();
    setup.wrapColumn = [editor](QWidget* column) {
        // The timeline's drop areas answer for screen positions.
        auto self = std::make_shared<QPointer<QWidget>>();
        // The overlay's own callback needs the overlay for mapping coordinates, so it goes through
        // self, filled right after construction.
        auto* overlay = new DropImportOverlay(
            column,
            [editor, self](const QStringList& paths, QPointF position) {
                // The drop position is relative to the overlay and is converted to screen
                // coordinates here. A drop is ignored once the editor or the overlay is gone.
                if (*editor && *self) (*editor)->importMedia(paths, (*self)->mapToGlobal(position));
            },
            [editor] { return *editor && (*editor)->isVisible(); });
        *self = overlay;
        return overlay;
    };
    auto* screen = new EditorScreen(std::move(setup));
    *editor = screen;
    // Relies on the screen having called wrapColumn while it was constructed, so that the overlay
    // is already among its children.
    auto* overlay = screen->findChild<DropImportOverlay*>();
    const auto follow = [screen, overlay] {
        overlay->setDropEnabled(screen->controller().isEditingAllowed());
    };
    onEditorChange(screen->controller(), overlay, follow);
    // Sets the starting state at once, so dropping matches the editing permission before a first
    // change is reported.
    follow();
    return screen;
}

void AppScreens::pushScreen(QWidget* screen) { navigator_()->push(screen); }

void AppScreens::removeScreen(QWidget* screen) {
    Navigator* navigator = navigator_();
    // A screen that is no longer in the navigator is left alone, so a repeated removal does
    // nothing.
    if (navigator->indexOf(screen) < 0) return;
    navigator->removeWidget(screen);
    // Deletion waits for the event loop, so a screen can ask for its own removal from one of its
    // handlers and still return into live code.
    screen->deleteLater();
}

bool AppScreens::isTopScreen(const QWidget* screen) const { return navigator_()->top() == screen; }

}  // namespace kavro
