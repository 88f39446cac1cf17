#include "document/json_decode.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace kavro {
namespace {

using Json = nlohmann::ordered_json;

// Builds the value itself so that it can refuse what nlohmann's own parser would accept.
class StrictBuilder : public nlohmann::json_sax<Json> {
public:
    explicit StrictBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return place(nullptr); }
    bool boolean(bool value) override { return place(value); }
    bool number_integer(number_integer_t value) override { return place(value); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return refuse("integer out of range");
        }
        return place(static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t value, const string_t& text) override {
        // Integers too long for 64 bits arrive here as doubles.
        if (text.find_first_of(".eE") == string_t::npos) return refuse("integer out of range");
        if (!std::isfinite(value)) return refuse("number out of range");
        return place(value);
    }
    bool string(string_t& value) override { return place(std::move(value)); }
    bool binary(binary_t&) override { return refuse("binary value"); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        if (!keys_.back().insert(name).second) return refuse("duplicate key");
        pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        return refuse(error.what());
    }

    Json take() { return std::move(root_); }
    const std::string& failure() const { return failure_; }

private:
    bool refuse(std::string reason) {
        if (failure_.empty()) failure_ = std::move(reason);
        return false;
    }

    Json* place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        // Keys are known to be new, so append without the ordered map's linear search.
        auto& members = container.get_ref<Json::object_t&>();
        members.emplace_back(std::move(pendingKey_), std::move(value));
        return &members.back().second;
    }

    bool open(Json value) {
        if (open_.size() >= maxDepth_) return refuse("nesting too deep");
        open_.push_back(place(std::move(value)));
        keys_.emplace_back();
        return true;
    }

    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }

    std::size_t maxDepth_;
    Json root_;
    std::vector<Json*> open_;
    std::vector<std::unordered_set<std::string>> keys_;
    std::string pendingKey_;
    std::string failure_;
};

}  // namespace

nlohmann::ordered_json decodeJson(std::string_view text, const JsonDecodeLimits& limits) {
    if (text.size() > limits.maxBytes) throw JsonDecodeError("input too large");
    StrictBuilder builder(limits.maxDepth);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    if (!ok) throw JsonDecodeError(builder.failure().empty() ? "malformed JSON" : builder.failure());
    return builder.take();
}

}  // namespace kavro
