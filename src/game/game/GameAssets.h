#pragma once
// The six level sprite sheets, loaded over twelve frames: a read step and a build step per
// sheet, in the order cut scenes, bitmap font, background, mouths, interactives, game interface.
// A read step whose image is still decoding waits for it: the count of frames never changes.
// The background, mouths and interactives sheets carry the size suffix of the reduced art.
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

class GameAssets {
public:
    explicit GameAssets(const std::string& suffix = "");
    virtual ~GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    // The sheet paths (without extension) in loading order.
    static std::vector<std::string> sheetPaths(const std::string& suffix);
    // The images the read steps take, in the order they read them.
    static std::vector<std::string> imagePaths(const std::string& suffix);

    virtual void update();
    // Releases the queue and the background, mouth, interactives and interface sheets.
    virtual void destroy();

    platform::Signal0 loadCompleted;  // once, when all six sheets are built
    bool isLoadComplete = false;

    std::unique_ptr<qw::QWTilesheet> cutSceneSheet;
    std::unique_ptr<qw::QWTilesheet> fontTileSheet;
    std::unique_ptr<qw::QWTilesheet> bgTileSheet;
    std::unique_ptr<qw::QWTilesheet> holeTileSheet;
    std::unique_ptr<qw::QWTilesheet> interactivesTileSheet;
    std::unique_ptr<qw::QWTilesheet> gameUiTileSheet;

private:
    void addSheet(const std::string& path, std::unique_ptr<qw::QWTilesheet>& target);
    void onAllTasksComplete();

    std::string _suffix;
    std::unique_ptr<qw::TaskAutomator> _taskAutomator;
    std::vector<std::unique_ptr<qw::SheetReader>> _readers;
};

}  // namespace game
