#pragma once

namespace game {

// Fast-forward state of a level.
class FastForwardData {
public:
    FastForwardData() { restart(); }
    virtual ~FastForwardData() = default;
    virtual void restart();

    bool isActive = false;
    bool activatedByMouse = false;
    bool overButton = false;
};

}  // namespace game
