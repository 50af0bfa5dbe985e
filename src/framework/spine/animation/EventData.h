#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qw {

// One keyed event of an animation, handed to the owner's event callback when it fires.
class EventData {
public:
    EventData(double time, std::optional<std::string> name, std::string string, std::int32_t intValue, double floatValue)
        : name(std::move(name)), string(std::move(string)), int_(intValue), float_(floatValue), time(time) {}

    // A file number made an integer: truncated toward zero and held inside the 32-bit range.
    static std::int32_t toInt(double value);

    std::optional<std::string> name;
    std::string string;
    std::int32_t int_;
    double float_;
    double time;
};

}  // namespace qw
