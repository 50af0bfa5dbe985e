/*
 * Turns a decoration's text entry into a sprite with a fixed offset from the screen centre and a
 * fixed angle.
 */
#include "game/game/background/MonsterBit.h"

#include <vector>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/maths/MathsUtils.h"
#include "framework/utils/NumberText.h"

namespace game {

MonsterBit::Entry MonsterBit::parse(const std::string& entry) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = entry.find('_', start);
        // The last part runs to the end of the text, so parts holds at least one element and
        // parts[0] exists even for an empty entry. An underscore inside an image name would shift
        // the numbers.
        parts.push_back(entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    const auto number = [&](std::size_t i) {
        if (i >= parts.size()) return 0;
        return static_cast<int>(qw::NumberText::readInt(parts[i]).value_or(0));
    };
    return Entry{parts[0], number(1), number(2), number(3)};
}

MonsterBit::MonsterBit(qw::IDisplayLayer& layer, const std::string& entry) : MonsterBit(layer, parse(entry)) {}

MonsterBit::MonsterBit(qw::IDisplayLayer& layer, const Entry& entry)
    : qw::QWSprite(entry.image, layer), _x(entry.x), _y(entry.y) {
    local().rotation = qw::MathsUtils::toRadians(entry.angle);
}

void MonsterBit::repositionToScreen() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const double w = screen ? screen->localScreenRect.width : 2048, h = screen ? screen->localScreenRect.height : 1536;
    // On the fallback screen of 2048 by 1536, an offset of 100, -50 lands at 1124, 718.
    local().x = w / 2 + _x;
    local().y = h / 2 + _y;
}

}  // namespace game
