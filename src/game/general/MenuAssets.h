#pragma once
// The two menu sprite sheets, Title then Menu, loaded over four frames: a read step and a build
// step per sheet (a read step whose image is still decoding waits for it). The title sheet feeds
// the curtain, the backdrop's clouds and the home screen; the menu sheet the backdrop's top layer
// and the level select.
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace qw {
class TaskAutomator;
class QWTilesheet;
class SheetReader;
}  // namespace qw

namespace game {

class MenuAssets {
public:
    static constexpr const char* TITLE_SHEET = "spritesheets/Title";
    static constexpr const char* MENU_SHEET = "spritesheets/Menu";

    MenuAssets();
    virtual ~MenuAssets();
    MenuAssets(const MenuAssets&) = delete;
    MenuAssets& operator=(const MenuAssets&) = delete;

    // The images the four steps read, for decoding ahead of time.
    static std::vector<std::string> imagePaths();

    virtual void makeTitleTileSheet();
    virtual void getTitleAssets();
    virtual void makeMenuTileSheet();
    virtual void getMenuAssets();
    virtual void addEventHandling();
    virtual void onAllTasksComplete();
    virtual void removeEventHandling();
    virtual void update();
    // Releases the queue and the menu sheet; the title sheet stays for the curtain.
    virtual void destroy();

    std::unique_ptr<qw::QWTilesheet> menuTileSheet;
    std::unique_ptr<qw::QWTilesheet> titleTileSheet;
    platform::Signal0 loadCompleted;  // once, when both sheets are built
    bool isLoadComplete = false;

private:
    std::unique_ptr<qw::TaskAutomator> _taskAutomator;
    std::unique_ptr<qw::SheetReader> _titleSpriteSheet;
    std::unique_ptr<qw::SheetReader> _menuSpriteSheet;
};

}  // namespace game
