/*
 * Each signal in the box is fired by hand, and the effect it causes is read back from a sound
 * system that notes a request before carrying it out. A test builds the table on the fixture's
 * box, and from then on a dispatch leads to a call of playContentSound. The second test builds the
 * table with one sound file absent and expects the constructor to throw and leave no pick-up
 * listener behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "game/game/SignalBox.h"
#include "game/game/sound/GameSoundSystem.h"
#include "platform/Assets.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundDevice.h"

// Remembers which file every effect came from.
class RecordingSoundSystem : public qw::SoundSystem {
public:
    // The request is noted before the base class acts on it, so `played` can hold effects that
    // never sound. One play of the switch effect reads "sounds/switch.ogg x0".
    std::shared_ptr<platform::SoundChannel> playContentSound(const platform::Sound& sound, int loops) override {
        played.push_back(sound.path() + " x" + std::to_string(loops));
        return qw::SoundSystem::playContentSound(sound, loops);
    }
    std::vector<std::string> played;
};

class GameSoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the device opens, since SDL reads the driver's name then; the 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!platform::SoundDevice::open()) GTEST_SKIP() << "no audio driver here";
    }
    void TearDown() override { platform::SoundDevice::close(); }
    qw::SoundFormat _format;
    RecordingSoundSystem _sound;
    game::SignalBox _box;
};

TEST_F(GameSoundTable, EveryGameEventButTheTimerPlaysItsOwnEffectOnce) {
    game::GameSoundSystem table(_box);
    struct Event {
        const char* name;
        std::function<void()> fire;
        const char* file;
    };
    const Event events[] = {
        {"pickedUpTile", [&] { _box.pickedUpTile.dispatch({1, 1}, true); }, "sounds/cursorPickUp.ogg"},
        {"placedTile", [&] { _box.placedTile.dispatch({1, 1}, game::TilePlacedInfo(true, false)); }, "sounds/cursorPutDown.ogg"},
        {"placedTile (returned home)", [&] { _box.placedTile.dispatch({1, 1}, game::TilePlacedInfo(false, false)); },
         "sounds/cursorPutDown.ogg"},
        {"activatedASwitch", [&] { _box.activatedASwitch.dispatch(1, 1); }, "sounds/switch.ogg"},
        {"activatedAFloorSwitch", [&] { _box.activatedAFloorSwitch.dispatch(1, 1); }, "sounds/switch.ogg"},
        {"characterEnteringTeleport", [&] { _box.characterEnteringTeleport.dispatch(); }, "sounds/ok.ogg"},
        {"characterPowerUpStarted", [&] { _box.characterPowerUpStarted.dispatch(); }, "sounds/speedUp.ogg"},
        {"characterPowerUpFinished", [&] { _box.characterPowerUpFinished.dispatch(); }, "sounds/bump.ogg"},
        {"characterDied H", [&] { _box.characterDied.dispatch("H"); }, "sounds/death1.ogg"},
        {"characterDied J", [&] { _box.characterDied.dispatch("J"); }, "sounds/death1.ogg"},
        {"levelCompleted", [&] { _box.levelCompleted.dispatch(); }, "sounds/win.ogg"},
    };
    for (const Event& e : events) {
        _sound.played.clear();
        e.fire();
        // Comparing the whole list catches a second effect or a loop count other than 0 as well as
        // a wrong file.
        EXPECT_EQ(_sound.played, std::vector<std::string>{std::string(e.file) + " x0"}) << e.name;
    }
    _sound.played.clear();
    _box.timerActivated.dispatch(2, 2);
    EXPECT_TRUE(_sound.played.empty());
    _sound.stopContentSounds();

    _sound.toggleSoundEffects();
    _box.pickedUpTile.dispatch({1, 1}, false);
    // Looks at the effects held, not at `played`, which notes a request even when nothing sounds;
    // stopContentSounds() above cleared the earlier ones.
    EXPECT_TRUE(_sound.contentSoundEffects().empty());
}

TEST_F(GameSoundTable, AMissingEffectIsRefusedWhenTheLevelIsSetUp) {
    namespace fs = std::filesystem;
    const std::string oldRoot = platform::Assets::root();
    const fs::path root = fs::temp_directory_path() / "murkwiggle-sound-table";
    fs::create_directories(root / "sounds");
    for (const auto& entry : fs::directory_iterator(fs::path(oldRoot) / "sounds"))
        if (entry.path().filename() != "switch.ogg")
            fs::copy_file(entry.path(), root / "sounds" / entry.path().filename(), fs::copy_options::overwrite_existing);
    platform::Assets::setRoot(root.string());
    // ADD_FAILURE does not end the test, so the asset root is put back whether or not the
    // constructor throws.
    try {
        game::GameSoundSystem table(_box);
        ADD_FAILURE() << "set up without its switch sound";
    } catch (const platform::AssetError& e) {
        EXPECT_STREQ(e.what(), "sounds/switch.ogg: file not found");
    }
    platform::Assets::setRoot(oldRoot);
    fs::remove_all(root);
    // A constructor that throws gets no destructor call, so a listener added before the missing
    // file was found would outlive its table.
    EXPECT_EQ(_box.pickedUpTile.numListeners(), 0u);
}
