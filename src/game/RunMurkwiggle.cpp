// The program's start: find the asset root, then hand over to the application.
#include "game/ApplicationMain.h"
#include "platform/Assets.h"

int runMurkwiggle(int argc, char** argv) {
    platform::Assets::init(argc > 0 ? argv[0] : nullptr);
    return game::ApplicationMain::main();
}
