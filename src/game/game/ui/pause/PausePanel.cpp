/*
 * Builds the panel from a Spine skeleton and runs it as pause menu, death menu and results screen.
 * The constructor makes every text, hit area and listener once; show, showEndOfLevel and hide then
 * only change alphas, images and visibility. Each frame, update runs the animations, lets the key
 * input act, and has updatePositions place the bones before the texts and hit areas that follow
 * them. Pointer and key input end in the same click handlers, which dispatch on the signal box. A
 * dispatch may destroy or hide the panel, so code after one checks for that.
 */
#include "game/game/ui/pause/PausePanel.h"

#include <cmath>
#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/input/QWUserInput.h"
#include "framework/sound/SoundSystem.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/time/UpdateTime.h"
#include "framework/user/QWUserData.h"
#include "game/Localisation.h"
#include "game/StarCounter.h"
#include "game/game/SignalBox.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelName.h"
#include "game/game/score/ScoreData.h"
#include "game/game/ui/SkeletonNames.h"
#include "game/game/ui/pause/AchievementTextField.h"
#include "game/game/ui/pause/PausePanelInputSystem.h"
#include "game/general/LockedStarCounterView.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace game {

namespace {

// These names must match the ones hitArea() knows, since showHitAreas and hideHitAreas use its
// result without a null test.
constexpr const char* kBoundingBoxes[] = {"levelSelect_HitArea", "nextLevel_HitArea",   "restart_HitArea",
                                          "musicToggle_HitArea", "soundToggle_HitArea", "fullScreen_HitArea"};

// Ties a hit area to its rollover animation and to its cell in the grid that the keys move
// through. Column and row are the numbers the signal box sends.
struct ButtonCell {
    const char* slot;
    const char* rollover;
    int column, row;
};
// Two columns of buttons: column 1, row 3 is the next-level button, and column 1, row 1 has no
// entry, so a lookup there finds nothing. onKeyboardButtonPress repeats these cells by hand, so a
// moved button has to change in both places.
constexpr ButtonCell kButtons[] = {
    {"levelSelect_HitArea", "ROLLOVER_menu", 0, 2},  {"nextLevel_HitArea", "ROLLOVER_next", 1, 3},
    {"restart_HitArea", "ROLLOVER_restart", 1, 2},   {"musicToggle_HitArea", "ROLLOVER_music", 0, 0},
    {"soundToggle_HitArea", "ROLLOVER_sfx", 0, 1},   {"fullScreen_HitArea", "ROLLOVER_fullscreen", 1, 0},
};

// Without a font library, or when it has no font 0, the format keeps its default font. Size,
// colour and alignment are left for the caller to set.
platform::TextFormat labelFormat() {
    platform::TextFormat format;
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.bold = true;
    return format;
}

// Applies the language's font scale to a design size: 50 with a scale of 0.8 gives 40.
double scaled(double size) { return size * Localisation::fontScale; }

}  // namespace

// The order matters. Names are checked before any lookup, texts and hit areas exist before
// listeners are wired to them, and the button prompt exists before onLastInputChange, which
// returns early without it. hide() comes last because it touches nearly all of these parts.
PausePanel::PausePanel(const qw::SpineViewFactory& viewFactory, SignalBox& signalBox, LevelData& levelData,
                       ScoreData& scoreData, qw::DrawTilesLayer& displayLayer)
    : _signalBox(&signalBox), _levelData(&levelData), _scoreData(&scoreData), _displayLayer(&displayLayer) {
    visible = true;
    _skeletonData = std::make_unique<qw::SkeletonData>(platform::Assets::getText(SKELETON_FILE), SKELETON_FILE);
    _skeleton = std::make_unique<qw::Skeleton>(*_skeletonData, viewFactory);
    checkNames();

    _inAnimation = _skeletonData->getAnimation("IN");
    _animationController = std::make_unique<qw::SpineAnimationController>(_inAnimation, *_skeleton, false);
    _rolloverController =
        std::make_unique<qw::SpineAnimationController>(_skeletonData->getAnimation("ROLLOUT"), *_skeleton, false);
    // A tiny step puts both animations' first pose on the skeleton, so that the texts and hit
    // areas made below start from posed bones.
    _animationController->update(0.001);
    _rolloverController->update(0.001);
    _skeleton->updatePosition();
    // Remembers the normal icon of the next-level button before showEndOfLevel can swap in the
    // locked one, so that it can be put back later.
    if (const qw::Attachment* icon = _skeleton->findAttachment("iconNextLevel"))
        _nextLevelImage = icon->currentImageName.value_or("iconNextLevel");

    addSpineText();
    setLevelText();
    setupAchievements();
    addHitAreas();
    addEventHandling();
    _pausePanelSystem = std::make_unique<PausePanelInputSystem>(*_signalBox);
    _buttonPrompt = std::make_unique<qw::QWSprite>("dpad_drag", *_displayLayer);
    onLastInputChange(qw::QWUserInput::getLastInputType());
    repositionToScreen();
    hide();
}

