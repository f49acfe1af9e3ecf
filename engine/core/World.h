#pragma once
// The world runs one game: the live scene objects (the current scene's and those kept across
// loads) and the handles to them, the build table and scene loading, game time and the frame
// loop, named steps, the log, settings, random numbers and the trace. It owns the scheduler of
// timed calls and sequences (Scheduler.h) and the typed services (Services.h); the frame stages
// (FrameStage.h) and the scene source (SceneSource.h) are plugged in.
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
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/FrameStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"

namespace engine {

class Random;  // engine/core/Random.h: whoever draws numbers includes it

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
    // Calls f(object) for each live object in scene order while f returns true, without making a
    // list: for the engine's passes over every object. f must not create or destroy objects.
    template <class F>
    void forEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && !f(*o)) return;
    }
    // The live object with that id (GameObject::id), in constant time through the handle table, or null.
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
    // The component the handle refers to while it is attached; null once it has been removed or
    // its object destroyed, and for an empty handle.
    Component* resolve(ComponentRef ref) const;
    template <class T>
    T* resolveAs(ComponentRef ref) const {
        return dynamic_cast<T*>(resolve(ref));
    }

    // ---- scenes
    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    void setBuildTable(std::vector<std::string> sceneNames) { buildTable_ = std::move(sceneNames); }
    const std::vector<std::string>& buildTable() const { return buildTable_; }
    int buildIndexOf(std::string_view name) const;
    // Takes effect at the end of the frame; the last request wins.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    // Loads at once (at start-up, and in tests between frames). False when it failed; the fault
    // lines are in the log, and the current scene is left as it was.
    [[nodiscard]] bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }
    int scenesLoaded() const { return scenesLoaded_; }
    // The build index most recently requested that the build table names but that has no scene
    // yet (-1: none). The simulator ends its run there.
    int unbuiltSceneRequested() const { return unbuiltRequest_; }
    // The scene that the game asked for (loadScene) last and that did not load, or "" (its fault
    // lines are in the log). The game cannot go on from there, and both programs end the run.
    const std::string& failedSceneLoad() const { return failedLoad_; }

    // ---- time
    // One frame of `dt` seconds. While the world is paused (below) the frame only runs its
    // frame-start hooks and its end: game time, updates, timed calls, tweens and triggers stand
    // still, as a platform holds an app that has lost the screen, and go on from there afterwards.
    void frame(double dt);
    // Game time: what timed calls, tweens, sounds and the game's own waits run on.
    double time() const { return time_; }
    // The platform's time, paused frames included: what the world's surroundings (the ad
    // networks, web requests) answer on. The same as time() until the world was first paused.
    double clock() const { return clock_; }
    // Asked at the start of every frame, before its hooks: true holds the game for that frame.
    // The state a frame leaves decides the next, so a frame never stops halfway.
    void setPausedWhile(std::function<bool()> condition) { pausedWhile_ = std::move(condition); }
    bool paused() const { return paused_; }
    float deltaTime() const { return deltaTime_; }
    std::int64_t frameCount() const { return frame_; }

    // ---- timed calls and sequences (Scheduler.h)
    Scheduler& scheduler() { return scheduler_; }
    TimerHandle invoke(GameObject& target, std::string step, double delay) {
        return scheduler_.invoke(target, std::move(step), delay);
    }
    Sequence& startSequence(GameObject& owner) { return scheduler_.startSequence(owner); }
    // The same for work a component starts: it also ends, silently, when the component is removed.
    TimerHandle invoke(Component& owner, std::string step, double delay) {
        return scheduler_.invoke(owner, std::move(step), delay);
    }
    Sequence& startSequence(Component& owner) { return scheduler_.startSequence(owner); }
    void cancel(TimerHandle handle) { scheduler_.cancel(handle); }
    void cancelTimers(GameObject& owner) { scheduler_.cancelAll(owner); }
    bool pending(TimerHandle handle) const { return scheduler_.pending(handle); }

    // ---- named steps
    // Calls the named step on the first component of the object that declares it. An unknown
    // step is an error line naming the object and the step, and false.
    [[nodiscard]] bool sendStep(GameObject& target, std::string_view step);
    // Whether a live component of the object declares the step.
    bool knowsStep(const GameObject& target, std::string_view step) const;

    // ---- the log, settings, random numbers, the trace
    Log& log() { return log_; }
    // An error of the game itself (a scene that does not load, an unknown step, a missing object):
    // an error line that also counts as a fault. Ad networks failing is not a fault of the game.
    void fault(const std::string& text);
    int faultCount() const { return faults_; }
    Settings& settings() { return settings_; }
    Random& random() { return *random_; }
    App& app() { return app_; }
    void addTraceSink(TraceSink* sink) { sinks_.push_back(sink); }
    void removeTraceSink(TraceSink* sink);
    void trace(std::string ev, TraceFields fields);
    // Whether anything records the trace: an event that costs strings to build is built only then.
    bool tracing() const { return !sinks_.empty(); }

    // Run at the very start of every frame, before the start callbacks (the SDK stand-ins deliver
    // what they posted to the main thread here). Returns an id for removeFrameStartHook.
    int addFrameStartHook(std::function<void()> hook);
    void removeFrameStartHook(int id);

    void setStage(Stage stage, FrameStage* system) { stages_[static_cast<int>(stage)] = system; }
    FrameStage* stage(Stage s) const { return stages_[static_cast<int>(s)]; }
    bool isStage(const FrameStage& system) const {
        for (FrameStage* s : stages_)
            if (s == &system) return true;
        return false;
    }

    // ---- typed services (Services.h)
    Services& services() { return services_; }
    // A service the frame runs as a stage is not replaced (the frame would run a freed one): a
    // fault line, and the running one is handed back; the new one is dropped.
    template <class T>
    T& own(std::unique_ptr<T> service) {
        if constexpr (std::is_base_of_v<FrameStage, T>)
            if (T* running = services_.find<T>(); running && isStage(*running)) {
                fault("the world's " + serviceName<T>() + " runs a stage of the frame and is not replaced; the new one is dropped");
                return *running;
            }
        return services_.own(std::move(service));
    }
    // Null when the world has none.
    template <class T>
    T* service() const {
        return services_.find<T>();
    }
    // For a caller that cannot do without the service: a missing one is a fault line naming it,
    // and a stand-in (made from the world, or by default) then takes the calls, so the game goes
    // on without what it does instead of crashing.
    template <class T>
    T& require() {
        if (T* s = services_.find<T>()) return *s;
        fault("the world has no " + serviceName<T>() + " service; a stand-in takes its calls and does nothing");
        if constexpr (std::is_constructible_v<T, World&>) return services_.own(std::make_unique<T>(*this));
        else return services_.own(std::make_unique<T>());
    }

    // ---- for GameObject and the scene loader
    void componentAttached(Component& c);
    void componentRemoved(Component& c);
    void partAdded(PartKind kind, Part& part) { partLists_[static_cast<std::size_t>(kind)].push_back(&part); }
    void partRetired(std::unique_ptr<Part> part) { retiredParts_.push_back(std::move(part)); }
    // Every part of the kind, in the order they were added, for the engine's passes over one kind
    // (the triggers' over volumes). Until the end of the frame the list may still hold parts that
    // were removed or whose objects were destroyed: check removed() and object().destroyed().
    const std::vector<Part*>& partsOf(PartKind kind) const { return partLists_[static_cast<std::size_t>(kind)]; }
    void objectActivated(GameObject& o);
    // The live components of the object and of its children (onDisable() goes to them when the
    // object is deactivated or destroyed).
    static void collectLive(const GameObject& o, std::vector<Component*>& out);
    // Components attached between these calls wake together when the scene is complete.
    void beginSceneBuild() { building_ = true; }
    void endSceneBuild();

