#pragma once
// The game's main class: starts usage statistics, reads the version and builds the framework
// root with the game's design space.
#include "framework/application/QWMain.h"

namespace game {

class Gloamwhiskerfern : public qw::QWMain {
public:
    static constexpr const char* NAME = "Murkwiggle";
    static constexpr const char* VERSION_FILE = "config/Version.txt";
    static constexpr double FRAME_RATE = 60;
    static constexpr int DESIGN_WIDTH = 2048;   // design units
    static constexpr int DESIGN_HEIGHT = 1536;  // design units

    // host: the container the object joins first (see QWMain).
    explicit Gloamwhiskerfern(platform::DisplayObjectContainer* host);
    ~Gloamwhiskerfern() override;

    void addAppBase() override;

private:
    // Runs before the framework root is built: statistics start, then the version is read.
    static std::string startStatsAndReadVersion();
};

}  // namespace game
