#pragma once

#include <functional>

namespace kavro {

// The steps of the application's start-up, each given by the application (and by fakes in
// tests). Steps that wait for something call their continuation when they are done.
class StartupSteps {
public:
    using Continue = std::function<void()>;

    virtual ~StartupSteps() = default;

    virtual void initialiseToolkitBinding() = 0;
    virtual void registerThirdPartyLicences() = 0;
    // Once per process; a failure throws and stops the start-up.
    virtual void initialiseMediaPlayer() = 0;
    virtual void registerLifecycleChannel() = 0;
    virtual void initImportHandOff(Continue next) = 0;
    // True when the backend's base address and public key are set and well formed.
    virtual bool backendConfigured() = 0;
    virtual void initialiseBackendClient(Continue next) = 0;
    virtual void runRootApp(bool configured) = 0;
};

}  // namespace kavro
