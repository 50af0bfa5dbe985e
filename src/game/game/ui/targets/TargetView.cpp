/*
 * Drives a skeleton with two text fields attached to its bones and switches between its two
 * animations by watching a shared pause flag. The constructor builds the skeleton, then the
 * fields, then their text, and each step needs the one before. From then on update() polls the
 * flag, advances the animation and moves the fields along with the bones. restart() reuses the
 * same objects for another level, while destroy() releases them.
 */
#include "game/game/ui/targets/TargetView.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/time/UpdateTime.h"
#include "game/Localisation.h"
#include "game/game/PauseData.h"
#include "game/game/level/LevelData.h"
#include "game/game/ui/SkeletonNames.h"
#include "platform/Assets.h"

namespace game {

TargetView::TargetView(const qw::SpineViewFactory& viewFactory, LevelData& levelData, PauseData& pauseData)
    : _levelData(&levelData), _pauseData(&pauseData) {
    addSkeleton(viewFactory);
    addTextFields();
    setText();
}

TargetView::~TargetView() { destroy(); }

void TargetView::addSkeleton(const qw::SpineViewFactory& viewFactory) {
    _skeletonData = std::make_unique<qw::SkeletonData>(platform::Assets::getText(SKELETON_FILE), SKELETON_FILE);
    _skeleton = std::make_unique<qw::Skeleton>(*_skeletonData, viewFactory);
    SkeletonNames::require(*_skeletonData, *_skeleton, SKELETON_FILE, {"IN", "OUT"},
                           {"bone_time_blackLosenge", "bone_moves_blackLosenge"});
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    // Half the screen width centres the card; without screen information the width counts as 2048,
    // so x is 1024.
    _skeleton->local().x = (screen != nullptr ? screen->localScreenRect.width : 2048) / 2;
    // This name is kept by hand beside the controller, since update() decides by it; change both
    // together.
    _currentAnimation = "IN";
    _animationController =
        std::make_unique<qw::SpineAnimationController>(_skeletonData->getAnimation("IN"), *_skeleton, false);
}

void TargetView::addTextFields() {
    platform::TextFormat format;
    // Without a font library, or without font 0 in it, the format keeps its default font.
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = TEXT_SIZE * Localisation::fontScale;
    format.color = 0xFFFFFF;
    format.bold = true;
    _timeTextField = std::make_unique<qw::SpineBoneTextField>("bone_time_blackLosenge", *_skeleton);
    _timeTextField->setFormat(format);
    _timeTextField->setSize(550, 100);
    _timeTextField->setCentre(-350, -25);
    _movesTextField = std::make_unique<qw::SpineBoneTextField>("bone_moves_blackLosenge", *_skeleton);
    _movesTextField->setFormat(format);
    _movesTextField->setSize(550, 100);
    _movesTextField->setCentre(-150, -25);
    // Has to come after both fields exist, because resizeToScreen() tests just the skeleton before
    // using them.
    resizeToScreen();
}

void TargetView::setText() {
    // The number stands between two localised pieces, so a language can put words before it, after
    // it or both.
    _timeString = Localisation::achievementPreNumberString3 + std::to_string(_levelData->targetTime) +
                  Localisation::achievementString3;
    _movesString = Localisation::achievementPreNumberString2 + std::to_string(_levelData->targetMoves) +
                   Localisation::achievementString2;
    _timeTextField->setText(_timeString);
    _movesTextField->setText(_movesString);
}

void TargetView::animateOut() {
    // Changing the name keeps update() from starting the exit again on the next frame.
    _currentAnimation = "OUT";
    _animationController->setAnimation(_skeletonData->getAnimation("OUT"), false, 0, nullptr, 0);
}

void TargetView::update() {
    if (!_skeleton) return;
    if (_currentAnimation == "IN" && !_pauseData->isPreGamePaused) animateOut();
    // The order matters: the animation sets the pose, the skeleton works out its positions from
    // it, and the fields then follow their bones. Moving the fields first would leave them a frame
    // behind.
    _animationController->update(qw::UpdateTime::seconds());
    _skeleton->updatePosition();
    _timeTextField->updatePosition();
    _movesTextField->updatePosition();
}

void TargetView::setShown(bool shown) {
    // Recorded before the skeleton test, so shown() reports the last request even after destroy().
    _shown = shown;
    if (!_skeleton) return;
    // Hiding works through alpha and field visibility alone, so update() goes on advancing the
    // animation while the card is hidden.
    _skeleton->local().alpha = shown ? 1 : 0;
    _timeTextField->set_visible(shown);
    _movesTextField->set_visible(shown);
    _skeleton->updatePosition();
}

// Needs the objects that destroy() releases, so it can't follow that call. The new level has to be
// stored before setText(), which reads the targets from it.
void TargetView::restart(LevelData& levelData) {
    setShown(true);
    _currentAnimation = "IN";
    _levelData = &levelData;
    _animationController->setAnimation(_skeletonData->getAnimation("IN"), false, 0, nullptr, 0);
    setText();
}

void TargetView::resizeToScreen() {
    if (!_skeleton) return;
    _timeTextField->resizeToScreen();
    _movesTextField->resizeToScreen();
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    _skeleton->local().x = (screen != nullptr ? screen->localScreenRect.width : 2048) / 2;
}

// Each pointer is tested, so the destructor may run this again after an explicit call. The fields
// and the controller are released before the skeleton they were built on.
void TargetView::destroy() {
    if (_timeTextField) _timeTextField->destroy();
    if (_movesTextField) _movesTextField->destroy();
    if (_skeleton) _skeleton->destroy();
    if (_animationController) _animationController->destroy();
    _timeTextField.reset();
    _movesTextField.reset();
    _animationController.reset();
    _skeleton.reset();
    _levelData = nullptr;
}

}  // namespace game
