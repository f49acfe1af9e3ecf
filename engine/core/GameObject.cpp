#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, ObjectRef ref, std::string name)
    : world_(world), ref_(ref), name_(std::move(name)) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The trigger pass reads the counter and the handle with the flags and the position: one
    // cache line.
    static_assert(offsetof(GameObject, frameVersion_) + sizeof(frameVersion_) <= 64 &&
                      offsetof(GameObject, ref_) + sizeof(ref_) <= 64,
                  "what the frame's passes read of an object stays in its first cache line");
#pragma GCC diagnostic pop
}

GameObject::~GameObject() = default;

bool GameObject::parentsActive() const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    std::vector<Component*> live;
    if (was && !active) World::collectLive(*this, live);
    active_ = active;
    if (was != activeInHierarchy()) activenessChanged();
    if (!was && activeInHierarchy()) world_.objectActivated(*this);
    notifyDisabled(live);
}

void GameObject::notifyDisabled(const std::vector<Component*>& wereLive) {
    // Only those that did stop being live (a handler may have turned one back meanwhile); one that
    // a handler removed or destroyed since was not live then, so it hears it here, once.
    for (Component* c : wereLive)
        if (!c->live()) c->onDisable();
}

bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void GameObject::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->hasChildren_ = !siblings.empty();
    parent_ = nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    for (GameObject* p = parent; p; p = p->parent_)
        assert(p != this && "an object cannot become a child of itself or of its own children");
    if (parent == parent_) return;
    Vec3 pos{}, rot{}, scale{};
    if (keepWorldPlacement) {
        pos = position();
        rot = eulerAngles();
        scale = lossyScale();
    }
    const bool wasActive = activeInHierarchy();
    std::vector<Component*> live;
    if (wasActive && parent && !parent->activeInHierarchy()) World::collectLive(*this, live);
    detachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        parent->hasChildren_ = true;
    }
    if (wasActive != activeInHierarchy()) activenessChanged();
    markWholeSubtree();
    if (keepWorldPlacement) {
        setPosition(pos);
        setEulerAngles(rot);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        setLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    if (!wasActive && activeInHierarchy()) world_.objectActivated(*this);
    notifyDisabled(live);
}

// This object's activeness in the hierarchy has just flipped, and so has that of every object
// below it whose own flag is on (those below one whose flag is off were inactive and stay so).
void GameObject::activenessChanged() {
    const bool now = activeInHierarchy();
    std::vector<GameObject*> todo{this};
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        for (auto& c : o->components_) c->objectActive_ = now;
        for (GameObject* child : o->children_)
            if (child->active_) todo.push_back(child);
    }
}

// Marking and working out go without recursion, however deep the hierarchy (scene files stop at
// 64 levels, code may go as deep as it likes).

void GameObject::markChildren(std::uint8_t flags) {
    // The children first; only those whose own children need the flags too go on the list.
    std::vector<GameObject*> deeper;
    auto mark = [&](GameObject* c) {
        const auto fresh = static_cast<std::uint8_t>(flags & ~c->stale_);
        if (!fresh) return;  // its children have these flags already
        c->stale_ |= fresh;
        if (fresh & (kRotationStale | kScaleStale)) ++c->frameVersion_;
        if (!c->children_.empty()) deeper.push_back(c);
    };
    for (GameObject* c : children_) mark(c);
    while (!deeper.empty()) {
        GameObject* o = deeper.back();
        deeper.pop_back();
        for (GameObject* c : o->children_) mark(c);
    }
}

// A new parent: everything below is out of date, whatever the flags said (an object at the top
// keeps no cached position or scale, so its own flags for them meant nothing). Below it, one that
// has every flag already has children that have them too.
void GameObject::markWholeSubtree() {
    constexpr auto kAll = static_cast<std::uint8_t>(kPositionStale | kRotationStale | kScaleStale);
    stale_ = kAll;
    ++frameVersion_;
    std::vector<GameObject*> todo(children_.begin(), children_.end());
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        if (o->stale_ == kAll) continue;
        o->stale_ = kAll;
        ++o->frameVersion_;
        todo.insert(todo.end(), o->children_.begin(), o->children_.end());
    }
}

