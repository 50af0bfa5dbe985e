/*
 * Turns the JSON of one animation into slot timelines, bone timelines and events, kept in the
 * order the file lists them. Each timeline record parses its own part, and the longest one sets
 * the animation's length. A path string grows along the way, so a refusal deep inside still names
 * the key at fault.
 */
#include "framework/spine/animation/SpineAnimationData.h"

#include <algorithm>

namespace qw {

// A virtual call made from a constructor runs this class's parseJSON, even when a derived class
// overrides it.
SpineAnimationData::SpineAnimationData(const SpineJsonValue& json, const std::string& where) { parseJSON(json, where); }

void SpineAnimationData::parseJSON(const SpineJsonValue& json, const std::string& where) {
    SpineJson::requireObject(json, where);
    if (const SpineJsonValue* slots = SpineJson::object(json, "slots", where)) {
        for (const auto& [name, value] : slots->items()) {
            slotAnimationDatas.emplace_back(value, name, where + "/slots/" + name);
            // Timelines of 1.5 s and 2 s give 2 s; without any timeline the length stays 0.
            animationLength = std::max(animationLength, slotAnimationDatas.back().animationLength);
        }
    }
    if (const SpineJsonValue* bones = SpineJson::object(json, "bones", where)) {
        for (const auto& [name, value] : bones->items()) {
            boneAnimationDatas.emplace_back(value, name, where + "/bones/" + name);
            animationLength = std::max(animationLength, boneAnimationDatas.back().animationLength);
        }
    }
    if (const SpineJsonValue* events = SpineJson::array(json, "events", where)) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            const SpineJsonValue& e = (*events)[i];
            const std::string at = where + "/events[" + std::to_string(i) + "]";
            SpineJson::requireObject(e, at);
            const double floatValue = SpineJson::number(e, "float", 0, at);
            std::string string = SpineJson::string(e, "string", at).value_or("None");
            const std::int32_t intValue = EventData::toInt(SpineJson::number(e, "int", 0, at));
            // A missing name stays an empty optional, unlike a missing string, which becomes
            // "None".
            std::optional<std::string> name = SpineJson::string(e, "name", at);
            const double time = SpineJson::number(e, "time", 0, at);
            eventDatas.emplace_back(time, std::move(name), std::move(string), intValue, floatValue);
        }
    }
    eventDataCount = static_cast<int>(eventDatas.size());
    boneAnimationDataCount = static_cast<int>(boneAnimationDatas.size());
    slotAnimationDataCount = static_cast<int>(slotAnimationDatas.size());
}

}  // namespace qw
