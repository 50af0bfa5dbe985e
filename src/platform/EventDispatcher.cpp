/*
 * Keeps one list of shared entries per event type, sorted on insertion so that a dispatch only has
 * to walk it. The walk goes over a copy, which lets handlers edit the real list meanwhile. The
 * removed flag, set on the shared entry, carries a removal into copies already being walked.
 */
#include "platform/EventDispatcher.h"

namespace platform {

EventDispatcher::~EventDispatcher() {
    // A dispatch in progress may still hold entries; make sure none of them runs any more.
    for (auto& [type, list] : _listeners)
        for (auto& e : list) e->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Handler handler, int priority) {
    auto& list = _listeners[type];
    auto entry = std::make_shared<Entry>(Entry{++_nextId, std::move(handler), priority});
    // Entries of equal priority are passed too: adding 5 to 10, 5, 0 gives 10, 5, 5, 0.
    auto it = list.begin();
    while (it != list.end() && (*it)->priority >= priority) ++it;
    list.insert(it, entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) return;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            list.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeAllEventListeners(const std::string& type) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) return;
    for (auto& e : found->second) e->removed = true;
    found->second.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = _listeners.find(type);
    return found != _listeners.end() && !found->second.empty();
}

void EventDispatcher::dispatchEventHere(Event& event) {
    auto found = _listeners.find(event.type);
    if (found == _listeners.end() || found->second.empty()) return;
    // The copied pointers keep an entry, and its running handler, alive after it is erased from
    // the list.
    std::vector<std::shared_ptr<Entry>> snapshot = found->second;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        entry->handler(event);
    }
}

}  // namespace platform
