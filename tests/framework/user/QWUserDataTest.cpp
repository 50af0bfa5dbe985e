#include "framework/user/QWUserData.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "framework/io/FolderLock.h"
#include "framework/user/TempWorkDir.h"
#include "framework/user/TraceCapture.h"
#include "platform/RegularFile.h"
#include "support/NonRegularFiles.h"

namespace fs = std::filesystem;
using qw::QWUserData;

namespace {
const char* const SAVE = QWUserData::SAVE_FILE_NAME;

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<fs::path> brokenCopies() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().filename().string().rfind(std::string(SAVE) + ".broken-", 0) == 0) found.push_back(entry.path());
    return found;
}


pugi::xml_document parse(const char* text) {
    pugi::xml_document doc;
    doc.load_string(text);
    return doc;
}
}  // namespace

TEST(QWUserData, FirstConstructedIsTheInstance) {
    QWUserData first;
    {
        QWUserData second;
        EXPECT_EQ(QWUserData::instance, &first);
    }
    EXPECT_EQ(QWUserData::instance, &first);
}

TEST(QWUserData, MissingSaveIsCreatedAndMergedCompactly) {
    TempWorkDir dir;
    QWUserData data;
    data.load("MurkwiggleSave", "/");
    EXPECT_EQ(slurp(SAVE), "<data/>");

    pugi::xml_document templ = parse("<t><options/><levels lastplayed=\"3\"/><extra a=\"&amp;\"><x/></extra></t>");
    data.checkData(templ);
    EXPECT_EQ(slurp(SAVE), "<data><options/><levels lastplayed=\"3\"/><extra a=\"&amp;\"><x/></extra></data>");

    // Only top-level names are compared: a differing levels element changes nothing.
    pugi::xml_document other = parse("<t><levels lastplayed=\"9\"><level/></levels><more/></t>");
    data.checkData(other);
    EXPECT_EQ(slurp(SAVE), "<data><options/><levels lastplayed=\"3\"/><extra a=\"&amp;\"><x/></extra><more/></data>");

    // The document is what the file holds: a change plus saveData is on disk at once.
    QWUserData::getXml().first_child().child("levels").attribute("lastplayed") = "4";
    QWUserData::saveData();
    EXPECT_NE(slurp(SAVE).find("lastplayed=\"4\""), std::string::npos);

    data.checkData(templ, true);
    EXPECT_EQ(slurp(SAVE), "<data><options/><levels lastplayed=\"3\"/><extra a=\"&amp;\"><x/></extra></data>");
}

TEST(QWUserData, ExistingSaveIsKept) {
    TempWorkDir dir;
    const std::string text = "<data><options><sound on=\"false\"/></options><levels/></data>";
    spit(SAVE, text);
    QWUserData data;
    data.load("", "");
    EXPECT_STREQ(data.xml().first_child().child("options").child("sound").attribute("on").value(), "false");
    EXPECT_EQ(slurp(SAVE), text);
    EXPECT_TRUE(brokenCopies().empty());
}

TEST(QWUserData, DamagedSaveIsMovedAsideAndAFreshOneStarted) {
    const std::vector<std::string> damaged = {
        "<data><options><sound on=\"tr",   // cut off mid-write
        std::string("\x00\x01\xff garbage", 11),
        "",                                 // empty file: no root element
        "<save><levels/></save>",           // some other document
        "File not found",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        TempWorkDir dir;
        TraceCapture trace;
        spit(SAVE, text);
        QWUserData data;
        data.loadFile();
        std::vector<fs::path> aside = brokenCopies();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(slurp(aside[0]), text);
        EXPECT_EQ(slurp(SAVE), "<data/>");
        EXPECT_STREQ(data.xml().first_child().name(), "data");
        ASSERT_FALSE(trace.lines.empty());
        EXPECT_NE(trace.lines[0].find(aside[0].filename().string()), std::string::npos) << trace.lines[0];
    }
}