PausePanel::~PausePanel() { destroy(); }

// Looks up all animations, bones and slots by name at construction. Later code such as
// updatePositions uses the found pointers without a null test, so a skeleton file that lacks a
// name has to fail here and not in the middle of play.
void PausePanel::checkNames() const {
    SkeletonNames::require(
        *_skeletonData, *_skeleton, SKELETON_FILE,
        {"IN", "ROLLOUT", "ROLLOVER_menu", "ROLLOVER_restart", "ROLLOVER_next", "ROLLOVER_music", "ROLLOVER_sfx",
         "ROLLOVER_fullscreen"},
        {"moveIconBone", "timeIconBone", "textHolder1", "textHolder", "textHolder4", "textHolder2", "textHolder3",
         "circle1", "circle2", "circle3", "musicToggle", "soundToggle", "musicToggleIcon", "soundToggleIcon",
         "nextLevel", "nextLevelIcon", "guide_levelName", "levelSelect", "nextLevel_text", "restart_text",
         "fullScreen"},
        {"iconMenu", "iconEmpty", "iconEmpty2", "iconEmpty3", "timeLosenge", "time_status", "movesLosenge",
         "moves_status", "iconNextLevel", "levelSelect_HitArea", "nextLevel_HitArea", "restart_HitArea",
         "musicToggle_HitArea", "soundToggle_HitArea", "fullScreen_HitArea"});
    // A slot can exist and still hold no attachment, so the slots whose image, alpha or position
    // is changed later are tested for one as well.
    for (const char* slot : {"iconMenu", "iconEmpty", "iconEmpty2", "iconEmpty3", "timeLosenge", "time_status",
                             "movesLosenge", "moves_status", "iconNextLevel"})
        if (_skeleton->findAttachment(slot) == nullptr)
            throw std::runtime_error(std::string(SKELETON_FILE) + ": missing attachment " + slot);
}

void PausePanel::addSpineText() {
    platform::TextFormat format = labelFormat();
    // The format is captured by reference, so each label takes the size, colour and alignment in
    // force at the moment of the call. Moving a call past one of the assignments below changes its
    // look. The text is set last, when size and shrinkToFit are already known.
    auto label = [&](const char* bone, int background, int w, int h, int cx, int cy, const std::string& text) {
        auto field = std::make_unique<qw::SpineBoneTextField>(bone, *_skeleton, background);
        field->setFormat(format);
        field->setSize(w, h);
        field->setCentre(cx, cy);
        // A label on a button is set smaller where its word would not fit the plate.
        field->shrinkToFit = background != 0;
        field->setText(text);
        return field;
    };
    format.size = scaled(50);
    format.color = 0x000000;
    format.align = "center";
    // A background of 0 leaves shrinkToFit off, so the level name keeps its size and relies on the
    // 1500 wide box. The text stays empty until setLevelText fills it.
    _levelNameTextField = label("guide_levelName", 0, 1500, 80, -750, -40, "");

    constexpr int BUTTON_BLUE = 0x51D1E9;
    format.size = scaled(72);
    format.color = 0xFFFFFF;
    format.align = "left";
    _menuTextfield = label("levelSelect", BUTTON_BLUE, 320, 80, -130, -35, Localisation::generalText("menu"));
    format.align = "right";
    _nextLevelTextfield =
        label("nextLevel_text", BUTTON_BLUE, 600, 80, -600, -35, Localisation::generalText("nextLevel"));
    _restartTextfield = label("restart_text", BUTTON_BLUE, 700, 80, -700, -35, Localisation::generalText("restart"));
    format.align = "left";
    format.size = scaled(52);
    _sfxTextfield = label("soundToggle", BUTTON_BLUE, 180, 58, -90, -27, Localisation::generalText("sfx"));
    _musicTextfield = label("musicToggle", BUTTON_BLUE, 180, 58, -90, -27, Localisation::generalText("music"));
    format.size = scaled(48);
    format.align = "right";
    _fullscreenTextfield =
        label("fullScreen", BUTTON_BLUE, 420, 58, -280, -27, Localisation::generalText("fullscreen"));
}

// Time and moves use the same kind of field as the three goals, but their text is only written by
// showEndOfLevel, when there is a result to show.
void PausePanel::setupAchievements() {
    _achievementText1 = std::make_unique<AchievementTextField>("textHolder1", *_skeleton);
    _achievementText2 = std::make_unique<AchievementTextField>("textHolder", *_skeleton);
    _achievementText3 = std::make_unique<AchievementTextField>("textHolder4", *_skeleton);
    _timeText = std::make_unique<AchievementTextField>("textHolder3", *_skeleton);
    _movesText = std::make_unique<AchievementTextField>("textHolder2", *_skeleton);
    updateAchievements();
}

