#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kavro {

// Two targets for the one writer of each record: compact text (what is saved and measured) and a
// JSON value (what callers embed in larger objects). Both see the same keys in the same order.

// Compact JSON in UTF-8. Reals are written in the shortest form that reads back exactly, whole reals
// with ".0", never depending on the locale; invalid UTF-8 is written as U+FFFD.
class JsonTextSink {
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

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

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

// The text form of one real, as JsonTextSink writes it.
std::string formatJsonReal(double value);

}  // namespace kavro