TEST(QWUserData, UnreadableSaveIsNeverOverwritten) {
    TempWorkDir dir;
    TraceCapture trace;
    fs::create_directory(SAVE);  // a read error other than "missing"
    spit(std::string(SAVE) + "/inside", "player data");
    QWUserData data;
    data.loadFile();
    data.checkData(parse("<t><options/><levels/></t>"));
    EXPECT_FALSE(data.saveFile());
    EXPECT_TRUE(data.writeBlocked());
    EXPECT_TRUE(fs::is_directory(SAVE));
    EXPECT_EQ(slurp(std::string(SAVE) + "/inside"), "player data");
    EXPECT_FALSE(trace.lines.empty());
    EXPECT_TRUE(data.xml().first_child().child("options"));  // the game plays on in memory
}

// What stands at the save's name but cannot be a save is never read: it is set aside by name
// (a link stays a link, a FIFO a FIFO) and a fresh save starts at once.
TEST(QWUserData, SomethingThatIsNoSaveIsSetAsideUnread) {
    struct Case {
        const char* name;
        testsupport::MakeFile make;
        const char* why;
        const char* report;  // how the trace line begins
    };
    const Case cases[] = {
        {"a FIFO", testsupport::makeFifo, "not a regular file (a FIFO)", "Not a save file at the save's place ("},
        {"a link to /dev/zero", testsupport::linkToZero, "not a regular file (a character device)",
         "Not a save file at the save's place ("},
        {"a file past the bound", testsupport::sparseFile(platform::RegularFile::MAX_XML_BYTES + 1), "too large",
         "The save file is damaged ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        TraceCapture trace;
        c.make(SAVE);
        const fs::file_status before = fs::symlink_status(SAVE);
        QWUserData data;
        data.loadFile();
        std::vector<fs::path> aside = brokenCopies();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::symlink_status(aside[0]).type(), before.type());
        if (fs::is_symlink(aside[0])) {
            EXPECT_EQ(fs::read_symlink(aside[0]), "/dev/zero");
        }
        if (fs::is_regular_file(aside[0])) {
            EXPECT_EQ(fs::file_size(aside[0]), platform::RegularFile::MAX_XML_BYTES + 1);
        }
        EXPECT_EQ(slurp(SAVE), "<data/>");
        EXPECT_FALSE(data.writeBlocked());
        ASSERT_FALSE(trace.lines.empty());
        EXPECT_NE(trace.lines[0].find(c.why), std::string::npos) << trace.lines[0];
        EXPECT_EQ(trace.lines[0].rfind(c.report, 0), 0u) << trace.lines[0];
        EXPECT_NE(trace.lines[0].find(aside[0].filename().string() + ", starting a new save"), std::string::npos)
            << trace.lines[0];
    }
}

// The writer never writes what the reader refuses: a save at the reader's bound is written and
// read back whole; one byte more is not written, and the file keeps the last save.
TEST(QWUserData, ASaveAtTheReadersBoundRoundTripsAndOnePastIsNotWritten) {
    TempWorkDir dir;
    TraceCapture trace;
    const std::string frame = "<data><options/><pad></pad></data>";
    const std::size_t bound = platform::RegularFile::MAX_XML_BYTES;
    {
        QWUserData data;
        data.loadFile();
        ASSERT_TRUE(data.xml().load_string(frame.c_str()));
        data.xml().child("data").child("pad").text().set(std::string(bound - frame.size(), 'x').c_str());
        ASSERT_EQ(data.print().size(), bound);
        ASSERT_TRUE(data.saveFile());
        ASSERT_EQ(fs::file_size(SAVE), bound);

        data.xml().child("data").append_child("x");
        EXPECT_FALSE(data.saveFile());
        EXPECT_EQ(fs::file_size(SAVE), bound);
        ASSERT_FALSE(trace.lines.empty());
        EXPECT_NE(trace.lines.back().find("too large (" + std::to_string(bound + 4) + " bytes, at most " +
                                          std::to_string(bound) + "); the file keeps the last save"),
                  std::string::npos)
            << trace.lines.back();
    }
    QWUserData next;
    next.loadFile();
    EXPECT_TRUE(brokenCopies().empty());
    EXPECT_FALSE(next.writeBlocked());
    EXPECT_EQ(next.print().size(), bound);
    EXPECT_EQ(std::string(next.xml().child("data").child("pad").text().get()).size(), bound - frame.size());
}

