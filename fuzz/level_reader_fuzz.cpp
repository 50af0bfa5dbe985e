// libFuzzer target: any level file is either refused with a message naming it or read into
// levels whose grid, tutorial and level-select record can be built.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzLevels.h"
#include "FuzzScratch.h"
#include "game/screens/levelselect/LevelSelectData.h"

namespace {
constexpr int LEVELS_READ = 8;  // levels of one input built in full
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    static const fuzzsupport::ShippedLevels shipped;
    scratch.writeAsset(game::LevelFile::PATH, bytes, size);
    try {
        const auto levels = game::LevelFile::read();
        const int count = game::LevelFile::levelCount(*levels);
        game::LevelSelectData select(count, *levels, pugi::xml_node());
        (void)select.getLevelInfo(select.selectedLevelIndex());
        for (int i = 0; i < std::min(count, LEVELS_READ); ++i) {
            try {
                auto level = game::LevelFile::load(*levels, i);
                (void)level->findGridPositionOfTile("X");
                for (int y = -1; y <= level->gridHeight; ++y)
                    for (int x = -1; x <= level->gridWidth; ++x) (void)level->getTile(x, y);
                const game::TutorialData tutorial(*level);
            } catch (const std::runtime_error&) {
                // One level refused; the others are still read.
            }
        }
    } catch (const std::runtime_error&) {
        // Refused with a message: the expected answer to a bad file.
    }
    return 0;
}
