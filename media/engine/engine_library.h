#pragma once

#include <QLibrary>
#include <QString>
#include <memory>
#include <stdexcept>

namespace kavro {

// The engine library's file, looked for in the application's own folder only.
inline constexpr char kEngineLibraryFileName[] = "libkavro_engine.so";

// The engine library cannot be opened, or lacks an export. Not a message for the user: callers
// report it as any other failure.
class EngineUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Holder of the engine library: opened by absolute path from the application's folder on first use
// (a bare name would search the system's library path, not ours, and invite a stray copy), every
// export looked up afresh at each call.
class EngineLibrary {
public:
    // `folder`: where the library lies; the application's folder unless a caller says otherwise.
    explicit EngineLibrary(QString folder = {});

    template <typename Function>
    Function function(const char* name) {
        return reinterpret_cast<Function>(resolve(name));
    }

private:
    QFunctionPointer resolve(const char* name);

    QString folder_;
    std::unique_ptr<QLibrary> library_;
};

}  // namespace kavro
