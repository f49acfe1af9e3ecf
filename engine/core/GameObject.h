#pragma once
// A scene object: exact, case-sensitive name and tag, a place in the hierarchy, a transform, an
// active flag, its components and its parts. Objects are made and destroyed by the World; a
// destroyed object is no longer found and is freed at the end of the frame. ref() is the handle
// to keep when the object is needed again in a later callback.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Part.h"

namespace engine {

class World;

class alignas(64) GameObject {
public:
    ENGINE_POOLED_ALLOCATION
    GameObject(World& world, ObjectRef ref, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    // Unique to this object for the life of the world (its handle, as one number); 0 is never one.
    std::uint64_t id() const { return (static_cast<std::uint64_t>(ref_.generation) << 32) | ref_.index; }
    ObjectRef ref() const { return ref_; }
    // The object's place in scene order: an object made later has a larger number.
    std::uint64_t sceneOrder() const { return serial_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return active_ && (!parent_ || parentsActive()); }
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool persistent() const;

    // Hierarchy. setParent keeps the world placement unless told otherwise.
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    void setParent(GameObject* parent, bool keepWorldPlacement = true);

    // Transform. World values go through the parents; angles read back in [0, 360). The world
    // position, rotation and scale of an object below a parent are kept once worked out, and
    // worked out again only after the object or one of its parents moved, turned or was scaled.
    Vec3 position() const { return parent_ ? cachedPosition() : localPosition_; }
    void setPosition(Vec3 world) {
        if (parent_) return setPositionUnderParent(world);
        localPosition_ = world;
        positionChanged();
    }
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        positionChanged();
    }
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 worldDegrees);
    Vec3 localEulerAngles() const { return normalizedAngles(localEuler_); }
    void setLocalEulerAngles(Vec3 d) {
        localEuler_ = d;
        rotationChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        scaleChanged();
    }
    Vec3 lossyScale() const { return parent_ ? cachedScale() : localScale_; }
    const Mat3& worldRotation() const {
        if (stale_ & kRotationStale) refreshRotation();
        return worldRotation_;
    }
    // Rotation only about z, in degrees, summed through the parents (what 2D drawing needs).
    float worldAngleZ() const;
    // Neither it nor any parent has a rotation of any angle: its world rotation is the identity.
    bool unturned() const;
    // A counter of changes to the world rotation or scale of this object (its own or a parent's).
    // A system that keeps something worked out from them (a volume's turned extent) works it out
    // again only when the counter moved.
    std::uint64_t frameVersion() const { return frameVersion_; }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), T::kTypeName);
        return ref;
    }
    // For the scene loader: attach a component made by the registry.
    Component& attach(std::unique_ptr<Component> c, const std::string& typeName);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool removeComponent() {
        if (auto* c = getComponent<T>()) return removeComponent(*c);
        return false;
    }
    bool removeComponent(Component& c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::vector<std::string> componentNames() const;
    // Whether a live component of this registered type name is attached (nothing is copied).
    bool hasComponent(const std::string& typeName) const;

    // Parts: at most one of each kind.
    template <class P>
    P* get() const {
        auto& slot = parts_[static_cast<std::size_t>(P::kKind)];
        return slot && !slot->removed_ ? static_cast<P*>(slot.get()) : nullptr;
    }
    template <class P, class... Args>
    P& add(Args&&... args) {
        auto p = std::make_unique<P>(std::forward<Args>(args)...);
        P& ref = *p;
        setPart(P::kKind, std::move(p));
        return ref;
    }
    template <class P>
    void remove() {
        removePart(P::kKind);
    }

private:
    friend class World;
    void setPart(PartKind kind, std::unique_ptr<Part> part);
    void removePart(PartKind kind);
    void detachFromParent();
    static void notifyDisabled(const std::vector<Component*>& wereLive);

    // What of the cached world values is out of date. A flag set on an object is set on all of its
    // children too, so marking stops at a child that has it already.
    static constexpr std::uint8_t kPositionStale = 1, kRotationStale = 2, kScaleStale = 4;
    void positionChanged() {
        stale_ |= kPositionStale;
        if (hasChildren_) markChildren(kPositionStale);
    }
    void rotationChanged() {
        ++frameVersion_;
        stale_ |= kRotationStale;
        if (hasChildren_) markChildren(kPositionStale | kRotationStale);
    }
    void scaleChanged() {
        ++frameVersion_;
        stale_ |= kScaleStale;
        if (hasChildren_) markChildren(kPositionStale | kScaleStale);
    }
    void markChildren(std::uint8_t flags);
    void activenessChanged();
    void markWholeSubtree();
    bool parentsActive() const;
    void setPositionUnderParent(Vec3 world);
    Vec3 cachedPosition() const;
    Vec3 cachedScale() const;
    void refreshRotation() const;

    // What the frame's passes read of every object comes first, in its first cache line: the
    // world, the parent, the flags, the local position, the counter of turns and scalings and the
    // handle (the trigger pass's pairs are by id). The children are further on: a move asks only
    // whether there are any. (Members are laid out in the order they are declared, public ones
    // included: nothing may be declared above these.)
    World& world_;
    GameObject* parent_ = nullptr;
    Vec3 localPosition_{};
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool hasChildren_ = false;  // !children_.empty(), kept wherever the children change
    mutable std::uint8_t stale_ = kPositionStale | kRotationStale | kScaleStale;
    std::uint64_t frameVersion_ = 0;
    ObjectRef ref_;
    std::vector<GameObject*> children_;
    std::uint64_t serial_ = 0;
    std::array<std::unique_ptr<Part>, static_cast<std::size_t>(PartKind::Count)> parts_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    // The cached world values (the position and scale only for an object below a parent).
    mutable Vec3 worldPosition_{};
    mutable Vec3 lossyScale_{1, 1, 1};
    mutable Mat3 worldRotation_{};
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";

public:
    // Slot for the tween engine's group of this object's tweens (-1: none). Declared last, so that
    // it stays out of the first cache line.
    int tweenGroup = -1;
};

}  // namespace engine
