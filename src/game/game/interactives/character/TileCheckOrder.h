#pragma once
#include <string>
#include <unordered_map>

#include "game/game/interactives/character/TileCheckInfo.h"

namespace game {

// For each heading: a quarter turn clockwise first, then counter-clockwise, then the reverse.
class TileCheckOrder {
public:
    TileCheckOrder();
    virtual ~TileCheckOrder() = default;
    // The row of a heading; null for any other value (NONE).
    virtual const TileCheckInfo* getOrder(const std::string& direction) const;

private:
    std::unordered_map<std::string, TileCheckInfo> _map;
};

}  // namespace game
