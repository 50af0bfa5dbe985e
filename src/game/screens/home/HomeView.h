/*
 * Owns the title screen's drawing objects, skeleton, animation, controls and text for the whole
 * life of the view. What the view owns sits in unique_ptr members, while the tile sheet and the
 * signal box are raw pointers, so deleting the view does not free them by itself. The protected
 * virtual steps let a subclass replace one stage, such as the input reactions or the rendering,
 * and keep the rest.
 */
#pragma once
// The title screen: the home skeleton with its intro, loop and out animations ("_complete"
// variants once every level is cleared), the play label and button, the play-key prompt, the
// settings panel and, once every level is perfect, fifty flying babies.
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace platform {
// Forward declarations are enough for the unique_ptr members, because the destructor is only
// declared here. Its body has to be compiled where these types are complete.
class Sprite;
}
namespace qw {
class QWSprite;
class QWTilesheet;
class DrawTilesLayer;
class SkeletonData;
class Skeleton;
class SpineAnimationController;
class SpineBoneHitArea;
class SpineBoneTextField;
class ISpineAttachmentView;
}  // namespace qw

namespace game {

class ButtonPromptController;
class HomeSignalBox;
class SettingsPanelView;

class HomeView {
public:
    static constexpr int BABY_COUNT = 50;
    static constexpr int BABY_CENTRE_OFFSET_Y = -360;
    static constexpr double TITLE_BELOW_CENTRE = 100;

    HomeView(qw::QWTilesheet& titleSheet, qw::QWTilesheet& settingsSheet, HomeSignalBox& signalBox);
    virtual ~HomeView();
    HomeView(const HomeView&) = delete;
    HomeView& operator=(const HomeView&) = delete;

    virtual void update();
    virtual void destroy();

    // The out animation has ended.
    platform::Signal0 animateOutComplete;

    bool cleared() const { return _cleared; }
    bool perfect() const { return _perfect; }
    std::size_t babyCount() const { return _babies.size(); }
    // Dereferences the pointer unchecked, as settingsView() and skeleton() do, so these three may
    // be called only while the part exists. playHitArea() and skeletonData() hand out a plain
    // pointer that can be null.
    const qw::SpineAnimationController& animationController() const { return *_mainAnimationController; }
    qw::SpineBoneHitArea* playHitArea() const { return _hitArea.get(); }
    SettingsPanelView& settingsView() const { return *_settingsView; }
    qw::Skeleton& skeleton() const { return *_mainSkeleton; }
    const qw::SkeletonData* skeletonData() const { return _mainSpineData.get(); }
    std::string playText() const;

protected:
    virtual void onLanguageChange();
    virtual void makeBabies();
    virtual void checkCleared();
    virtual void addTextFields();
    virtual void addEventHandling();
    virtual void removeEventHandling();
    virtual void addHitArea();
    virtual void onMenuActionPress();
    virtual void onDirectionKeyPress(int direction);
    virtual void onSettingsKeyPress();
    virtual void onPlayClick(const std::string& name);
    virtual void makeDisplay();
    virtual void setupSkeletons();
    virtual void onInComplete();
    virtual void onOutComplete();
    virtual void render(double posScale, double sizeScale);
    virtual void destroyRenderSprite();
    virtual void onResize();
    std::unique_ptr<qw::ISpineAttachmentView> getSpineView(const std::string& imageName);

private:
    std::string animationName(const char* base) const;

    // Members are destroyed in reverse order of declaration: the babies and the skeleton go before
    // the layer, and the layer before this sprite. Keep that order when adding a member that
    // refers to an earlier one.
    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    qw::QWTilesheet* _tileSheet;
    std::unique_ptr<qw::SkeletonData> _mainSpineData;
    std::unique_ptr<qw::Skeleton> _mainSkeleton;
    std::unique_ptr<qw::SpineAnimationController> _mainAnimationController;
    std::unique_ptr<qw::SpineBoneHitArea> _hitArea;
    std::unique_ptr<SettingsPanelView> _settingsView;
    std::unique_ptr<qw::SpineBoneTextField> _playTextField;
    HomeSignalBox* _signalBox;
    bool _cleared = false;
    bool _perfect = false;
    std::vector<std::unique_ptr<qw::QWSprite>> _babies;  // flying babies (BabySprite)
    std::unique_ptr<ButtonPromptController> _buttonPromptController;
    std::uint64_t _resizeListener = 0;
};

}  // namespace game
