/*
 * Shows the level select and keeps its card, pips, arrows and labels in step with LevelSelectData.
 * Clicks go out through the signal box, the rules change the selection, and the answering signals
 * start an animation here. That animation's refresh event calls refreshLayout(), which rewrites
 * the card from the data. Two controllers drive one skeleton, one for the screen's transitions and
 * one for button highlights. update() must run each frame, and destroy() takes the parts down in
 * an order that respects who refers to whom.
 */
#include "game/screens/levelselect/LevelSelectView.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/time/UpdateTime.h"
#include "game/ContentOffset.h"
#include "game/Localisation.h"
#include "game/StarCounter.h"
#include "game/game/level/LevelName.h"
#include "game/general/LockedStarCounterView.h"
#include "game/general/StarCounterView.h"
#include "game/screens/MenuSkeleton.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/buttonprompt/ButtonPromptController.h"
#include "game/screens/levelselect/LevelInfo.h"
#include "game/screens/levelselect/LevelSelectConstants.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectMapView.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"
#include "platform/Application.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace game {

namespace {

constexpr int PER_GROUP = LevelSelectConstants::LEVELS_PER_GROUP;
constexpr std::uint32_t ACHIEVEMENT_COLOUR = 0x3A2560;  // the dark purple of the empty stars
constexpr int ACHIEVEMENT_WIDTH = 470;                   // design units, up to the card's edge

constexpr double ACHIEVEMENT_SIZE = 45, ACHIEVEMENT_SMALL_SIZE = 30;
constexpr double GROUP_NUMBER_SIZE = 90;

// A line that would run past its box (the longest wording, a two-digit number) is set in smaller
// type until it fits, so it is never cut at the card's edge.
void setFitted(qw::SpineBoneTextField& field, const std::string& text, double size) {
    // The full size is set first, so the width measured below is that of the text at its intended
    // size and not at one left from an earlier, longer text.
    field.setFormat(MenuSkeleton::textFormat(size, ACHIEVEMENT_COLOUR));
    field.setText(text);
    if (field.textField == nullptr) return;
    const double room = field.textField->width() - 4;  // inside the text field's margins
    const double used = field.textField->textWidth();
    if (used <= room || room <= 0) return;
    // Scales the type by room over used width, with three per cent to spare. In a field 470 wide
    // the room is 466; a text measuring 600 at size 45 is set at about 33.9.
    field.setFormat(MenuSkeleton::textFormat(size * 0.97 * room / used, ACHIEVEMENT_COLOUR));
    // Set again so that the text takes on the smaller format.
    field.setText(text);
}

qw::QWScreenInfo* screen() { return qw::QWScreenInfo::access(); }
// Without screen information the view is drawn unscaled.
double scaleRatio() { return screen() ? screen()->scaleRatio : 1; }

// These are the animations this view starts by name. Each is looked up while the skeleton is set
// up, so a name newly used in setAnimation() or setRollover() belongs here as well.
const char* const REQUIRED_ANIMATIONS[] = {"In", "nextLevel", "nextGroup", "ROLLOUT", "ROLLOVER_play", "ROLLOVER_quit",
                                           "ROLLOVER_nextLevel", "ROLLOVER_previousLevel", "ROLLOVER_nextGroup",
                                           "ROLLOVER_previousGroup"};

}  // namespace

LevelSelectView::LevelSelectView(qw::QWTilesheet& tileSheet, LevelSelectData& levelSelectData,
                                 LevelSelectSignalBox& signalBox, qw::QWTilesheet& settingsTileSheet)
    : _tileSheet(&tileSheet), _levelSelectData(&levelSelectData), _levelSelectSignalBox(&signalBox) {
    // The order is fixed by what each step uses: the skeleton's images draw into the layer, while
    // the text fields, hit areas and map hang on the skeleton's bones. The settings panel must
    // exist before addEventHandling(), which subscribes to its language signal.
    makeDisplay();
    setupSkeleton();
    addTextFields();
    addHitAreas();
    _map = std::make_unique<LevelSelectMapView>(*_displayLayer, MenuSkeleton::bone(*_skeleton, "level_layout"));
    _starCounterView = std::make_unique<StarCounterView>(*_displayLayer);
    _lockedStarCounterView = std::make_unique<LockedStarCounterView>(*_displayLayer, false);
    _settingsView = std::make_unique<SettingsPanelView>(settingsTileSheet);
    addEventHandling();
    update();
    _buttonPromptController = std::make_unique<ButtonPromptController>(
        *_skeleton, std::vector<ButtonPromptInfo>{{"playButtonPrompt", "button_a", "key_space"},
                                                  {"levelGroupDownButtonPrompt", "dpad_down", "key_down"},
                                                  {"levelGroupUpButtonPrompt", "dpad_up", "key_up"},
                                                  {"levelNextButtonPrompt", "dpad_right", "key_right"},
                                                  {"levelBackButtonPrompt", "dpad_left", "key_left"},
                                                  {"quitButtonPrompt", "button_b", "key_z"}});
    // Comes last because it places the skeleton, resizes the fields and panel, and fills the card
    // through refreshLayout(), which needs the map, the text fields and the star badges.
    onResize();
}

