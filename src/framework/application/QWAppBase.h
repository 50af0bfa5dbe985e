#pragma once
// The application base: owns the long-lived services every game needs (the screen system, the
// save document, input and sound), runs the overridable start-up steps and is updated once per
// frame while the window is active.
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace qw {

class QWContentSystem;
class QWUserData;
class QWUserInput;
class SoundSystem;

class QWAppBase {
public:
    QWAppBase();
    virtual ~QWAppBase();
    QWAppBase(const QWAppBase&) = delete;
    QWAppBase& operator=(const QWAppBase&) = delete;

    // Input first (every device state ages by one frame), then the screen system.
    virtual void update();
    // Loads or creates the save file and completes it from the template; saveName and savePath
    // are kept for callers' sake (the save file has one fixed name).
    virtual void loadUserData(const std::string& saveName, const std::string& savePath,
                              const pugi::xml_document& templateDocument, bool reset = false);
    virtual void loadConfig();
    virtual void startInputTracking(bool forceStateLists, bool useKeyboard, bool useJoypad, int maxPlayers);
    virtual void startSoundSystem();
    // Takes the system and asks it for the first screen; onFirstScreenLoad hears when it is built.
    virtual void startContentSystem(std::unique_ptr<QWContentSystem> contentSystem, const std::string& firstScreenName);
    virtual void listenForScreenResize();
    virtual void onFirstScreenLoad();
    virtual void onScreenResize();

    QWContentSystem* contentSystem() const { return _contentSystem.get(); }
    QWUserInput* userInput() const { return _userInput.get(); }
    SoundSystem* soundSystem() const { return _soundSystem.get(); }

protected:
    // Declared so that they go in reverse: the screens before the services they use.
    std::unique_ptr<QWUserData> _userData;
    std::unique_ptr<QWUserInput> _userInput;
    std::unique_ptr<SoundSystem> _soundSystem;
    std::unique_ptr<QWContentSystem> _contentSystem;
};

}  // namespace qw
