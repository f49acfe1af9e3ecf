/*
 * Keeps the game's objects and components, runs their callbacks frame by frame and swaps scenes.
 * Destroying an object marks it and its children; freeDestroyed releases them at the end of the
 * frame or when a scene is unloaded, so lists being walked keep valid pointers meanwhile. Handles
 * go through slots whose generation changes when an object is freed, so an old handle no longer
 * matches. A requested scene waits in pendingLoad_ until the frame's work is done. Within a frame
 * the order is hooks, starts, input, updates, timed calls, tweens, triggers, then freeing and
 * loading.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/StepTable.h"

namespace engine {

World::World() : random_(std::make_unique<Random>()), app_(*this) {
    log_.onLine = [this](const LogLine& line) {
        trace("log", {{"level", levelName(line.level)}, {"text", line.text}});
    };
}

World::~World() {
    // Components may reach the world while they are destroyed; keep it whole until they are gone.
    for (auto& o : objects_) o->destroyed_ = true;
    objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name) {
    std::uint32_t index;
    // Freed slots are reused oldest first, which puts off the moment when one slot's generations
    // run out and come round again.
    if (!freeSlots_.empty()) {
        index = freeSlots_.front();
        freeSlots_.pop_front();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    objects_.push_back(std::make_unique<GameObject>(*this, ObjectRef{index, slots_[index].generation}, std::move(name)));
    objects_.back()->serial_ = nextSerial_++;
    slots_[index].object = objects_.back().get();
    return *objects_.back();
}

void World::destroy(GameObject& object) {
    // An onDisable handler that destroys the same object again stops here, as the object is
    // already marked.
    if (object.destroyed_) return;
    // Those live until now hear onDisable once all of it is marked (a handler cannot save it).
    std::vector<Component*> live;
    collectLive(object, live);
    markDestroyed(object);
    for (Component* c : live) c->onDisable();
}

void World::markDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    objectsDestroyed_ = true;
    // The children go first, so a stage hears of them before it hears of their parent.
    for (auto* child : object.children_) markDestroyed(*child);
    for (auto& c : object.components_)
        if (!c->removed_) {
            c->removed_ = true;
            componentsRemoved_ = true;
        }
    cancelTimers(object);
    for (auto* s : stages_)
        if (s) s->objectDestroyed(object);
}

// Names need not be unique: objects_ keeps creation order, so the oldest object with the name that
// is not destroyed is found.
GameObject* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// A missing object is counted as a fault, but null is still returned, so the caller has to check
// for it.
GameObject* World::require(std::string_view name, std::string_view neededBy) {
    GameObject* o = find(name);
    if (!o)
        fault("object \"" + std::string(name) + "\" needed by " + std::string(neededBy) + " is missing");
    return o;
}

void World::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The mark goes on the root because unloadScene looks only at objects without a parent; the
    // whole tree then stays, not just this object.
    root->persistent_ = true;
}

GameObject* World::findById(std::uint64_t id) const {
    // The low half is the slot index and the high half the generation: 0x0000000200000005 is slot
    // 5, generation 2.
    return resolve(ObjectRef{static_cast<std::uint32_t>(id & 0xffffffffu), static_cast<std::uint32_t>(id >> 32)});
}

GameObject* World::resolve(ObjectRef ref) const {
    if (ref.empty() || ref.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.index];
    // If slot 5 was freed and reused, its generation went from 2 to 3 and a handle holding 2 fails
    // here. An object marked destroyed but not yet freed counts as gone too.
    if (slot.generation != ref.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object;
}

GameObject* World::resolve(ObjectRef ref, std::string_view usedBy) {
    GameObject* o = resolve(ref);
    if (!o && !ref.empty()) warnDestroyed(ref, usedBy);
    return o;
}

std::string World::nameOf(ObjectRef ref) const {
    if (ref.empty() || ref.index >= slots_.size()) return {};
    const Slot& slot = slots_[ref.index];
    if (slot.generation == ref.generation && slot.object) return slot.object->name_;
    // A slot remembers one freed object. Once generation 3 is freed as well, the name of
    // generation 2 is lost and the result is empty.
    if (slot.lastGeneration == ref.generation) return slot.lastName;
    return {};
}

Component* World::resolve(ComponentRef ref) const {
    if (ref.empty()) return nullptr;
    GameObject* o = resolve(ref.object);
    if (!o) return nullptr;
    // A removed component stays in the list until freeDestroyed, so a matching serial alone does
    // not mean it can still be used.
    for (auto& c : o->components_)
        if (c->serial_ == ref.serial) return c->removed_ ? nullptr : c.get();
    return nullptr;
}

ComponentRef Component::ref() const { return {object_->ref(), serial_}; }

namespace {
// The flags and the serial share one word at the end of the base: a component of the game with a
// float of its own is one 64-byte block, as before there were serials.
struct ComponentWithAFloat : Component {
    float value;
};
static_assert(sizeof(ComponentWithAFloat) <= 64, "a component's first own member fits in its block");
}  // namespace

void World::warnDestroyed(ObjectRef ref, std::string_view usedBy) {
    if (ref.index < slots_.size()) {
        Slot& slot = slots_[ref.index];
        // One warning for each destroyed object is enough: a handle used every frame would
        // otherwise fill the log.
        if (slot.warnedGeneration == ref.generation) return;
        slot.warnedGeneration = ref.generation;
    }
    const std::string name = nameOf(ref);
    log_.warning(std::string(usedBy) + (name.empty() ? ": the object it refers to was destroyed"
                                                     : ": \"" + name + "\" was destroyed"));
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

void World::componentAttached(Component& c) {
    // The step below keeps serials between 1 and the largest the bits hold: that largest one
    // leaves a remainder of 0, and adding 1 gives 1.
    c.serial_ = nextComponentSerial_;
    // 0 is the empty handle's; after 2^27 attachments the serials come round again.
    nextComponentSerial_ = nextComponentSerial_ % ((1u << Component::kSerialBits) - 1) + 1;
    attachOrder_.push_back(&c);
    pendingStart_.push_back(&c);
    // During a scene build awake waits for endSceneBuild, so that it can find objects built after
    // its own. Outside a build it runs before this call returns.
    if (building_) {
        pendingAwake_.push_back(&c);
    } else {
        c.awoken_ = true;
        c.awake();
    }
}

void World::componentRemoved(Component& c) {
    componentsRemoved_ = true;
    // What it started dies with it, as what an object owns dies with the object.
    scheduler_.cancelAll(c);
    for (auto* s : stages_)
        if (s) s->componentRemoved(c);
}

void World::endSceneBuild() {
    building_ = false;
    // Awake may add components (which wake at once) or destroy objects; walk a snapshot.
    auto waking = std::move(pendingAwake_);
    // A moved-from vector may hold anything, so it is emptied before awake can add to it.
    pendingAwake_.clear();
    for (Component* c : waking)
        if (!c->removed_ && !c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
}

// Calls onEnable down the tree, stopping at a child that is itself inactive, since its subtree
// stays inactive. Components not yet started are passed over. The loops go by index because a
// handler may add components or children.
void World::objectActivated(GameObject& o) {
    if (o.destroyed_ || !o.active_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!c->removed_ && c->started_ && c->enabled_) c->onEnable();
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) objectActivated(*o.children_[i]);
}

void World::collectLive(const GameObject& o, std::vector<Component*>& out) {
    if (o.destroyed_ || !o.activeInHierarchy()) return;
    for (auto& c : o.components_)
        if (c->live()) out.push_back(c.get());
    for (GameObject* child : o.children_) collectLive(*child, out);
}


// ---------------------------------------------------------------- scenes

int World::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildTable_.size(); ++i)
        if (buildTable_[i] == name) return static_cast<int>(i);
    return -1;
}

// An index whose entry has no name is a scene not built yet: a warning, remembered in
// unbuiltRequest_. An index outside the table is a fault. Neither touches a load that is already
// pending.
void World::loadScene(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildTable_.size()) && buildTable_[buildIndex].empty()) {
        log_.warning("scene index " + std::to_string(buildIndex) + " has no scene yet; nothing to load");
        unbuiltRequest_ = buildIndex;
        return;
    }
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildTable_.size())) {
        fault("scene index " + std::to_string(buildIndex) + " is not in the build table");
        return;
    }
    pendingLoad_ = buildTable_[static_cast<std::size_t>(buildIndex)];
}

// The last request before the end of the frame wins. The name is not checked until the load
// itself.
void World::loadScene(std::string_view name) { pendingLoad_ = std::string(name); }

bool World::loadSceneNow(const std::string& name) {
    if (!sceneSource_) {
        fault("no scene source: cannot load \"" + name + "\"");
        return false;
    }
    auto blueprint = sceneSource_->prepare(*this, name);
    if (!blueprint || !*blueprint) {
        for (auto& e : blueprint.errors()) fault(e);
        if (blueprint.errors().empty()) fault("scene \"" + name + "\" could not be loaded");
        return false;
    }
    // Nothing of the current scene is touched before this point, so a failed prepare leaves it
    // running.
    unloadScene();
    beginSceneBuild();
    sceneSource_->instantiate(*this, **blueprint);
    sceneName_ = name;
    // A scene loaded by a name outside the build table gets index -1.
    sceneIndex_ = buildIndexOf(name);
    ++scenesLoaded_;
    // Traced before the components wake, so that whatever awake traces comes after the scene it
    // belongs to.
    trace("scene", {{"index", sceneIndex_}, {"name", name}});
    endSceneBuild();
    if (scenesLoaded_ == 1) app_.runFirstSceneHooks();
    return true;
}

void World::unloadScene() {
    // By index, since onDisable may create objects while this runs; those added without a parent
    // are reached and destroyed as well.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->parent_ && !o->persistent_) destroy(*o);
    }
    scheduler_.endOrphans();
    freeDestroyed();
}

void World::freeDestroyed() {
    if (componentsRemoved_) {
        componentsRemoved_ = false;
        auto gone = [](Component* c) { return c->removed_; };
        // The three lists hold plain pointers, so they drop the removed components before the
        // objects' own lists release them.
        attachOrder_.erase(std::remove_if(attachOrder_.begin(), attachOrder_.end(), gone), attachOrder_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
        for (auto& o : objects_) {
            auto& cs = o->components_;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->removed_; }), cs.end());
        }
    }
    // The filter asks each part for its object, so it has to run before the destroyed objects are
    // erased below.
    if (!retiredParts_.empty() || objectsDestroyed_) {
        // The lists of parts let go of what is freed now.
        for (auto& list : partLists_)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](Part* p) { return p->removed() || p->object().destroyed(); }),
                       list.end());
    }
    retiredParts_.clear();
    if (objectsDestroyed_) {
        objectsDestroyed_ = false;
        for (auto& o : objects_)
            if (o->destroyed_) {
                // Links are cut while all the objects still exist; the erase waits until this loop
                // is over. A parent that survives must not keep a pointer to a freed child.
                o->detachFromParent();
                o->children_.clear();
                o->hasChildren_ = false;
                Slot& slot = slots_[o->ref_.index];
                slot.object = nullptr;
                // Kept past the object's end so that nameOf can still name it in a warning.
                slot.lastName = o->name_;
                slot.lastGeneration = slot.generation;
                if (++slot.generation == 0) slot.generation = 1;  // 0 is the empty handle's
                freeSlots_.push_back(o->ref_.index);
            }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                       objects_.end());
    }
    scheduler_.compact();
}

// ---------------------------------------------------------------- frame

void World::frame(double dt) {
    // Asked once, so the whole frame agrees on whether it is paused even if a callback changes the
    // answer.
    paused_ = pausedWhile_ && pausedWhile_();
    // The first frame adds no time and is not counted. With dt 0.5, clock_ has grown by 1.0 after
    // three frames; time_ has grown less if one of the last two was paused.
    if (firstFrame_) {
        firstFrame_ = false;
    } else {
        clock_ += dt;
        if (!paused_) time_ += dt;
        ++frame_;
    }
    deltaTime_ = paused_ ? 0.f : static_cast<float>(dt);
    for (std::size_t i = 0; i < frameStartHooks_.size(); ++i) {
        auto hook = frameStartHooks_[i].second;  // a hook may add or remove hooks
        hook();
    }
    // A paused frame still runs the hooks above and frees and loads below, so a scene asked for by
    // a hook loads during a pause.
    if (paused_) {
        endOfFrame();
        return;
    }
    // Starts come before updates, so a component gets its start and its first update in the same
    // frame.
    runStarts();
    if (auto* s = stage(Stage::Input)) s->run(static_cast<float>(dt));
    runUpdates();
    scheduler_.run();
    if (auto* s = stage(Stage::Tweens)) s->run(static_cast<float>(dt));
    if (auto* s = stage(Stage::Triggers)) s->run(static_cast<float>(dt));
    endOfFrame();
}

void World::runStarts() {
    // Components attached by a start callback start on the next frame.
    auto starting = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Component*> waiting;
    for (Component* c : starting) {
        if (c->removed_ || c->started_) continue;
        if (!c->enabled_ || !c->object_->activeInHierarchy()) {
            // Disabled or inactive components are asked again each frame until they can start or
            // are removed.
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->start();
    }
    // Those that waited go in front of the ones attached during this pass, which keeps the order
    // of attachment.
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

void World::runUpdates() {
    const std::size_t count = attachOrder_.size();
    // Each component knows whether its object is active, so no object is read here unless its
    // update reads it. (An update may add components; those beyond the count are not updated.)
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = attachOrder_[i];
        // objectActive_ is a copy of what activeInHierarchy works out. Code that changes an
        // object's activity or its parent has to refresh it, or this stops a debug build and a
        // release build updates the wrong components.
        assert(c->removed_ || c->objectActive_ == c->object_->activeInHierarchy());
        if (c->removed_ || !c->started_ || !c->enabled_ || !c->objectActive_) continue;
        c->update();
    }
}

void World::endOfFrame() {
    freeDestroyed();
    if (pendingLoad_) {
        // The request is taken out before loading, so that one made by the new scene's awake is
        // kept for the end of the next frame instead of being wiped.
        std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        // A scene that does not load leaves the current one as it was; its fault lines say why,
        // and the run ends (failedSceneLoad).
        if (!loadSceneNow(name)) failedLoad_ = name;
    }
}

// ---------------------------------------------------------------- named steps

bool World::knowsStep(const GameObject& target, std::string_view step) const {
    // The same search sendStep makes, without the call or the fault, so a name can be checked
    // beforehand.
    for (auto& c : target.components_)
        if (!c->removed_)
            if (const StepTable* table = c->steps(); table && table->find(step)) return true;
    return false;
}

bool World::sendStep(GameObject& target, std::string_view step) {
    // The first component whose table has the step gets it, and no other: two components with the
    // same step name on one object do not both run. By index, as the step may add components.
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component* c = target.components_[i].get();
        if (c->removed_) continue;
        const StepTable* table = c->steps();
        if (!table) continue;
        if (const auto* call = table->find(step)) {
            // Traced before the call, so that what the step itself traces follows it.
            trace("step", {{"object", target.name_}, {"step", std::string(step)}});
            (*call)(*c);
            return true;
        }
    }
    fault("unknown step \"" + std::string(step) + "\" on object \"" + target.name_ + "\"");
    return false;
}

int World::addFrameStartHook(std::function<void()> hook) {
    // The id stored here is the one returned; it goes up only afterwards, so no two hooks share
    // one.
    frameStartHooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void World::removeFrameStartHook(int id) {
    frameStartHooks_.erase(std::remove_if(frameStartHooks_.begin(), frameStartHooks_.end(),
                                          [id](auto& h) { return h.first == id; }),
                           frameStartHooks_.end());
}

void World::fault(const std::string& text) {
    // The count lets a run be judged by its faults without reading the log.
    ++faults_;
    log_.error(text);
}

// ---------------------------------------------------------------- trace

void World::removeTraceSink(TraceSink* sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end()); }

void World::trace(std::string ev, TraceFields fields) {
    if (sinks_.empty()) return;
    // Stamped with time_, not clock_, so events traced during a pause share one time while the
    // frame number goes on.
    TraceEvent e{time_, frame_, std::move(ev), std::move(fields)};
    // The list is walked directly, so a sink must not add or remove sinks from onTrace.
    for (auto* s : sinks_) s->onTrace(e);
}

}  // namespace engine
