#pragma once
// The world runs one game: the live scene objects (the current scene's and those kept across
// loads), the build table, game time, the frame loop, timed calls and sequences, named steps, the
// log, settings, random numbers, application services and the trace.
//
// One frame, always in this order (frame()):
//   1. start callbacks of components attached since the last frame (a scene's in file order);
//   2. input: pointer-down, drag update, pointer-up, back key;
//   3. per-frame callbacks, in the order the components were attached;
//   4. timed calls and sequence waits that are due;
//   5. tweens advance and call their completion steps;
//   6. trigger entries of volume pairs that began to overlap;
//   7. end of frame: removed components and destroyed objects go; a requested scene load happens.
// The backend then draws (the headless one records instead).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"

namespace engine {

// A system that the frame loop runs at a fixed place (input, tweens, triggers).
class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void run(float dt) = 0;
    // The object is being destroyed: forget everything that belongs to it.
    virtual void objectDestroyed(GameObject& /*object*/) {}
};

enum class Stage { Input, Tweens, Triggers, Count };

// Where scenes come from (the scene-file loader). prepare() reads and checks a scene without
// touching the world; instantiate() then builds its objects into the world.
class SceneBlueprint {
public:
    virtual ~SceneBlueprint() = default;
};
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::shared_ptr<const SceneBlueprint> prepare(World& world, const std::string& name,
                                                          std::vector<std::string>& errors) = 0;
    virtual void instantiate(World& world, const SceneBlueprint& blueprint) = 0;
};

// A handle to a timed call or sequence; using it after the call ended is harmless.
struct TimerHandle {
    std::uint64_t id = 0;
};

// A timed sequence: waits in seconds, "wait one frame", waits on a condition and actions, run in
// order. It belongs to its object and ends with it.
class Sequence {
public:
    Sequence& wait(double seconds);
    Sequence& waitFrame();
    Sequence& waitUntil(std::function<bool()> condition);
    Sequence& then(std::function<void()> action);

private:
    friend class World;
    struct Op {
        enum Kind { Wait, WaitFrame, WaitUntil, Do } kind;
        double seconds = 0;
        std::function<bool()> condition;
        std::function<void()> action;
    };
    std::uint64_t id = 0;
    ObjectRef owner;
    std::vector<Op> ops;
    std::size_t next = 0;
    double resumeAt = 0;
    std::int64_t resumeFrame = -1;
    bool cancelled = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    GameObject& createObject(std::string name);
    // Marks the object and its children destroyed at once; they are freed at the end of the frame.
    void destroy(GameObject& object);
    // The first live object with that exact name (scene order), or null.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Like find, but a missing object is an error line naming who needed it.
    GameObject* require(std::string_view name, std::string_view neededBy);
    void keepAcrossLoads(GameObject& object);
    std::vector<GameObject*> objects() const;
    // The live object with that id, in constant time, or null.
    GameObject* findById(std::uint64_t id) const;

    // ---- handles (GameObject::ref())
    // The object the handle refers to; null once it has been destroyed, and for an empty handle.
    GameObject* resolve(ObjectRef ref) const;
    // The same for a handle that `usedBy` kept: an object destroyed meanwhile is also a warning
    // line, `<usedBy>: "<name>" was destroyed`, written once for each destroyed object.
    GameObject* resolve(ObjectRef ref, std::string_view usedBy);
    // The object's name; for a destroyed one the last name it held, while the world remembers it
    // (until its slot is taken by another object), else "".
    std::string nameOf(ObjectRef ref) const;

