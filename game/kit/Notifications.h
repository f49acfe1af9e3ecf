#pragma once
// The two forms of drag notifications. An Event keeps a list of handlers: add appends, remove
// takes out the last handler added under the same key, raise calls them in the order they were
// added. A Slot is a single replaceable handler. Raising an empty notification does nothing.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace game {

class Event {
public:
    using Handler = std::function<void()>;
    // `key` identifies the handler for remove (usually the subscriber's address).
    void add(const void* key, Handler handler) { handlers_.push_back({key, std::move(handler)}); }
    // A handler of a component's, keyed by it: it is called only while the component is
    // attached, as work a component starts ends with it.
    void add(const engine::Component& owner, Handler handler) {
        add(&owner, engine::whileAttached(owner, std::move(handler)));
    }
    bool remove(const void* key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->first == key) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    void raise() const {
        // A handler may add or remove handlers; call the ones present when raised.
        auto snapshot = handlers_;
        for (auto& h : snapshot) h.second();
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

using Slot = std::function<void()>;

inline void raise(const Event& e) { e.raise(); }
inline void raise(const Slot& s) {
    if (s) s();
}

// The three notifications every drag component raises, in either form.
struct EventNotifications {
    Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};
struct SlotNotifications {
    Slot ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};

}  // namespace game
