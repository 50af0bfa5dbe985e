/*
 * Runs the title screen as one skeleton with three animations: in, then a loop, then out when play
 * is chosen. The hit area for play is made only when the in animation ends, and the end of the out
 * animation fires animateOutComplete. Key presses arrive through the signal box, which the view
 * borrows, and the menu, direction and menu action ones are passed on to the settings panel it
 * owns. update() drives animation, placement and drawing each frame until destroy() takes the
 * parts down in dependency order.
 */
#include "game/screens/home/HomeView.h"

#include <cstring>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/time/UpdateTime.h"
#include "framework/user/QWUserData.h"
#include "game/game/cutScene/view/BabySprite.h"
#include "game/Localisation.h"
#include "game/screens/MenuSkeleton.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/buttonprompt/ButtonPromptController.h"
#include "game/screens/home/HomeSignalBox.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace game {

namespace {
qw::QWScreenInfo* screen() { return qw::QWScreenInfo::access(); }
double scaleRatio() { return screen() ? screen()->scaleRatio : 1; }
}  // namespace

HomeView::HomeView(qw::QWTilesheet& titleSheet, qw::QWTilesheet& settingsSheet, HomeSignalBox& signalBox)
    : _tileSheet(&titleSheet), _signalBox(&signalBox) {
    // Has to run first: _cleared picks the animation names used by setupSkeletons(), and _perfect
    // decides on the babies below.
    checkCleared();
    makeDisplay();
    setupSkeletons();
    addTextFields();
    _settingsView = std::make_unique<SettingsPanelView>(settingsSheet);
    addEventHandling();
    _buttonPromptController = std::make_unique<ButtonPromptController>(
        *_mainSkeleton, std::vector<ButtonPromptInfo>{{"playButtonPrompt", "button_a", "key_space"}});
    if (_perfect) makeBabies();
}

HomeView::~HomeView() { destroy(); }

void HomeView::checkCleared() {
    // pugixml gives an empty handle for a missing node and an empty value for a missing attribute,
    // so user data without these entries counts as neither cleared nor perfect.
    const pugi::xml_node levels = qw::QWUserData::getXml().first_child().child("levels");
    _cleared = std::strcmp(levels.attribute("allCleared").value(), "true") == 0;
    _perfect = std::strcmp(levels.attribute("allPerfect").value(), "true") == 0;
}

std::string HomeView::animationName(const char* base) const {
    // Once cleared, "title_in" becomes "title_in_complete"; otherwise the base name is used as it
    // is.
    return std::string(base) + (_cleared ? "_complete" : "");
}