LevelSelectView::~LevelSelectView() { destroy(); }

std::string LevelSelectView::getPipName(int pip) {
    // Pads to two digits, so pip 3 is "levelPip03_hitArea" and pip 10 "levelPip10_hitArea".
    // onLevelPipClick() relies on the digits standing at positions 8 and 9.
    return std::string(pip < 10 ? "levelPip0" : "levelPip") + std::to_string(pip) + "_hitArea";
}

void LevelSelectView::makeDisplay() {
    _renderSprite = std::make_unique<platform::Sprite>();
    // Above the backdrop's clouds, below whatever the screen puts over it.
    if (platform::Stage::current() != nullptr) qw::RootLayers::add(*_renderSprite, qw::RootSlot::Interface);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, *_tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

std::unique_ptr<qw::ISpineAttachmentView> LevelSelectView::getSpineView(const std::string& imageName) {
    return std::make_unique<qw::SpineQWSprite>(imageName, *_displayLayer);
}

void LevelSelectView::setupSkeleton() {
    _skeletonData = MenuSkeleton::load("levelSelect");
    for (const char* name : REQUIRED_ANIMATIONS) MenuSkeleton::animation(*_skeletonData, name);
    // The callback supplies the view for an image the skeleton asks for, a sprite on this view's
    // layer. The layer must therefore exist before the skeleton.
    _skeleton = std::make_unique<qw::Skeleton>(
        *_skeletonData, [this](const std::string& image) { return getSpineView(image); });
    // Every bone the view writes must be there: a missing one would stand for the root.
    for (int i = 1; i <= PIP_COUNT; ++i) {
        MenuSkeleton::bone(*_skeleton, "levelPip_seleted_" + std::to_string(i));
        for (int s = 1; s <= 3; ++s)
            MenuSkeleton::bone(*_skeleton, "levelPip" + std::to_string(i) + "_star" + std::to_string(s));
    }
    // Plays "In" once. Its end starts the play button's highlight, and its events reach
    // onAnimationEvent(), which waits for the refresh point.
    _animationController = std::make_unique<qw::SpineAnimationController>(
        _skeletonData->getAnimation("In"), *_skeleton, false, [this](qw::SpineAnimationController&) { onInComplete(); },
        0, [this](const std::string& name, const std::string& value, std::int32_t, double) { onAnimationEvent(name, value); });
    // A second controller on the same skeleton lets a highlight run while the main animation
    // continues. It has no event callback, so highlights never refresh the card.
    _rolloverController =
        std::make_unique<qw::SpineAnimationController>(_skeletonData->getAnimation("ROLLOUT"), *_skeleton, false);
    _skeleton->updatePosition();
    // These point into the skeleton and save a lookup by name at each use. destroy() clears them
    // before the skeleton goes.
    _groupBackButton = &MenuSkeleton::bone(*_skeleton, "levelGroupBack_button");
    _groupNextButton = &MenuSkeleton::bone(*_skeleton, "levelGroupNext_button");
    _levelBackButton = &MenuSkeleton::bone(*_skeleton, "levelBack_button");
    _levelNextButton = &MenuSkeleton::bone(*_skeleton, "levelNext_button");
    // A tiny first step puts the skeleton into the opening pose of "In", and the position update
    // after it passes that pose on before anything is drawn.
    _animationController->update(0.001);
    _skeleton->updatePosition();
}

void LevelSelectView::addHitAreas() {
    auto make = [this](const std::string& name) { return std::make_unique<qw::SpineBoneHitArea>(name, *_skeleton); };
    auto rollovers = [this](qw::SpineBoneHitArea& area) {
        area.rolledOver.add([this](const std::string& name) { onButtonRollOver(name); }, this);
        area.rolledOut.add([this](const std::string& name) { onButtonOut(name); }, this);
    };
    _playHitArea = make("play_hitArea");
    // Bound for a single click, so a second click on the area cannot start the level twice. The
    // quit area is bound the same way.
    _playHitArea->clicked.addOnce([this](const std::string& name) { onPlayClick(name); }, this);
    rollovers(*_playHitArea);
    _quitHitArea = make("quit_hitArea");
    _quitHitArea->clicked.addOnce([this](const std::string& name) { onQuitClick(name); }, this);
    rollovers(*_quitHitArea);
    _nextLevelGroupHitArea = make("levelGroupNext_hitArea");
    _previousLevelGroupHitArea = make("levelGroupBack_hitArea");
    for (auto* area : {_nextLevelGroupHitArea.get(), _previousLevelGroupHitArea.get()}) {
        // Both group areas share one handler, which tells them apart by the name the signal
        // passes; the two level arrows work alike.
        area->clicked.add([this](const std::string& name) { onLevelGroupButtonClick(name); }, this);
        rollovers(*area);
    }
    _nextLevelHitArea = make("levelNext_hitArea");
    _previousLevelHitArea = make("levelBack_hitArea");
    for (auto* area : {_nextLevelHitArea.get(), _previousLevelHitArea.get()}) {
        area->clicked.add([this](const std::string& name) { onLevelArrowButtonClick(name); }, this);
        rollovers(*area);
    }
    for (int pip = 1; pip <= PIP_COUNT; ++pip) {
        // Pips are numbered from 1 in the skeleton's names, while the level places in the data
        // start at 0.
        _levelPipHitAreas.push_back(make(getPipName(pip)));
        _levelPipHitAreas.back()->clicked.add([this](const std::string& name) { onLevelPipClick(name); }, this);
    }
}

void LevelSelectView::addEventHandling() {
    // The listener's id is kept for its removal; 0 stands for no listener, as when there is no
    // stage.
    if (platform::Stage* stage = platform::Stage::current())
        _resizeListener = stage->addEventListener(platform::EventType::RESIZE, [this](platform::Event&) { onResize(); });
    // The view registers on the box with itself as key, beside whatever the input and rules have
    // registered there.
    LevelSelectSignalBox& box = *_levelSelectSignalBox;
    box.playButtonActivated.add([this] { onPlayButtonActive(); }, this);
    box.quitButtonActivated.add([this] { onQuitButtonActivate(); }, this);
    box.levelChanged.add([this](int direction) { onLevelChanged(direction); }, this);
    box.groupChanged.add([this](int direction) { onLevelGroupChanged(direction); }, this);
    box.pressedDirection.add([this](int direction) { onDirectionKeyPress(direction); }, this);
    box.pressedMenu.add([this] { onMenuPress(); }, this);
    box.menuActionPressed.add([this] { onActionButtonPress(); }, this);
    // This signal belongs to the settings panel and not to the box, so destroy() removes the
    // listener separately.
    _settingsView->languageChanged.add([this] { onLanguageChange(); }, this);
}

void LevelSelectView::removeEventHandling() {
    // Drops the listeners others have added to this view's own signal, so nobody is told of an
    // ending after this point.
    animateOutComplete.removeAll();
    if (_resizeListener != 0) {
        if (platform::Stage* stage = platform::Stage::current())
            stage->removeEventListener(platform::EventType::RESIZE, _resizeListener);
        _resizeListener = 0;
    }
    if (_levelSelectSignalBox != nullptr) {
        // Removal by key takes away just this view's listeners and leaves those of the navigation
        // rules on the same signals.
        const void* key = this;
        LevelSelectSignalBox& box = *_levelSelectSignalBox;
        box.playButtonActivated.remove(key);
        box.quitButtonActivated.remove(key);
        box.levelChanged.remove(key);
        box.groupChanged.remove(key);
        box.pressedDirection.remove(key);
        box.pressedMenu.remove(key);
        box.menuActionPressed.remove(key);
    }
}

void LevelSelectView::onMenuPress() { _settingsView->togglePanel(false); }
void LevelSelectView::onDirectionKeyPress(int direction) { _settingsView->moveSelection(direction); }
void LevelSelectView::onActionButtonPress() { _settingsView->onActionButtonPress(); }
// The end is announced at once; this view plays no closing animation first.
void LevelSelectView::onPlayButtonActive() { animateOutComplete.dispatch(); }
// The key takes the same path as a click. The name can be empty because onQuitClick() ignores it.
void LevelSelectView::onQuitButtonActivate() { onQuitClick(""); }
// Sent through the box so that a click and the play key meet in onPlayButtonActive().
void LevelSelectView::onPlayClick(const std::string&) { _levelSelectSignalBox->playButtonActivated.dispatch(); }

void LevelSelectView::onQuitClick(const std::string&) {
    // Leaves through the frame loop: the loop ends after this frame and shuts down in order.
    // Every change is saved as it is made, so nothing is lost.
    if (platform::Application* app = platform::Application::current()) app->quit(0);
}

void LevelSelectView::onLevelArrowButtonClick(const std::string& name) {
    // Only the wish to move is sent. LevelSelectSystem decides whether the step is possible and
    // answers with levelChanged, groupChanged or nothing.
    if (name == "levelBack_hitArea") _levelSelectSignalBox->changeLevelArrowPressed.dispatch(-1);
    if (name == "levelNext_hitArea") _levelSelectSignalBox->changeLevelArrowPressed.dispatch(1);
}

void LevelSelectView::onLevelGroupButtonClick(const std::string& name) {
    // A first check on the view's side; LevelSelectSystem still tests the stars and the last group
    // before it makes the step.
    if (name == "levelGroupBack_hitArea" && _levelSelectData->currentLevelGroupIndex > 0)
        _levelSelectSignalBox->changeLevelGroupArrowPressed.dispatch(-1);
    if (name == "levelGroupNext_hitArea" && _levelSelectData->currentLevelGroupIndex <= 7)
        _levelSelectSignalBox->changeLevelGroupArrowPressed.dispatch(1);
}

void LevelSelectView::onLevelPipClick(const std::string& name) {
    // The two digits are read at positions 8 and 9, so shorter names have to be turned away first.
    if (name.size() < 10) return;
    // "levelPip07_hitArea" gives 0 * 10 + 7 - 1 = 6, the seventh place counted from 0.
    const int pip = (name[8] - '0') * 10 + (name[9] - '0') - 1;
    // The pip of a level the file lacks is empty: it selects nothing and plays nothing.
    if (!_levelSelectData->hasLevel(_levelSelectData->currentLevelGroupIndex * PER_GROUP + pip)) return;
    // Dispatched first, so the rules have stored the new place before the animation starts. They
    // send no levelChanged for a pip, hence the direct call below, where 0 means that no arrow is
    // highlighted.
    _levelSelectSignalBox->levelPipClicked.dispatch(pip);
    onLevelChanged(0);
}

void LevelSelectView::setRollover(const char* animation, bool looping) {
    _rolloverController->setAnimation(_skeletonData->getAnimation(animation), looping);
}

void LevelSelectView::onLevelChanged(int direction) {
    // The running animation is about to be replaced and may not have reached its refresh event
    // yet. Refreshing now keeps the card from showing the old level until the new animation
    // reaches its own event.
    if (!_animationController->complete) refreshLayout();
    _animationController->setAnimation(_skeletonData->getAnimation("nextLevel"), false);
    if (direction == 1) setRollover("ROLLOVER_nextLevel", false);
    if (direction == -1) setRollover("ROLLOVER_previousLevel", false);
}

void LevelSelectView::onLevelGroupChanged(int direction) {
    if (!_animationController->complete) refreshLayout();
    _animationController->setAnimation(_skeletonData->getAnimation("nextGroup"), false);
    // Any direction other than 1 is shown as a step back.
    setRollover(direction == 1 ? "ROLLOVER_nextGroup" : "ROLLOVER_previousGroup", false);
}

void LevelSelectView::onAnimationEvent(const std::string& name, const std::string& stringValue) {
    // The event marks the moment within a transition at which the card's contents are exchanged,
    // so the change falls where the animation wants it and not at its start.
    if (name == "ProgressEvent" && stringValue == "ReachedRefreshPoint") refreshLayout();
}

// When the main animation has run to its end, the play button is highlighted as the default
// choice.
void LevelSelectView::onInComplete() { setRollover("ROLLOVER_play", true); }

void LevelSelectView::onButtonRollOver(const std::string& name) {
    // An arrow reacts only at full alpha. setArrowAlpha() writes exactly 1 for a usable arrow and
    // 0.25 or 0 for the others, so a dimmed or hidden arrow gets no highlight.
    auto available = [](const qw::Bone* bone) { return bone != nullptr && bone->local.alpha == 1; };
    if (name == "quit_hitArea") setRollover("ROLLOVER_quit", true);
    if (name == "play_hitArea") setRollover("ROLLOVER_play", true);
    if (name == "levelGroupNext_hitArea" && available(_groupNextButton)) setRollover("ROLLOVER_nextGroup", true);
    if (name == "levelGroupBack_hitArea" && available(_groupBackButton)) setRollover("ROLLOVER_previousGroup", true);
    if (name == "levelNext_hitArea" && available(_levelNextButton)) setRollover("ROLLOVER_nextLevel", true);
    if (name == "levelBack_hitArea" && available(_levelBackButton)) setRollover("ROLLOVER_previousLevel", true);
}

void LevelSelectView::onButtonOut(const std::string&) {
    setRollover("ROLLOUT", true);
    // Applies the ROLLOUT pose at once with a zero time step. The next line replaces that
    // animation, which would otherwise never reach the bones.
    _rolloverController->update(0);
    setRollover("ROLLOVER_play", true);
}

std::array<LevelSelectView::TextField*, 9> LevelSelectView::textFields() {
    // Returns the addresses of the owning pointers, so that destroyTextFields() can reset them
    // through the same list. A field left out here would miss the position updates, the resizing
    // and the clean-up.
    return {&_levelNameTextField,  &_achievementTextBox1, &_achievementTextBox2,
            &_achievementTextBox3, &_achievementTextBoxSmall2, &_achievementTextBoxSmall3,
            &_playTextField,       &_quitTextField,        &_levelGroupTextField};
}

void LevelSelectView::addTextFields() {
    auto make = [this](TextField& field, const char* bone, const platform::TextFormat& format, int width, int height,
                       int centreX, int centreY) {
        field = std::make_unique<qw::SpineBoneTextField>(bone, *_skeleton);
        field->setFormat(format);
        field->setSize(width, height);
        field->setCentre(centreX, centreY);
    };
    // The achievement lines sit on the light level card: dark type, and room for the longest
    // language's wording.
    const platform::TextFormat line = MenuSkeleton::textFormat(ACHIEVEMENT_SIZE, ACHIEVEMENT_COLOUR);
    make(_achievementTextBox1, "achievement_textPlaceHolder_1", line, ACHIEVEMENT_WIDTH, 60, -55, -25);
    make(_achievementTextBox2, "achievement_textPlaceHolder_2", line, ACHIEVEMENT_WIDTH, 60, -55, -11);
    make(_achievementTextBox3, "achievement_textPlaceHolder_3", line, ACHIEVEMENT_WIDTH, 60, -55, -11);
    const platform::TextFormat small = MenuSkeleton::textFormat(ACHIEVEMENT_SMALL_SIZE, ACHIEVEMENT_COLOUR);
    // Shares its placeholder bone with the large second line and is set apart by its centre, -40
    // against -11. The third pair is built the same way.
    make(_achievementTextBoxSmall2, "achievement_textPlaceHolder_2", small, ACHIEVEMENT_WIDTH, 60, -55, -40);
    make(_achievementTextBoxSmall3, "achievement_textPlaceHolder_3", small, ACHIEVEMENT_WIDTH, 60, -55, -40);
    // The offset of -750 is half the 1500-unit box, which centres the title on its bone.
    make(_levelNameTextField, "guide_levelName", MenuSkeleton::textFormat(50, 0x000000, "center"), 1500, 80, -750, -25);
    // The group number is centred on its badge in a box as tall as the font's line: the
    // Japanese font's line (1.45 em) would lose the foot of the digit in a 100-unit box.
    _levelGroupTextField = MenuSkeleton::buttonLabel(*_skeleton, "txtGroupNumber", GROUP_NUMBER_SIZE, 100,
                                                     std::to_string(_levelSelectData->currentLevelGroupIndex + 1));
    _playTextField = MenuSkeleton::buttonLabel(*_skeleton, "play_button", 110, 350, Localisation::generalText("play"));
    _quitTextField = MenuSkeleton::buttonLabel(*_skeleton, "quit_button", 60, 330, Localisation::generalText("quit"));
    // Dereferences each entry, so every field in the list must have been made by now.
    for (TextField* field : textFields()) (*field)->updatePosition();
}

void LevelSelectView::updateTextFields(const LevelInfo* info) {
    const int d = _levelSelectData->displayLevelIndex, g = _levelSelectData->currentLevelGroupIndex;
    setFitted(*_achievementTextBox1, Localisation::achievementString1, ACHIEVEMENT_SIZE);
    // With no level record the line is emptied; otherwise the target number is put in front of the
    // localised wording.
    setFitted(*_achievementTextBox2, info ? std::to_string(info->targetMoves) + Localisation::achievementString2 : "",
              ACHIEVEMENT_SIZE);
    setFitted(*_achievementTextBox3, info ? std::to_string(info->targetTime) + Localisation::achievementString3 : "",
              ACHIEVEMENT_SIZE);
    setFitted(*_achievementTextBoxSmall2, Localisation::achievementPreNumberString2, ACHIEVEMENT_SMALL_SIZE);
    setFitted(*_achievementTextBoxSmall3, Localisation::achievementPreNumberString3, ACHIEVEMENT_SMALL_SIZE);
    // Groups count from 0 in the data and from 1 on the screen.
    _levelGroupTextField->setText(std::to_string(g + 1));
    // A title the localisation lacks leaves the numbers alone.
    const std::size_t index = static_cast<std::size_t>(d + PER_GROUP * g);
    const std::string title = index < Localisation::levelNames.size() ? Localisation::levelNames[index] : "";
    _levelNameTextField->setText(LevelName::label(static_cast<int>(index)) + " " + title);
}

void LevelSelectView::updateAchievements(const LevelInfo* info) {
    // The order matches the three lines of the card: cleared, moves, time. Without a level record
    // all three are false and show the empty icon.
    const bool earned[] = {info && info->cleared, info && info->beatenMoves, info && info->beatenTime};
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "achievement_status_icon_" + std::to_string(i + 1);
        if (qw::Attachment* icon = _skeleton->findAttachment(slot)) icon->setImage(earned[i] ? "iconStar" : "iconEmpty");
    }
}

