#pragma once
// The level select's navigation rules: level steps that wrap into the neighbouring group, group
// steps gated by the collected stars, and pip choices.
namespace game {

class LevelSelectData;
class LevelSelectSignalBox;

class LevelSelectSystem {
public:
    LevelSelectSystem(LevelSelectData& levelSelectData, LevelSelectSignalBox& signalBox);
    virtual ~LevelSelectSystem();
    LevelSelectSystem(const LevelSelectSystem&) = delete;
    LevelSelectSystem& operator=(const LevelSelectSystem&) = delete;

    virtual void checkPips() {}
    virtual void update() {}
    virtual void destroy();

    virtual void onLevelPipClick(int pip);
    virtual void onChangeLevelArrowPress(int direction);
    virtual void onChangeLevelGroupArrowPress(int direction);

protected:
    virtual void addEventHandling();

private:
    // Whether the level at group g, place d exists in the level file.
    bool exists(int group, int place) const;
    int lastGroup() const;

    LevelSelectData* _levelSelectData;
    LevelSelectSignalBox* _levelSelectSignalBox;
};

}  // namespace game
