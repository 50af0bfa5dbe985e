// The game killed outright during play keeps its save, and the next start resumes from it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"

namespace {

using e2e::GameDriver;
using e2e::GameLook;
using e2e::WorkDir;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's lastplayed value in a save text, or "" when the save does not parse.
std::string lastPlayed(const std::string& saveText) {
    pugi::xml_document save;
    if (!save.load_string(saveText.c_str())) return "";
    return save.first_child().child("levels").attribute("lastplayed").value();
}

TEST(KillAndResume, SaveSurvivesKillDuringPlayAndTheNextStartResumesTheLevel) {
    WorkDir dir;
    {
        std::ofstream seed(dir.saveFile());
        seed << "<data><options/><levels lastplayed=\"3\"/></data>";
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        unsetenv("MURKWIGGLE_STATS_ACCOUNT");
        execl(MURKWIGGLE_EXE, MURKWIGGLE_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Play has begun once the game has filled in the save's level records for level 3. The limit
    // is far past what a machine with every core busy takes.
    constexpr auto LIMIT = std::chrono::seconds(120);
    const auto until = std::chrono::steady_clock::now() + LIMIT;
    bool playing = false;
    std::string during;
    while (!playing && std::chrono::steady_clock::now() < until) {
        during = readFile(dir.saveFile());
        playing = during.find("<level ") != std::string::npos && lastPlayed(during) == "3";
        if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!playing) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(playing) << "the game did not start level 3 in " << LIMIT.count() << " s; the save:\n" << during;
    // Not a wait: the kill lands somewhere in play, while the game may be saving.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own before it could be killed";

    const std::string afterKill = readFile(dir.saveFile());
    ASSERT_EQ(lastPlayed(afterKill), "3") << "save after the kill:\n" << afterKill;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename() != "MurkwiggleSaveFile.xml.lock") {  // the lock file stays, unlocked
            EXPECT_EQ(entry.path().filename(), "MurkwiggleSaveFile.xml") << "left behind: " << entry.path();
        }
    }

    GameDriver driver;
    GameLook look(driver);
    ASSERT_TRUE(look.enterPlay());
    EXPECT_EQ(look.levelIndex(), 3);
    pugi::xml_document before, now;
    ASSERT_TRUE(before.load_string(afterKill.c_str()));
    ASSERT_TRUE(now.load_file(dir.saveFile().c_str()));
    std::ostringstream a, b;
    before.child("data").child("levels").print(a);
    now.child("data").child("levels").print(b);
    EXPECT_EQ(a.str(), b.str()) << "the level records changed across the restart";
}

}  // namespace