void LevelSelectView::updateMap(const LevelInfo* info) { _map->change(info); }

void LevelSelectView::refreshLayout() {
    const int g = _levelSelectData->currentLevelGroupIndex;
    // Null when the list has no such level. The three updates below accept that and leave the
    // targets, stars and plan empty.
    const LevelInfo* info = _levelSelectData->getLevelInfo(_levelSelectData->selectedLevelIndex());
    updateTextFields(info);
    updateAchievements(info);
    updateMap(info);
    for (int i = 1; i <= PIP_COUNT; ++i) {
        // The fourth pip of group 2 stands for level 4 - 1 + 20 = 23. A pip beyond the end of the
        // list counts as having no stars.
        const LevelInfo* pip = _levelSelectData->getLevelInfo(i - 1 + PER_GROUP * g);
        const int stars = pip ? pip->starCount : 0;
        const std::string prefix = "levelPip" + std::to_string(i) + "_star";
        // The first star earned shows "_star3", the second "_star1", the third "_star2".
        MenuSkeleton::bone(*_skeleton, prefix + "1").local.alpha = stars >= 2 ? 1 : 0;
        MenuSkeleton::bone(*_skeleton, prefix + "2").local.alpha = stars >= 3 ? 1 : 0;
        MenuSkeleton::bone(*_skeleton, prefix + "3").local.alpha = stars >= 1 ? 1 : 0;
        if (qw::Attachment* number = _skeleton->findAttachment("iconStar-" + std::to_string(i)))
            number->setImage(std::to_string(i));
    }
    // The arrows depend on the place, the group and the collected stars, so they are set again
    // with each refresh.
    setArrowAlpha();
}

