/*
 * Tells whether a language code is in a fixed table by comparing whole strings exactly, so "EN"
 * and "en-US" are both unknown.
 */
#include "engine/recogniser_languages.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kavro::engine {
namespace {

// The size is written out: one entry too many fails to compile, but one too few leaves an empty
// string_view at the end, and the empty code would then count as known.
constexpr std::array<std::string_view, 100> languageCodes = {
    "en", "zh", "de", "es", "ru", "ko", "fr", "ja", "pt",  "tr", "pl", "ca", "nl", "ar", "sv", "it", "id",
    "hi", "fi", "vi", "he", "uk", "el", "ms", "cs", "ro",  "da", "hu", "ta", "no", "th", "ur", "hr", "bg",
    "lt", "la", "mi", "ml", "cy", "sk", "te", "fa", "lv",  "bn", "sr", "az", "sl", "kn", "et", "mk", "br",
    "eu", "is", "hy", "ne", "mn", "bs", "kk", "sq", "sw",  "gl", "mr", "pa", "si", "km", "sn", "yo", "so",
    "af", "oc", "ka", "be", "tg", "sd", "gu", "am", "yi",  "lo", "uz", "fo", "ht", "ps", "tk", "nn", "mt",
    "sa", "lb", "my", "bo", "tl", "mg", "as", "tt", "haw", "ln", "ha", "ba", "jw", "su", "yue"};

}  // namespace

bool isKnownLanguageCode(const std::string& code) {
    return std::find(languageCodes.begin(), languageCodes.end(), code) != languageCodes.end();
}

}  // namespace kavro::engine
