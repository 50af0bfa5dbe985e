#pragma once
// The game's application base. Its constructor brings the game up in a fixed order: the save
// document, full screen, input with the control map and the software pointer, music and effects,
// the content band, the language and its font, and the splash; a 20 ms timer then starts the
// screen system on the home screen, and the splash goes once that screen has loaded.
#include <memory>
#include <string>

#include "framework/application/QWAppBase.h"

namespace platform {
class Timer;
}
namespace qw {
class QWFontLibrary;
}

namespace game {

class ContentOffset;
class Localisation;
class MousePointer;
class Splash;

class AppBase : public qw::QWAppBase {
public:
    static constexpr const char* TEMPLATE_FILE = "config/UserDataTemplate.xml";
    static constexpr const char* CONTROL_MAP_FILE = "config/ControlMap.xml";
    static constexpr const char* MUSIC_NAME = "BGM1";
    static constexpr const char* MUSIC_STEM = "sounds/music";  // + the sound format's extension
    // The start-up checks of files that could refuse a start, run before the window opens.
    static void checkBeforeWindow();
    static constexpr int SPLASH_DELAY_MS = 20;

    AppBase();
    ~AppBase() override;

    // The level to start from for a saved lastplayed text: 0 when missing or not a number,
    // otherwise kept to the levels that exist.
    static int restoredLevelIndex(const char* lastPlayed, int levelCount);

    void loadUserData(const std::string& saveName, const std::string& savePath,
                      const pugi::xml_document& templateDocument, bool reset = false) override;
    void onFirstScreenLoad() override;
    virtual void checkFullscreen();
    virtual void startSound();
    virtual void setupInput();
    virtual void makeContent();
    virtual void onSplashTimerComplete();

    Splash* splash() const { return _splash.get(); }

protected:
    // For a subclass that runs the steps itself (startUp) after its own construction.
    struct Deferred {};
    explicit AppBase(Deferred);
    // The whole start-up sequence, up to the splash and its timer.
    void startUp();

private:
    std::unique_ptr<ContentOffset> _contentOffset;
    std::unique_ptr<Localisation> _localisation;
    std::unique_ptr<qw::QWFontLibrary> _fontLibrary;
    std::unique_ptr<MousePointer> _mousePointer;
    std::unique_ptr<Splash> _splash;
    std::unique_ptr<platform::Timer> _splashTimer;
};

}  // namespace game
