#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace qw {

TileSheetAnimationLibrary::TileSheetAnimationLibrary(const std::vector<std::string>& names, const QWTilesheet& sheet,
                                                     const std::string& prefix, const std::string& suffix) {
    addAnimations(names, sheet, prefix, suffix);
}

void TileSheetAnimationLibrary::addAnimations(const std::vector<std::string>& names, const QWTilesheet& sheet,
                                              const std::string& prefix, const std::string& suffix) {
    for (const std::string& name : names) {
        _animations.push_back(std::make_unique<TileSheetAnimation>(sheet, prefix + name + suffix, true));
        _animationsMap[name] = _animations.back().get();
    }
}

TileSheetAnimation* TileSheetAnimationLibrary::getAnimation(const std::string& name) const {
    const auto it = _animationsMap.find(name);
    return it == _animationsMap.end() ? nullptr : it->second;
}

}  // namespace qw