// This and the two alpha setters below do nothing when the name is not found, unlike the direct
// lookups in updatePositions.
void PausePanel::setAttachmentImage(const char* slot, const std::string& image) {
    if (qw::Attachment* a = _skeleton->findAttachment(slot)) a->setImage(image);
}

void PausePanel::setAttachmentAlpha(const char* slot, double alpha) {
    if (qw::Attachment* a = _skeleton->findAttachment(slot)) a->local.alpha = alpha;
}

void PausePanel::setBoneAlpha(const char* bone, double alpha) {
    if (qw::Bone* b = _skeleton->findBone(bone)) b->local.alpha = alpha;
}

// Writes the three goals and shows a star for each one the level data already marks as reached.
// Both images are set explicitly, so a star left from the previous level goes back to the empty
// icon on restart.
void PausePanel::updateAchievements() {
    _achievementText1->setText(Localisation::achievementString1);
    setAttachmentImage("iconEmpty", _levelData->hasBeenCleared ? "iconStar" : "iconEmpty");
    _achievementText2->setText(Localisation::achievementPreNumberString2 + std::to_string(_levelData->targetMoves) +
                               Localisation::achievementString2);
    setAttachmentImage("iconEmpty2", _levelData->hasBeatenMoves ? "iconStar" : "iconEmpty");
    _achievementText3->setText(Localisation::achievementPreNumberString3 + std::to_string(_levelData->targetTime) +
                               Localisation::achievementString3);
    setAttachmentImage("iconEmpty3", _levelData->hasBeatenTime ? "iconStar" : "iconEmpty");
}

// Joins the label for the current index and the level's title. The index is read from CurrentLevel
// and not from the level data, so it has to be up to date before restart() is called.
void PausePanel::setLevelText() {
    _levelName = LevelName::label(CurrentLevel::get_index()) + " " + _levelData->title;
    _levelNameTextField->setText(_levelName);
}

void PausePanel::addHitAreas() {
    _levelSelectHitArea = std::make_unique<qw::SpineBoneHitArea>("levelSelect_HitArea", *_skeleton);
    _nextLevelHitArea = std::make_unique<qw::SpineBoneHitArea>("nextLevel_HitArea", *_skeleton);
    _restartLevelHitArea = std::make_unique<qw::SpineBoneHitArea>("restart_HitArea", *_skeleton);
    _musicToggleHitArea = std::make_unique<qw::SpineBoneHitArea>("musicToggle_HitArea", *_skeleton);
    _soundToggleHitArea = std::make_unique<qw::SpineBoneHitArea>("soundToggle_HitArea", *_skeleton);
    _fullScreenHitArea = std::make_unique<qw::SpineBoneHitArea>("fullScreen_HitArea", *_skeleton);
}

// Returns a pointer the panel still owns, or null for a name that is not a button.
qw::SpineBoneHitArea* PausePanel::hitArea(const std::string& slotName) const {
    if (slotName == "levelSelect_HitArea") return _levelSelectHitArea.get();
    if (slotName == "nextLevel_HitArea") return _nextLevelHitArea.get();
    if (slotName == "restart_HitArea") return _restartLevelHitArea.get();
    if (slotName == "musicToggle_HitArea") return _musicToggleHitArea.get();
    if (slotName == "soundToggle_HitArea") return _soundToggleHitArea.get();
    if (slotName == "fullScreen_HitArea") return _fullScreenHitArea.get();
    return nullptr;
}

// 1 and 2 pick the first and second goal; every other number gives the third.
AchievementTextField* PausePanel::achievementText(int i) const {
    return i == 1 ? _achievementText1.get() : i == 2 ? _achievementText2.get() : _achievementText3.get();
}

// Turns all areas on, then sets the next-level one by _endOfLevel. During a plain pause that
// button is transparent and must not take clicks either.
void PausePanel::showHitAreas() {
    for (const char* slot : kBoundingBoxes) hitArea(slot)->set_visible(true);
    _nextLevelHitArea->set_visible(_endOfLevel);
}

void PausePanel::hideHitAreas() {
    for (const char* slot : kBoundingBoxes) hitArea(slot)->set_visible(false);
}

