/*
 * Records what callbacks hear from a task queue and an asset library and compares it with the
 * expected order and count. The queue has no clock here: each call of update stands for one frame,
 * so the tests decide how far it gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/asset/AbstractAssetLibrary.h"
#include "framework/task/TaskAutomator.h"

namespace {

TEST(TaskAutomator, RunsOneStepPerUpdateThenAnnouncesCompletionOnEveryUpdate) {
    qw::TaskAutomator tasks;
    std::vector<std::string> log;
    for (const char* name : {"a", "b", "c"}) tasks.addTask([&log, name] { log.push_back(name); });
    // A step that adds a step extends the same run, ahead of the completion.
    tasks.addTask([&] { tasks.addTask([&log] { log.push_back("added"); }); });
    tasks.allTasksCompleted.add([&log] { log.push_back("done"); });
    int onceCalls = 0;
    tasks.allTasksCompleted.addOnce([&onceCalls] { ++onceCalls; });

    std::vector<std::vector<std::string>> perUpdate;
    for (int i = 0; i < 7; ++i) {
        log.clear();
        tasks.update();
        perUpdate.push_back(log);
    }
    // The fourth update runs the step that adds another one, hence its empty log; "added" takes
    // the fifth and pushes "done" back to the sixth. The addOnce listener hears that first
    // announcement and misses the one on the seventh.
    const std::vector<std::vector<std::string>> expected = {{"a"}, {"b"}, {"c"}, {}, {"added"}, {"done"}, {"done"}};
    EXPECT_EQ(perUpdate, expected);
    EXPECT_EQ(onceCalls, 1);
}

TEST(TaskAutomator, AnEmptyQueueCompletesOnItsFirstUpdateAndDestroyStopsListening) {
    qw::TaskAutomator tasks;
    int completions = 0;
    tasks.allTasksCompleted.add([&completions] { ++completions; });
    tasks.update();
    tasks.update();
    EXPECT_EQ(completions, 2);
    tasks.destroy();
    tasks.update();
    EXPECT_EQ(completions, 2);
}

TEST(AbstractAssetLibrary, ReportsEveryRequestBeforeItReturns) {
    qw::AbstractAssetLibrary library;
    int reports = 0;
    library.loadCompleted.add([&reports] { ++reports; });
    library.loadAssetsForScreen("home");
    EXPECT_EQ(reports, 1);
}

}  // namespace