void HomeView::makeDisplay() {
    _renderSprite = std::make_unique<platform::Sprite>();
    // Above the backdrop's clouds, below whatever the screen puts over it.
    if (platform::Stage::current() != nullptr) qw::RootLayers::add(*_renderSprite, qw::RootSlot::Interface);
    // Built before the skeleton, since getSpineView() dereferences the layer for each picture.
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, *_tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

std::unique_ptr<qw::ISpineAttachmentView> HomeView::getSpineView(const std::string& imageName) {
    return std::make_unique<qw::SpineQWSprite>(imageName, *_displayLayer);
}

void HomeView::setupSkeletons() {
    _mainSpineData = MenuSkeleton::load("home");
    for (const char* base : {"title_in", "title_loop", "title_out"}) MenuSkeleton::animation(*_mainSpineData, animationName(base));
    _mainSkeleton = std::make_unique<qw::Skeleton>(
        *_mainSpineData, [this](const std::string& image) { return getSpineView(image); });
    MenuSkeleton::bone(*_mainSkeleton, "play");
    _mainAnimationController = std::make_unique<qw::SpineAnimationController>(
        _mainSpineData->getAnimation(animationName("title_in")), *_mainSkeleton, false,
        [this](qw::SpineAnimationController&) { onInComplete(); });
    // Steps the in animation slightly so that the bones are posed before the label and prompts are
    // made on them.
    _mainAnimationController->update(0.001);
    _mainSkeleton->updatePosition();
}

void HomeView::addTextFields() {
    _playTextField = MenuSkeleton::buttonLabel(*_mainSkeleton, "play", 110, 350, Localisation::generalText("play"));
}

void HomeView::addEventHandling() {
    if (platform::Stage* stage = platform::Stage::current())
        _resizeListener = stage->addEventListener(platform::EventType::RESIZE, [this](platform::Event&) { onResize(); });
    // Once only: later play presses through the box can't restart the out animation.
    _signalBox->pressedPlay.addOnce([this](std::string name) { onPlayClick(name); }, this);
    _signalBox->pressedMenu.add([this] { onSettingsKeyPress(); }, this);
    _signalBox->pressedDirection.add([this](int direction) { onDirectionKeyPress(direction); }, this);
    _signalBox->menuActionPressed.add([this] { onMenuActionPress(); }, this);
    _settingsView->languageChanged.add([this] { onLanguageChange(); }, this);
}

void HomeView::removeEventHandling() {
    animateOutComplete.removeAll();
    if (_resizeListener != 0) {
        if (platform::Stage* stage = platform::Stage::current())
            stage->removeEventListener(platform::EventType::RESIZE, _resizeListener);
        _resizeListener = 0;
    }
    if (_signalBox != nullptr) {
        const void* key = this;
        // The box is borrowed, so only the listeners added under this view's key are removed;
        // others stay.
        _signalBox->pressedPlay.remove(key);
        _signalBox->pressedMenu.remove(key);
        _signalBox->pressedDirection.remove(key);
        _signalBox->menuActionPressed.remove(key);
    }
}

void HomeView::addHitArea() {
    _hitArea = std::make_unique<qw::SpineBoneHitArea>("play_hitArea", *_mainSkeleton);
    _hitArea->clicked.addOnce([this](const std::string& name) { onPlayClick(name); }, this);
}

void HomeView::onInComplete() {
    addHitArea();
    _mainAnimationController->setAnimation(_mainSpineData->getAnimation(animationName("title_loop")), true, 0);
}

// Both the key signal and the hit area lead here; the name they send is not used.
void HomeView::onPlayClick(const std::string&) {
    _mainAnimationController->setAnimation(_mainSpineData->getAnimation(animationName("title_out")), false, 0,
                                           [this](qw::SpineAnimationController&) { onOutComplete(); });
}

// Runs inside the controller's step in update(). A listener may call destroy() here, but the view
// object itself has to outlive that update(), which reads _mainSkeleton next.
void HomeView::onOutComplete() { animateOutComplete.dispatch(); }

void HomeView::onSettingsKeyPress() { _settingsView->togglePanel(); }
void HomeView::onDirectionKeyPress(int direction) { _settingsView->moveSelection(direction); }
void HomeView::onMenuActionPress() { _settingsView->onActionButtonPress(); }

void HomeView::onLanguageChange() {
    // addTextFields() fetches the text for play afresh and overwrites the pointer, so the old
    // label is destroyed before that.
    _playTextField->destroy();
    addTextFields();
}

void HomeView::onResize() {
    if (_playTextField) _playTextField->resizeToScreen();
    if (_settingsView) _settingsView->resizeToScreen();
}

void HomeView::makeBabies() {
    for (int i = 0; i < BABY_COUNT; ++i)
        _babies.push_back(std::make_unique<BabySprite>(*_displayLayer, BABY_CENTRE_OFFSET_Y, true));
}

void HomeView::update() {
    if (!_mainSkeleton) return;
    _playTextField->updatePosition();
    if (screen() != nullptr) {
        // A 1000 by 600 rectangle gives x 500 and y 300 plus TITLE_BELOW_CENTRE. Both are set
        // again each frame, so onResize() need not move the skeleton.
        _mainSkeleton->local().x = 0.5 * screen()->localScreenRect.width;
        _mainSkeleton->local().y = 0.5 * screen()->localScreenRect.height + TITLE_BELOW_CENTRE;
    }
    _mainAnimationController->update(qw::UpdateTime::seconds());
    if (!_mainSkeleton) return;  // the screen went with the out animation's end
    _mainSkeleton->updatePosition();
    if (_hitArea) _hitArea->updatePosition();
    render(scaleRatio(), scaleRatio());
    // makeBabies() puts BabySprite objects in the list, which is what makes this cast valid.
    for (auto& baby : _babies) static_cast<BabySprite&>(*baby).move(qw::UpdateTime::seconds());
    _settingsView->update();
}

void HomeView::render(double posScale, double sizeScale) {
    _renderSprite->graphics().clear();
    _displayLayer->render(posScale, sizeScale);
}

void HomeView::destroyRenderSprite() {
    if (!_renderSprite) return;
    _renderSprite->graphics().clear();
    if (platform::Stage::current() != nullptr) qw::RootLayers::remove(*_renderSprite);
}

void HomeView::destroy() {
    // _mainSkeleton doubles as the alive flag: it is reset below, so the destructor's call after
    // an explicit destroy() ends here.
    if (!_mainSkeleton) return;
    // The prompts go first because they hold pointers into the skeleton.
    _buttonPromptController->destroy();
    _buttonPromptController.reset();
    for (auto& baby : _babies) baby->destroy();
    _babies.clear();
    _playTextField->destroy();
    _playTextField.reset();
    // Taken off before the settings view goes, as the key listeners call it without a null check.
    removeEventHandling();
    if (_hitArea) _hitArea->destroy();
    _hitArea.reset();
    if (_settingsView) {
        _settingsView->languageChanged.remove(static_cast<const void*>(this));
        _settingsView->destroy();
    }
    _settingsView.reset();
    _mainAnimationController->destroy();
    _mainSkeleton->destroy();
    destroyRenderSprite();
    // Released with their owner: the controller, skeleton and layer are gone once the view is.
    _mainAnimationController.reset();
    _mainSkeleton.reset();
    // The layer was built on the render sprite and so goes before it.
    _displayLayer->destroy();
    _displayLayer.reset();
    _renderSprite.reset();
    _signalBox = nullptr;
}

std::string HomeView::playText() const {
    // Gives an empty string once destroy() has released the label.
    return _playTextField && _playTextField->textField ? _playTextField->textField->text() : "";
}

}  // namespace game
