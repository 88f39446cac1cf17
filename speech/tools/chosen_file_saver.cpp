/*
 * Adapts a plain saving callback to the awaitable saver the voice studio takes.
 */
#include "speech/tools/chosen_file_saver.h"

namespace kavro {
namespace {

// Parameters are taken by value so that the coroutine owns them until it runs.
Async<void> saveNow(ChosenFileSaver save, QByteArray bytes, QString suggestedName, QString extension) {
    save(bytes, suggestedName, extension);
    co_return;
}

}  // namespace

VoiceFileSaver voiceFileSaver(ChosenFileSaver save) {
    return [save = std::move(save)](QByteArray bytes, QString suggestedName, QString extension) {
        return saveNow(save, std::move(bytes), std::move(suggestedName), std::move(extension));
    };
}

}  // namespace kavro
