/*
 * Looks up each required name and throws at the first one absent, checking animations, then bones,
 * then slots. Animations are looked up in the skeleton data, bones and slots in the skeleton built
 * for it.
 */
#include "game/game/ui/SkeletonNames.h"

#include <stdexcept>

#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"

namespace game {

void SkeletonNames::require(const qw::SkeletonData& data, const qw::Skeleton& skeleton, const std::string& file,
                            std::initializer_list<const char*> animations, std::initializer_list<const char*> bones,
                            std::initializer_list<const char*> slots) {
    // The file name serves only the message, for example "hero.json: missing animation run".
    for (const char* name : animations)
        if (data.getAnimation(name) == nullptr) throw std::runtime_error(file + ": missing animation " + name);
    for (const char* name : bones)
        if (skeleton.findBone(name) == nullptr) throw std::runtime_error(file + ": missing bone " + name);
    for (const char* name : slots)
        if (skeleton.findSlot(name) == nullptr) throw std::runtime_error(file + ": missing slot " + name);
}

}  // namespace game
