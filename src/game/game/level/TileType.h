#pragma once
#include <string>

namespace game {

// One tile kind; the flags are set by chained calls when the kind table is built.
class TileType {
public:
    TileType(std::string humanReadableName, std::string typeLetter, bool isPassable);
    virtual ~TileType() = default;

    virtual TileType& setFatal();
    virtual TileType& setSwitchable();
    virtual TileType& setSwitch();
    virtual TileType& setInActive();
    virtual TileType& setSpriteCount(int count);
    virtual TileType& setSpeedUp();
    virtual TileType& setIsArrow();
    virtual TileType& setSticky();

    std::string humanReadableName;
    std::string typeLetter;
    bool isSticky = false;
    bool isPassable;
    bool isFatal = false;
    bool isSwitchable = false;
    bool isSwitch = false;
    bool startsActive = true;
    bool isSpeedUp = false;
    int spriteCount = 1;
    bool isArrow = false;
};

}  // namespace game
