/*
 * Shows the settings panel as one skeleton, with labels and clickable areas that follow its bones.
 * Two controllers pose that skeleton, one for opening and closing and one for highlights. Clicks
 * arrive through the hit areas, while an owner can move a selected entry and trigger it; both ways
 * end in the same handlers. Music, sound and full-screen changes are applied at once and then
 * saved. The panel counts as alive while _skeleton is set, which update and destroy test first.
 */
#include "game/screens/SettingsPanelView.h"

#include <algorithm>
#include <cctype>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/sound/SoundSystem.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/time/UpdateTime.h"
#include "framework/user/QWUserData.h"
#include "game/ContentOffset.h"
#include "game/Localisation.h"
#include "game/general/MousePointer.h"
#include "game/screens/MenuSkeleton.h"
#include "game/screens/buttonprompt/ButtonPromptController.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace game {

// Static, so it outlives any one panel; the constructor clears it to make a new panel start
// closed.
bool SettingsPanelView::isPanelOpen = false;

namespace {

constexpr int LABEL_BACKGROUND = 0x51D1E9;  // the entries' blue, behind each label's words
// Indexed by entry: 0 music, 1 sound effects, 2 language, 3 full screen. onActionButtonPress and
// label follow the same order, so a change here has to be made there too.
const char* const HIGHLIGHTS[SettingsPanelView::ENTRY_COUNT] = {"music ROLLOVER", "SFX ROLLOVER", "language ROLLOVER",
                                                                 "FS ROLLOVER"};

// The full-screen label and the language code are in capitals. ASCII letters and the accented
// Latin letters of U+00E0..U+00FE (two UTF-8 bytes, 0xC3 then 0xA0..0xBE; not the division sign)
// change; every other character, Japanese included, stays as it is.
std::string upper(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        // Bytes of longer UTF-8 characters are 0x80 or above, so this test cannot hit the middle
        // of one.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < text.size()) {
            // For example é is 0xC3 0xA9, and 0xA9 - 0x20 = 0x89 gives 0xC3 0x89, É. The first
            // byte is the same for both cases.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) text[i + 1] = static_cast<char>(next - 0x20);
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return text;
}

// With no screen object the panel is drawn at its design size.
double scaleRatio() { return qw::QWScreenInfo::access() ? qw::QWScreenInfo::access()->scaleRatio : 1; }

}  // namespace

SettingsPanelView::SettingsPanelView(qw::QWTilesheet& tileSheet) : _tileSheet(&tileSheet) {
    _selectedIndex = 0;
    // The order matters: the skeleton's sprites need the layer, the labels and hit areas need the
    // skeleton, and the event handling needs the hit areas.
    setupDisplay();
    setupSkeleton();
    addSpineBoneText();
    setupHitAreas();
    addEventHandling();
    refreshMusicButton();
    refreshSoundButton();
    _buttonPromptController = std::make_unique<ButtonPromptController>(
        *_skeleton, std::vector<ButtonPromptInfo>{{"settingsButtonPrompt", "button_start", "key_escape"}});
    isPanelOpen = false;
}

SettingsPanelView::~SettingsPanelView() { destroy(); }

