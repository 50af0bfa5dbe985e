#pragma once

namespace game {

class LevelData;
class SignalBox;

// Switch and timer rules: click switches, floor switches and timers flip the switchable
// cells among their four neighbours.
class LevelSystem {
public:
    LevelSystem(LevelData& levelData, SignalBox& signalBox);
    virtual ~LevelSystem() = default;
    LevelSystem(const LevelSystem&) = delete;
    LevelSystem& operator=(const LevelSystem&) = delete;

    virtual void addEventHandling();
    // Advances every timer switch by `seconds` (the frame step); one call per gameplay step.
    virtual void update(double seconds);
    // One gameplay step of the measured frame step.
    void update();
    virtual void restart(LevelData& levelData);
    // Flips the neighbours up, right, down, left of (x, y).
    virtual void onActivateSwitch(int x, int y);
    virtual void activateSwitchable(int x, int y);

private:
    LevelData* _levelData;
    SignalBox& _signalBox;
};

}  // namespace game
