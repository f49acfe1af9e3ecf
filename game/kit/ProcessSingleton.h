#pragma once
// A component the game keeps one of for the whole process (the music, the ad calls, the
// cross-promotion manager). The first copy woken is `instance` and keeps its object across every
// later scene load; a copy in a later scene (the menu's, on every return) destroys its own object
// on waking, before that scene's first frame.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class ProcessSingleton : public engine::Component {
public:
    // The copy kept (null until a scene with one has loaded).
    static inline T* instance = nullptr;

    ~ProcessSingleton() override {
        // The world that held it has gone (a new game in the same process): the next must not
        // meet a dangling copy.
        if (self_ && instance == self_) instance = nullptr;
    }

    void awake() override {
        if (instance) {
            world().destroy(object());
            return;
        }
        instance = self_ = static_cast<T*>(this);
        world().keepAcrossLoads(object());
    }

private:
    T* self_ = nullptr;  // this, once it is the kept copy
};

}  // namespace game
