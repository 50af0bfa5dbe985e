// libFuzzer target: any tutorial file is either refused with a message naming it or read into
// the steps of every tutorial the shipped levels open.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzLevels.h"
#include "FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    static const fuzzsupport::ShippedLevels shipped;
    scratch.writeAsset(game::TutorialData::TUTORIAL_FILE, bytes, size);
    try {
        fuzzsupport::readTutorials(shipped);
    } catch (const std::runtime_error&) {
        // Refused with a message: the expected answer to a bad file.
    }
    return 0;
}
