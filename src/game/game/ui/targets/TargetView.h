#pragma once
// The targets panel: the level's time and move targets, in while the level waits for the
// player's first action, out as soon as play starts.
#include <memory>
#include <string>

#include "framework/spine/skeleton/Attachment.h"

namespace qw {
class SkeletonData;
class Skeleton;
class SpineAnimationController;
class SpineBoneTextField;
}  // namespace qw

namespace game {

class LevelData;
class PauseData;

class TargetView {
public:
    static constexpr const char* SKELETON_FILE = "spine/targets/skeleton.json";
    static constexpr double TEXT_SIZE = 50;  // times the language's font scale

    TargetView(const qw::SpineViewFactory& viewFactory, LevelData& levelData, PauseData& pauseData);
    virtual ~TargetView();
    TargetView(const TargetView&) = delete;
    TargetView& operator=(const TargetView&) = delete;

    virtual void update();
    virtual void restart(LevelData& levelData);
    virtual void resizeToScreen();
    virtual void destroy();
    // Hidden while the pause panel is open, so that the panel is never drawn under the card;
    // a restart shows it again.
    void setShown(bool shown);
    bool shown() const { return _shown; }

    const std::string& currentAnimation() const { return _currentAnimation; }
    qw::SpineBoneTextField* timeText() const { return _timeTextField.get(); }
    qw::SpineBoneTextField* movesText() const { return _movesTextField.get(); }
    const std::string& timeString() const { return _timeString; }
    const std::string& movesString() const { return _movesString; }
    qw::Skeleton* skeleton() const { return _skeleton.get(); }

private:
    void addSkeleton(const qw::SpineViewFactory& viewFactory);
    void addTextFields();
    void setText();
    void animateOut();

    std::unique_ptr<qw::SkeletonData> _skeletonData;
    std::unique_ptr<qw::Skeleton> _skeleton;
    std::unique_ptr<qw::SpineAnimationController> _animationController;
    std::unique_ptr<qw::SpineBoneTextField> _timeTextField;
    std::unique_ptr<qw::SpineBoneTextField> _movesTextField;
    LevelData* _levelData;
    std::string _currentAnimation;
    PauseData* _pauseData;
    std::string _timeString, _movesString;
    bool _shown = true;
};

}  // namespace game
