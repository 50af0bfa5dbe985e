/*
 * Takes a skeleton animation through closing and opening, and keeps its drawing on top while it is
 * attached to the display. The first tile sheet triggers the whole build: layer, skeleton,
 * controller, then caption. startIn attaches the sprite and plays "In", whose end raises a flag
 * and signals listeners; startOut plays "Out", whose end detaches the sprite but keeps it for next
 * time. Both animations advance only through update, which does nothing while the sprite is
 * detached.
 */
#include "game/general/Transition.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/spine/skeleton/Slot.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/time/UpdateTime.h"
#include "game/Localisation.h"
#include "game/ViewMask.h"
#include "platform/Assets.h"
#include "platform/TextField.h"

namespace game {

namespace {
constexpr std::uint32_t CAPTION_COLOUR = 0xFFFFFF;
}  // namespace

Transition::Transition() {
    addEventHandling();
    _viewMask = std::make_unique<ViewMask>();
}

Transition::~Transition() {
    // The listener captures this, so it has to go before the object does. The screen object may be
    // gone already, hence the test.
    if (qw::QWScreenInfo* screen = qw::QWScreenInfo::access()) screen->screenResized.remove(this);
    // The caption is bound to a bone, so it is freed before the skeleton is destroyed below.
    _loadingText.reset();
    if (_animationController) _animationController->destroy();
    if (_skeleton) _skeleton->destroy();
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
}

void Transition::addEventHandling() {
    qw::QWScreenInfo::access()->screenResized.add([this] { onResize(); }, this);
}

void Transition::setTileSheet(qw::QWTilesheet& tileSheet) {
    if (_tileSheet != nullptr) return;
    _tileSheet = &tileSheet;
    // The layer must exist first: building the skeleton calls makeSpineView, which puts its
    // sprites on that layer.
    addDisplay();
    makeSeleton();
}

void Transition::addDisplay() {
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->mouseEnabled = false;
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Curtain);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, *_tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

std::unique_ptr<qw::ISpineAttachmentView> Transition::makeSpineView(const std::string& imageName) {
    // A negative index means that the sheet has no such image.
    if (_tileSheet->getImageIndexFromName(imageName) < 0)
        throw platform::AssetError(std::string(SKELETON_FILE) + ": image \"" + imageName + "\" is not in the title sheet");
    return std::make_unique<qw::SpineQWSprite>(imageName, *_displayLayer);
}

void Transition::makeSeleton() {
    _skeletonData = std::make_unique<qw::SkeletonData>(platform::Assets::getText(SKELETON_FILE), SKELETON_FILE);
    // Runs before anything is built on the data, because the code below and stepPips use these
    // names without testing the lookups again.
    validateSkeleton();
    _skeleton = std::make_unique<qw::Skeleton>(
        *_skeletonData, [this](const std::string& image) { return makeSpineView(image); });
    // The controller is created with "In" and its end callback while the sprite is already
    // attached, so update has an animation to advance even before the first startIn.
    _animationController = std::make_unique<qw::SpineAnimationController>(
        _skeletonData->getAnimation("In"), *_skeleton, false, [this](qw::SpineAnimationController&) { onInComplete(); });

    _loadingText = std::make_unique<qw::SpineBoneTextField>(CAPTION_BONE, *_skeleton, 0, 0, qw::RootSlot::Curtain);
    _loadingText->setFormat(captionFormat());
    _loadingText->setSize(CAPTION_WIDTH, CAPTION_HEIGHT);
    // The box is 400 wide and starts 200 left of the bone, so centred text has its middle at -200
    // + 400 / 2 = 0, on the bone.
    _loadingText->setCentre(CAPTION_LEFT, CAPTION_TOP);
    _loadingText->updatePosition();
    _loadingText->setText(caption());
    _skeleton->updatePosition();
}

void Transition::validateSkeleton() const {
    const std::string file = SKELETON_FILE;
    for (const char* animation : {"In", "Out"})
        if (_skeletonData->getAnimation(animation) == nullptr)
            throw platform::AssetError(file + ": missing animation \"" + animation + "\"");
    if (_skeletonData->getBoneDataByName(CAPTION_BONE) == nullptr)
        throw platform::AssetError(file + ": missing bone \"" + CAPTION_BONE + "\"");
    for (int i = 0; i < PIP_COUNT; ++i) {
        const std::string slot = PIP_SLOT + std::to_string(i);
        bool found = false;
        for (const auto& data : _skeletonData->slotDatas()) found = found || data.name == slot;
        if (!found) throw platform::AssetError(file + ": missing slot \"" + slot + "\"");
    }
    // The pips change between these images by name while the curtain runs, so both are checked at
    // load time.
    for (const char* image : {PIP_SMALL, PIP_BIG})
        if (_tileSheet->getImageIndexFromName(image) < 0)
            throw platform::AssetError(file + ": image \"" + image + "\" is not in the title sheet");
}

std::string Transition::caption() const { return Localisation::generalText("loading"); }

// The language's font and scale as they are now: the language may have changed since the last curtain.
platform::TextFormat Transition::captionFormat() const {
    platform::TextFormat format;
    if (qw::QWFontLibrary::access != nullptr) format.font = qw::QWFontLibrary::access->getFont(0);
    // With a font scale of 0.8 the caption is set at 50 * 0.8 = 40.
    format.size = CAPTION_SIZE * Localisation::fontScale;
    format.color = CAPTION_COLOUR;
    format.bold = true;
    format.align = "center";
    return format;
}

void Transition::startIn() {
    if (!_renderSprite) throw std::logic_error("Transition: startIn before setTileSheet, there is no curtain to show");
    if (_loadingText) {
        _loadingText->setFormat(captionFormat());
        _loadingText->setText(caption());
        // Undoes hide, which switched the caption off.
        _loadingText->set_visible(true);
    }
    // Besides raising the curtain, this attaches the sprite again after hide; without it isShown
    // stays false and update never advances "In".
    bringToFront();
    _animationController->setAnimation(_skeletonData->getAnimation("In"), false, 0,
                                       [this](qw::SpineAnimationController&) { onInComplete(); });
}

void Transition::onInComplete() {
    // Set before the dispatch, so a listener that asks isIn gets true. It stays set until
    // startOut.
    _isIn = true;
    inComplete.dispatch();
}

void Transition::startOut() {
    // With no curtain built there is nothing to open, so the call is ignored, whereas startIn
    // throws.
    if (!_renderSprite) return;
    _isIn = false;
    _animationController->setAnimation(_skeletonData->getAnimation("Out"), false, 0,
                                       [this](qw::SpineAnimationController&) { onOutComplete(); });
}

void Transition::onOutComplete() { hide(); }

void Transition::hide() {
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
    // The caption goes with the curtain, wherever the end of "Out" left its bone.
    if (_loadingText) _loadingText->set_visible(false);
}

// The sprite's parent is the only record of being shown, so there is no separate flag to keep in
// step.
bool Transition::isShown() const { return _renderSprite && _renderSprite->parent() != nullptr; }

void Transition::update() {
    if (!isShown()) return;
    const qw::QWScreenInfo& screen = *qw::QWScreenInfo::access();
    _skeleton->local().x = screen.localScreenRect.width * 0.5;
    _skeleton->local().y = screen.localScreenRect.height * 0.5;
    // The steps build on each other: the controller poses the bones, the skeleton places them,
    // render draws the result, and the caption then follows its bone.
    _animationController->update(qw::UpdateTime::seconds());
    _skeleton->updatePosition();
    render(screen.scaleRatio, screen.scaleRatio);
    _loadingText->updatePosition();
    // Anything added over the curtain since the last frame goes back below it.
    qw::RootLayers::keepOnTop();
    stepPips();
}

void Transition::stepPips() {
    // The swap waits for a frame that starts with no time left, and any overshoot is dropped, so
    // PIP_PERIOD is a minimum. At 0.1 s a frame the wait runs 0.25, 0.15, 0.05, -0.05, and the
    // swap comes on the frame after that.
    if (_pipWaitTime > 0) {
        _pipWaitTime -= qw::UpdateTime::seconds();
        return;
    }
    _pipWaitTime = PIP_PERIOD;
    // The old pip shrinks before the index moves on, so one pip is big at a time. After pip 3 the
    // index wraps: (3 + 1) % 4 = 0.
    _skeleton->getSlotByName(PIP_SLOT + std::to_string(_currentPipIndex))->setImageName(PIP_SMALL);
    _currentPipIndex = (_currentPipIndex + 1) % PIP_COUNT;
    _skeleton->getSlotByName(PIP_SLOT + std::to_string(_currentPipIndex))->setImageName(PIP_BIG);
}

void Transition::render(double positionScale, double sizeScale) {
    _renderSprite->graphics().clear();
    _displayLayer->render(positionScale, sizeScale);
}

void Transition::onResize() {
    // The skeleton needs nothing here, since update reads the screen's size and ratio every frame.
    if (_loadingText) _loadingText->resizeToScreen();
}

void Transition::bringToFront() {
    // Added from the bottom up: the curtain's picture, the caption over it, then the view mask.
    if (_renderSprite) qw::RootLayers::add(*_renderSprite, qw::RootSlot::Curtain);
    if (_loadingText && _loadingText->onScreenObject() != nullptr)
        qw::RootLayers::add(*_loadingText->onScreenObject(), qw::RootSlot::Curtain);
    _viewMask->bringToFront();
}

}  // namespace game
