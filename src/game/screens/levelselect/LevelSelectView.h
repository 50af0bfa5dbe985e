/*
 * Ties the input, skeleton animation and texts of one screen to the level data and signal box
 * given at construction. Protected handlers take menu, key, mouse, language, resize and animation
 * events, and animateOutComplete carries the play choice back out. The skeleton, controllers, hit
 * areas, text fields and sub-views are held in unique_ptrs, while the tile sheet, level data and
 * signal box are plain pointers the view does not free.
 */
#pragma once
// What the player sees of the level select and what the mouse acts on there: one skeleton with
// ten level pips, level and group arrows, play and quit, the texts on its bones, the level
// thumbnail, the two star badges, the settings panel and the key prompts.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class SkeletonData;
class Skeleton;
class Bone;
class SpineAnimationController;
class SpineBoneHitArea;
class SpineBoneTextField;
class ISpineAttachmentView;
}  // namespace qw

namespace game {

class ButtonPromptController;
class LevelInfo;
class LevelSelectData;
class LevelSelectMapView;
class LevelSelectSignalBox;
class LockedStarCounterView;
class SettingsPanelView;
class StarCounterView;

class LevelSelectView {
public:
    static constexpr int PIP_COUNT = 10;
    static constexpr double STAR_BADGE_INSET = 230;  // from the right edge of the content band
    static constexpr double STAR_BADGE_Y = 128;
    // Counted from the centre, whereas STAR_BADGE_INSET counts from the right edge, so the gap
    // between the two badges changes with the width of the content band.
    static constexpr double LOCKED_BADGE_RIGHT_OF_CENTRE = 130;
    static constexpr double LOCKED_BADGE_Y = 135;

    // The tile sheet, level data and signal box must outlive the view, because the members that
    // hold them are raw pointers.
    LevelSelectView(qw::QWTilesheet& tileSheet, LevelSelectData& levelSelectData, LevelSelectSignalBox& signalBox,
                    qw::QWTilesheet& settingsTileSheet);
    // Defined out of line because the unique_ptr members point to types that are only
    // forward-declared here; deleting them needs the full types.
    virtual ~LevelSelectView();
    LevelSelectView(const LevelSelectView&) = delete;
    LevelSelectView& operator=(const LevelSelectView&) = delete;

    virtual void update();
    virtual void destroy();

    // The player chose to play the selected level.
    platform::Signal0 animateOutComplete;

    static std::string getPipName(int pip);

    // What the player sees, for tests and tools.
    qw::Skeleton& skeleton() const { return *_skeleton; }
    // These accessors dereference their unique_ptr without a check, so call them only while the
    // part exists. Though const, they hand out parts that the caller can change.
    SettingsPanelView& settingsView() const { return *_settingsView; }
    LevelSelectMapView& map() const { return *_map; }
    LockedStarCounterView& lockedStarCounterView() const { return *_lockedStarCounterView; }
    StarCounterView& starCounterView() const { return *_starCounterView; }
    // Both controllers are given out read-only, unlike the parts above.
    const qw::SpineAnimationController& animationController() const { return *_animationController; }
    const qw::SpineAnimationController& rolloverController() const { return *_rolloverController; }
    qw::SpineBoneHitArea* hitArea(const std::string& name) const;
    std::string levelNameText() const;
    std::string text(const std::string& boneField) const;
    // The field behind text(), null for an unknown name.
    qw::SpineBoneTextField* textField(const std::string& boneField) const;

protected:
    // The handlers are virtual, but a call made while this class's constructor or destructor runs
    // reaches this class's version, not a subclass's override.
    virtual void addEventHandling();
    virtual void onMenuPress();
    virtual void onDirectionKeyPress(int direction);
    virtual void onActionButtonPress();
    virtual void onLanguageChange();
    virtual void onResize();
    virtual void removeEventHandling();
    virtual void addHitAreas();
    virtual void onButtonOut(const std::string& name);
    virtual void onButtonRollOver(const std::string& name);
    virtual void addTextFields();
    virtual void updateTextFields(const LevelInfo* info);
    virtual void updateAchievements(const LevelInfo* info);
    virtual void onLevelPipClick(const std::string& name);
    virtual void refreshLayout();
    virtual void updateMap(const LevelInfo* info);
    virtual void onLevelArrowButtonClick(const std::string& name);
    virtual void onLevelChanged(int direction);
    virtual void onLevelGroupChanged(int direction);
    virtual void onPlayButtonActive();
    virtual void onQuitButtonActivate();
    virtual void onLevelGroupButtonClick(const std::string& name);
    virtual void onPlayClick(const std::string& name);
    virtual void onQuitClick(const std::string& name);
    virtual void makeDisplay();
    virtual void setupSkeleton();
    virtual void onAnimationEvent(const std::string& name, const std::string& stringValue);
    virtual void onInComplete();
    virtual void render(double posScale, double sizeScale);
    virtual void destroyRenderSprite();
    virtual void setArrowAlpha();
    // The caller owns the returned view.
    std::unique_ptr<qw::ISpineAttachmentView> getSpineView(const std::string& imageName);

private:
    using TextField = std::unique_ptr<qw::SpineBoneTextField>;
    // Points at the unique_ptrs themselves rather than at the fields, so a loop over the array can
    // create, replace or reset each one. The size matches the nine TextField members below; adding
    // a tenth means changing it too.
    std::array<TextField*, 9> textFields();
    void destroyTextFields();
    void setRollover(const char* animation, bool looping);

    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    qw::QWTilesheet* _tileSheet;
    // Members are destroyed in reverse order of declaration: the hit areas, text fields and
    // controllers below go before the skeleton, and the skeleton goes before its data. Keep that
    // order when adding members.
    std::unique_ptr<qw::SkeletonData> _skeletonData;
    std::unique_ptr<qw::Skeleton> _skeleton;
    std::unique_ptr<qw::SpineAnimationController> _animationController;
    std::unique_ptr<qw::SpineAnimationController> _rolloverController;
    std::unique_ptr<qw::SpineBoneHitArea> _playHitArea, _quitHitArea, _nextLevelGroupHitArea,
        _previousLevelGroupHitArea, _nextLevelHitArea, _previousLevelHitArea;
    std::vector<std::unique_ptr<qw::SpineBoneHitArea>> _levelPipHitAreas;
    LevelSelectData* _levelSelectData;
    LevelSelectSignalBox* _levelSelectSignalBox;
    TextField _levelNameTextField, _achievementTextBox1, _achievementTextBox2, _achievementTextBoxSmall2,
        _achievementTextBox3, _achievementTextBoxSmall3, _levelGroupTextField, _playTextField, _quitTextField;
    std::unique_ptr<LevelSelectMapView> _map;
    // Non-owning pointers, null until they are set.
    qw::Bone* _groupBackButton = nullptr;
    qw::Bone* _groupNextButton = nullptr;
    qw::Bone* _levelBackButton = nullptr;
    qw::Bone* _levelNextButton = nullptr;
    std::unique_ptr<LockedStarCounterView> _lockedStarCounterView;
    std::unique_ptr<StarCounterView> _starCounterView;
    std::unique_ptr<SettingsPanelView> _settingsView;
    std::unique_ptr<ButtonPromptController> _buttonPromptController;
    std::uint64_t _resizeListener = 0;
};

}  // namespace game
