#pragma once
// The sound table of a level: one effect for each game event announced on the signal hub.
#include <memory>
#include <string>

namespace platform {
class Sound;
}

namespace game {

class SignalBox;

class GameSoundSystem {
public:
    // Loads the eight effects; a missing one is refused at once, naming the file.
    explicit GameSoundSystem(SignalBox& signalBox);
    virtual ~GameSoundSystem();
    GameSoundSystem(const GameSoundSystem&) = delete;
    GameSoundSystem& operator=(const GameSoundSystem&) = delete;

    virtual void getSounds();
    virtual void addEventHandling();
    virtual void onLevelComplete();
    virtual void onPickUpTile();
    virtual void onPutDownTile();
    virtual void onTimerActivate(int x, int y);
    virtual void onSwitch();
    virtual void onTeleportStart();
    virtual void onPowerUpStart();
    virtual void onPowerUpFinish();
    virtual void onCharacterDeath();
    virtual void destroy();

private:
    void removeEventHandling();
    std::unique_ptr<platform::Sound> load(const std::string& stem) const;
    void play(const platform::Sound* sound);

    SignalBox* _signalBox;
    std::string _soundExtension;
    std::unique_ptr<platform::Sound> _pickUp, _putDown, _switch, _teleport, _speedUp, _powerUpFinish, _death, _win;
};

}  // namespace game
