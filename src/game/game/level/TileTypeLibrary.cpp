/*
 * Builds the table of tile kinds in its constructor and publishes itself as the shared instance
 * that the static lookup reads. A table must therefore be alive while cells are being created;
 * cells made earlier keep their kinds through shared pointers.
 */
#include "game/game/level/TileTypeLibrary.h"

namespace game {

TileTypeLibrary* TileTypeLibrary::_instance = nullptr;

TileTypeLibrary::TileTypeLibrary() {
    add("Wall", "B", false);
    add("DownArrow", "D", true).setIsArrow();
    add("Empty", "E", true);
    // Only the floor switch has isSwitch set; this kind and the time switch do not, so that flag
    // cannot be used to find every switch.
    add("ClickSwitch", "G", false).setSpriteCount(2);
    add("Hole", "H", true).setFatal();
    add("Cage", "I", true).setSwitchable().setSticky().setSpriteCount(2);
    add("Tentacle", "J", true).setSwitchable().setFatal();
    add("OffTentacle", "K", true).setSwitchable().setFatal().setInActive();
    add("LeftArrow", "L", true).setIsArrow();
    add("FloorSwitch", "M", true).setSwitch().setSpriteCount(2);
    add("StaticRightArrow", "N", true).setIsArrow();
    add("StaticLeft", "O", true).setIsArrow();
    add("StaticUpArrow", "P", true).setIsArrow();
    add("StaticDownArrow", "Q", true).setIsArrow();
    add("RightArrow", "R", true).setIsArrow();
    add("PowerPill", "S", true).setSpeedUp();
    add("TimeSwitch", "T", false).setSpriteCount(2);
    add("UpArrow", "U", true).setIsArrow();
    add("StaticPowerPill", "V", true).setSpeedUp();
    add("TelePort1", "W", true);
    add("Exit", "X", true);
    add("TelePort2", "Y", true);
    _instance = this;
}

TileTypeLibrary::~TileTypeLibrary() {
    // A newer table may have taken over as the shared one, and destroying an older table must not
    // unpublish it.
    if (_instance == this) _instance = nullptr;
}

TileType& TileTypeLibrary::add(const std::string& name, const std::string& letter, bool passable) {
    auto type = std::make_shared<TileType>(name, letter, passable);
    // Taken before the pointer is moved into the map; the object itself stays put, so the
    // reference remains good for chained setters. A repeated letter would replace the earlier
    // kind.
    TileType& ref = *type;
    _map[letter] = std::move(type);
    return ref;
}

std::shared_ptr<const TileType> TileTypeLibrary::getType(const std::string& letter) {
    if (_instance == nullptr) return nullptr;
    const auto it = _instance->_map.find(letter);
    return it == _instance->_map.end() ? nullptr : it->second;
}

}  // namespace game