void SettingsPanelView::setupDisplay() {
    _renderSprite = std::make_unique<platform::Sprite>();
    // A click on the panel's picture acts on the panel only, never on the screen's buttons under it.
    _renderSprite->tilesTakePointer = true;
    // On top of the screen's own texts and buttons; the curtain and pointer stay above it.
    // Its labels and clickable areas, added later to the same slot, go above it.
    if (platform::Stage::current() != nullptr) qw::RootLayers::add(*_renderSprite, qw::RootSlot::Interface);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, *_tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

// The skeleton calls this for the views of its images. They draw through _displayLayer, so destroy
// ends the skeleton before the layer.
std::unique_ptr<qw::ISpineAttachmentView> SettingsPanelView::getSpineView(const std::string& imageName) {
    return std::make_unique<qw::SpineQWSprite>(imageName, *_displayLayer);
}

void SettingsPanelView::setupSkeleton() {
    _skeletonData = MenuSkeleton::load("settings");
    // Called only for the exception on a missing name; the results are dropped because later code
    // fetches these animations again and uses them untested.
    for (const char* name : {"settingsPanelIN", "settingsPanelOUT", "music ROLLOVER", "SFX ROLLOVER", "language ROLLOVER",
                             "FS ROLLOVER", "settingsROLLOVER", "ROLLOUT"})
        MenuSkeleton::animation(*_skeletonData, name);
    _skeleton = std::make_unique<qw::Skeleton>(
        *_skeletonData, [this](const std::string& image) { return getSpineView(image); });
    // The refresh methods write to these two bones, so a file without them fails here, at load.
    for (const char* name : {"music", "sfx"}) MenuSkeleton::bone(*_skeleton, name);
    const qw::SpineAnimationData* intro = MenuSkeleton::animation(*_skeletonData, "settingsIN");
    _mainAnimationController = std::make_unique<qw::SpineAnimationController>(intro, *_skeleton, false);
    // A step of one millisecond poses the bones at the start of the intro before labels and hit
    // areas are attached to them.
    _mainAnimationController->update(0.001);
    // Begins on the intro too, so this controller has an animation until the first highlight
    // replaces it.
    _rolloverAnimationController = std::make_unique<qw::SpineAnimationController>(intro, *_skeleton, false);
    _skeleton->updatePosition();
}

void SettingsPanelView::addSpineBoneText() {
    const platform::TextFormat format = MenuSkeleton::textFormat(50, 0xFFFFFF, "left");
    // Builds one label on a bone. With left alignment and a horizontal offset of 0, the words
    // start at the bone and run to the right.
    auto make = [&](const char* bone, int width, int height, int centreY, const std::string& text) {
        auto field = std::make_unique<qw::SpineBoneTextField>(bone, *_skeleton, LABEL_BACKGROUND, 0);
        field->setFormat(format);
        field->setSize(width, height);
        field->setCentre(0, centreY);
        // A word longer than its box is set smaller rather than cut off at the box's edge.
        field->shrinkToFit = true;
        field->setText(text);
        return field;
    };
    _sfxTextfield = make("sfx_text", 180, 58, -26, Localisation::generalText("sfx"));
    _musicTextfield = make("music_text", 180, 58, -26, Localisation::generalText("music"));
    // The language code itself serves as the label, so "es" reads "ES".
    _languageTextfield = make("language_text", 80, 58, -26, upper(Localisation::language));
    _fullscreenTextfield = make("fullscreen_text", 500, 58, -22, upper(Localisation::generalText("fullscreen")));
}

void SettingsPanelView::setupHitAreas() {
    // These names come back as the argument of the area's signals, and onButtonRollOver compares
    // them with its table, so both places must agree.
    _cogHitArea = std::make_unique<qw::SpineBoneHitArea>("settings_hitArea", *_skeleton);
    _fsHitArea = std::make_unique<qw::SpineBoneHitArea>("fs_hitArea", *_skeleton);
    _sfxHitArea = std::make_unique<qw::SpineBoneHitArea>("sfx_hitArea", *_skeleton);
    _musicHitArea = std::make_unique<qw::SpineBoneHitArea>("music_hitArea", *_skeleton);
    _languageHitArea = std::make_unique<qw::SpineBoneHitArea>("language_hitArea", *_skeleton);
}

void SettingsPanelView::addEventHandling() {
    // Each area gets its own click action, but they share the two roll-over handlers. The lambdas
    // capture this, so the areas must not outlive the panel.
    auto wire = [this](qw::SpineBoneHitArea& area, void (SettingsPanelView::*action)(const std::string&)) {
        area.clicked.add([this, action](const std::string& name) { (this->*action)(name); }, this);
        area.rolledOver.add([this](const std::string& name) { onButtonRollOver(name); }, this);
        area.rolledOut.add([this](const std::string& name) { onButtonOut(name); }, this);
    };
    wire(*_cogHitArea, &SettingsPanelView::onCogClick);
    wire(*_fsHitArea, &SettingsPanelView::onFSClick);
    wire(*_sfxHitArea, &SettingsPanelView::onSfxClick);
    wire(*_musicHitArea, &SettingsPanelView::onMusicClick);
    wire(*_languageHitArea, &SettingsPanelView::onLanguageClick);
}

void SettingsPanelView::onButtonRollOver(const std::string& name) {
    static const std::pair<const char*, const char*> table[] = {{"settings_hitArea", "settingsROLLOVER"},
                                                                {"fs_hitArea", "FS ROLLOVER"},
                                                                {"sfx_hitArea", "SFX ROLLOVER"},
                                                                {"music_hitArea", "music ROLLOVER"},
                                                                {"language_hitArea", "language ROLLOVER"}};
    // A name outside the table leaves the current animation running.
    for (const auto& [area, animation] : table)
        if (name == area) _rolloverAnimationController->setAnimation(_skeletonData->getAnimation(animation), true, 0);
}

void SettingsPanelView::onButtonOut(const std::string&) {
    // One animation ends the highlight of whichever area was left, so the name is not needed.
    _rolloverAnimationController->setAnimation(_skeletonData->getAnimation("ROLLOUT"), true, 1);
    // Advances the roll-out by 0.1 s and places the bones right away instead of waiting for the
    // next update.
    _rolloverAnimationController->update(0.1);
    _skeleton->updatePosition();
}

void SettingsPanelView::onCogClick(const std::string&) { togglePanel(true); }

void SettingsPanelView::highlight(int entry) {
    // The entry must lie within 0 to 3; the callers pass 0 or a clamped index.
    _rolloverAnimationController->setAnimation(_skeletonData->getAnimation(HIGHLIGHTS[entry]), true, 1);
}

void SettingsPanelView::togglePanel(bool fromCogClick) {
    // The flag changes when the animation starts, not when it ends, so a second call in
    // mid-movement turns the panel round at once.
    if (isPanelOpen) {
        _mainAnimationController->setAnimation(_skeletonData->getAnimation("settingsPanelOUT"), false, 0);
        isPanelOpen = false;
    } else {
        _mainAnimationController->setAnimation(_skeletonData->getAnimation("settingsPanelIN"), false, 0);
        isPanelOpen = true;
    }
    // A click on the cog leaves the selection alone. Other callers start again at the first entry,
    // on closing as well as on opening.
    if (!fromCogClick) {
        _selectedIndex = 0;
        highlight(0);
    }
}

void SettingsPanelView::moveSelection(int direction) {
    // The selection stops at the ends instead of wrapping: one step down from entry 3 gives
    // clamp(4, 0, 3) = 3.
    _selectedIndex = std::clamp(_selectedIndex + direction, 0, ENTRY_COUNT - 1);
    highlight(_selectedIndex);
}

void SettingsPanelView::onActionButtonPress() {
    // The handlers ignore their name argument, so a selected entry can use the same ones as the
    // hit areas.
    switch (_selectedIndex) {
        case 0: onMusicClick(""); break;
        case 1: onSfxClick(""); break;
        case 2: onLanguageClick(""); break;
        case 3: onFSClick(""); break;
        default: break;
    }
}

void SettingsPanelView::saveOption(const char* element, bool on) {
    pugi::xml_node options = qw::QWUserData::getXml().child("data").child("options");
    pugi::xml_node node = options.child(element);
    // Missing parts are created first, because pugixml ignores a value set on an empty handle.
    // Existing ones are reused, so repeated clicks add no duplicates.
    if (!node) node = options.append_child(element);
    if (!node.attribute("on")) node.append_attribute("on");
    node.attribute("on").set_value(on ? "true" : "false");
    qw::QWUserData::saveData();
}

void SettingsPanelView::onMusicClick(const std::string&) {
    qw::SoundSystem* sound = qw::SoundSystem::access();
    if (sound == nullptr) return;
    sound->toggleBGM();
    // Saves the state read back after the toggle, so the file holds what the sound system really
    // has.
    saveOption("music", sound->bgmOn);
    refreshMusicButton();
}

void SettingsPanelView::onSfxClick(const std::string&) {
    qw::SoundSystem* sound = qw::SoundSystem::access();
    if (sound == nullptr) return;
    sound->toggleSoundEffects();
    // The save calls this element "sound", while the bone and the label use "sfx".
    saveOption("sound", sound->soundEffectsOn);
    refreshSoundButton();
}

void SettingsPanelView::refreshMusicButton() {
    // A missing sound system counts as off, and off is shown at half opacity.
    const bool on = qw::SoundSystem::access() != nullptr && qw::SoundSystem::access()->bgmOn;
    MenuSkeleton::bone(*_skeleton, "music").local.alpha = on ? 1 : 0.5;
}

void SettingsPanelView::refreshSoundButton() {
    const bool on = qw::SoundSystem::access() != nullptr && qw::SoundSystem::access()->soundEffectsOn;
    MenuSkeleton::bone(*_skeleton, "sfx").local.alpha = on ? 1 : 0.5;
}

void SettingsPanelView::onFSClick(const std::string&) {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) return;
    // Read before the switch, because afterwards the stage would report the new state. The saved
    // value is its opposite: leaving full screen stores "false".
    const bool leaving = stage->displayState() == "fullScreenInteractive";
    stage->setDisplayState(leaving ? "normal" : "fullScreenInteractive");
    saveOption("fullscreen", !leaving);
}

