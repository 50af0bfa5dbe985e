#pragma once
// The names the content system builds screens by.
namespace game {

class ContentScreenName {
public:
    ContentScreenName() = delete;

    static constexpr const char* HOME = "home";
    static constexpr const char* LEVEL_SELECT = "levelSelect";
    static constexpr const char* GAME = "game";
};

}  // namespace game