void PausePanel::addEventHandling() {
    _inputListener = qw::QWUserInput::getLastInputTypeChangedSignal().add([this](int type) { onLastInputChange(type); });
    // Connects one area to its click handler and to the shared rollover handlers. These listeners
    // need no stored ids because they sit on areas the panel owns, while the input and signal box
    // listeners outlive it and have to be removed by id.
    auto wire = [this](qw::SpineBoneHitArea& area, void (PausePanel::*click)(const std::string&), bool once) {
        auto onClick = [this, click](const std::string& n) { (this->*click)(n); };
        if (once)
            area.clicked.addOnce(onClick);
        else
            area.clicked.add(onClick);
        area.rolledOver.add([this](const std::string& n) { onButtonRollOver(n); });
        area.rolledOut.add([this](const std::string& n) { onButtonOut(n); });
    };
    // The menu button answers one click: the level is on its way out after it.
    wire(*_levelSelectHitArea, &PausePanel::onLevelSelectClick, true);
    wire(*_nextLevelHitArea, &PausePanel::onNextLevelClick, false);
    wire(*_restartLevelHitArea, &PausePanel::onRestartLevelClick, false);
    wire(*_musicToggleHitArea, &PausePanel::onMusicToggleClick, false);
    wire(*_soundToggleHitArea, &PausePanel::onSoundToggleClick, false);
    wire(*_fullScreenHitArea, &PausePanel::onFullscreenClick, false);
    _keyMoveListener = _signalBox->changedPauseMenuButtonByKeys.add([this](int c, int r) { onKeyboardButtonChanged(c, r); });
    _keyPressListener = _signalBox->pauseMenuButtonPressedByKeys.add([this](int c, int r) { onKeyboardButtonPress(c, r); });
}

// Has to run while _signalBox is still set, because the ids belong to its signals. An id of 0
// means not connected, and clearing the ids at the end makes a second call harmless.
void PausePanel::removeEventHandling() {
    if (_inputListener != 0) qw::QWUserInput::getLastInputTypeChangedSignal().remove(_inputListener);
    if (_signalBox != nullptr) {
        if (_keyMoveListener != 0) _signalBox->changedPauseMenuButtonByKeys.remove(_keyMoveListener);
        if (_keyPressListener != 0) _signalBox->pauseMenuButtonPressedByKeys.remove(_keyPressListener);
    }
    _inputListener = _keyMoveListener = _keyPressListener = 0;
}

// With no sound system the button counts as on and is drawn at full alpha. Plate and icon are
// separate bones, and both are dimmed.
void PausePanel::refreshMusicButton() {
    const bool on = qw::SoundSystem::access() == nullptr || qw::SoundSystem::access()->bgmOn;
    setBoneAlpha("musicToggle", on ? 1 : DIMMED_ALPHA);
    setBoneAlpha("musicToggleIcon", on ? 1 : DIMMED_ALPHA);
}

void PausePanel::refreshSoundButton() {
    const bool on = qw::SoundSystem::access() == nullptr || qw::SoundSystem::access()->soundEffectsOn;
    setBoneAlpha("soundToggle", on ? 1 : DIMMED_ALPHA);
    setBoneAlpha("soundToggleIcon", on ? 1 : DIMMED_ALPHA);
}

// Works in three stages: local places are written, the skeleton turns them into global ones, then
// hit areas and texts read the result. Since update() calls this after the animations, the fixed
// values here win over whatever those wrote to the same fields. The lookups are not null-tested
// and rely on checkNames.
void PausePanel::updatePositions() {
    for (const char* bone : {"circle1", "circle2", "circle3"}) _skeleton->findBone(bone)->local.x = -725;
    for (const char* bone : {"moveIconBone", "timeIconBone"}) _skeleton->findBone(bone)->local.x = -670;
    for (const char* bone : {"textHolder1", "textHolder", "textHolder4"}) _skeleton->findBone(bone)->local.x = -635;
    _skeleton->findAttachment("movesLosenge")->local.x = 435;
    _skeleton->findAttachment("timeLosenge")->local.x = 435;
    _skeleton->findAttachment("moves_status")->local.x = 250;
    _skeleton->findAttachment("time_status")->local.x = 250;
    _skeleton->findBone("textHolder2")->local.x = 200;
    _skeleton->findBone("textHolder3")->local.x = 200;
    qw::Attachment* menuIcon = _skeleton->findAttachment("iconMenu");
    menuIcon->local.scaleX = menuIcon->local.scaleY = 1.5;
    menuIcon->local.x = -220;
    menuIcon->local.y = 30;
    _menuTextfield->scaleX = _menuTextfield->scaleY = 2;

    _skeleton->updatePosition();
    _levelNameTextField->updatePosition();
    for (auto* area : {_levelSelectHitArea.get(), _nextLevelHitArea.get(), _restartLevelHitArea.get(),
                       _musicToggleHitArea.get(), _soundToggleHitArea.get()})
        area->updatePosition();
    // The menu button's clickable area is wider than its box, to take in its label.
    if (platform::Sprite* menu = _levelSelectHitArea->getSprite()) menu->scaleX *= 1.75;
    _fullScreenHitArea->updatePosition();

    // The star counter is not part of the skeleton, so it is moved to the button by hand. With the
    // bone at 300, 500 it lands at 260, 600.
    if (_lockedCounter) {
        const qw::Bone* next = _skeleton->findBone("nextLevel");
        const platform::Matrix m = next->global.matrix.value_or(platform::Matrix());
        _lockedCounter->local().x = m.tx - 40;
        _lockedCounter->local().y = m.ty + 100;
        _lockedCounter->update();
    }
    // The casts give the list one common pointer type, without which the loop would not compile.
    for (auto* text : {static_cast<qw::SpineBoneTextField*>(_achievementText1.get()), 
                       static_cast<qw::SpineBoneTextField*>(_achievementText2.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText3.get()), _restartTextfield.get(),
                       _menuTextfield.get(), _nextLevelTextfield.get(), _fullscreenTextfield.get(),
                       _sfxTextfield.get(), _musicTextfield.get()})
        text->updatePosition();
    _buttonPrompt->updatePosition();
    _timeText->updatePosition();
    _movesText->updatePosition();
}