// Start-up holds the folder's lock for the copy's whole run. Several save documents in one
// process share it; another process is refused (tested on the program itself).
TEST(QWUserData, StartUpTakesTheFoldersLockWhichOneProcessShares) {
    TempWorkDir dir;
    {
        QWUserData first;
        first.loadFile();
        QWUserData second;
        EXPECT_NO_THROW(second.loadFile());
        EXPECT_TRUE(fs::is_regular_file(QWUserData::LOCK_FILE_NAME));
        EXPECT_EQ(slurp(QWUserData::LOCK_FILE_NAME), "");
        EXPECT_FALSE(second.writeBlocked());
    }
    // Released with the last holder: a process forked now takes it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const qw::FolderLock::Result lock = qw::FolderLock::take(QWUserData::LOCK_FILE_NAME);
        ::_exit(lock.status == qw::FolderLock::Status::held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock was still held";
}

// The application takes the lock before its window opens; the save document loaded later keeps
// that lock rather than taking one of its own (here it would make a new lock file and lock it).
TEST(QWUserData, TheSaveKeepsTheLockTakenBeforeIt) {
    TempWorkDir dir;
    const qw::FolderLock::Result early = QWUserData::lockFolder();
    ASSERT_EQ(early.status, qw::FolderLock::Status::held) << early.error;
    fs::remove(QWUserData::LOCK_FILE_NAME);
    QWUserData data;
    data.loadFile();
    EXPECT_FALSE(data.writeBlocked());
    EXPECT_FALSE(fs::exists(QWUserData::LOCK_FILE_NAME)) << "the save took a second lock";
}

// flock needs no write access: a lock file the player may only read (made read-only, or another
// user's) still locks, and the copy holding it saves. Root may write any file, so as root the
// copy holding the lock runs as another user, to whom the root-owned file is read-only.
TEST(QWUserData, AReadOnlyLockFileLocksAndTheCopyHoldingItSaves) {
    TempWorkDir dir;
    spit(QWUserData::LOCK_FILE_NAME, "");
    fs::permissions(QWUserData::LOCK_FILE_NAME, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    constexpr uid_t OTHER_USER = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(dir.path().c_str(), OTHER_USER, OTHER_USER), 0) << "the other user saves here";
    }
    int saved[2], release[2];
    ASSERT_EQ(::pipe(saved), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(saved[0]);
        ::close(release[1]);
        char said = 'u';  // could not become the other user
        QWUserData data;  // holds the lock until the test has tried it
        if (!root || (::setgroups(0, nullptr) == 0 && ::setgid(OTHER_USER) == 0 && ::setuid(OTHER_USER) == 0)) {
            try {
                data.loadFile();
                data.checkData(parse("<t><options/></t>"));
                said = data.writeBlocked() ? 'b' : 's';
            } catch (...) {
                said = 'x';
            }
        }
        if (::write(saved[1], &said, 1) != 1) ::_exit(1);
        [[maybe_unused]] const ssize_t ended = ::read(release[0], &said, 1);
        ::_exit(0);
    }
    ::close(saved[1]);
    ::close(release[0]);
    char said = 0;
    pollfd answer{saved[0], POLLIN, 0};
    const bool answered = ::poll(&answer, 1, 120000) == 1 && ::read(saved[0], &said, 1) == 1;
    ::close(saved[0]);
    std::string refusal;
    if (said == 's') {
        try {
            QWUserData second;  // this process is a second copy now
            second.loadFile();
        } catch (const std::runtime_error& e) {
            refusal = e.what();
        }
    }
    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(answered) << "waited 120 s for the copy holding the lock to load and save";
    if (said == 'u') {
        GTEST_SKIP() << "could not run as user " << OTHER_USER << ", to whom the lock file is read-only";
    }
    ASSERT_EQ(said, 's') << (said == 'b' ? "the copy holding a read-only lock file turned saving off"
                                         : "the copy holding a read-only lock file stopped");
    EXPECT_EQ(slurp(SAVE), "<data><options/></data>");
    EXPECT_NE(refusal.find("another copy of the game is running in"), std::string::npos)
        << "a second copy was let in: " << refusal;
}

