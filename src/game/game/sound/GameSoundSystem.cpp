/*
 * Plays one preloaded effect for each game signal it handles. The constructor registers the
 * listeners and then loads the effects; from then on a signal runs its handler, which passes the
 * matching effect to play() and so to the shared SoundSystem. Listeners are registered with this
 * object as their tag, and removal uses the same tag. destroy() can end the work early, and the
 * destructor then finds nothing left to remove.
 */
#include "game/game/sound/GameSoundSystem.h"

#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "game/game/SignalBox.h"
#include "platform/Sound.h"

namespace game {

// The extension carries its own dot, as the fallback ".ogg" shows, because load() only joins the
// strings. It has to be set before getSounds() runs in the body.
GameSoundSystem::GameSoundSystem(SignalBox& signalBox)
    : _signalBox(&signalBox),
      _soundExtension(qw::SoundFormat::access() != nullptr ? qw::SoundFormat::access()->soundExtension : ".ogg") {
    addEventHandling();
    try {
        getSounds();
    } catch (...) {
        removeEventHandling();  // no destructor runs for a constructor that throws
        throw;
    }
}

GameSoundSystem::~GameSoundSystem() { removeEventHandling(); }

// Our listeners must not outlive us when the hub does.
void GameSoundSystem::removeEventHandling() {
    // The pointer is null after destroy(), so the destructor may call this again. A signal added
    // in addEventHandling() needs its matching remove here.
    if (_signalBox != nullptr) {
        SignalBox& box = *_signalBox;
        box.pickedUpTile.remove(this);
        box.placedTile.remove(this);
        box.activatedASwitch.remove(this);
        box.activatedAFloorSwitch.remove(this);
        box.characterEnteringTeleport.remove(this);
        box.characterPowerUpStarted.remove(this);
        box.characterPowerUpFinished.remove(this);
        box.characterDied.remove(this);
        box.levelCompleted.remove(this);
        box.timerActivated.remove(this);
    }
}

std::unique_ptr<platform::Sound> GameSoundSystem::load(const std::string& stem) const {
    // For example, "sounds/switch" with the fallback extension loads "sounds/switch.ogg".
    return platform::Sound::loadEffect(stem + _soundExtension);
}

void GameSoundSystem::getSounds() {
    _pickUp = load("sounds/cursorPickUp");
    _putDown = load("sounds/cursorPutDown");
    _switch = load("sounds/switch");
    _teleport = load("sounds/ok");
    _speedUp = load("sounds/speedUp");
    _powerUpFinish = load("sounds/bump");
    _death = load("sounds/death1");
    _win = load("sounds/win");
}

void GameSoundSystem::addEventHandling() {
    SignalBox& box = *_signalBox;
    box.pickedUpTile.add([this](platform::Point, bool) { onPickUpTile(); }, this);
    box.placedTile.add([this](platform::Point, TilePlacedInfo) { onPutDownTile(); }, this);
    box.activatedASwitch.add([this](int, int) { onSwitch(); }, this);
    // Floor switches and clicked switches share one handler and so one sound.
    box.activatedAFloorSwitch.add([this](int, int) { onSwitch(); }, this);
    box.characterEnteringTeleport.add([this] { onTeleportStart(); }, this);
    box.characterPowerUpStarted.add([this] { onPowerUpStart(); }, this);
    box.characterPowerUpFinished.add([this] { onPowerUpFinish(); }, this);
    box.characterDied.add([this](const std::string&) { onCharacterDeath(); }, this);
    box.levelCompleted.add([this] { onLevelComplete(); }, this);
    box.timerActivated.add([this](int x, int y) { onTimerActivate(x, y); }, this);
}

void GameSoundSystem::play(const platform::Sound* sound) {
    qw::SoundSystem* system = qw::SoundSystem::access();
    // No sound system, or an effect already released by destroy(), means silence and not an error.
    if (system != nullptr && sound != nullptr) system->playContentSound(*sound, 0);
}

void GameSoundSystem::onLevelComplete() { play(_win.get()); }
void GameSoundSystem::onPickUpTile() { play(_pickUp.get()); }
void GameSoundSystem::onPutDownTile() { play(_putDown.get()); }
// Timers are listened to but have no effect of their own.
void GameSoundSystem::onTimerActivate(int, int) {}
void GameSoundSystem::onSwitch() { play(_switch.get()); }
void GameSoundSystem::onTeleportStart() { play(_teleport.get()); }
void GameSoundSystem::onPowerUpStart() { play(_speedUp.get()); }
void GameSoundSystem::onPowerUpFinish() { play(_powerUpFinish.get()); }
void GameSoundSystem::onCharacterDeath() { play(_death.get()); }

void GameSoundSystem::destroy() {
    _pickUp.reset();
    _putDown.reset();
    _switch.reset();
    _teleport.reset();
    _speedUp.reset();
    _powerUpFinish.reset();
    _death.reset();
    _win.reset();
    removeEventHandling();
    _signalBox = nullptr;
}

}  // namespace game
