/*
 * Gives screen tests the application's client side over a live backend process. BackendScreenRig
 * starts the backend, connects and initializes the client, then builds the sign-in service and
 * form over it. A test of the signed-in home calls signInDemo first and homeSetup afterwards, and
 * shows its screens on a WidgetScreenStack.
 */
#pragma once

#include <QStackedWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "backend/testing/backend_process.h"
#include "platform/testing/qt_await.h"
#include "shell/auth/auth_form_controller.h"
#include "shell/auth/backend_sign_in_service.h"
#include "shell/backend/backend_client.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/session_store.h"
#include "shell/backend/testing/backend_client_for_tests.h"
#include "shell/screens/cloud_editor_setup.h"
#include "shell/screens/projects_screen.h"
#include "shell/screens/screen_stack.h"

namespace kavro::test {

inline constexpr char kNewMember[] = "new.member@kavro.local";

// The navigation of the tests: a stack of screens in one window.
class WidgetScreenStack : public ScreenStack {
public:
    QStackedWidget widget;
    void pushScreen(QWidget* screen) override { widget.setCurrentIndex(widget.addWidget(screen)); }
    // removeWidget takes the screen off the stack without deleting it; deleteLater postpones the
    // deletion to the event loop, so a screen can ask for its own removal from one of its
    // handlers.
    void removeScreen(QWidget* screen) override {
        widget.removeWidget(screen);
        screen->deleteLater();
    }
    bool isTopScreen(const QWidget* screen) const override { return widget.currentWidget() == screen; }
};

// A real kavro-backend on loopback with the application's client, sign-in service and form over it,
// and a support folder of its own.
struct BackendScreenRig {
    // Declaration order matters: the client is configured from the running backend and the session
    // store, and reverse destruction takes down the form, service and client before those two.
    std::unique_ptr<testing::BackendProcess> backend =
        std::make_unique<testing::BackendProcess>(QStringList{"--add-member", kNewMember});
    MemorySecureStore secure;
    SessionStore sessions{secure};
    std::unique_ptr<BackendClient> client =
        configureBackendClient(testing::clientConfigFor(*backend), sessions);
    std::unique_ptr<BackendSignInService> service;
    std::unique_ptr<AuthFormController> form;
    QTemporaryDir support;

    BackendScreenRig() {
        testing::await(client->initialize());
        service = std::make_unique<BackendSignInService>(*client);
        form = std::make_unique<AuthFormController>(*service);
    }

    void signInDemo() {
        testing::await(client->auth().signInWithPassword(testing::kDemoEmail, testing::kDemoPassword));
    }
    QString userId() const { return client->currentUserId().value_or(QString()); }

    // The signed-in home's setup over this backend, opening cloud editors on the stack.
    ProjectsScreenSetup homeSetup(ImportRequestCoordinator& coordinator, OpenEditorRegistry& registry,
                                  ScreenStack& stack) {
        ProjectsScreenSetup setup;
        setup.backend = client.get();
        setup.supportFolder = support.path();
        // Read once here, so a call before sign-in leaves the id empty.
        setup.userId = userId();
        setup.coordinator = &coordinator;
        setup.registry = &registry;
        setup.stack = &stack;
        // Holds on to the rig and the registry without owning them, so both must outlive the
        // screens that may call it.
        setup.makeEditor = [this, &registry](const QString& workspaceId, const QString& projectId,
                                             std::function<void(bool)> ready) {
            return new EditorScreen(cloudEditorSetup(*client, support.path(), workspaceId, projectId,
                                                     &registry, std::move(ready)));
        };
        return setup;
    }
};

}  // namespace kavro::test