void LevelSelectView::setArrowAlpha() {
    const int d = _levelSelectData->displayLevelIndex, g = _levelSelectData->currentLevelGroupIndex;
    const double dim = LevelSelectConstants::ARROW_ALPHA;
    // A shorter level file ends earlier: its last group stands where group 7 would.
    const int groups = (_levelSelectData->levelCount() + PER_GROUP - 1) / PER_GROUP;
    // The same calculation as LevelSelectSystem::lastGroup(): 25 levels give 3 groups and a last
    // group of 2. The two must agree, or an arrow would look usable where the rules refuse the
    // step.
    const int lastGroup = std::clamp(groups, 1, LevelSelectConstants::LEVEL_GROUP_COUNT) - 1;
    const bool locked = !StarCounter::checkGroupChangeAllowed(g);
    const bool atLast = g >= lastGroup;
    // Tested before the star lock, because behind the last group there is nothing left to unlock.
    if (atLast) {
        _groupNextButton->local.alpha = dim;
        // Within the group the next-level arrow still works; it is dimmed only at the tenth place,
        // from which a step would leave the group.
        _levelNextButton->local.alpha = d == PER_GROUP - 1 ? dim : 1;
        if (lastGroup < LevelSelectConstants::LEVEL_GROUP_COUNT - 1) _lockedStarCounterView->local().alpha = 0;
    } else if (locked) {
        // Hidden completely instead of dimmed, while the locked-stars badge is shown below.
        _groupNextButton->local.alpha = 0;
        _levelNextButton->local.alpha = d == PER_GROUP - 1 ? dim : 1;
        _lockedStarCounterView->local().alpha = 1;
    } else {
        _groupNextButton->local.alpha = 1;
        _levelNextButton->local.alpha = 1;
        _lockedStarCounterView->local().alpha = 0;
    }
    // Covers a list that ends in the middle of a group: with 25 levels, place 4 of group 2 is the
    // last, so the arrow is dimmed there. The tenth place is left to the branches above.
    if (!_levelSelectData->hasLevel(_levelSelectData->selectedLevelIndex() + 1) && d < PER_GROUP - 1)
        _levelNextButton->local.alpha = dim;
    const bool first = g == 0;
    _groupBackButton->local.alpha = first ? dim : 1;
    // Stepping back is impossible only from the very first level; from place 0 of a later group it
    // leads into the group before.
    _levelBackButton->local.alpha = first && d == 0 ? dim : 1;
}

