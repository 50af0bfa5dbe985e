#pragma once
// Reading helpers shared by the skeleton file records. A key is present when the object holds
// it with a non-null value; a present value of the wrong JSON type is refused with the path of
// the key, so an authoring slip names itself instead of turning into a default.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace qw {

using SpineJsonValue = nlohmann::ordered_json;

// A skeleton file that cannot be read. The message names the file (when known) and the key.
class SpineFormatError : public std::runtime_error {
public:
    explicit SpineFormatError(const std::string& message) : std::runtime_error(message) {}
};

class SpineJson {
public:
    // Bounds on a skeleton file, checked before any value is built: the shipped files nest
    // 8 deep, weigh under 50 KB and hold at most 93 keys in one object.
    static constexpr int MAX_NESTING = 32;                          // arrays and objects inside one another
    static constexpr std::size_t MAX_TEXT_BYTES = 4 * 1024 * 1024;  // bytes of text
    // Keys in one object: the parser looks each new key up among the ones before it, so the time
    // an object takes grows with the square of its keys (350 000 in 4 MB would take many minutes).
    static constexpr std::size_t MAX_OBJECT_KEYS = 1024;
    // Bounds on what one file builds, checked before any record is made: the shipped files hold
    // at most 74 bones, 93 slots, 192 attachment images and 439 animation records. A skin and an
    // animation key their slots and bones by name in one object, so bones and slots stay within
    // the key bound: every bone can be animated and every slot skinned.
    static constexpr std::size_t MAX_BONES = 1024;               // bone records
    static constexpr std::size_t MAX_SLOTS = 1024;               // slot records
    static constexpr std::size_t MAX_IMAGES = 4096;              // attachment images, over all skins
    static constexpr std::size_t MAX_ANIMATION_RECORDS = 65536;  // animations, timelines, keys and events
    static_assert(MAX_BONES <= MAX_OBJECT_KEYS && MAX_SLOTS <= MAX_OBJECT_KEYS);

    // Refuses text past the bounds ("nested too deep", "too large", "too many keys in one
    // object"). Text that is not JSON passes: the parse that follows names its fault.
    static void checkBounds(const std::string& text);
    // Refuses a parsed file that would build more than the bounds above ("bones: too many ...").
    // Values of the wrong type are not counted: reading them names the fault.
    static void checkCounts(const SpineJsonValue& root);
    static bool present(const SpineJsonValue& object, const char* key);
    // The value under key when present, else null; refuses a value of another JSON type.
    static const SpineJsonValue* object(const SpineJsonValue& object, const char* key, const std::string& where);
    static const SpineJsonValue* array(const SpineJsonValue& object, const char* key, const std::string& where);
    static double number(const SpineJsonValue& object, const char* key, double fallback, const std::string& where);
    static std::optional<std::string> string(const SpineJsonValue& object, const char* key, const std::string& where);
    // Refuses anything but an object (used for array elements and map values).
    static void requireObject(const SpineJsonValue& value, const std::string& where);
    [[noreturn]] static void fail(const std::string& where, const std::string& problem);
};

}  // namespace qw