// Opens the panel as a pause or death menu, with next-level button and results hidden.
// showEndOfLevel calls this first and then turns on what it needs, so whatever is switched off
// here must be switched on again after that call.
void PausePanel::show(bool characterAlive) {
    _characterAlive = characterAlive;
    if (qw::QWUserInput::getLastInputType() != qw::QWUserInput::MOUSE) _buttonPrompt->local().alpha = 1;
    refreshMusicButton();
    refreshSoundButton();
    // The pulse in update() keeps adding to scale and rotation, so the icons are put back to their
    // plain pose each time the panel opens.
    for (const char* slot : {"iconEmpty", "iconEmpty2", "iconEmpty3"}) {
        qw::Attachment* star = _skeleton->findAttachment(slot);
        star->local.scaleX = star->local.scaleY = 1;
        star->local.rotation = 0;
    }
    // Starts the IN animation again and takes one small step, so that the texts updated below do
    // not use the pose the panel was closed in.
    _animationController->setAnimation(_inAnimation, false);
    _animationController->update(0.01);
    _skeleton->updatePosition();
    _skeleton->local().alpha = 1;
    showHitAreas();
    for (auto* text : {static_cast<qw::SpineBoneTextField*>(_achievementText1.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText2.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText3.get()), _levelNameTextField.get(),
                       _restartTextfield.get(), _menuTextfield.get(), _fullscreenTextfield.get(),
                       _sfxTextfield.get(), _musicTextfield.get()})
        text->set_visible(true);
    for (auto* text : {static_cast<qw::SpineBoneTextField*>(_achievementText1.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText2.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText3.get()),
                       static_cast<qw::SpineBoneTextField*>(_timeText.get()),
                       static_cast<qw::SpineBoneTextField*>(_movesText.get()), _levelNameTextField.get()})
        text->updatePosition();
    // The button is hidden and the key input is told that there is no next level to select.
    setBoneAlpha("nextLevel", 0);
    _pausePanelSystem->init(false);
    setAttachmentAlpha("timeLosenge", 0);
    setAttachmentAlpha("time_status", 0);
    _timeText->set_visible(false);
    setAttachmentAlpha("movesLosenge", 0);
    setAttachmentAlpha("moves_status", 0);
    _movesText->set_visible(false);
    visible = true;
}

