/*
 * Queues scripted moves for a scene and plays them back frame by frame. A Play's builder methods
 * only append to its move list; nothing runs until Autoplayer::beforeFrame walks that list from
 * next_. Each scene load replaces the Play with a new one filled through playFor, so progress
 * never carries over from one load to the next. The free functions below are the world queries and
 * shared move sequences a play can be built from.
 */
#include "game/autoplay/Autoplay.h"

#include "engine/media/Buttons.h"
#include "game/kit/ParentalGate.h"
#include "game/autoplay/Plays.h"

namespace game {

// With mayDawdle set, the player's dawdle time is added once the condition has held; otherwise the
// next move follows at once.
Play& Play::waitFor(Condition c, bool mayDawdle) {
    moves_.push_back({Move::WaitFor, std::move(c), 0, {}, {}, mayDawdle});
    return *this;
}
Play& Play::waitSeconds(double s) {
    moves_.push_back({Move::Wait, {}, s, {}, {}});
    return *this;
}
Play& Play::then(std::function<void()> action) {
    moves_.push_back({Move::Do, {}, 0, {}, std::move(action)});
    return *this;
}
Play& Play::tap(const std::string& object) {
    engine::ScriptOp op;
    op.kind = engine::ScriptOp::Tap;
    op.object = object;
    moves_.push_back({Move::Op, {}, 0, op, {}});
    return *this;
}
Play& Play::press(const std::string& object) {
    engine::ScriptOp op;
    op.kind = engine::ScriptOp::Press;
    op.object = object;
    moves_.push_back({Move::Op, {}, 0, op, {}});
    return *this;
}
Play& Play::drag(const std::string& object, engine::Vec3 to, int frames, bool hold) {
    engine::ScriptOp op;
    op.kind = engine::ScriptOp::Drag;
    op.object = object;
    op.point = to;
    op.frames = frames;
    op.hold = hold;
    moves_.push_back({Move::Op, {}, 0, op, {}});
    return *this;
}
Play& Play::down(engine::Vec3 at) {
    engine::ScriptOp op;
    op.kind = engine::ScriptOp::Down;
    op.point = at;
    moves_.push_back({Move::Op, {}, 0, op, {}});
    return *this;
}
Play& Play::move(engine::Vec3 to) {
    engine::ScriptOp op;
    op.kind = engine::ScriptOp::Move;
    op.point = to;
    moves_.push_back({Move::Op, {}, 0, op, {}});
    return *this;
}
Play& Play::up(engine::Vec3 at) {
    engine::ScriptOp op;
    op.kind = engine::ScriptOp::Up;
    op.point = at;
    moves_.push_back({Move::Op, {}, 0, op, {}});
    return *this;
}

void Autoplayer::beforeFrame() {
    // Compares the load count rather than the scene name, so reloading the same scene also starts
    // its play afresh.
    if (world_.scenesLoaded() != seenLoads_) {
        seenLoads_ = world_.scenesLoaded();
        // Counted before the play is written, so the writer already finds this visit included.
        ++memory_.visits[world_.sceneName()];
        play_ = std::make_unique<Play>();
        play_->memory_ = &memory_;
        if (!playFor(world_.sceneName(), world_, *play_)) play_.reset();
    }
    // Waits and actions are held back too while a pointer operation is still under way.
    if (!play_ || !player_.idle()) return;
    Play& p = *play_;
    while (p.next_ < p.moves_.size()) {
        auto& m = p.moves_[p.next_];
        if (m.kind == Play::Move::WaitFor) {
            // A negative waitUntil_ means no timer is running. The condition is tested only in
            // that state: once it has held and the dawdle has begun, it may turn false again
            // without stopping the play.
            if (p.waitUntil_ < 0) {
                if (!m.condition()) return;
                if (dawdle_ > 0 && m.mayDawdle) p.waitUntil_ = world_.time() + dawdle_;
            }
            if (p.waitUntil_ >= 0) {
                if (world_.time() + 1e-9 < p.waitUntil_) return;
                p.waitUntil_ = -1;
            }
        } else if (m.kind == Play::Move::Wait) {
            if (p.waitUntil_ < 0) p.waitUntil_ = world_.time() + m.seconds;
            // The small tolerance absorbs rounding in the clock: a 0.2 s wait begun at 5.0 ends on
            // the frame at 5.2 even if the sum falls a hair short.
            if (world_.time() + 1e-9 < p.waitUntil_) return;
            p.waitUntil_ = -1;
        } else if (m.kind == Play::Move::Do) {
            m.action();
        } else {
            engine::ScriptOp op = m.op;
            op.t = 0;
            if (watcher_) watcher_(op);
            player_.add(op);
            ++p.next_;
            return;  // one pointer operation a frame; the next waits for it to finish
        }
        ++p.next_;
    }
}

bool hasComponent(engine::World& world, const std::string& object, const std::string& type) {
    auto* o = world.find(object);
    return o && o->hasComponent(type);
}

// A Button decides before a UiButton when the object has both; a missing object or one with
// neither counts as not enabled.
bool buttonEnabled(engine::World& world, const std::string& object) {
    auto* o = world.find(object);
    if (!o) return false;
    if (auto* b = o->get<engine::Button>()) return b->enabled;
    if (auto* u = o->get<engine::UiButton>()) return u->interactable;
    return false;
}

engine::Vec3 positionOf(engine::World& world, const std::string& object) {
    auto* o = world.find(object);
    return o ? o->position() : engine::Vec3{};
}

// Compares x and y separately, so the area is a square with its edge excluded; z is ignored.
bool near(engine::World& world, const std::string& object, engine::Vec3 at, float within) {
    auto* o = world.find(object);
    if (!o) return false;
    const auto p = o->position();
    return std::abs(p.x - at.x) < within && std::abs(p.y - at.y) < within;
}

bool parentalGateOn(engine::World& world) { return world.settings().getInt(ParentalGate::kSettingKey, 1) != 0; }

// Only queues moves. The condition runs in later frames and holds the world by reference, so the
// world must outlive the play.
void failTheGate(engine::World& world, Play& play, const std::string& wayOut) {
    auto gateUp = [&world] {
        const auto* panel = world.find("GatePanel");
        const auto* card = world.find("GateCard");
        // Up, and done popping up: the keys are where they stay.
        return panel && card && panel->activeInHierarchy() && card->localScale().x == 1.f;
    };
    play.tap(wayOut).waitFor(gateUp).waitSeconds(0.2);
    // Enters as many zeros as the answer has digits, then leaves through the cancel button.
    for (std::size_t i = 0; i < ParentalGate::kAnswerDigits; ++i) play.tap("GateKey0");
    play.waitSeconds(0.2);
    play.tap("GateCancel");
}

bool playFor(const std::string& scene, engine::World& world, Play& play) {
    for (auto& entry : plays())
        if (entry.scene == scene) {
            entry.write(world, play);
            return true;
        }
    return false;
}

}  // namespace game