void LevelSelectView::onLanguageChange() {
    // The play and quit labels receive their wording when they are made, so a new language needs
    // new fields. refreshLayout() then fills the lines that are created empty.
    destroyTextFields();
    addTextFields();
    refreshLayout();
}

void LevelSelectView::destroyTextFields() {
    for (TextField* field : textFields()) {
        // The test allows a repeated call, and the reset leaves null pointers for addTextFields()
        // to fill again.
        if (*field) (*field)->destroy();
        field->reset();
    }
}

void LevelSelectView::onResize() {
    // The skeleton exists from the constructor's set-up until destroy(), so its absence means
    // there is nothing left to lay out.
    if (!_skeleton) return;
    if (screen() != nullptr) {
        // Places the skeleton's origin at the middle of the screen: a local width of 1200 gives x
        // 600.
        _skeleton->local().x = 0.5 * screen()->localScreenRect.width;
        _skeleton->local().y = 0.5 * screen()->localScreenRect.height;
    }
    _skeleton->updatePosition();
    for (TextField* field : textFields()) (*field)->resizeToScreen();
    _settingsView->resizeToScreen();
    // Runs after the fields have been resized, so that setFitted() measures them in their current
    // state.
    refreshLayout();
}

void LevelSelectView::update() {
    if (!_skeleton) return;
    // The skeleton is updated further down, so the map reads the bone as the preceding skeleton
    // update left it.
    _map->updatePosition();
    if (ContentOffset::access() != nullptr) {
        // Ties the badge to the right edge of the content area, offset plus width, less a fixed
        // inset, so it follows when that area moves or changes its width.
        _starCounterView->local().x =
            ContentOffset::access()->offsetX + ContentOffset::access()->contentWidth - STAR_BADGE_INSET;
    }
    _starCounterView->local().y = STAR_BADGE_Y;
    _starCounterView->update();
    if (screen() != nullptr)
        _lockedStarCounterView->local().x = 0.5 * screen()->localScreenRect.width + LOCKED_BADGE_RIGHT_OF_CENTRE;
    _lockedStarCounterView->local().y = LOCKED_BADGE_Y;
    _lockedStarCounterView->update();
    _skeleton->updatePosition();
    // Written each frame from the data, so the marker follows the selection without a signal:
    // place 3 lights up marker 4 and hides the rest.
    for (int i = 1; i <= PIP_COUNT; ++i)
        MenuSkeleton::bone(*_skeleton, "levelPip_seleted_" + std::to_string(i)).local.alpha =
            i == _levelSelectData->displayLevelIndex + 1 ? 1 : 0;
    for (TextField* field : textFields()) (*field)->updatePosition();
    const double seconds = qw::UpdateTime::seconds();
    _animationController->update(seconds);
    // The highlight is advanced after the main animation, with the same time step, so its writes
    // come last.
    _rolloverController->update(seconds);
    // The list holds addresses because a unique_ptr cannot be copied into an initializer list.
    for (auto* area : {&_playHitArea, &_quitHitArea, &_nextLevelGroupHitArea, &_previousLevelGroupHitArea,
                       &_nextLevelHitArea, &_previousLevelHitArea})
        (*area)->updatePosition();
    for (auto& pip : _levelPipHitAreas) pip->updatePosition();
    render(scaleRatio(), scaleRatio());
    _settingsView->update();
}

