#include "game/kit/IdleHints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/ParentalGate.h"

namespace game {

namespace {

// The arrow stands this far above the top of what it points at, and stays inside the view.
constexpr float kGap = 0.08f;
constexpr float kHighestTip = 2.9f;
constexpr int kOverEverything = 200;
constexpr float kPulse = 1.3f;
constexpr float kPulseSeconds = 0.35f;
constexpr float kNearOwnArrow = 1.5f;
constexpr int kLevelArrows = 12;

bool pressable(const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (const auto* b = o.get<engine::Button>()) return b->enabled;
    if (const auto* u = o.get<engine::UiButton>()) return u->interactable;
    return false;
}

// Some levels enable a button long before it slides in: off screen, it is nothing to point at.
bool inView(engine::World& world, const engine::GameObject& o) {
    const engine::Vec3 s = engine::mainCamera(world).worldToScreen(o.position());
    const engine::Screen screen = engine::screenOf(world);
    return s.x >= 0 && s.x <= screen.width && s.y >= 0 && s.y <= screen.height;
}

bool isReady(engine::World& world, const WaitingPoint& p) {
    const engine::GameObject* o = world.find(p.target);
    if (!o || !inView(world, *o)) return false;
    if (p.kind == WaitingPoint::Tool) return o->activeInHierarchy() && o->hasComponent(p.component);
    return pressable(*o) && (p.component.empty() || o->hasComponent(p.component));
}

float heightOf(const engine::GameObject& o) {
    const auto* s = o.get<engine::Sprite>();
    return s ? s->size.y * std::abs(o.localScale().y) : 0.5f;
}

}  // namespace

void IdleHints::install(engine::World& world, std::map<std::string, WaitingPoints> levels) {
    world.own(std::make_unique<IdleHints>(world, std::move(levels)));
}

IdleHints::IdleHints(engine::World& world, std::map<std::string, WaitingPoints> levels)
    : world_(world), levels_(std::move(levels)) {
    hook_ = world_.addFrameStartHook([this] { frame(); });
}

IdleHints::~IdleHints() { world_.removeFrameStartHook(hook_); }

bool IdleHints::on() const { return world_.settings().getInt(kSettingKey, 1) != 0; }

const WaitingPoint* IdleHints::ready() const {
    auto it = levels_.find(world_.sceneName());
    if (it == levels_.end()) return nullptr;
    for (const WaitingPoint& p : it->second)
        if (isReady(world_, p)) return &p;
    return nullptr;
}

void IdleHints::restart(double now) {
    nextHint_ = now + kIdleSeconds;
    hide();
}

// Runs before the frame's input: what the pointer did is what the last frame saw.
void IdleHints::frame() {
    const double now = world_.time();
    if (world_.scenesLoaded() != seenLoads_) {
        seenLoads_ = world_.scenesLoaded();
        arrow_ = {};  // went with its scene
        shownUntil_ = -1;
        waitingFor_ = nullptr;
    }
    if (!on()) {
        waitingFor_ = nullptr;
        hide();
        return;
    }
    // Behind the grown-ups' gate nothing is for the child to touch.
    const WaitingPoint* point = ParentalGate::isUp(world_) ? nullptr : ready();
    const engine::Input* input = world_.service<engine::Input>();
    const bool touched = input && (input->pointerHeld() || input->pointerReleased());
    if (touched || point != waitingFor_) {
        waitingFor_ = point;
        restart(now);
        return;
    }
    if (!point) return;
    if (shownUntil_ >= 0 && now + 1e-9 >= shownUntil_) hide();
    if (shownUntil_ >= 0 && followsOwnArrow_) {
        // It bobs: the hint goes with it.
        const engine::GameObject* target = world_.find(point->target);
        const engine::GameObject* own = target ? ownArrowOver(*target) : nullptr;
        if (engine::GameObject* arrow = world_.resolve(arrow_); arrow && own) arrow->setPosition(own->position());
    }
    if (now + 1e-9 >= nextHint_) {
        nextHint_ += kIdleSeconds;
        show(*point);
    }
}

void IdleHints::show(const WaitingPoint& point) {
    engine::GameObject* target = world_.find(point.target);
    if (!target) return;
    engine::GameObject* arrow = world_.resolve(arrow_);
    if (!arrow) {
        arrow = &world_.createObject(kHintObject);
        auto& sprite = arrow->add<engine::Sprite>();
        // The level's own arrow, where it has one.
        if (const engine::GameObject* own = world_.find("Arrow"); own && own->get<engine::Sprite>()) {
            sprite.art = own->get<engine::Sprite>()->art;
            sprite.size = own->get<engine::Sprite>()->size;
        } else {
            sprite.art = "arrow_down";
            sprite.size = {0.45f, 0.63f, 0};
        }
        sprite.order = kOverEverything;
        arrow_ = arrow->ref();
    }
    auto* sprite = arrow->get<engine::Sprite>();
    const engine::Vec3 at = target->position();
    const float half = sprite->size.y * 0.5f;
    const float y = std::min(at.y + heightOf(*target) * 0.5f + kGap + half, kHighestTip - half);
    engine::stopTweens(*arrow);
    arrow->setLocalScale({1, 1, 1});
    // Where the level's own arrow already points at the target, the hint is that arrow pulsing.
    followsOwnArrow_ = ownArrowOver(*target) != nullptr;
    if (followsOwnArrow_) arrow->setPosition(ownArrowOver(*target)->position());
    else arrow->setPosition({at.x, y, 0});
    sprite->tint = {1, 1, 1, 1};
    engine::tween(*arrow, engine::TweenRequest::scaleTo(kPulse, kPulse)
                              .time(kPulseSeconds)
                              .ease(engine::EaseCurve::OutSine)
                              .loop(engine::LoopMode::PingPong));
    shownUntil_ = world_.time() + kShownSeconds;
    world_.trace("hint", {{"scene", world_.sceneName()}, {"target", point.target}});
}

// The level's own hint arrow ("Arrow", or "Arrow1" to "Arrow12") that is showing over the target
// (within a step of it), if there is one.
const engine::GameObject* IdleHints::ownArrowOver(const engine::GameObject& target) const {
    const engine::Vec3 t = target.position();
    for (int n = 0; n <= kLevelArrows; ++n) {
        const engine::GameObject* own = world_.find(n == 0 ? std::string("Arrow") : "Arrow" + std::to_string(n));
        const auto* sprite = own ? own->get<engine::Sprite>() : nullptr;
        if (!sprite || sprite->tint.a <= 0 || !own->activeInHierarchy()) continue;
        const engine::Vec3 a = own->position();
        if (std::abs(a.x - t.x) < kNearOwnArrow && std::abs(a.y - t.y) < kNearOwnArrow) return own;
    }
    return nullptr;
}

void IdleHints::hide() {
    shownUntil_ = -1;
    engine::GameObject* arrow = world_.resolve(arrow_);
    if (!arrow) return;
    engine::stopTweens(*arrow);
    arrow->setLocalScale({1, 1, 1});
    if (auto* s = arrow->get<engine::Sprite>()) s->tint = {1, 1, 1, 0};
}

}  // namespace game
