#include "document/json_sinks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "document/text_rules.h"

namespace kavro {
namespace {

void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\b': out += "\\b"; continue;
            case '\f': out += "\\f"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Copy a well-formed UTF-8 sequence as it is; anything else becomes U+FFFD.
            const std::size_t length = utf8SequenceLength(text, i);
            if (length != 0) {
                out.append(text.substr(i, length));
                i += length - 1;
            } else {
                out += "\xEF\xBF\xBD";
            }
        }
    }
}

}  // namespace

std::string formatJsonReal(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("a non-finite real has no JSON form");
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

void JsonTextSink::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

void JsonTextSink::open(char bracket) {
    separate();
    out_ += bracket;
    first_.push_back(true);
}

void JsonTextSink::close(char bracket) {
    first_.pop_back();
    out_ += bracket;
}

void JsonTextSink::beginObject() { open('{'); }
void JsonTextSink::endObject() { close('}'); }
void JsonTextSink::beginArray() { open('['); }
void JsonTextSink::endArray() { close(']'); }

void JsonTextSink::key(std::string_view name) {
    separate();
    out_ += '"';
    appendEscaped(out_, name);
    out_ += "\":";
    afterKey_ = true;
}

void JsonTextSink::string(std::string_view text) {
    separate();
    out_ += '"';
    appendEscaped(out_, text);
    out_ += '"';
}

void JsonTextSink::integer(std::int64_t value) {
    separate();
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out_.append(buffer.data(), end);
}

void JsonTextSink::real(double value) {
    separate();
    out_ += formatJsonReal(value);
}

void JsonTextSink::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
}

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
    container[pendingKey_] = std::move(value);
    return container[pendingKey_];
}

void JsonValueSink::beginObject() { open_.push_back(&place(nlohmann::ordered_json::object())); }
void JsonValueSink::endObject() { open_.pop_back(); }
void JsonValueSink::beginArray() { open_.push_back(&place(nlohmann::ordered_json::array())); }
void JsonValueSink::endArray() { open_.pop_back(); }
void JsonValueSink::key(std::string_view name) { pendingKey_ = std::string(name); }
void JsonValueSink::string(std::string_view text) { place(std::string(text)); }
void JsonValueSink::integer(std::int64_t value) { place(value); }
void JsonValueSink::real(double value) { place(value); }
void JsonValueSink::boolean(bool value) { place(value); }

}  // namespace kavro
