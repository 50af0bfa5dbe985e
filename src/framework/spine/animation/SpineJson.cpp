#include "framework/spine/animation/SpineJson.h"

namespace qw {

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
