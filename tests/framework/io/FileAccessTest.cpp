#include "framework/io/FileAccess.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/user/TempWorkDir.h"
#include "framework/user/TraceCapture.h"

using qw::FileAccess;

namespace {
std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The save temporaries of file left in folder.
std::vector<std::string> temporariesIn(const std::string& folder, const std::string& file) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (FileAccess::isTemporaryName(file, entry.path().filename().string())) found.push_back(entry.path().filename());
    return found;
}
}  // namespace

TEST(FileAccess, ReadsMissingAsTheSentinelAndWritesBytesUnchanged) {
    TempWorkDir dir;
    EXPECT_EQ(FileAccess::readAFile("", "absent.txt"), FileAccess::LOAD_FAIL_MESSAGE);
    EXPECT_EQ(FileAccess::read("", "absent.txt").status, FileAccess::ReadStatus::missing);

    std::string content("line one\r\nno newline at the end \xE3\x81\x82\0tail", 40);
    ASSERT_TRUE(FileAccess::saveAFile("", "a.txt", content));
    EXPECT_EQ(FileAccess::readAFile("", "a.txt"), content);
    ASSERT_TRUE(FileAccess::saveAFile("", "a.txt", "short"));
    EXPECT_EQ(slurp("a.txt"), "short");

    std::filesystem::create_directory("sub");
    ASSERT_TRUE(FileAccess::saveAFile("sub/", "b.txt", "in sub"));
    EXPECT_EQ(FileAccess::readAFile("sub/", "b.txt"), "in sub");
    EXPECT_TRUE(temporariesIn(".", "a.txt").empty());
    EXPECT_TRUE(temporariesIn("sub", "b.txt").empty());
}