    // ---- scenes
    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    void setBuildTable(std::vector<std::string> sceneNames) { buildTable_ = std::move(sceneNames); }
    const std::vector<std::string>& buildTable() const { return buildTable_; }
    int buildIndexOf(std::string_view name) const;
    // Takes effect at the end of the frame; the last request wins.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    // Loads at once (at start-up, and in tests between frames). False when it failed.
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }
    int scenesLoaded() const { return scenesLoaded_; }
    // The build index most recently requested that the build table names but that has no scene
    // yet (-1: none). The simulator ends its run there.
    int unbuiltSceneRequested() const { return unbuiltRequest_; }

    // ---- time
    void frame(double dt);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    std::int64_t frameCount() const { return frame_; }

    // ---- timed calls, sequences and named steps
    // Calls the step on the target after the delay. A step the target does not know is a fault
    // at once, and nothing is scheduled. Timed calls and sequences belong to their object and end
    // with it, silently; asking for one on an object already destroyed is a warning line.
    TimerHandle invoke(GameObject& target, std::string step, double delay);
    Sequence& startSequence(GameObject& owner);
    void cancel(TimerHandle handle);
    void cancelTimers(GameObject& owner);
    bool pending(TimerHandle handle) const;
    // Calls the named step on the first component of the object that declares it. An unknown
    // step is an error line naming the object and the step.
    bool sendStep(GameObject& target, std::string_view step);
    // Whether a live component of the object declares the step.
    bool knowsStep(const GameObject& target, std::string_view step) const;

    // ---- services
    Log& log() { return log_; }
    // An error of the game itself (a scene that does not load, an unknown step, a missing object):
    // an error line that also counts as a fault. Ad networks failing is not a fault of the game.
    void fault(const std::string& text);
    int faultCount() const { return faults_; }
    Settings& settings() { return settings_; }
    Random& random() { return random_; }
    App& app() { return app_; }
    void addTraceSink(TraceSink* sink) { sinks_.push_back(sink); }
    void removeTraceSink(TraceSink* sink);
    void trace(std::string ev, TraceFields fields);

    // Run at the very start of every frame, before the start callbacks (the SDK stand-ins deliver
    // what they posted to the main thread here). Returns an id for removeFrameStartHook.
    int addFrameStartHook(std::function<void()> hook);
    void removeFrameStartHook(int id);

    void setStage(Stage stage, FrameStage* system) { stages_[static_cast<int>(stage)] = system; }
    FrameStage* stage(Stage s) const { return stages_[static_cast<int>(s)]; }

    // Typed services owned by the world (the tween engine, input, physics, SDKs...).
    template <class T>
    T& own(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = Owned{std::shared_ptr<void>(std::move(service))};
        return ref;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.ptr.get());
    }

    // ---- for GameObject and the scene loader
    void componentAttached(Component& c);
    void componentRemoved(Component& c);
    void partRetired(std::unique_ptr<Part> part) { retiredParts_.push_back(std::move(part)); }
    void objectActivated(GameObject& o);
    // The live components of the object and of its children (onDisable() goes to them when the
    // object is deactivated or destroyed).
    static void collectLive(const GameObject& o, std::vector<Component*>& out);
    // Components attached between these calls wake together when the scene is complete.
    void beginSceneBuild() { building_ = true; }
    void endSceneBuild();

private:
    struct Timer {
        std::uint64_t id;
        ObjectRef target;
        std::string step;
        double due;
        bool cancelled = false;
    };
    struct Owned {
        std::shared_ptr<void> ptr;
    };
    // Where handles point: an object (live, or destroyed and not yet freed) and the generation
    // it was given. A freed slot's generation moves on, so the handles of its last object fail.
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
        std::string lastName;              // of the object freed from it last
        std::uint32_t lastGeneration = 0;  // and that object's generation
        std::uint32_t warnedGeneration = 0;  // the destroyed object last warned about
    };
    void warnDestroyed(ObjectRef ref, std::string_view usedBy);
    void markDestroyed(GameObject& object);
    void runStarts();
    void runUpdates();
    void runTimers();
    void endOfFrame();
    void unloadScene();
    void freeDestroyed();
    void doLoad(const std::string& name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Slot> slots_;
    std::deque<std::uint32_t> freeSlots_;  // reused oldest first, so a handle fails for long
    std::unordered_map<std::uint64_t, std::uint32_t> slotOfId_;
    std::vector<Component*> attachOrder_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<std::unique_ptr<Part>> retiredParts_;
    bool componentsRemoved_ = false;
    bool objectsDestroyed_ = false;
    bool building_ = false;
    std::uint64_t nextId_ = 1;

    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<Sequence>> sequences_;

    SceneSource* sceneSource_ = nullptr;
    std::vector<std::string> buildTable_;
    std::optional<std::string> pendingLoad_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    int scenesLoaded_ = 0;
    int unbuiltRequest_ = -1;
    int faults_ = 0;

    double time_ = 0;
    float deltaTime_ = 1.f / 60.f;
    std::int64_t frame_ = 0;
    bool firstFrame_ = true;

    Log log_;
    Settings settings_;
    Random random_;
    App app_;
    std::vector<TraceSink*> sinks_;
    std::vector<std::pair<int, std::function<void()>>> frameStartHooks_;
    int nextHookId_ = 1;
    FrameStage* stages_[static_cast<int>(Stage::Count)] = {};
    std::unordered_map<std::type_index, Owned> services_;
};

}  // namespace engine
