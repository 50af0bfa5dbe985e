// libFuzzer target: any localisation file is either refused with a message naming it (the old
// texts stay) or read into texts that the level titles, counts and tutorials can use.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzLevels.h"
#include "FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    static const fuzzsupport::ShippedLevels shipped;
    scratch.writeAsset("config/localisation_en.xml", bytes, size);
    try {
        game::Localisation::loadLocalisation("en");
        for (long long count : {0LL, 1LL, 2LL}) (void)game::Localisation::countText("seconds", count);
        (void)game::Localisation::generalText("play");
        const game::LevelData level(*shipped.document, shipped.count - 1);
        fuzzsupport::readTutorials(shipped);
    } catch (const std::runtime_error&) {
        // Refused with a message: the expected answer to a bad file.
    }
    return 0;
}
