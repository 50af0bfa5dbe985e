#include "framework/spine/animation/SpineJson.h"

namespace qw {

namespace {
// Reads the text without building anything, only counting how deep arrays and objects nest;
// stops at the first value past the bound.
class NestingCounter : public nlohmann::json_sax<SpineJsonValue> {
public:
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool enter() {
        tooDeep = ++_depth > SpineJson::MAX_NESTING;
        return !tooDeep;
    }
    bool leave() {
        --_depth;
        return true;
    }
    int _depth = 0;
};
}  // namespace

void SpineJson::checkBounds(const std::string& text) {
    if (text.size() > MAX_TEXT_BYTES)
        throw SpineFormatError("too large (" + std::to_string(text.size()) + " bytes, at most " +
                               std::to_string(MAX_TEXT_BYTES) + ")");
    NestingCounter counter;
    // Like the reading that follows, only the first value counts (not strict about what follows).
    SpineJsonValue::sax_parse(text, &counter, nlohmann::json::input_format_t::json, false);
    if (counter.tooDeep)
        throw SpineFormatError("nested too deep (more than " + std::to_string(MAX_NESTING) +
                               " arrays and objects inside one another)");
}

bool SpineJson::present(const SpineJsonValue& object, const char* key) {
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

void SpineJson::fail(const std::string& where, const std::string& problem) {
    throw SpineFormatError(where + ": " + problem);
}

void SpineJson::requireObject(const SpineJsonValue& value, const std::string& where) {
    if (!value.is_object()) fail(where, "not an object");
}

const SpineJsonValue* SpineJson::object(const SpineJsonValue& object, const char* key, const std::string& where) {
    if (!present(object, key)) return nullptr;
    const SpineJsonValue& value = object[key];
    if (!value.is_object()) fail(where + "/" + key, "not an object");
    return &value;
}

const SpineJsonValue* SpineJson::array(const SpineJsonValue& object, const char* key, const std::string& where) {
    if (!present(object, key)) return nullptr;
    const SpineJsonValue& value = object[key];
    if (!value.is_array()) fail(where + "/" + key, "not an array");
    return &value;
}

double SpineJson::number(const SpineJsonValue& object, const char* key, double fallback, const std::string& where) {
    if (!present(object, key)) return fallback;
    const SpineJsonValue& value = object[key];
    if (!value.is_number()) fail(where + "/" + key, "not a number");
    return value.get<double>();
}

std::optional<std::string> SpineJson::string(const SpineJsonValue& object, const char* key,
                                             const std::string& where) {
    if (!present(object, key)) return std::nullopt;
    const SpineJsonValue& value = object[key];
    if (!value.is_string()) fail(where + "/" + key, "not a string");
    return value.get<std::string>();
}

}  // namespace qw
