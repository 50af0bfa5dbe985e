/*
 * Brings the game up in a fixed order and takes it down again. startUp loads the user data first,
 * because the full-screen, music and sound options are read from that document, and then sets up
 * input, sound and content. makeContent creates the splash and starts a timer; when that fires,
 * the screen system starts on the home screen, and onFirstScreenLoad removes the splash. The
 * Deferred constructor runs none of this.
 */
#include "game/AppBase.h"

#include <SDL.h>

#include <pugixml.hpp>

#include "framework/asset/ImagePrefetch.h"
#include "framework/input/QWUserInput.h"
#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/user/QWUserData.h"
#include "framework/utils/NumberText.h"
#include "game/AssetLibrary.h"
#include "game/ContentOffset.h"
#include "game/ContentScreenName.h"
#include "game/ContentSystem.h"
#include "game/Localisation.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelFile.h"
#include "game/general/MousePointer.h"
#include "game/general/Splash.h"
#include "game/userdata/UserDataLevelChecker.h"
#include "platform/Assets.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

namespace game {

namespace {
// Whether the attribute `on` of data/options/<name> is exactly the given text.
bool optionIs(const char* name, const char* text) {
    // pugixml gives an empty string for a missing element or attribute, so an absent option equals
    // neither "true" nor "false" and both tests fail.
    const pugi::xml_node options = qw::QWUserData::getXml().first_child().child("options");
    return std::string(options.child(name).attribute("on").value()) == text;
}
}  // namespace

AppBase::AppBase() { startUp(); }

AppBase::AppBase(Deferred) {}

AppBase::~AppBase() {
    // Screens first: they use every service below.
    _contentSystem.reset();
    _splashTimer.reset();
    _splash.reset();
    _mousePointer.reset();
    qw::ImagePrefetch::clear();
}

void AppBase::startUp() {
    // The sheets of the first load decode on worker threads while the rest starts.
    AssetLibrary::prefetch(AssetLibrary::LEVEL_ART_SUFFIX);

    // The template is parsed before the save is loaded, so a template that is not readable XML
    // ends the start-up with the player's file untouched.
    pugi::xml_document templateDocument;
    const std::string templateText = platform::Assets::getText(TEMPLATE_FILE);
    if (!templateDocument.load_buffer(templateText.data(), templateText.size()))
        throw platform::AssetError(std::string(TEMPLATE_FILE) + ": not readable XML");
    loadUserData("MurkwiggleSave", "/", templateDocument);
    checkFullscreen();
    setupInput();
    startSound();
    makeContent();
}

int AppBase::restoredLevelIndex(const char* lastPlayed, int levelCount) {
    // A null pointer, an empty attribute and text without leading digits all become level 0.
    const long long saved = qw::NumberText::readInt(lastPlayed != nullptr ? lastPlayed : "").value_or(0);
    if (levelCount <= 0 || saved < 0) return 0;
    // With 20 levels, a saved 25 gives the last index, 19, and a saved 7 stays 7. The comparison
    // is made before narrowing to int, so a huge saved number cannot wrap into a valid index.
    return saved >= levelCount ? levelCount - 1 : static_cast<int>(saved);
}

void AppBase::loadUserData(const std::string& saveName, const std::string& savePath,
                           const pugi::xml_document& templateDocument, bool reset) {
    // The base class goes first: the checker needs _userData, and the last played level is read
    // from the document that is loaded here.
    qw::QWAppBase::loadUserData(saveName, savePath, templateDocument, reset);
    UserDataLevelChecker checker(*_userData);
    const pugi::xml_node levels = qw::QWUserData::getXml().first_child().child("levels");
    const int count = LevelFile::levelCount(*LevelFile::read());
    CurrentLevel::set_index(restoredLevelIndex(levels.attribute("lastplayed").value(), count));
}

void AppBase::checkFullscreen() {
    if (optionIs("fullscreen", "true")) platform::Stage::current()->setDisplayState("fullScreenInteractive");
}

void AppBase::setupInput() {
    startInputTracking(false, true, true, 1);
    qw::QWUserInput::loadControls(CONTROL_MAP_FILE);
    SDL_ShowCursor(SDL_DISABLE);
    _mousePointer = std::make_unique<MousePointer>();
}

void AppBase::checkBeforeWindow() {
    // The music is walked here once more than it is loaded (about 4 ms for the shipped
    // one), so that a music the game cannot play stops it before a window opens rather than after.
    std::unique_ptr<qw::SoundFormat> format;
    // The next line reads the extension through access(), so a temporary format stands in when
    // none is registered yet; it is freed when this function returns.
    if (qw::SoundFormat::access() == nullptr) format = std::make_unique<qw::SoundFormat>();
    platform::Sound::checkMusic(MUSIC_STEM + qw::SoundFormat::access()->soundExtension);
}

void AppBase::startSound() {
    // This must come before the rest, which uses both _soundSystem and the registered sound
    // format.
    startSoundSystem();
    const std::string music = MUSIC_STEM + qw::SoundFormat::access()->soundExtension;
    _soundSystem->setBGM(platform::Sound::loadMusic(music), MUSIC_NAME, false);
    // The defaults differ when an option is missing: music starts only on an explicit "true",
    // while the effects are switched only on an explicit "false".
    if (optionIs("music", "true")) _soundSystem->startBGM();
    if (optionIs("sound", "false")) _soundSystem->toggleSoundEffects();
}

void AppBase::makeContent() {
    _contentOffset = std::make_unique<ContentOffset>();
    _localisation = std::make_unique<Localisation>();
    _fontLibrary = std::make_unique<qw::QWFontLibrary>();
    // This is the first font added to the new library, so it gets index 0.
    _fontLibrary->addFont(platform::Font::registerFont(Localisation::fontLocation));
    _splash = std::make_unique<Splash>();
    _splashTimer = std::make_unique<platform::Timer>(SPLASH_DELAY_MS, [this](platform::Timer&) { onSplashTimerComplete(); });
    _splashTimer->start();
}

void AppBase::onSplashTimerComplete() {
    // Stopped before the screen system starts: a failing start must not fire it again.
    _splashTimer->stop();
    startContentSystem(std::make_unique<ContentSystem>(), ContentScreenName::HOME);
    _splashTimer.reset();
}

void AppBase::onFirstScreenLoad() {
    // A later call finds the splash already gone and has nothing to do.
    if (!_splash) return;
    _splash->destroy();
    _splash.reset();
}

}  // namespace game
