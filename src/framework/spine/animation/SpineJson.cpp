/*
 * Guards and reads skeleton JSON in stages. checkBounds scans the raw text for size, nesting and
 * keys per object before a value tree exists; checkCounts then adds up the records a parsed tree
 * would produce. The remaining helpers fetch single values for the record classes, treating null
 * as absent and refusing a wrong type. Refusals are thrown as SpineFormatError, those about a
 * particular key through fail, which puts the path in front.
 */
#include "framework/spine/animation/SpineJson.h"

#include <vector>

namespace qw {

namespace {
// Reads the text without building anything, only counting how deep arrays and objects nest and
// how many keys each object holds; stops at the first value past a bound.
class NestingCounter : public nlohmann::json_sax<SpineJsonValue> {
public:
    bool tooDeep = false;
    bool tooManyKeys = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Each open object gets its own key count, so keys of a nested object do not add to those of
    // the object around it.
    bool start_object(std::size_t) override {
        _keys.push_back(0);
        return enter();
    }
    bool key(string_t&) override {
        // Returning false stops the scan, so the flag keeps its value and no later key can
        // overwrite it. The 1024th key passes and the 1025th stops. A repeated key counts each
        // time it appears.
        tooManyKeys = ++_keys.back() > SpineJson::MAX_OBJECT_KEYS;
        return !tooManyKeys;
    }
    bool end_object() override {
        _keys.pop_back();
        return leave();
    }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    // Ends the scan with both flags unset, which is how malformed text gets through to the real
    // parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool enter() {
        // Arrays and objects share one depth: 32 open at once are accepted, the 33rd stops the
        // scan.
        tooDeep = ++_depth > SpineJson::MAX_NESTING;
        return !tooDeep;
    }
    bool leave() {
        --_depth;
        return true;
    }
    int _depth = 0;
    std::vector<std::size_t> _keys;  // per open object
};
}  // namespace

void SpineJson::checkBounds(const std::string& text) {
    // Tested first because it costs nothing, and it limits how much text the scan below has to
    // read.
    if (text.size() > MAX_TEXT_BYTES)
        throw SpineFormatError("too large (" + std::to_string(text.size()) + " bytes, at most " +
                               std::to_string(MAX_TEXT_BYTES) + ")");
    NestingCounter counter;
    // Like the reading that follows, only the first value counts (not strict about what follows).
    SpineJsonValue::sax_parse(text, &counter, nlohmann::json::input_format_t::json, false);
    if (counter.tooDeep)
        throw SpineFormatError("nested too deep (more than " + std::to_string(MAX_NESTING) +
                               " arrays and objects inside one another)");
    if (counter.tooManyKeys)
        throw SpineFormatError("too many keys in one object (more than " + std::to_string(MAX_OBJECT_KEYS) + ")");
}

namespace {
// The array or object under key; null when it is absent or of another type.
const SpineJsonValue* member(const SpineJsonValue& value, const char* key, bool wantArray) {
    // Unlike object() and array(), this never throws: a wrong type yields null, which sizeOf
    // counts as 0.
    if (!value.is_object()) return nullptr;
    const auto it = value.find(key);
    if (it == value.end() || (wantArray ? !it->is_array() : !it->is_object())) return nullptr;
    return &*it;
}

std::size_t sizeOf(const SpineJsonValue* value) { return value != nullptr ? value->size() : 0; }

void refusePast(const char* where, std::size_t count, std::size_t bound, const std::string& what) {
    if (count > bound)
        SpineJson::fail(where, "too many " + what + " (" + std::to_string(count) + ", at most " + std::to_string(bound) + ")");
}
}  // namespace

void SpineJson::checkCounts(const SpineJsonValue& root) {
    refusePast("bones", sizeOf(member(root, "bones", true)), MAX_BONES, "bones");
    refusePast("slots", sizeOf(member(root, "slots", true)), MAX_SLOTS, "slots");
    std::size_t images = 0;
    if (const SpineJsonValue* skins = member(root, "skins", false)) {
        for (const SpineJsonValue& skin : *skins) {
            if (!skin.is_object()) continue;
            // A skin maps slot names to sets of images, so two skins with 3 slots of 2 images each
            // count 12.
            for (const SpineJsonValue& set : skin) images += set.is_object() ? set.size() : 0;
        }
    }
    refusePast("skins", images, MAX_IMAGES, "attachment images");
    std::size_t records = 0;
    if (const SpineJsonValue* animations = member(root, "animations", false)) {
        for (const SpineJsonValue& animation : *animations) {
            // Containers count as well as their keys. An animation with one event and two bones,
            // each holding 3 rotate and 2 translate keys, adds 1 + 1 + 2 · (1 + 5) = 14.
            records += 1 + sizeOf(member(animation, "events", true));
            if (const SpineJsonValue* bones = member(animation, "bones", false)) {
                for (const SpineJsonValue& timeline : *bones)
                    records += 1 + sizeOf(member(timeline, "translate", true)) + sizeOf(member(timeline, "rotate", true)) +
                               sizeOf(member(timeline, "scale", true));
            }
            if (const SpineJsonValue* slots = member(animation, "slots", false)) {
                for (const SpineJsonValue& timeline : *slots) records += 1 + sizeOf(member(timeline, "attachment", true));
            }
        }
    }
    refusePast("animations", records, MAX_ANIMATION_RECORDS, "records (animations, timelines, keys and events)");
}

bool SpineJson::present(const SpineJsonValue& object, const char* key) {
    // A value that is not an object simply holds no keys here, so callers that must refuse it call
    // requireObject first.
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

void SpineJson::fail(const std::string& where, const std::string& problem) {
    // Gives messages such as "animation/events[2]/time: not a number".
    throw SpineFormatError(where + ": " + problem);
}

void SpineJson::requireObject(const SpineJsonValue& value, const std::string& where) {
    if (!value.is_object()) fail(where, "not an object");
}

const SpineJsonValue* SpineJson::object(const SpineJsonValue& object, const char* key, const std::string& where) {
    if (!present(object, key)) return nullptr;
    // operator[] on a const value needs the key to exist, which present has just established. The
    // pointer returned refers into the caller's JSON and is valid only as long as that is.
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
    // Integers and fractions are both accepted and widened to double.
    return value.get<double>();
}

std::optional<std::string> SpineJson::string(const SpineJsonValue& object, const char* key,
                                             const std::string& where) {
    // An empty optional keeps a missing key distinct from one that holds an empty string.
    if (!present(object, key)) return std::nullopt;
    const SpineJsonValue& value = object[key];
    if (!value.is_string()) fail(where + "/" + key, "not a string");
    return value.get<std::string>();
}

}  // namespace qw
