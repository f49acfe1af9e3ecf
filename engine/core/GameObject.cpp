#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/World.h"

namespace engine {

World& Component::world() const { return object_->world(); }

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

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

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
    if (parent) parent->children_.push_back(this);
    if (keepWorldPlacement) {
        setPosition(pos);
        setEulerAngles(rot);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    if (!wasActive && activeInHierarchy()) world_.objectActivated(*this);
    notifyDisabled(live);
}

namespace {
// An object's chain of parents from the root down to itself, gathered without recursion.
class Chain {
public:
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    explicit Chain(const GameObject* last) {
        for (const GameObject* o = last; o; o = o->parent()) ++size_;
        if (size_ > kInline) {
            long_.resize(static_cast<std::size_t>(size_));
            at_ = long_.data();
        }
        int k = size_;
        for (const GameObject* o = last; o; o = o->parent()) at_[--k] = o;
    }
    int size() const { return size_; }
    const GameObject& operator[](int i) const { return *at_[i]; }

private:
    static constexpr int kInline = 64;
    const GameObject* inline_[kInline];
    std::vector<const GameObject*> long_;
    const GameObject** at_ = inline_;
    int size_ = 0;
};
}  // namespace

GameObject::Placement GameObject::placement(bool withOwnRotation) const {
    // Composed from the root down in the order of the nested definition (a parent's placement
    // first), so that the floats come out as they always have.
    const Chain chain(this);
    const int depth = chain.size();
    Placement p{chain[0].localPosition_, Mat3{}, chain[0].localScale_};
    if (depth > 1 || withOwnRotation) p.rotation = Mat3::fromEuler(chain[0].localEuler_);
    for (int i = 1; i < depth; ++i) {
        const GameObject& o = chain[i];
        p.position = p.position + p.rotation * scaled(p.scale, o.localPosition_);
        p.scale = scaled(p.scale, o.localScale_);
        if (i + 1 < depth || withOwnRotation) p.rotation = p.rotation * Mat3::fromEuler(o.localEuler_);
    }
    return p;
}

Mat3 GameObject::worldRotation() const { return placement(true).rotation; }

float GameObject::worldAngleZ() const {
    float z = 0;
    for (const GameObject* o = this; o; o = o->parent_) z += o->localEuler_.z;
    return z;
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

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return placement(false).position;
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    const Placement parent = parent_->placement(true);
    const Vec3 rel = parent.rotation.transposed() * (world - parent.position);
    const Vec3 s = parent.scale;
    localPosition_ = {s.x != 0 ? rel.x / s.x : rel.x, s.y != 0 ? rel.y / s.y : rel.y, s.z != 0 ? rel.z / s.z : rel.z};
}

Vec3 GameObject::eulerAngles() const {
    if (!parent_) return normalizedAngles(localEuler_);
    if (zOnly(this)) return {0, 0, normalizedAngle(worldAngleZ())};
    return worldRotation().toEuler();
}

void GameObject::setEulerAngles(Vec3 world) {
    if (!parent_) {
        localEuler_ = world;
        return;
    }
    if (world.x == 0 && world.y == 0 && zOnly(parent_)) {
        localEuler_ = {0, 0, world.z - parent_->worldAngleZ()};
        return;
    }
    localEuler_ = (parent_->worldRotation().transposed() * Mat3::fromEuler(world)).toEuler();
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    const Chain chain(this);
    Vec3 s = chain[0].localScale_;
    for (int i = 1; i < chain.size(); ++i) s = scaled(s, chain[i].localScale_);
    return s;
}

Component& GameObject::attach(std::unique_ptr<Component> c, const std::string& typeName) {
    c->object_ = this;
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
    if (slot) world_.partRetired(std::move(slot));
    part->object_ = this;
    slot = std::move(part);
}

void GameObject::removePart(PartKind kind) {
    auto& slot = parts_[static_cast<std::size_t>(kind)];
    if (!slot) return;
    slot->removed_ = true;
    world_.partRetired(std::move(slot));
}

}  // namespace engine