void SettingsPanelView::destroyLabels() {
    // The list holds addresses because a unique_ptr cannot be copied. The emptied pointers are
    // what the null tests elsewhere look for, and addSpineBoneText can fill them again.
    for (auto* field : {&_fullscreenTextfield, &_sfxTextfield, &_musicTextfield, &_languageTextfield}) {
        if (*field) (*field)->destroy();
        field->reset();
    }
}

void SettingsPanelView::onLanguageClick(const std::string&) {
    const std::string& current = Localisation::language;
    // Cycles from en to es to jp and back to en; an unknown code also goes to en.
    const std::string next = current == "en" ? "es" : current == "es" ? "jp" : "en";
    Localisation::changeLanguage(next);
    // The labels are rebuilt rather than given new words, since the font and its scale depend on
    // the language and are fixed in each label's format.
    destroyLabels();
    addSpineBoneText();
    // Sent before the lifting below, so that texts which listeners rebuild are already in place
    // and end up under the panel.
    languageChanged.dispatch();
    if (!_skeleton) return;  // an owner may have gone with the change
    // The owners' new texts went on top: lift the panel back above them.
    if (platform::Stage::current() != nullptr) qw::RootLayers::add(*_renderSprite, qw::RootSlot::Interface);
    // From here on the calls run from bottom to top: each label comes before its hit area, which
    // leaves the area above the words.
    _sfxTextfield->bringToFront();
    _musicTextfield->bringToFront();
    _languageTextfield->bringToFront();
    _sfxHitArea->bringToFront();
    _musicHitArea->bringToFront();
    _languageHitArea->bringToFront();
    _cogHitArea->bringToFront();
    _fullscreenTextfield->bringToFront();
    _fsHitArea->bringToFront();
    // Raised last, so the pointer stays visible over the lifted panel.
    if (MousePointer::access() != nullptr) MousePointer::access()->bringToFront();
}

