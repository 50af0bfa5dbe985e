#include "game/screens/MenuSkeleton.h"

#include <stdexcept>

#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/text/QWFontLibrary.h"
#include "game/Localisation.h"
#include "platform/Assets.h"

namespace game {

std::unique_ptr<qw::SkeletonData> MenuSkeleton::load(const std::string& name) {
    const std::string path = "spine/" + name + "/skeleton.json";
    return std::make_unique<qw::SkeletonData>(platform::Assets::getText(path), path);
}

const qw::SpineAnimationData* MenuSkeleton::animation(const qw::SkeletonData& data, const std::string& name) {
    const qw::SpineAnimationData* found = data.getAnimation(name);
    if (found == nullptr) throw std::runtime_error(data.sourceName() + ": missing animation " + name);
    return found;
}

std::string MenuSkeleton::nameOf(const qw::SkeletonData& data, const qw::SpineAnimationData* animation) {
    for (const std::string& name : data.animationNames())
        if (data.getAnimation(name) == animation) return name;
    return "";
}

qw::Bone& MenuSkeleton::bone(const qw::Skeleton& skeleton, const std::string& name) {
    qw::Bone* found = skeleton.findBone(name);
    if (found == nullptr) throw std::runtime_error(skeleton.sourceName() + ": missing bone " + name);
    return *found;
}

platform::TextFormat MenuSkeleton::textFormat(double size, std::uint32_t colour, const char* align,
                                              bool scaleByLanguage) {
    platform::TextFormat format;
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = scaleByLanguage ? size * Localisation::fontScale : size;
    format.color = colour;
    format.bold = true;
    if (align != nullptr) format.align = align;
    return format;
}

}  // namespace game