// _endOfLevel has to be set before show(), because showHitAreas reads it to decide whether the
// next-level area takes clicks.
void PausePanel::showEndOfLevel() {
    _endOfLevel = true;
    show(true);
    // The time is rounded down before it is compared, and meeting the target exactly counts as a
    // success: 42.9 seconds become 42, which earns a tick with a target of 42, while 43.0 gets the
    // cross.
    const int t = static_cast<int>(std::floor(_scoreData->timeTakenSeconds));
    const bool slow = _levelData->targetTime < t;
    setAttachmentImage("timeLosenge", slow ? "RedLosenge" : "blueLosenge");
    setAttachmentImage("time_status", slow ? "iconCross" : "iconTick");
    const int moves = static_cast<int>(_scoreData->movesTaken);
    // The same rule holds for moves: with a target of 12, 12 moves get the tick and 13 the cross.
    const bool many = _levelData->targetMoves < moves;
    setAttachmentImage("movesLosenge", many ? "RedLosenge" : "blueLosenge");
    setAttachmentImage("moves_status", many ? "iconCross" : "iconTick");

    setAttachmentAlpha("timeLosenge", 1);
    setAttachmentAlpha("time_status", 1);
    _timeText->set_visible(true);
    // The number is passed to countText as well, so the words around it can depend on the count.
    _timeText->setText(Localisation::countText("resultsPreTime", t) + std::to_string(t) +
                       Localisation::countText("resultsPostTime", t));
    setAttachmentAlpha("movesLosenge", 1);
    setAttachmentAlpha("moves_status", 1);
    _movesText->set_visible(true);
    _movesText->setText(Localisation::countText("resultsPreMoves", moves) + std::to_string(moves) +
                        Localisation::countText("resultsPostMoves", moves));

    // The star gate: the tenth level of a group opens the next only with enough stars.
    const int i = CurrentLevel::get_index();
    // Indexes start at 0, so index 9 closes group 0 and index 19 closes group 1. For index 12 the
    // remainder is 2, the star check is skipped and the button stays open.
    _nextLocked = i % 10 == 9 && !StarCounter::checkGroupChangeAllowed(i / 10);
    _nextLevelTextfield->set_visible(true);
    const bool last = i >= LAST_LEVEL_INDEX;
    if (last) {
        // The last level has nothing after it, so the area that show() has just turned on for the
        // end of the level is switched off again.
        setBoneAlpha("nextLevel", 0);
        _nextLevelHitArea->set_visible(false);
        // No button, so no label either, whatever the skeleton's bones pass on.
        _nextLevelTextfield->set_visible(false);
    } else if (!_nextLocked) {
        setBoneAlpha("nextLevel", 1);
        setBoneAlpha("nextLevelIcon", 1);
        // Puts the normal icon back, because an earlier results screen may have left the locked
        // one on the slot.
        setAttachmentImage("iconNextLevel", _nextLevelImage);
    } else {
        setBoneAlpha("nextLevel", 1);
        setBoneAlpha("nextLevelIcon", 1);
        setAttachmentImage("iconNextLevel", "iconNextLevelLocked");
        // hide() destroys the counter, so it is made again for each locked results screen, and the
        // test keeps a repeated call from making a second one.
        if (!_lockedCounter) {
            _lockedCounter = std::make_unique<LockedStarCounterView>(*_displayLayer, true);
            _lockedCounter->local().x -= 100;
            _lockedCounter->updatePosition();
        }
    }
    // Replaces the setting made in show(). A locked button can still be reached by keys; the
    // handlers refuse it through _nextLocked.
    _pausePanelSystem->init(!last);

    // Reaching this screen means the level is cleared, so the first star needs no test. The other
    // two are only ever added here, and taking stars away is left to updateAchievements.
    setAttachmentImage("iconEmpty", "iconStar");
    if (_levelData->hasBeatenMoves) setAttachmentImage("iconEmpty2", "iconStar");
    if (_levelData->hasBeatenTime) setAttachmentImage("iconEmpty3", "iconStar");
    updatePositions();
}

// Nothing but the star counter is destroyed, so show() can bring the panel back. The counter goes
// before updatePositions, which would otherwise move it, and visible turns false last, which stops
// update() from the next frame on.
void PausePanel::hide() {
    _buttonPrompt->local().alpha = 0;
    _skeleton->local().alpha = 0;
    hideHitAreas();
    for (auto* text : {static_cast<qw::SpineBoneTextField*>(_achievementText1.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText2.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText3.get()),
                       static_cast<qw::SpineBoneTextField*>(_timeText.get()),
                       static_cast<qw::SpineBoneTextField*>(_movesText.get()), _levelNameTextField.get(),
                       _restartTextfield.get(), _menuTextfield.get(), _nextLevelTextfield.get(),
                       _fullscreenTextfield.get(), _sfxTextfield.get(), _musicTextfield.get()})
        text->set_visible(false);
    if (_lockedCounter) {
        _lockedCounter->destroy();
        _lockedCounter.reset();
    }
    updatePositions();
    visible = false;
}

// _levelData is replaced first because both calls below read it. Visibility is not changed here,
// and clearing _endOfLevel keeps the next-level area off when the panel is next opened for a
// pause.
void PausePanel::restart(LevelData& levelData) {
    _endOfLevel = false;
    _levelData = &levelData;
    setLevelText();
    updateAchievements();
}

