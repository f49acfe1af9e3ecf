#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace engine {

bool Component::live() const {
    return started_ && enabled_ && !removed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || removed_) return;
    const bool was = live();
    enabled_ = enabled;
    if (was && !enabled) onDisable();
    else if (!was && live()) onEnable();
}

GameObject::GameObject(World& world, ObjectRef ref, std::string name)
    : world_(world), ref_(ref), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    std::vector<Component*> live;
    if (was && !active) World::collectLive(*this, live);
    active_ = active;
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
    parent_ = nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    for (GameObject* p = parent; p; p = p->parent_)
        assert(p != this && "an object cannot become a child of itself or of its own children");
    if (parent == parent_) return;
    const Vec3 pos = position();
    const Vec3 rot = eulerAngles();
    const Vec3 scale = lossyScale();
    const bool wasActive = activeInHierarchy();
    std::vector<Component*> live;
    if (wasActive && parent && !parent->activeInHierarchy()) World::collectLive(*this, live);
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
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

void GameObject::markChildren(std::uint8_t flags) {
    for (GameObject* c : children_) c->markFromParent(flags);
}

void GameObject::markFromParent(std::uint8_t flags) {
    const std::uint8_t fresh = static_cast<std::uint8_t>(flags & ~stale_);
    if (!fresh) return;  // the children have these flags already
    stale_ |= fresh;
    if (fresh & (kRotationStale | kScaleStale)) ++frameVersion_;
    markChildren(flags);
}

// A new parent: everything below is out of date, whatever the flags said (an object at the top
// keeps no cached position or scale, so its flags for them mean nothing).
void GameObject::markWholeSubtree() {
    stale_ = kPositionStale | kRotationStale | kScaleStale;
    ++frameVersion_;
    for (GameObject* c : children_) c->markWholeSubtree();
}

Vec3 GameObject::cachedPosition() const {
    if (stale_ & kPositionStale) {
        worldPosition_ = parent_->position() + parent_->worldRotation() * scaled(parent_->lossyScale(), localPosition_);
        stale_ &= static_cast<std::uint8_t>(~kPositionStale);
    }
    return worldPosition_;
}

Vec3 GameObject::cachedScale() const {
    if (stale_ & kScaleStale) {
        lossyScale_ = scaled(parent_->lossyScale(), localScale_);
        stale_ &= static_cast<std::uint8_t>(~kScaleStale);
    }
    return lossyScale_;
}

void GameObject::refreshRotation() const {
    const Mat3 r = Mat3::fromEuler(localEuler_);
    worldRotation_ = parent_ ? parent_->worldRotation() * r : r;
    // Summed from this object up, in that order, as drawing has always summed it.
    float z = 0;
    for (const GameObject* o = this; o; o = o->parent_) z += o->localEuler_.z;
    worldAngleZ_ = z;
    stale_ &= static_cast<std::uint8_t>(~kRotationStale);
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
