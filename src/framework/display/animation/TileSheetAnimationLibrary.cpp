#include "framework/display/animation/TileSheetAnimationLibrary.h"

#include <stdexcept>

#include "framework/display/drawtiles/QWTilesheet.h"

namespace qw {

TileSheetAnimationLibrary::TileSheetAnimationLibrary(const std::vector<std::string>& names, const QWTilesheet& sheet,
                                                     const std::string& prefix, const std::string& suffix) {
    addAnimations(names, sheet, prefix, suffix);
}

void TileSheetAnimationLibrary::addAnimations(const std::vector<std::string>& names, const QWTilesheet& sheet,
                                              const std::string& prefix, const std::string& suffix) {
    for (const std::string& name : names) {
        _animations.push_back(std::make_unique<TileSheetAnimation>(sheet, prefix + name + suffix, true));
        // Every name asked for is one the game plays: a sheet without its frames is refused here,
        // not found out later as a sprite that never changes.
        if (_animations.back()->length() == 0)
            throw std::runtime_error(sheet.sourceName + ": no frames for animation \"" + prefix + name + suffix + "\"");
        _animationsMap[name] = _animations.back().get();
    }
}

TileSheetAnimation* TileSheetAnimationLibrary::getAnimation(const std::string& name) const {
    const auto it = _animationsMap.find(name);
    return it == _animationsMap.end() ? nullptr : it->second;
}

}  // namespace qw
