// libFuzzer target for the two document readers: the flat reader of text and the reader of decoded
// values. Whatever the input, nothing but a format error may escape; whatever is accepted must
// re-encode to text that reads back to the same bytes, of the size the document measured for itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/timeline_json_reader.h"
#include "document/timeline_json_writer.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "document reader fault: %s\n", what);
    std::abort();
}

template <class Read>
std::optional<kavro::TimelineDocument> readOrRefuse(Read read) {
    try {
        return read();
    } catch (const kavro::FormatError&) {
        return std::nullopt;
    } catch (const kavro::JsonDecodeError&) {
        return std::nullopt;
    }
    // Anything else propagates and libFuzzer reports it as an uncaught exception.
}

void checkRoundTrip(const kavro::TimelineDocument& document) {
    const std::string encoded = kavro::encodeTimelineJson(document);
    if (document.encodedSize() != static_cast<std::int64_t>(encoded.size())) fault("stored size differs");
    const auto reread = readOrRefuse([&] { return kavro::decodeTimelineJson(encoded); });
    if (!reread) fault("an accepted document is refused once written");
    if (kavro::encodeTimelineJson(*reread) != encoded) fault("written text changes on a second round");
    if (!(*reread == document)) fault("the reread document differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fromText = readOrRefuse([&] { return kavro::decodeTimelineJson(text); });
    const auto fromValue = readOrRefuse([&] { return kavro::parseProjectTimeline(kavro::decodeJson(text)); });
    if (fromText.has_value() != fromValue.has_value()) fault("the two readers disagree on acceptance");
    if (fromText) {
        checkRoundTrip(*fromText);
        if (kavro::encodeTimelineJson(*fromText) != kavro::encodeTimelineJson(*fromValue))
            fault("the two readers read different documents");
    }
    return 0;
}