// Does nothing while hidden, so the animations and the panel's key input stand still until the
// next show().
void PausePanel::update() {
    if (!visible || _destroyed) return;
    const double step = qw::UpdateTime::seconds();
    _animationController->update(step);
    _rolloverController->update(step);
    // This can run a click handler straight away through the signal box, which is why the panel's
    // state is tested again before anything else is touched.
    _pausePanelSystem->update();
    if (_destroyed || !visible) return;  // a key press may have ended the level or hidden the panel
    updatePositions();

    // All pulsing icons share this one timer, so they swell and shrink in step. The sine is added
    // to the scale, so an icon grows while the sine is positive and shrinks while it is negative,
    // and the rotation simply keeps adding up.
    _achievedTimer += STAR_ROTATION_SPEED * step;
    auto pulse = [this, step](const char* slot) {
        qw::Attachment* star = _skeleton->findAttachment(slot);
        star->local.scaleX += std::sin(_achievedTimer) / STAR_SCALE_SPEED;
        star->local.scaleY += std::sin(_achievedTimer) / STAR_SCALE_SPEED;
        star->local.rotation += step / STAR_ROTATION_SPEED;
    };
    // The first icon moves only on the results screen. The other two move while the character
    // lives and the limit is still kept, so during a pause they show which goals can still be
    // reached; using exactly the target number of moves still counts.
    if (_endOfLevel) pulse("iconEmpty");
    if (_characterAlive) {
        if (_scoreData->movesTaken <= _levelData->targetMoves) pulse("iconEmpty2");
        if (_scoreData->timeTakenSeconds <= _levelData->targetTime) pulse("iconEmpty3");
    }
}

// Without screen information a size of 2048 by 1536 is assumed, which puts the skeleton at 1024,
// 768 and the button prompt at 1024, 1286.
void PausePanel::repositionToScreen() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const double W = screen != nullptr ? screen->localScreenRect.width : 2048;
    const double H = screen != nullptr ? screen->localScreenRect.height : 1536;
    _skeleton->local().x = W / 2;
    _skeleton->local().y = H / 2;
    _buttonPrompt->local().x = W / 2;
    _buttonPrompt->local().y = H - 250;
    for (auto* text : {static_cast<qw::SpineBoneTextField*>(_achievementText1.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText2.get()),
                       static_cast<qw::SpineBoneTextField*>(_achievementText3.get()),
                       static_cast<qw::SpineBoneTextField*>(_timeText.get()),
                       static_cast<qw::SpineBoneTextField*>(_movesText.get()), _levelNameTextField.get(),
                       _restartTextfield.get(), _menuTextfield.get(), _nextLevelTextfield.get(),
                       _fullscreenTextfield.get(), _sfxTextfield.get(), _musicTextfield.get()})
        text->resizeToScreen();
}

// May be called by the owner and again by the destructor, so the flag makes the second call
// return. Listeners go first, while the signal box pointer is valid, and the skeleton goes after
// the controllers, areas and texts that were built on it. Most members stay allocated until the
// destructor, so a handler that is still running can return.
void PausePanel::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    removeEventHandling();
    if (_buttonPrompt) _buttonPrompt->destroy();
    _buttonPrompt.reset();
    if (_lockedCounter) _lockedCounter->destroy();
    _lockedCounter.reset();
    if (_rolloverController) _rolloverController->destroy();
    if (_animationController) _animationController->destroy();
    _signalBox = nullptr;
    _scoreData = nullptr;
    _levelData = nullptr;
    for (auto* area : {&_levelSelectHitArea, &_nextLevelHitArea, &_restartLevelHitArea, &_musicToggleHitArea,
                       &_soundToggleHitArea, &_fullScreenHitArea}) {
        if (*area) (*area)->destroy();
    }
    for (auto* text : {&_levelNameTextField, &_restartTextfield, &_menuTextfield, &_fullscreenTextfield,
                       &_sfxTextfield, &_musicTextfield, &_nextLevelTextfield}) {
        if (*text) (*text)->destroy();
    }
    for (auto* text : {&_achievementText1, &_achievementText2, &_achievementText3, &_timeText, &_movesText}) {
        if (*text) (*text)->destroy();
    }
    if (_pausePanelSystem) _pausePanelSystem->destroy();
    if (_skeleton) _skeleton->destroy();
    _displayLayer = nullptr;
}

// ---- reacting to the player ----

void PausePanel::playRollover(const std::string& name, double blend) {
    _rolloverName = name;
    _rolloverController->setAnimation(_skeletonData->getAnimation(name), true, blend);
}

// Finds the button's animation by its hit area name. A locked next-level button does not light up,
// and an unknown name changes nothing.
void PausePanel::onButtonRollOver(const std::string& name) {
    for (const ButtonCell& b : kButtons) {
        if (name != b.slot) continue;
        if (name == "nextLevel_HitArea" && _nextLocked) return;
        playRollover(b.rollover);
        return;
    }
}

// The name is ignored because one ROLLOUT animation serves all buttons. Stepping it by 0.1 at once
// applies the change in this call, before a key handler starts the next rollover.
void PausePanel::onButtonOut(const std::string&) {
    playRollover("ROLLOUT", 1.0);
    _rolloverController->update(0.1);
    _skeleton->updatePosition();
}

void PausePanel::onLevelSelectClick(const std::string&) {
    if (_signalBox != nullptr) _signalBox->uiLevelSelectClicked.dispatch();
}

