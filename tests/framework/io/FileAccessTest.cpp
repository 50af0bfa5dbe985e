#include "framework/io/FileAccess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
    EXPECT_FALSE(std::filesystem::exists("a.txt.tmp"));
}

TEST(FileAccess, FailuresAreReportedAndLeaveTheOldFile) {
    TempWorkDir dir;
    TraceCapture trace;
    EXPECT_FALSE(FileAccess::saveAFile("nowhere/", "c.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists("nowhere"));

    ASSERT_TRUE(FileAccess::saveAFile("", "c.txt", "old"));
    // Something in the way of the temporary file: the write fails even for root.
    std::filesystem::create_directory("c.txt.tmp");
    EXPECT_FALSE(FileAccess::saveAFile("", "c.txt", "new"));
    EXPECT_EQ(slurp("c.txt"), "old");
    EXPECT_EQ(trace.lines.size(), 2u);

    // A link left where the temporary goes is replaced, never written through.
    std::filesystem::remove("c.txt.tmp");
    std::ofstream("other.txt") << "someone else's";
    std::filesystem::create_symlink("other.txt", "c.txt.tmp");
    EXPECT_TRUE(FileAccess::saveAFile("", "c.txt", "newer"));
    EXPECT_EQ(slurp("c.txt"), "newer");
    EXPECT_EQ(slurp("other.txt"), "someone else's");
    EXPECT_FALSE(std::filesystem::is_symlink("c.txt"));

    // A path that cannot be read is a failure, not "missing".
    std::filesystem::create_directory("d.txt");
    EXPECT_EQ(FileAccess::read("", "d.txt").status, FileAccess::ReadStatus::failed);
    EXPECT_THROW(FileAccess::readAFile("", "d.txt"), std::runtime_error);
}
