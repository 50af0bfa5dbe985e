#pragma once
// Action ids: the position of an action in a player's list, i.e. of its qwInput element in the
// control map.
namespace qw {

struct QWInput {
    static constexpr int UP = 0;
    static constexpr int DOWN = 1;
    static constexpr int LEFT = 2;
    static constexpr int RIGHT = 3;
    static constexpr int ACTION1 = 4;
    static constexpr int ACTION2 = 5;
    static constexpr int ACTION3 = 6;
    static constexpr int ACTION4 = 7;
    static constexpr int MENU = 8;
    static constexpr int BACK = 9;
    static constexpr int INPUT_COUNT = 7;
};

}  // namespace qw
