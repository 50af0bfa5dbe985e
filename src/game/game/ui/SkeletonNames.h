#pragma once
// Checks that a shipped skeleton file holds every animation, bone, slot and attachment its
// owner plays or moves, so a gap stops the game when the file is read rather than later.
#include <initializer_list>
#include <string>

namespace qw {
class SkeletonData;
class Skeleton;
}  // namespace qw

namespace game {

class SkeletonNames {
public:
    // Throws std::runtime_error "<file>: missing <kind> <name>" for the first name not found.
    static void require(const qw::SkeletonData& data, const qw::Skeleton& skeleton, const std::string& file,
                        std::initializer_list<const char*> animations, std::initializer_list<const char*> bones,
                        std::initializer_list<const char*> slots = {});
};

}  // namespace game