void LevelSelectView::render(double posScale, double sizeScale) {
    // The drawing of the last frame stays in the graphics until it is cleared; without this the
    // frames would pile up.
    _renderSprite->graphics().clear();
    _displayLayer->render(posScale, sizeScale);
}

void LevelSelectView::destroyRenderSprite() {
    // Only detaches and empties the sprite. destroy() frees it later, after the layer that was
    // built on it.
    if (!_renderSprite) return;
    _renderSprite->graphics().clear();
    if (platform::Stage::current() != nullptr) qw::RootLayers::remove(*_renderSprite);
}

void LevelSelectView::destroy() {
    // The skeleton also serves as the sign that the view is alive. A second call, such as the
    // destructor's after an explicit destroy(), ends here, before the pointers that are already
    // reset.
    if (!_skeleton) return;
    if (_buttonPromptController) _buttonPromptController->destroy();
    _starCounterView->destroy();
    _lockedStarCounterView->destroy();
    _groupBackButton = _groupNextButton = _levelBackButton = _levelNextButton = nullptr;
    // Listeners go before the parts their handlers use, so a resize or a signal cannot reach a
    // view that is half taken down.
    removeEventHandling();
    destroyTextFields();
    for (auto* area : {&_playHitArea, &_quitHitArea, &_nextLevelGroupHitArea, &_previousLevelGroupHitArea,
                       &_nextLevelHitArea, &_previousLevelHitArea}) {
        (*area)->destroy();
        area->reset();
    }
    for (auto& pip : _levelPipHitAreas) pip->destroy();
    _levelPipHitAreas.clear();
    // The thumbnail goes with the view too, before the skeleton whose bone it follows.
    _map->destroy();
    _map.reset();
    // Both controllers were built on the skeleton, so they are ended before it.
    _animationController->destroy();
    _rolloverController->destroy();
    _skeleton->destroy();
    destroyRenderSprite();
    if (_settingsView) {
        // The one subscription that removeEventHandling() does not cover. It is removed while the
        // panel still exists.
        _settingsView->languageChanged.remove(static_cast<const void*>(this));
        _settingsView->destroy();
    }
    _buttonPromptController.reset();
    _starCounterView.reset();
    _lockedStarCounterView.reset();
    _settingsView.reset();
    _animationController.reset();
    _rolloverController.reset();
    // From here on update() and onResize() return at once. The map and the controllers, which
    // refer to the skeleton, are gone by now.
    _skeleton.reset();
    // The layer follows the parts that drew into it and precedes the sprite it was built on.
    _displayLayer->destroy();
    _displayLayer.reset();
    _renderSprite.reset();
    // The signal box and the data belong to the caller, so the view only forgets them.
    _levelSelectSignalBox = nullptr;
    _levelSelectData = nullptr;
}

