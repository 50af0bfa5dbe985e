/*
 * Builds a fixed table of four rows in the constructor and answers look-ups from it. With y
 * growing downwards, a clockwise turn from UP is (1, 0).
 */
#include "game/game/interactives/character/TileCheckOrder.h"

#include "game/game/interactives/character/Direction.h"

namespace game {

TileCheckOrder::TileCheckOrder() {
    _map.emplace(Direction::UP, TileCheckInfo(1, 0, Direction::RIGHT, -1, 0, Direction::LEFT, Direction::DOWN));
    _map.emplace(Direction::DOWN, TileCheckInfo(-1, 0, Direction::LEFT, 1, 0, Direction::RIGHT, Direction::UP));
    _map.emplace(Direction::RIGHT, TileCheckInfo(0, 1, Direction::DOWN, 0, -1, Direction::UP, Direction::LEFT));
    _map.emplace(Direction::LEFT, TileCheckInfo(0, -1, Direction::UP, 0, 1, Direction::DOWN, Direction::RIGHT));
}

const TileCheckInfo* TileCheckOrder::getOrder(const std::string& direction) const {
    const auto it = _map.find(direction);
    // The pointer leads into the map, so it must not outlive this object.
    return it == _map.end() ? nullptr : &it->second;
}

}  // namespace game
