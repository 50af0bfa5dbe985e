#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/display/animation/TileSheetAnimation.h"

namespace qw {

class QWTilesheet;

// Named looping 30 fps animations over one sheet, each built from prefix + name + suffix and
// stored under the plain name. A name whose animation has no frames on the sheet is refused:
// std::runtime_error "<sheet>: no frames for animation "<name>"".
class TileSheetAnimationLibrary {
public:
    TileSheetAnimationLibrary(const std::vector<std::string>& names, const QWTilesheet& sheet,
                              const std::string& prefix = "", const std::string& suffix = "");
    virtual ~TileSheetAnimationLibrary() = default;

    virtual void addAnimations(const std::vector<std::string>& names, const QWTilesheet& sheet,
                               const std::string& prefix = "", const std::string& suffix = "");
    // Null for a name never added.
    virtual TileSheetAnimation* getAnimation(const std::string& name) const;

private:
    std::unordered_map<std::string, TileSheetAnimation*> _animationsMap;
    // Every animation made, replaced ones included: a sprite may still be playing one.
    std::vector<std::unique_ptr<TileSheetAnimation>> _animations;
};

}  // namespace qw