// Hides before dispatching, so that nothing of the panel is touched after the listeners have run,
// even if they destroy it.
void PausePanel::onRestartLevelClick(const std::string&) {
    hide();
    if (_signalBox != nullptr) _signalBox->uiLevelRestartClicked.dispatch();
}

// Pointer and keys both come through here, so this one test holds the star gate for both. The
// panel is hidden only if the listeners have not destroyed it, since hide() uses the button prompt
// that destroy() releases.
void PausePanel::onNextLevelClick(const std::string&) {
    if (_nextLocked || _signalBox == nullptr) return;
    _signalBox->uiNextLevelClicked.dispatch();
    if (!_destroyed) hide();
}

// Stores the setting as an "on" attribute under data, options and the given name, creating the
// missing nodes below data on first use. Turning music off leaves on set to false at data,
// options, music. Without a user data instance nothing is stored.
void PausePanel::saveOption(const char* name, bool on) {
    if (qw::QWUserData::instance == nullptr) return;
    pugi::xml_node root = qw::QWUserData::getXml().child("data");
    pugi::xml_node options = root.child("options");
    if (!options) options = root.append_child("options");
    pugi::xml_node option = options.child(name);
    if (!option) option = options.append_child(name);
    pugi::xml_attribute attribute = option.attribute("on");
    if (!attribute) attribute = option.append_attribute("on");
    attribute.set_value(on ? "true" : "false");
    qw::QWUserData::saveData();
}

void PausePanel::onMusicToggleClick(const std::string&) {
    qw::SoundSystem* sound = qw::SoundSystem::access();
    if (sound != nullptr) sound->toggleBGM();
    // Read after the toggle, so the new state is what gets saved.
    saveOption("music", sound != nullptr && sound->bgmOn);
    refreshMusicButton();
    // A key press has just played ROLLOUT through onKeyboardButtonPress, so the highlight is
    // started again for the button that is still selected.
    onButtonRollOver("musicToggle_HitArea");
}

void PausePanel::onSoundToggleClick(const std::string&) {
    qw::SoundSystem* sound = qw::SoundSystem::access();
    if (sound != nullptr) sound->toggleSoundEffects();
    saveOption("sound", sound != nullptr && sound->soundEffectsOn);
    refreshSoundButton();
    onButtonRollOver("soundToggle_HitArea");
}

void PausePanel::onFullscreenClick(const std::string&) {
    platform::Stage* stage = platform::Stage::current();
    bool full = true;
    if (stage != nullptr) {
        // Any state other than interactive full screen switches to it; only that one switches back
        // to normal.
        full = stage->displayState() != "fullScreenInteractive";
        stage->setDisplayState(full ? "fullScreenInteractive" : "normal");
    }
    saveOption("fullscreen", full);
    onButtonRollOver("fullScreen_HitArea");
}

// Clears the old highlight first, then lights the button in the new cell. For a cell without a
// button only the roll-out remains.
void PausePanel::onKeyboardButtonChanged(int column, int row) {
    onButtonOut("");
    for (const ButtonCell& b : kButtons) {
        if (b.column != column || b.row != row) continue;
        // Row 3 holds just the next-level button, so the row alone is enough to spot it.
        if (row == 3 && _nextLocked)
            playRollover("ROLLOUT", 1.0);
        else
            playRollover(b.rollover);
        return;
    }
}

// Calls the same handlers as a pointer click, with an empty name because they ignore it. The cells
// must agree with kButtons, and a press on a cell without a button only plays the roll-out.
void PausePanel::onKeyboardButtonPress(int column, int row) {
    onButtonOut("");
    if (column == 0 && row == 0) onMusicToggleClick("");
    else if (column == 0 && row == 1) onSoundToggleClick("");
    else if (column == 0 && row == 2) onLevelSelectClick("");
    else if (column == 1 && row == 0) onFullscreenClick("");
    else if (column == 1 && row == 2) onRestartLevelClick("");
    else if (column == 1 && row == 3) onNextLevelClick("");
}

// The prompt takes the skeleton's alpha, so a change from mouse to keys while the panel is hidden
// does not make it appear. Input types other than these three leave it as it was.
void PausePanel::onLastInputChange(int inputType) {
    if (!_buttonPrompt) return;
    if (inputType == qw::QWUserInput::MOUSE) {
        _buttonPrompt->local().alpha = 0;
    } else if (inputType == qw::QWUserInput::KEYBOARD || inputType == qw::QWUserInput::JOYPAD) {
        _buttonPrompt->local().alpha = _skeleton->local().alpha;
        _buttonPrompt->setImageName(inputType == qw::QWUserInput::KEYBOARD ? "key_drag" : "dpad_drag");
    }
}

}  // namespace game