// Something other than a file at the lock's place, or a lock file that cannot be made, leaves the
// save as it is: it is read, never written over.
TEST(QWUserData, ALockThatCannotBeHadPlaysOnWithoutSaving) {
    TempWorkDir dir;
    TraceCapture trace;
    spit(SAVE, "<data><levels/></data>");
    testsupport::makeFifo(QWUserData::LOCK_FILE_NAME);
    QWUserData data;
    data.loadFile();
    EXPECT_TRUE(data.writeBlocked());
    EXPECT_TRUE(data.xml().child("data").child("levels"));
    data.checkData(parse("<t><options/></t>"));
    EXPECT_EQ(slurp(SAVE), "<data><levels/></data>");
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines[0], std::string("Could not lock the save's folder (") + QWUserData::LOCK_FILE_NAME +
                                  ": not a regular file (a FIFO)); playing on without saving so no other copy's "
                                  "save is overwritten");
}

TEST(QWUserData, UnwritableFolderIsReportedAndPlayGoesOn) {
    TempWorkDir dir;
    TraceCapture trace;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root ignores folder permissions; a folder taken away under the game stops it too.
    if (::geteuid() == 0) fs::remove(dir.path());
    QWUserData data;
    data.load("", "");
    data.checkData(parse("<t><options/><levels/></t>"));
    EXPECT_FALSE(data.saveFile());
    EXPECT_FALSE(fs::is_regular_file(SAVE));
    EXPECT_GE(trace.lines.size(), 1u);
    EXPECT_TRUE(data.xml().first_child().child("levels"));
}

// A crash at any moment of a rewrite leaves a save that parses: the old text or the new one.
TEST(QWUserData, SaveSurvivesBeingKilledMidWrite) {
    TempWorkDir dir;
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        // The child says when its first save is done; the kill comes at a random moment after.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            QWUserData data;
            data.xml().load_string("<data><levels/></data>");
            pugi::xml_node levels = data.xml().first_child().child("levels");
            for (int i = 0; i < 200; ++i) {
                // The document grows and shrinks so a torn write could not go unseen.
                if (i % 40 < 20)
                    for (int k = 0; k < 50; ++k) levels.append_child("level").append_attribute("bestTime") = i * 100 + k;
                else
                    while (levels.first_child() && levels.first_child().next_sibling()) levels.remove_child(levels.first_child());
                data.saveFile();
                if (i == 0 && ::write(saved[1], "s", 1) != 1) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(saved[1]);
        char mark = 0;
        pollfd firstSave{saved[0], POLLIN, 0};
        const bool started = ::poll(&firstSave, 1, 120000) == 1 && ::read(saved[0], &mark, 1) == 1;
        ::close(saved[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 40000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "round " << round << ": the child did not save in 120 s";
        pugi::xml_document doc;
        std::string text = slurp(SAVE);
        ASSERT_TRUE(doc.load_string(text.c_str())) << "round " << round << ": " << text.substr(0, 200);
        ASSERT_STREQ(doc.first_child().name(), "data");
    }
}

// A kill during a save leaves its temporary beside the file; the next start removes it once the
// save itself is read, and leaves the save as it was. A folder where older builds put the
// temporary, which turned saving off, is left alone and in nobody's way.
TEST(QWUserData, StaleTemporaryIsRemovedAtStartUpAndTheSaveKept) {
    const std::string deep = "<data>" + [] {
        std::string open, close;
        for (int i = 0; i < 100000; ++i) open += "<a>", close += "</a>";
        return open + "<a/>" + close;  // as the save is printed
    }() + "</data>";
    struct Case {
        const char* name;
        std::optional<std::string> save;  // none: no save file
        std::string savedAfter;           // the save's text after start-up and a merge
    };
    const std::vector<Case> cases = {
        {"existing save", "<data><levels/></data>", "<data><levels/><options/></data>"},
        {"no save yet", std::nullopt, "<data><options/></data>"},
        {"damaged save", "<data><lev", "<data><options/></data>"},
        // The save's reader, merger and writer do not recurse: a deeply nested save is kept.
        {"deeply nested save", deep, deep.substr(0, deep.size() - 7) + "<options/></data>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        TraceCapture trace;
        if (c.save) spit(SAVE, *c.save);
        const std::string temporary = std::string(SAVE) + ".tmp.Qz81kW", oldName = std::string(SAVE) + ".tmp";
        spit(temporary, "<data><levels><level bestT");
        fs::create_directory(oldName);
        QWUserData data;
        data.load("", "");
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_TRUE(fs::is_directory(oldName));
        data.checkData(parse("<t><options/></t>"));
        EXPECT_EQ(slurp(SAVE), c.savedAfter);
    }
}
