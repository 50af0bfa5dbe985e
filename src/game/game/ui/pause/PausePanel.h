#pragma once
// The one panel over the play field: pause (show(true)), death (show(false)) and results
// (showEndOfLevel()). It shows the level's name, the three achievements with their stars, the
// menu, restart and next-level buttons (the last behind the star gate), and the music, effects
// and full-screen toggles; mouse, keys and joypad all work it.
#include <memory>
#include <string>

#include "framework/spine/skeleton/Attachment.h"
#include "platform/Signal.h"

namespace qw {
class SkeletonData;
class Skeleton;
class SpineAnimationController;
class SpineAnimationData;
class SpineBoneHitArea;
class SpineBoneTextField;
class DrawTilesLayer;
class QWSprite;
class Bone;
}  // namespace qw

namespace game {

class SignalBox;
class LevelData;
class ScoreData;
class AchievementTextField;
class PausePanelInputSystem;
class LockedStarCounterView;

class PausePanel {
public:
    static constexpr const char* SKELETON_FILE = "spine/gameUI/skeleton.json";
    static constexpr double STAR_SCALE_SPEED = 100;  // scale change per update is sin(phase) / this
    static constexpr double STAR_ROTATION_SPEED = 4;  // phase radians per second; rotation is step / this
    static constexpr int LAST_LEVEL_INDEX = 79;
    static constexpr double DIMMED_ALPHA = 0.5;       // a music or effects button whose option is off

    PausePanel(const qw::SpineViewFactory& viewFactory, SignalBox& signalBox, LevelData& levelData,
               ScoreData& scoreData, qw::DrawTilesLayer& displayLayer);
    virtual ~PausePanel();
    PausePanel(const PausePanel&) = delete;
    PausePanel& operator=(const PausePanel&) = delete;

    virtual void show(bool characterAlive);
    virtual void showEndOfLevel();
    virtual void hide();
    virtual void restart(LevelData& levelData);
    virtual void update();
    virtual void repositionToScreen();
    virtual void destroy();

    // Pointer and key handlers (the names reported by the hit areas; keys pass "").
    virtual void onButtonRollOver(const std::string& name);
    virtual void onButtonOut(const std::string& name);
    virtual void onLevelSelectClick(const std::string& name);
    virtual void onNextLevelClick(const std::string& name);
    virtual void onRestartLevelClick(const std::string& name);
    virtual void onMusicToggleClick(const std::string& name);
    virtual void onSoundToggleClick(const std::string& name);
    virtual void onFullscreenClick(const std::string& name);
    virtual void onKeyboardButtonChanged(int column, int row);
    virtual void onKeyboardButtonPress(int column, int row);
    virtual void onLastInputChange(int inputType);

    // Writes "true" or "false" into data/options/<name>@on of the save and saves it at once.
    static void saveOption(const char* name, bool on);

    bool visible = true;

    // What the panel shows, for tests and the screenshot scenes.
    bool nextLocked() const { return _nextLocked; }
    bool endOfLevel() const { return _endOfLevel; }
    qw::Skeleton& skeleton() const { return *_skeleton; }
    LockedStarCounterView* lockedCounter() const { return _lockedCounter.get(); }
    qw::SpineBoneHitArea* hitArea(const std::string& slotName) const;
    qw::SpineBoneTextField* nextLevelLabel() const { return _nextLevelTextfield.get(); }
    qw::SpineBoneTextField* levelNameLabel() const { return _levelNameTextField.get(); }
    qw::SpineBoneTextField* restartLabel() const { return _restartTextfield.get(); }
    qw::SpineBoneTextField* menuLabel() const { return _menuTextfield.get(); }
    qw::SpineBoneTextField* musicLabel() const { return _musicTextfield.get(); }
    qw::SpineBoneTextField* sfxLabel() const { return _sfxTextfield.get(); }
    qw::SpineBoneTextField* fullscreenLabel() const { return _fullscreenTextfield.get(); }
    AchievementTextField* timeText() const { return _timeText.get(); }
    AchievementTextField* movesText() const { return _movesText.get(); }
    AchievementTextField* achievementText(int i) const;
    qw::QWSprite* buttonPrompt() const { return _buttonPrompt.get(); }
    const std::string& levelName() const { return _levelName; }
    const std::string& rolloverAnimation() const { return _rolloverName; }
    PausePanelInputSystem& keyGrid() const { return *_pausePanelSystem; }

private:
    void addSpineText();
    void setupAchievements();
    void addHitAreas();
    void showHitAreas();
    void hideHitAreas();
    void addEventHandling();
    void removeEventHandling();
    void setLevelText();
    void updateAchievements();
    void updatePositions();
    void refreshMusicButton();
    void refreshSoundButton();
    void playRollover(const std::string& name, double blend = 0);
    void setAttachmentImage(const char* slot, const std::string& image);
    void setAttachmentAlpha(const char* slot, double alpha);
    void setBoneAlpha(const char* bone, double alpha);
    void checkNames() const;

    std::unique_ptr<qw::SkeletonData> _skeletonData;
    std::unique_ptr<qw::Skeleton> _skeleton;
    std::unique_ptr<qw::SpineBoneHitArea> _levelSelectHitArea, _nextLevelHitArea, _restartLevelHitArea;
    std::unique_ptr<qw::SpineBoneHitArea> _musicToggleHitArea, _soundToggleHitArea, _fullScreenHitArea;
    SignalBox* _signalBox;
    std::unique_ptr<qw::SpineAnimationController> _animationController;
    std::unique_ptr<qw::SpineAnimationController> _rolloverController;
    const qw::SpineAnimationData* _inAnimation = nullptr;
    LevelData* _levelData;
    ScoreData* _scoreData;
    std::unique_ptr<qw::SpineBoneTextField> _levelNameTextField;
    std::unique_ptr<qw::SpineBoneTextField> _restartTextfield, _menuTextfield, _fullscreenTextfield;
    std::unique_ptr<qw::SpineBoneTextField> _sfxTextfield, _musicTextfield, _nextLevelTextfield;
    std::unique_ptr<AchievementTextField> _achievementText1, _achievementText2, _achievementText3;
    std::unique_ptr<AchievementTextField> _timeText, _movesText;
    bool _endOfLevel = false;
    std::unique_ptr<PausePanelInputSystem> _pausePanelSystem;
    qw::DrawTilesLayer* _displayLayer;
    std::unique_ptr<LockedStarCounterView> _lockedCounter;
    bool _nextLocked = false;
    double _achievedTimer = 0;
    std::unique_ptr<qw::QWSprite> _buttonPrompt;
    bool _characterAlive = true;
    std::string _nextLevelImage;  // what the skeleton file shows on an open next-level button
    std::string _levelName;
    std::string _rolloverName = "ROLLOUT";
    platform::ListenerId _inputListener = 0, _keyMoveListener = 0, _keyPressListener = 0;
    bool _destroyed = false;
};

}  // namespace game
