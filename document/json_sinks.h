#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kavro {

// Targets for the one writer of each record: compact text (what is saved), its length alone (what
// validation measures on every edit) and a JSON value (what callers embed in larger objects). All
// see the same keys in the same order.

// Counts the bytes a text would have, without keeping them.
struct ByteCounter {
    std::size_t bytes = 0;
    ByteCounter& operator+=(char) { return ++bytes, *this; }
    ByteCounter& operator+=(std::string_view text) { return bytes += text.size(), *this; }
};

// Writes one real in the shortest form that reads back exactly, whole reals with ".0", never
// depending on the locale; returns its length. `buffer` holds at least kRealBufferSize chars.
inline constexpr std::size_t kRealBufferSize = 32;
std::size_t writeJsonReal(double value, char* buffer);
std::string formatJsonReal(double value);

// `text` as the body of a JSON string; invalid UTF-8 is written as U+FFFD.
template <class Out>
void appendJsonEscaped(Out& out, std::string_view text);

// Compact JSON in UTF-8 into a std::string or a ByteCounter.
template <class Out>
class CompactJsonSink {
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view name) {
        separate();
        quoted(name);
        out_ += ':';
        afterKey_ = true;
    }
    void string(std::string_view text) {
        separate();
        quoted(text);
    }
    void integer(std::int64_t value);
    void real(double value) {
        separate();
        char buffer[kRealBufferSize];
        out_ += std::string_view(buffer, writeJsonReal(value, buffer));
    }
    void boolean(bool value) {
        separate();
        out_ += value ? std::string_view("true") : std::string_view("false");
    }

    // A value whose bytes were counted earlier, standing where the next value would. A member
    // template, so an explicit instantiation for text output leaves it out.
    template <class Counter = Out>
    requires std::is_same_v<Counter, ByteCounter>
    void counted(std::size_t bytes) {
        separate();
        out_.bytes += bytes;
    }

    const Out& output() const { return out_; }
    Out take() { return std::move(out_); }

private:
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_.empty()) {
            if (!first_.back()) out_ += ',';
            first_.back() = false;
        }
    }
    void open(char bracket) {
        separate();
        out_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket) {
        first_.pop_back();
        out_ += bracket;
    }
    void quoted(std::string_view text) {
        out_ += '"';
        appendJsonEscaped(out_, text);
        out_ += '"';
    }

    Out out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

using JsonTextSink = CompactJsonSink<std::string>;
using JsonSizeSink = CompactJsonSink<ByteCounter>;

class JsonValueSink {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    void string(std::string_view text);
    void integer(std::int64_t value);
    void real(double value);
    void boolean(bool value);

    nlohmann::ordered_json take() { return std::move(root_); }

private:
    nlohmann::ordered_json& place(nlohmann::ordered_json value);

    nlohmann::ordered_json root_;
    std::vector<nlohmann::ordered_json*> open_;
    std::string pendingKey_;
};

extern template class CompactJsonSink<std::string>;
extern template class CompactJsonSink<ByteCounter>;

}  // namespace kavro
