#pragma once

#include <QLibrary>
#include <QString>
#include <memory>
#include <stdexcept>

#include "speech/transcription/speech_engine.h"

namespace kavro {

// The engine library cannot be opened or lacks an export: a fault of the installation, not a
// message for the user.
class SpeechEngineUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The speech calls of the engine library "libkavro_engine.so", opened by absolute path from the
// application's folder on first use; each export is looked up by name at every call.
class SpeechEngineLibrary : public SpeechEngine {
public:
    // `folder`: where the library lies; the application's folder when empty.
    explicit SpeechEngineLibrary(QString folder = {});

    bool prepare() override;
    int progress() override;
    void cancel() override;
    int transcribe(const QString& modelPath, const QString& audioPath, const QString& language,
                   const QString& outputPath) override;

private:
    template <typename Function>
    Function function(const char* name) {
        return reinterpret_cast<Function>(resolve(name));
    }
    QFunctionPointer resolve(const char* name);

    QString folder_;
    std::unique_ptr<QLibrary> library_;
};

}  // namespace kavro
