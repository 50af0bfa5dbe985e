/*
 * Fills one row of turn preferences, moving the three names out of by-value parameters. The
 * initialisers stand in the order the fields are declared, which is the order C++ runs them in.
 */
#include "game/game/interactives/character/TileCheckInfo.h"

#include <utility>

namespace game {

TileCheckInfo::TileCheckInfo(int directionX1_, int directionY1_, std::string directionName1_, int directionX2_,
                             int directionY2_, std::string directionName2_, std::string reverseDirectionName_)
    : reverseDirectionName(std::move(reverseDirectionName_)),
      directionName2(std::move(directionName2_)),
      directionY2(directionY2_),
      directionX2(directionX2_),
      directionName1(std::move(directionName1_)),
      directionY1(directionY1_),
      directionX1(directionX1_) {}

}  // namespace game
