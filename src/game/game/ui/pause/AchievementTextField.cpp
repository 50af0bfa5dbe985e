/*
 * Sets up a bold text field on a skeleton bone, sized by the language's font scale, and keeps a
 * copy of the last text so that it can be read back.
 */
#include "game/game/ui/pause/AchievementTextField.h"

#include "framework/text/QWFontLibrary.h"
#include "game/Localisation.h"

namespace game {

AchievementTextField::AchievementTextField(const std::string& boneName, qw::Skeleton& skeleton, bool centred)
    : qw::SpineBoneTextField(boneName, skeleton) {
    platform::TextFormat format;
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = TEXT_SIZE * Localisation::fontScale;
    format.color = 0xFFFFFF;
    format.bold = true;
    if (centred) format.align = "center";
    setFormat(format);
    setText("999");
    setSize(560, 60);
    // Minus 280 is half the 560 width, so centred text has its middle on the bone.
    if (centred)
        setCentre(-280, -25);
    else
        setCentre(0, -25);
}

void AchievementTextField::setText(const std::string& text) {
    _text = text;
    qw::SpineBoneTextField::setText(text);
}

}  // namespace game
