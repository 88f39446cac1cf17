/*
 * Turns the speech calls into C calls on a shared library. Each one goes through resolve, which
 * opens the library when first needed, looks the export up by name and throws
 * SpeechEngineUnavailable if either step fails. Texts cross as UTF-8 through nativeText.
 */
#include "speech/transcription/speech_engine_library.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdint>

namespace kavro {
namespace {

using PrepareFunction = std::int32_t (*)();
using ProgressFunction = std::int32_t (*)();
using CancelFunction = void (*)();
using TranscribeFunction = std::int32_t (*)(const char*, const char*, const char*, const char*);

// NUL-terminated UTF-8; a text holding NUL would reach the engine cut short, so it never goes.
QByteArray nativeText(const QString& text) {
    if (text.contains(QChar(u'\0'))) throw std::invalid_argument("engine text holds NUL");
    return text.toUtf8();
}

}  // namespace

SpeechEngineLibrary::SpeechEngineLibrary(QString folder)
    : folder_(folder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(folder)) {}

QFunctionPointer SpeechEngineLibrary::resolve(const char* name) {
    if (!library_) {
        auto library =
            std::make_unique<QLibrary>(QDir(folder_).absoluteFilePath(QStringLiteral("libkavro_engine.so")));
        if (!library->load()) throw SpeechEngineUnavailable(library->errorString().toStdString());
        // Stored only after a successful load, so a failed opening is tried again at the next call
        // instead of leaving a library that resolves nothing.
        library_ = std::move(library);
    }
    const QFunctionPointer function = library_->resolve(name);
    if (!function) throw SpeechEngineUnavailable(library_->errorString().toStdString());
    return function;
}

// Only 1 counts as ready; 0, the answer while a job runs, and other values give false.
bool SpeechEngineLibrary::prepare() { return function<PrepareFunction>("kavro_ai_prepare")() == 1; }

int SpeechEngineLibrary::progress() { return function<ProgressFunction>("kavro_ai_progress")(); }

void SpeechEngineLibrary::cancel() { function<CancelFunction>("kavro_ai_cancel")(); }

int SpeechEngineLibrary::transcribe(const QString& modelPath, const QString& audioPath,
                                    const QString& language, const QString& outputPath) {
    // Named arrays, because the pointers from constData() must stay valid until the blocking call
    // returns.
    const QByteArray model = nativeText(modelPath), audio = nativeText(audioPath),
                     code = nativeText(language), output = nativeText(outputPath);
    return function<TranscribeFunction>("kavro_ai_transcribe")(model.constData(), audio.constData(),
                                                               code.constData(), output.constData());
}

}  // namespace kavro
