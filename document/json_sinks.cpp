/*
 * Turns a sequence of begin, key, value and end calls into compact JSON text, a byte count or an
 * nlohmann value. Text and count run through the same templates, instantiated here for std::string
 * and ByteCounter, so the count equals the length of the text. The value sink builds its tree in
 * place, with a stack of pointers to the open containers. Calls must nest properly, and inside an
 * object a key comes before each value.
 */
#include "document/json_sinks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "document/text_rules.h"

namespace kavro {

template <class Out>
void appendJsonEscaped(Out& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t plain = 0;  // start of the run of bytes copied as they are
    const auto flush = [&](std::size_t i) {
        if (i > plain) out += text.substr(plain, i - plain);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') continue;
        if (c >= 0x80) {
            // A well-formed UTF-8 sequence stays in the run; anything else becomes U+FFFD.
            const std::size_t length = utf8SequenceLength(text, i);
            if (length != 0) {
                // The loop adds the last step: a three-byte sequence at 5 moves i to 7, then to 8.
                i += length - 1;
                continue;
            }
            // One replacement per bad byte; the scan resumes at the very next byte, which may
            // start a valid sequence.
            flush(i);
            out += std::string_view("\xEF\xBF\xBD");
            plain = i + 1;
            continue;
        }
        flush(i);
        plain = i + 1;
        switch (c) {
            case '"':
                out += std::string_view("\\\"");
                continue;
            case '\\':
                out += std::string_view("\\\\");
                continue;
            case '\b':
                out += std::string_view("\\b");
                continue;
            case '\f':
                out += std::string_view("\\f");
                continue;
            case '\n':
                out += std::string_view("\\n");
                continue;
            case '\r':
                out += std::string_view("\\r");
                continue;
            case '\t':
                out += std::string_view("\\t");
                continue;
            default:
                break;
        }
        const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out += std::string_view(escape, sizeof escape);
    }
    flush(text.size());
}

template void appendJsonEscaped(std::string&, std::string_view);
template void appendJsonEscaped(ByteCounter&, std::string_view);

std::size_t writeJsonReal(double value, char* buffer) {
    if (!std::isfinite(value)) throw std::invalid_argument("a non-finite real has no JSON form");
    // Without a precision, to_chars gives the shortest digits that read back exactly. Two chars
    // stay reserved for the ".0" below.
    const auto [end, ec] = std::to_chars(buffer, buffer + kRealBufferSize - 2, value);
    std::size_t length = static_cast<std::size_t>(end - buffer);
    // 2.0 comes out as "2" and would read back as an integer, so it becomes "2.0"; "1e+20" already
    // shows that it is a real.
    if (std::memchr(buffer, '.', length) == nullptr && std::memchr(buffer, 'e', length) == nullptr) {
        buffer[length++] = '.';
        buffer[length++] = '0';
    }
    return length;
}

std::string formatJsonReal(double value) {
    char buffer[kRealBufferSize];
    return std::string(buffer, writeJsonReal(value, buffer));
}

template <class Out>
void CompactJsonSink<Out>::integer(std::int64_t value) {
    separate();
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out_ += std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

template class CompactJsonSink<std::string>;
template class CompactJsonSink<ByteCounter>;

// Returns the value where it now lives, so a begin call can keep its address. Only the innermost
// open container grows, and its children are closed by then, so a reallocation there never moves a
// container that open_ points to.
nlohmann::ordered_json& JsonValueSink::place(nlohmann::ordered_json value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    nlohmann::ordered_json& container = *open_.back();
    if (container.is_array()) {
        container.push_back(std::move(value));
        return container.back();
    }
    // A repeated key overwrites the earlier value, at its old position.
    container[pendingKey_] = std::move(value);
    return container[pendingKey_];
}

void JsonValueSink::beginObject() { open_.push_back(&place(nlohmann::ordered_json::object())); }
void JsonValueSink::endObject() { open_.pop_back(); }
void JsonValueSink::beginArray() { open_.push_back(&place(nlohmann::ordered_json::array())); }
void JsonValueSink::endArray() { open_.pop_back(); }
void JsonValueSink::key(std::string_view name) { pendingKey_ = std::string(name); }
// Stored as it is: no escaping, and invalid UTF-8 is not replaced here.
void JsonValueSink::string(std::string_view text) { place(std::string(text)); }
void JsonValueSink::integer(std::int64_t value) { place(value); }
void JsonValueSink::real(double value) { place(value); }
void JsonValueSink::boolean(bool value) { place(value); }

}  // namespace kavro
