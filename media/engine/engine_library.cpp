/*
 * Loads the engine on the first lookup and keeps it in library_ for later ones; a failed load or a
 * missing name throws EngineUnavailable.
 */
#include "media/engine/engine_library.h"

#include <QCoreApplication>
#include <QDir>

namespace kavro {

EngineLibrary::EngineLibrary(QString folder)
    : folder_(folder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(folder)) {}

QFunctionPointer EngineLibrary::resolve(const char* name) {
    if (!library_) {
        auto library =
            std::make_unique<QLibrary>(QDir(folder_).absoluteFilePath(QLatin1String(kEngineLibraryFileName)));
        if (!library->load()) throw EngineUnavailable(library->errorString().toStdString());
        // Kept only once loaded, so a failed load is tried again at the next call.
        library_ = std::move(library);
    }
    const QFunctionPointer function = library_->resolve(name);
    if (!function) throw EngineUnavailable(library_->errorString().toStdString());
    return function;
}

}  // namespace kavro