void SettingsPanelView::update() {
    if (!_skeleton) return;
    // From the left edge of the content band: on a window wider than the band, x 0 lies under
    // the black bar beside it and the cog would be hidden.
    _skeleton->local().x = ContentOffset::access() != nullptr ? ContentOffset::access()->offsetX : 0;
    const double seconds = qw::UpdateTime::seconds();
    // The main pose is applied first and the highlight over it. Labels and hit areas are placed
    // only after the bones have moved, or they would trail by a frame.
    _mainAnimationController->update(seconds);
    _rolloverAnimationController->update(seconds);
    _skeleton->updatePosition();
    // Labels and hit areas exist whenever the skeleton does, so they are used here without a test.
    for (auto* field : {&_fullscreenTextfield, &_sfxTextfield, &_musicTextfield, &_languageTextfield})
        (*field)->updatePosition();
    for (auto* area : {&_cogHitArea, &_fsHitArea, &_sfxHitArea, &_musicHitArea, &_languageHitArea})
        (*area)->updatePosition();
    render(scaleRatio(), scaleRatio());
}

void SettingsPanelView::render(double posScale, double sizeScale) {
    // Removes the tiles of the last frame, which would otherwise stay under the new ones.
    _renderSprite->graphics().clear();
    _displayLayer->render(posScale, sizeScale);
}