private:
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
    void endOfFrame();
    void unloadScene();
    void freeDestroyed();
    void doLoad(const std::string& name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Slot> slots_;
    std::deque<std::uint32_t> freeSlots_;  // reused oldest first, so a handle fails for long
    std::vector<Component*> attachOrder_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<std::unique_ptr<Part>> retiredParts_;
    std::array<std::vector<Part*>, static_cast<std::size_t>(PartKind::Count)> partLists_;
    std::uint64_t nextSerial_ = 1;
    std::uint32_t nextComponentSerial_ = 1;
    bool componentsRemoved_ = false;
    bool objectsDestroyed_ = false;
    bool building_ = false;

    Scheduler scheduler_{*this};

    SceneSource* sceneSource_ = nullptr;
    std::vector<std::string> buildTable_;
    std::optional<std::string> pendingLoad_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    int scenesLoaded_ = 0;
    int unbuiltRequest_ = -1;
    std::string failedLoad_;
    int faults_ = 0;

    double time_ = 0;
    double clock_ = 0;
    bool paused_ = false;
    std::function<bool()> pausedWhile_;
    float deltaTime_ = 1.f / 60.f;
    std::int64_t frame_ = 0;
    bool firstFrame_ = true;

    Log log_;
    Settings settings_;
    std::unique_ptr<Random> random_;
    App app_;
    std::vector<TraceSink*> sinks_;
    std::vector<std::pair<int, std::function<void()>>> frameStartHooks_;
    int nextHookId_ = 1;
    FrameStage* stages_[static_cast<int>(Stage::Count)] = {};
    Services services_;
};

// A closure for something other than the component to keep (another component's event, the
// grown-ups' gate): it runs `work` while the component is attached and does nothing after, so
// `work` may capture `this`.
inline std::function<void()> whileAttached(const Component& owner, std::function<void()> work) {
    return [&world = owner.world(), ref = owner.ref(), work = std::move(work)] {
        if (world.resolve(ref)) work();
    };
}

}  // namespace engine
