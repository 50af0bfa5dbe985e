#pragma once
// Event listeners by type. Higher priority runs first; equal priorities run in the order of
// adding. Removing or adding a listener while an event is dispatched is safe: a listener added
// during a dispatch waits for the next one, a removed one that has not run yet is skipped.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Signal.h"

namespace platform {

class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, Handler handler, int priority = 0);
    void removeEventListener(const std::string& type, ListenerId id);
    void removeAllEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;

    // Runs this object's listeners for the event's type (no bubbling; see DisplayObject).
    void dispatchEventHere(Event& event);

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        int priority;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace platform