namespace {
// The object and those of its parents whose `flag` is stale, from the highest of them down to the
// object itself. Stale flags go down the hierarchy, so they stop at the first fresh parent.
template <class IsStale>
std::vector<const GameObject*> staleChain(const GameObject* o, IsStale stale) {
    std::vector<const GameObject*> chain;
    for (; o && stale(*o); o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    return chain;
}
}  // namespace

// Each is worked out from its parent's as always: rotation = parent's * own, scale = parent's
// times own, position = parent's + parent's rotation * (parent's scale times own), so that the
// floats come out as they always have.
void GameObject::refreshRotation() const {
    auto refresh = [](const GameObject* o) {
        const Mat3 r = Mat3::fromEuler(o->localEuler_);
        o->worldRotation_ = o->parent_ ? o->parent_->worldRotation_ * r : r;
        o->stale_ &= static_cast<std::uint8_t>(~kRotationStale);
    };
    if (!parent_ || !(parent_->stale_ & kRotationStale)) return refresh(this);
    for (const GameObject* o : staleChain(this, [](const GameObject& g) { return (g.stale_ & kRotationStale) != 0; }))
        refresh(o);
}

Vec3 GameObject::cachedScale() const {
    if (!(stale_ & kScaleStale)) return lossyScale_;
    auto refresh = [](const GameObject* o) {
        o->lossyScale_ = scaled(o->parent_->lossyScale(), o->localScale_);
        o->stale_ &= static_cast<std::uint8_t>(~kScaleStale);
    };
    if (!parent_->parent_ || !(parent_->stale_ & kScaleStale)) {
        refresh(this);
    } else {
        for (const GameObject* o :
             staleChain(this, [](const GameObject& g) { return g.parent_ && (g.stale_ & kScaleStale) != 0; }))
            refresh(o);
    }
    return lossyScale_;
}

Vec3 GameObject::cachedPosition() const {
    if (!(stale_ & kPositionStale)) return worldPosition_;
    auto refresh = [](const GameObject* o) {
        const GameObject& p = *o->parent_;
        o->worldPosition_ = p.position() + p.worldRotation() * scaled(p.lossyScale(), o->localPosition_);
        o->stale_ &= static_cast<std::uint8_t>(~kPositionStale);
    };
    if (!parent_->parent_ || !(parent_->stale_ & kPositionStale)) {
        refresh(this);
    } else {
        for (const GameObject* o :
             staleChain(this, [](const GameObject& g) { return g.parent_ && (g.stale_ & kPositionStale) != 0; }))
            refresh(o);
    }
    return worldPosition_;
}

float GameObject::worldAngleZ() const {
    // Summed from this object up, in that order, as drawing has always summed it.
    float z = 0;
    for (const GameObject* o = this; o; o = o->parent_) z += o->localEuler_.z;
    return z;
}

bool GameObject::unturned() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->localEuler_.x != 0 || o->localEuler_.y != 0 || o->localEuler_.z != 0) return false;
    return true;
}

namespace {
bool zOnly(const GameObject* o) {
    for (; o; o = o->parent()) {
        const Vec3 e = o->localEulerAngles();
        if (e.x != 0 || e.y != 0) return false;
    }
    return true;
}
}  // namespace

void GameObject::setPositionUnderParent(Vec3 world) {
    const Vec3 rel = parent_->worldRotation().transposed() * (world - parent_->position());
    const Vec3 s = parent_->lossyScale();
    localPosition_ = {s.x != 0 ? rel.x / s.x : rel.x, s.y != 0 ? rel.y / s.y : rel.y, s.z != 0 ? rel.z / s.z : rel.z};
    positionChanged();
}

Vec3 GameObject::eulerAngles() const {
    if (!parent_) return normalizedAngles(localEuler_);
    if (zOnly(this)) return {0, 0, normalizedAngle(worldAngleZ())};
    return worldRotation().toEuler();
}

void GameObject::setEulerAngles(Vec3 world) {
    if (!parent_) {
        localEuler_ = world;
        rotationChanged();
        return;
    }
    if (world.x == 0 && world.y == 0 && zOnly(parent_)) {
        localEuler_ = {0, 0, world.z - parent_->worldAngleZ()};
    } else {
        localEuler_ = (parent_->worldRotation().transposed() * Mat3::fromEuler(world)).toEuler();
    }
    rotationChanged();
}

Component& GameObject::attach(std::unique_ptr<Component> c, const std::string& typeName) {
    c->object_ = this;
    c->world_ = &world_;
    c->typeName_ = typeName;
    c->objectActive_ = activeInHierarchy();
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.componentAttached(ref);
    return ref;
}

bool GameObject::removeComponent(Component& c) {
    if (c.removed_ || c.object_ != this) return false;
    const bool wasLive = c.live();
    c.removed_ = true;
    world_.componentRemoved(c);
    if (wasLive) c.onDisable();
    return true;
}

std::vector<std::string> GameObject::componentNames() const {
    std::vector<std::string> out;
    for (auto& c : components_)
        if (!c->removed_) out.push_back(c->typeName_);
    return out;
}

bool GameObject::hasComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->removed_ && c->typeName_ == typeName) return true;
    return false;
}

void GameObject::setPart(PartKind kind, std::unique_ptr<Part> part) {
    auto& slot = parts_[static_cast<std::size_t>(kind)];
    if (slot) {
        slot->removed_ = true;
        world_.partRetired(std::move(slot));
    }
    part->object_ = this;
    slot = std::move(part);
    world_.partAdded(kind, *slot);
}

void GameObject::removePart(PartKind kind) {
    auto& slot = parts_[static_cast<std::size_t>(kind)];
    if (!slot) return;
    slot->removed_ = true;
    world_.partRetired(std::move(slot));
}

}  // namespace engine