TEST(FileAccess, FailuresAreReportedAndLeaveTheOldFile) {
    TempWorkDir dir;
    TraceCapture trace;
    EXPECT_FALSE(FileAccess::saveAFile("nowhere/", "c.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists("nowhere"));

    // A folder where the file goes: the rename fails (even for root) and the folder is kept.
    std::filesystem::create_directories("c.txt/inside");
    EXPECT_FALSE(FileAccess::saveAFile("", "c.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_directory("c.txt/inside"));
    EXPECT_TRUE(temporariesIn(".", "c.txt").empty());
    EXPECT_EQ(trace.lines.size(), 2u);

    // A path that cannot be read is a failure, not "missing".
    std::filesystem::create_directory("d.txt");
    EXPECT_EQ(FileAccess::read("", "d.txt").status, FileAccess::ReadStatus::failed);
    EXPECT_THROW(FileAccess::readAFile("", "d.txt"), std::runtime_error);
}

// Whatever is left or planted where older builds put the temporary is neither in the way of a
// save nor written through; it is left as it is.
TEST(FileAccess, NothingAtTheOldTemporaryNameStopsOrRedirectsASave) {
    namespace fs = std::filesystem;
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"empty folder", [] { fs::create_directory("c.txt.tmp"); }},
        {"folder with a file", [] {
             fs::create_directory("c.txt.tmp");
             std::ofstream("c.txt.tmp/x") << "x";
         }},
        {"link to another file", [] { fs::create_symlink("other.txt", "c.txt.tmp"); }},
        {"dangling link", [] { fs::create_symlink("nowhere/at/all", "c.txt.tmp"); }},
    };
    for (const auto& [what, plant] : planted) {
        SCOPED_TRACE(what);
        TempWorkDir dir;
        TraceCapture trace;
        std::ofstream("other.txt") << "someone else's";
        ASSERT_TRUE(FileAccess::saveAFile("", "c.txt", "old"));
        plant();
        for (const char* text : {"new", "newer"}) {
            EXPECT_TRUE(FileAccess::saveAFile("", "c.txt", text));
            EXPECT_EQ(slurp("c.txt"), text);
        }
        EXPECT_FALSE(fs::is_symlink("c.txt"));
        EXPECT_EQ(slurp("other.txt"), "someone else's");
        EXPECT_TRUE(fs::exists(fs::symlink_status("c.txt.tmp")));
        EXPECT_FALSE(fs::exists("nowhere"));
        EXPECT_TRUE(trace.lines.empty());
        // Start-up clears only regular files of ours: what was planted stays.
        EXPECT_EQ(FileAccess::removeStaleTemporaries("", "c.txt"), 0);
        EXPECT_TRUE(fs::exists(fs::symlink_status("c.txt.tmp")));
    }
}

// Start-up removes the regular files a cut-short save leaves, under either name, and nothing
// else: no link (nor what it points at), no folder, no name that is not exactly ours.
TEST(FileAccess, StaleTemporariesAreRemovedAndNothingElse) {
    namespace fs = std::filesystem;
    TempWorkDir dir;
    TraceCapture trace;
    fs::create_directory("sub");
    const auto file = [](const std::string& name) { std::ofstream("sub/" + name) << "<data><lev"; };
    file("c.txt");
    file("target.txt");
    struct Entry {
        std::string name;
        std::function<void(const std::string&)> make;
        bool removed;
    };
    const std::vector<Entry> entries = {
        {"c.txt.tmp", file, true},
        {"c.txt.tmp.Ab3xZ9", file, true},
        {"c.txt.tmp.000000", file, true},
        {"c.txt.tmp.Ab3xZ", file, false},
        {"c.txt.tmp.Ab3xZ90", file, false},
        {"c.txt.tmp.Ab-xZ9", file, false},
        {"c.txt.tmpAb3xZ9", file, false},
        {"d.txt.tmp.Ab3xZ9", file, false},
        {"c.txt.tmp.Fold3r", [](const std::string& n) { fs::create_directory("sub/" + n); }, false},
        {"c.txt.tmp.L1nked", [](const std::string& n) { fs::create_symlink("target.txt", "sub/" + n); }, false},
    };
    for (const Entry& e : entries) e.make(e.name);

    EXPECT_EQ(FileAccess::removeStaleTemporaries("sub/", "c.txt"), 3);
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status("sub/" + e.name)), !e.removed) << e.name;
    EXPECT_EQ(slurp("sub/c.txt"), "<data><lev");
    EXPECT_EQ(slurp("sub/target.txt"), "<data><lev");
    EXPECT_EQ(trace.lines.size(), 3u);
    for (const std::string& line : trace.lines) EXPECT_EQ(line.rfind("Removed sub/c.txt.tmp", 0), 0u) << line;
}

// A start-up clean-up running while a save is written leaves the save's temporary alone: every
// save succeeds, and what a cut-short save left is still removed.
TEST(FileAccess, CleanUpRunningDuringSavesRemovesOnlyTemporariesNoSaveHolds) {
    TempWorkDir dir;
    TraceCapture trace;
    std::ofstream("c.txt.tmp.Left0v") << "<data><lev";
    std::atomic<bool> saving{true};
    std::atomic<int> cleanUps{0}, removed{0};
    std::thread cleaner([&] {
        while (saving.load()) {
            removed += FileAccess::removeStaleTemporaries("", "c.txt");
            ++cleanUps;
        }
    });
    while (cleanUps.load() == 0) std::this_thread::yield();  // the first one removed the leftover
    int failed = 0;
    for (int i = 0; i < 200; ++i)
        if (!FileAccess::saveAFile("", "c.txt", "<data n=\"" + std::to_string(i) + "\"/>")) ++failed;
    saving = false;
    cleaner.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(slurp("c.txt"), "<data n=\"199\"/>");
    EXPECT_EQ(removed.load(), 1);
    EXPECT_FALSE(std::filesystem::exists("c.txt.tmp.Left0v"));
    EXPECT_TRUE(temporariesIn(".", "c.txt").empty());
    for (const std::string& line : trace.lines) EXPECT_EQ(line, "Removed c.txt.tmp.Left0v, left by a save that was cut short");
}
