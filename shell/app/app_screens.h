#pragma once

#include <QString>
#include <functional>

#include "shell/app/root_screens.h"
#include "shell/screens/screen_stack.h"

namespace kavro {

class BackendAuthSource;
class BackendClient;
class EditorScreen;
class ImportRequestCoordinator;
class LicenceRegistry;
class Navigator;
class OpenEditorRegistry;

// The real screens of the root application: the sign-in form, and the signed-in home whose
// projects open in editor screens pushed on the navigator.
class AppScreens : public RootScreens, public ScreenStack {
public:
    AppScreens(BackendAuthSource& auth, ImportRequestCoordinator& coordinator, OpenEditorRegistry& registry,
               const LicenceRegistry& licences, QString supportFolder, std::function<Navigator*()> navigator);

    QWidget* signInScreen(RootAuthSource* auth) override;
    QWidget* signedInHome(const QString& userId) override;

    void pushScreen(QWidget* screen) override;
    void removeScreen(QWidget* screen) override;
    bool isTopScreen(const QWidget* screen) const override;

private:
    EditorScreen* makeEditor(const QString& workspaceId, const QString& projectId,
                             std::function<void(bool)> ready);

    BackendAuthSource& auth_;
    BackendClient& client_;
    ImportRequestCoordinator& coordinator_;
    OpenEditorRegistry& registry_;
    const LicenceRegistry& licences_;
    QString supportFolder_;
    std::function<Navigator*()> navigator_;
};

}  // namespace kavro
