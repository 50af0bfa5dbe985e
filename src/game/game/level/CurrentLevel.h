#pragma once

namespace game {

// Which level is being played, for the whole run of the program.
class CurrentLevel {
public:
    CurrentLevel() = delete;

    static int get_index() { return _index; }
    static int set_index(int value) { return _index = value; }
    // The group of 10 levels last chosen on the level-select screen.
    static int levelGroup;
    static int getLevelIndexInGroup();

private:
    static int _index;
};

}  // namespace game
