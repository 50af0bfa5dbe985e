#pragma once
#include <optional>
#include <string>

#include "framework/spine/animation/SpineJson.h"

namespace qw {

// One bone's setup values as the file gives them (y down, rotation in radians with the file's sign).
class BoneData {
public:
    // Every field at its default; then the bone object when one is given.
    explicit BoneData(const SpineJsonValue* json = nullptr, const std::string& where = "bone");
    virtual ~BoneData() = default;
    BoneData(BoneData&&) noexcept = default;
    BoneData& operator=(BoneData&&) noexcept = default;

    virtual void parse(const SpineJsonValue& json, const std::string& where = "bone");
    virtual void setName(const std::string& newName) { name = newName; }
    virtual std::string toString() const { return "[ BoneData: name = " + name + " ]"; }

    std::string name;
    std::optional<std::string> parent;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double length = 0;
};

}  // namespace qw
