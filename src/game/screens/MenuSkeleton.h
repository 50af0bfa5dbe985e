#pragma once
// Loading a menu skeleton file and looking up the names a menu needs in it. A shipped file that
// lacks a required animation or bone stops the game with "<file>: missing ..." instead of
// animating the wrong part (a missing bone would otherwise be the whole skeleton's root).
#include <memory>
#include <string>

#include "platform/TextField.h"

namespace qw {
class SkeletonData;
class SpineBoneTextField;
class Skeleton;
class Bone;
class SpineAnimationData;
}  // namespace qw

namespace game {

class MenuSkeleton {
public:
    MenuSkeleton() = delete;

    // Reads and parses "spine/<name>/skeleton.json".
    static std::unique_ptr<qw::SkeletonData> load(const std::string& name);
    static const qw::SpineAnimationData* animation(const qw::SkeletonData& data, const std::string& name);
    // The name under which the file holds that animation, empty for none.
    static std::string nameOf(const qw::SkeletonData& data, const qw::SpineAnimationData* animation);
    static qw::Bone& bone(const qw::Skeleton& skeleton, const std::string& name);
    // The menus' text format: font 0 of the current language, the size scaled by the
    // language's font scale unless told otherwise, bold.
    static platform::TextFormat textFormat(double size, std::uint32_t colour, const char* align = nullptr,
                                           bool scaleByLanguage = true);
    // A label on the bone (a button's, a badge's): white bold type of `size` (scaled by the
    // language), centred on the bone in both directions, on a clear ground so the plate shows
    // around the letters. Its box is as tall as the font's whole line, so no language's letters
    // are cut.
    static std::unique_ptr<qw::SpineBoneTextField> buttonLabel(qw::Skeleton& skeleton, const std::string& bone,
                                                              double size, int width, const std::string& text);
};

}  // namespace game
