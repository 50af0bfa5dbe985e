/*
 * Reads menu skeleton files, finds named parts in them and puts formatted text on their bones. The
 * lookups turn a null result into an exception that names the source, so callers can use what they
 * get without testing it. No state is kept here: font and scale are taken from the current
 * language at each call, so a text made earlier keeps its old look until it is built again.
 */
#include "game/screens/MenuSkeleton.h"

#include <cmath>
#include <stdexcept>

#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineRoot.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/text/QWFontLibrary.h"
#include "game/Localisation.h"
#include "platform/Assets.h"

namespace game {

std::unique_ptr<qw::SkeletonData> MenuSkeleton::load(const std::string& name) {
    const std::string path = "spine/" + name + "/skeleton.json";
    // The path goes along with the text, which does not itself tell which file it came from.
    return std::make_unique<qw::SkeletonData>(platform::Assets::getText(path), path);
}

const qw::SpineAnimationData* MenuSkeleton::animation(const qw::SkeletonData& data, const std::string& name) {
    const qw::SpineAnimationData* found = data.getAnimation(name);
    if (found == nullptr) throw std::runtime_error(data.sourceName() + ": missing animation " + name);
    return found;
}

std::string MenuSkeleton::nameOf(const qw::SkeletonData& data, const qw::SpineAnimationData* animation) {
    // Compares addresses, so an animation that belongs to another SkeletonData is not found even
    // under an equal name.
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

std::unique_ptr<qw::SpineBoneTextField> MenuSkeleton::buttonLabel(qw::Skeleton& skeleton, const std::string& bone,
                                                                 double size, int width, const std::string& text) {
    auto label = std::make_unique<qw::SpineBoneTextField>(bone, skeleton);
    // At size 40 and a font scale of 1 the box below is 64 tall, against the 58 that the tallest
    // font needs.
    const platform::TextFormat format = textFormat(size, 0xFFFFFF, "center");
    label->setFormat(format);
    // Ascent and descent of the tallest font (the Japanese one) come to 1.45 em.
    label->setSize(width, static_cast<int>(std::ceil(format.size.value_or(size) * 1.6)));
    // Set before the measuring below, which needs the finished line.
    label->setText(text);
    // The line's middle on the bone. The line's height in design units hardly changes with the
    // window's size, so this holds after a resize too.
    constexpr double TOP_MARGIN = 2;  // pixels the text field keeps clear above the first line
    const double ratio = qw::SpineRoot::scaleRatio();
    double line = label->textField != nullptr ? label->textField->textHeight() / ratio : 0;
    if (line <= 0) line = format.size.value_or(size);  // no font to measure: nothing shows anyway
    // Measured pixels were divided by the ratio to get design units. A line of 90 pixels at ratio
    // 1.5 is 60 units, so with a width of 200 the corner goes to -100 and -(30 + 1.33), rounded to
    // -31.
    label->setCentre(-width / 2, -static_cast<int>(std::lround(line / 2 + TOP_MARGIN / ratio)));
    label->updatePosition();
    return label;
}

}  // namespace game
