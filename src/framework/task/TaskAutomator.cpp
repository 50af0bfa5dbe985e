#include "framework/task/TaskAutomator.h"

#include <utility>

namespace qw {

TaskAutomator::TaskAutomator() { addEventHandling(); }

TaskAutomator::~TaskAutomator() = default;

void TaskAutomator::addEventHandling() {}

void TaskAutomator::removeEventHandling() { allTasksCompleted.removeAll(); }

void TaskAutomator::update() {
    if (_taskIndex >= _taskList.size()) {
        allTasksCompleted.dispatch();
        return;
    }
    // A copy: the step may add steps, which can move the list.
    Task task = _taskList[_taskIndex];
    task();
    ++_taskIndex;
}

void TaskAutomator::addTask(Task task) { _taskList.push_back(std::move(task)); }

void TaskAutomator::destroy() {
    removeEventHandling();
    _taskList.clear();
}

}  // namespace qw
