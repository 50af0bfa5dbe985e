#pragma once
// The loading curtain: a skeleton animation that closes over the window ("In") while one screen
// is taken down and the next loaded and built, shows the localised "loading" caption with four
// blinking pips, and opens ("Out") when the new screen is ready. It owns the view mask; the
// curtain, its caption and the mask stay above everything else while shown.
#include <memory>
#include <string>

#include "platform/Signal.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class SkeletonData;
class Skeleton;
class SpineAnimationController;
class SpineBoneTextField;
class ISpineAttachmentView;
}  // namespace qw

namespace game {

class ViewMask;

class Transition {
public:
    static constexpr const char* SKELETON_FILE = "spine/transition/skeleton.json";
    static constexpr const char* CAPTION_BONE = "text losenge";
    static constexpr const char* PIP_SLOT = "loader_pip";  // followed by 0 to 3
    static constexpr const char* PIP_SMALL = "loader_pipSmall";
    static constexpr const char* PIP_BIG = "loader_pipBig";
    static constexpr int PIP_COUNT = 4;
    static constexpr double PIP_PERIOD = 0.25;     // seconds between pip steps
    static constexpr double CAPTION_SIZE = 50;     // design units, times the language's font scale
    static constexpr int CAPTION_WIDTH = 400;      // design units
    static constexpr int CAPTION_HEIGHT = 200;     // design units
    static constexpr int CAPTION_LEFT = -200;      // design units from the bone
    static constexpr int CAPTION_TOP = -27;        // design units from the bone

    // Needs the stage and the screen metrics; shows the view mask at once.
    Transition();
    virtual ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    platform::Signal0 inComplete;  // dispatched at the end of each "In": the screen is covered

    virtual void makeSeleton();
    virtual void onInComplete();
    virtual void onOutComplete();
    virtual std::unique_ptr<qw::ISpineAttachmentView> makeSpineView(const std::string& imageName);
    virtual void addDisplay();
    virtual void addEventHandling();
    virtual void update();
    virtual void render(double positionScale, double sizeScale);
    virtual void hide();
    // Throws std::logic_error before the first setTileSheet: there is no curtain to show yet.
    virtual void startIn();
    virtual void startOut();
    // The first call keeps the sheet and builds the curtain; later calls change nothing.
    // A skeleton file or sheet lacking a name the curtain needs stops with "<file>: <what>".
    virtual void setTileSheet(qw::QWTilesheet& tileSheet);
    virtual void onResize();
    virtual void bringToFront();

    bool isIn() const { return _isIn; }
    bool isShown() const;
    int currentPipIndex() const { return _currentPipIndex; }
    ViewMask& viewMask() const { return *_viewMask; }
    platform::Sprite* renderSprite() const { return _renderSprite.get(); }
    qw::SpineBoneTextField* loadingText() const { return _loadingText.get(); }
    qw::Skeleton* skeleton() const { return _skeleton.get(); }
    qw::SpineAnimationController* animationController() const { return _animationController.get(); }

private:
    std::string caption() const;
    platform::TextFormat captionFormat() const;
    void stepPips();
    void validateSkeleton() const;

    std::unique_ptr<ViewMask> _viewMask;
    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    qw::QWTilesheet* _tileSheet = nullptr;
    std::unique_ptr<qw::SkeletonData> _skeletonData;
    std::unique_ptr<qw::Skeleton> _skeleton;
    std::unique_ptr<qw::SpineAnimationController> _animationController;
    int _currentPipIndex = 0;
    double _pipWaitTime = 0;
    std::unique_ptr<qw::SpineBoneTextField> _loadingText;
    bool _isIn = false;
};

}  // namespace game
