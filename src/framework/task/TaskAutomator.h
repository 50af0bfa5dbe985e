#pragma once
// A queue of deferred steps run one per update; once none is left, every update announces
// allTasksCompleted. Asset sets use it to spread their loading over consecutive frames.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Signal.h"

namespace qw {

class TaskAutomator {
public:
    using Task = std::function<void()>;

    TaskAutomator();
    virtual ~TaskAutomator();
    TaskAutomator(const TaskAutomator&) = delete;
    TaskAutomator& operator=(const TaskAutomator&) = delete;

    // Dispatched by every update that finds no step left.
    platform::Signal0 allTasksCompleted;

    virtual void addEventHandling();
    virtual void removeEventHandling();
    // Runs the next step, or announces completion when none is left. A step may add steps:
    // they run after the others, before the completion.
    virtual void update();
    virtual void addTask(Task task);
    // Drops the listeners and the steps; the automator is not updated again afterwards.
    virtual void destroy();

    std::size_t taskIndex() const { return _taskIndex; }
    std::size_t taskCount() const { return _taskList.size(); }

private:
    std::vector<Task> _taskList;
    std::size_t _taskIndex = 0;
};

}  // namespace qw