void SettingsPanelView::resizeToScreen() {
    // Only the labels need telling; the picture takes the new ratio at the next update.
    for (auto* field : {&_fullscreenTextfield, &_sfxTextfield, &_musicTextfield, &_languageTextfield})
        if (*field) (*field)->resizeToScreen();
}

void SettingsPanelView::destroy() {
    // The destructor calls this too, so a panel already destroyed returns here.
    if (!_skeleton) return;
    // Taken down from the outside in: first what hangs on the bones, then the controllers, the
    // skeleton, the layer its sprites draw on, and finally the sprite under that layer.
    _buttonPromptController->destroy();
    _buttonPromptController.reset();
    for (auto* area : {&_cogHitArea, &_fsHitArea, &_sfxHitArea, &_musicHitArea, &_languageHitArea}) {
        if (*area) (*area)->destroy();
        area->reset();
    }
    destroyLabels();
    _mainAnimationController->destroy();
    _rolloverAnimationController->destroy();
    _mainAnimationController.reset();
    _rolloverAnimationController.reset();
    _skeleton->destroy();
    _skeleton.reset();
    _displayLayer->destroy();
    _displayLayer.reset();
    _renderSprite->graphics().clear();
    // The stage may already be gone when the program closes.
    if (platform::Stage::current() != nullptr) qw::RootLayers::remove(*_renderSprite);
    _renderSprite.reset();
    languageChanged.removeAll();
}

qw::SpineBoneTextField* SettingsPanelView::label(int entry) const {
    qw::SpineBoneTextField* fields[] = {_musicTextfield.get(), _sfxTextfield.get(), _languageTextfield.get(),
                                        _fullscreenTextfield.get()};
    // Null for an entry out of range, and for a valid one after destroy, when the pointers are
    // empty.
    return entry >= 0 && entry < ENTRY_COUNT ? fields[entry] : nullptr;
}

std::string SettingsPanelView::labelText(int entry) const {
    const qw::SpineBoneTextField* field = label(entry);
    // Empty also when the label exists but has no text field yet.
    return field != nullptr && field->textField != nullptr ? field->textField->text() : "";
}

std::string SettingsPanelView::rolloverAnimation() const {
    // Works back from the controller's animation pointer to its name in the file; empty once the
    // panel is destroyed.
    return _rolloverAnimationController ? MenuSkeleton::nameOf(*_skeletonData, _rolloverAnimationController->animation()) : "";
}

std::string SettingsPanelView::mainAnimation() const {
    return _mainAnimationController ? MenuSkeleton::nameOf(*_skeletonData, _mainAnimationController->animation()) : "";
}

qw::SpineBoneHitArea* SettingsPanelView::hitArea(const std::string& name) const {
    // The panel keeps ownership, so the returned pointer is valid only until destroy.
    for (const auto* area : {&_cogHitArea, &_fsHitArea, &_sfxHitArea, &_musicHitArea, &_languageHitArea})
        if (*area && (*area)->attachmentName == name) return area->get();
    return nullptr;
}

}  // namespace game
