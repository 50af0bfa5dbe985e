#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "game/game/level/TileType.h"

namespace game {

// The table of the 22 tile kinds, keyed by letter. The most recently built table is the
// shared one. Kinds are shared with the cells that use them, so a cell stays valid even
// after its table is replaced.
class TileTypeLibrary {
public:
    TileTypeLibrary();
    ~TileTypeLibrary();
    TileTypeLibrary(const TileTypeLibrary&) = delete;
    TileTypeLibrary& operator=(const TileTypeLibrary&) = delete;

    // The kind of a letter in the shared table; null for a letter with no kind or when no
    // table has been built.
    static std::shared_ptr<const TileType> getType(const std::string& letter);

private:
    TileType& add(const std::string& name, const std::string& letter, bool passable);

    std::unordered_map<std::string, std::shared_ptr<TileType>> _map;
    static TileTypeLibrary* _instance;
};

}  // namespace game
