/*
 * Runs each blink as a chain of member-function steps: a step sets the tint, then hands its
 * successor to waitThen, which starts a one-shot sequence for it. A step that falls due while the
 * component is not live is parked in held_ until onEnable runs it. Random waits draw on one
 * generator per world, made on first use.
 */
#include "game/decor/Blinkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/media/Sprite.h"

namespace game {

namespace {
constexpr double kTimeEpsilon = 1e-9;
// Which of the world seed's derived streams is the decorations'.
constexpr std::uint32_t kDecorStream = 0xdec0u;

struct DecorStream {
    engine::Random random;
};
}  // namespace

engine::Random& decorRandom(engine::World& world) {
    if (auto* s = world.service<DecorStream>()) return s->random;
    return world.own(std::make_unique<DecorStream>(DecorStream{world.random().derived(kDecorStream)})).random;
}

void TimedDecoration::waitThen(double seconds, Step next) {
    engine::World& w = world();
    const double due = w.time() + seconds;
    // Without the frame check, a random wait of 0 would be due at once.
    const auto frame = w.frameCount();
    w.startSequence(*this)
        .waitUntil([&w, due, frame] { return w.frameCount() > frame && w.time() + kTimeEpsilon >= due; })
        .then([this, next] {
            if (!live()) {
                held_ = next;
                return;
            }
            (this->*next)();
        });
}

void TimedDecoration::onEnable() {
    if (!held_) return;
    const Step next = held_;
    // Cleared before the step runs, or the next enable would run it again and start a second loop
    // beside the first.
    held_ = nullptr;
    (this->*next)();
}

bool TimedDecoration::hasSprite() {
    if (object().get<engine::Sprite>()) return true;
    world().fault(typeName() + " on \"" + object().name() + "\": the object has no sprite to blink");
    return false;
}

void TimedDecoration::tint(float alpha) {
    if (auto* s = object().get<engine::Sprite>()) s->tint = {1, 1, 1, alpha};
}

void BlinkEffect::start() {
    if (hasSprite()) hideThenWait();
}

void BlinkEffect::hideThenWait() {
    tint(0);
    time = decorRandom(world()).value();
    waitThen(time, static_cast<Step>(&BlinkEffect::showThenWait));
}

void BlinkEffect::showThenWait() {
    tint(1);
    time = decorRandom(world()).value();
    waitThen(time, static_cast<Step>(&BlinkEffect::hideThenWait));
}

void ReadyEffect::start() {
    if (hasSprite()) waitToShow();
}

void ReadyEffect::waitToShow() { waitThen(0.2, static_cast<Step>(&ReadyEffect::show)); }

void ReadyEffect::show() {
    tint(1);
    waitThen(0.2, static_cast<Step>(&ReadyEffect::hide));
}

void ReadyEffect::hide() {
    tint(0);
    // From a start at 0 s: shown at about 0.2, hidden at 0.4, shown again at 0.6.
    waitToShow();
}

}  // namespace game
