#pragma once
// The start-up repair of the save document: adds the missing options and one result entry
// per level of the level file, then writes the save.
#include <string>

namespace qw {
class QWUserData;
}

namespace game {

class UserDataLevelChecker {
public:
    static const std::string bestTimeDefault;   // "99999"
    static const std::string bestMovesDefault;  // "99999"
    static constexpr const char* LEVEL_FILE = "level/Levels.xml";

    // Reads LEVEL_FILE through the asset loader and repairs the document of userData.
    // Throws std::runtime_error "level/Levels.xml: ..." when the level file is unusable.
    explicit UserDataLevelChecker(qw::QWUserData& userData);
};

}  // namespace game