qw::SpineBoneHitArea* LevelSelectView::hitArea(const std::string& name) const {
    // Searches the six button areas first and then the pips. The result is borrowed and ends with
    // destroy(); an unknown name, or a view already destroyed, gives null.
    for (const auto* area : {&_playHitArea, &_quitHitArea, &_nextLevelGroupHitArea, &_previousLevelGroupHitArea,
                             &_nextLevelHitArea, &_previousLevelHitArea})
        if (*area && (*area)->attachmentName == name) return area->get();
    for (const auto& pip : _levelPipHitAreas)
        if (pip->attachmentName == name) return pip.get();
    return nullptr;
}

std::string LevelSelectView::text(const std::string& boneField) const {
    const qw::SpineBoneTextField* field = textField(boneField);
    // An unknown key, a field not yet made and one without a platform text field all read as empty
    // text.
    return field != nullptr && field->textField != nullptr ? field->textField->text() : "";
}

qw::SpineBoneTextField* LevelSelectView::textField(const std::string& boneField) const {
    // The keys are short names of their own and not the skeleton's bone names: "small2" stands for
    // the small second line. A known key still returns null while its field does not exist.
    const std::pair<const char*, const TextField*> fields[] = {
        {"levelName", &_levelNameTextField},     {"achievement1", &_achievementTextBox1},
        {"achievement2", &_achievementTextBox2}, {"achievement3", &_achievementTextBox3},
        {"small2", &_achievementTextBoxSmall2},  {"small3", &_achievementTextBoxSmall3},
        {"group", &_levelGroupTextField},        {"play", &_playTextField},
        {"quit", &_quitTextField}};
    for (const auto& [name, field] : fields)
        if (boneField == name) return field->get();
    return nullptr;
}

std::string LevelSelectView::levelNameText() const { return text("levelName"); }

}  // namespace game
