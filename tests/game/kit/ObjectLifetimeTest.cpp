// Every kind of reference that outlives a call, kept across the destruction of what it refers to
// and then used: a button's target, a component's scene fields, a tween's completion receiver, a
// timed call, a sequence's owner and a kit tool's targets. Each must end in a warning line naming
// the destroyed object (or, for what belongs to the object, end silently with it), never in a
// read of freed memory: CI runs this under AddressSanitizer.
//
// The same for work a component starts (a sequence, a value tween, a timed call, a handler on
// another component's event) when the component is removed and its object lives on: the work
// ends with the component, silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/media/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/DragTool.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;

int bossHits = 0;

// The object every case destroys; "Hit" is the step the references call on it.
struct Boss : engine::Component {
    static constexpr const char* kTypeName = "Boss";
    void Hit() { ++bossHits; }
    const engine::StepTable* steps() const override {
        static const auto t = engine::makeSteps<Boss>({{"Hit", &Boss::Hit}});
        return &t;
    }
};

// Keeps the boss in its scene fields; "Poke" uses them.
struct Keeper : engine::Component {
    static constexpr const char* kTypeName = "Keeper";
    ObjectRef victim;
    std::vector<ObjectRef> crowd;
    void Poke() {
        if (GameObject* v = world().resolve(victim, "Keeper.victim")) v->setActive(false);
        for (ObjectRef r : crowd)
            if (GameObject* c = world().resolve(r, "Keeper.crowd")) c->setActive(false);
    }
    const engine::StepTable* steps() const override {
        static const auto t = engine::makeSteps<Keeper>({{"Poke", &Keeper::Poke}});
        return &t;
    }
};

// A kit tool with targets from the scene: every drag update walks them.
struct Sprayer : game::DragTool<game::SlotNotifications> {
    static constexpr const char* kTypeName = "Sprayer";
    int sprayed = 0;

protected:
    bool acceptsPickUp() const override { return true; }
    void targetTest() override {
        for (GameObject* t : liveTargets()) sprayed += t->activeSelf() ? 1 : 0;
    }
};

int workerRuns = 0;

// Starts work that reaches back into itself, so that work outliving it reads freed memory.
struct Worker : engine::Component {
    static constexpr const char* kTypeName = "Worker";
    int runs = 0;
    void Tick() { workerRuns = ++runs; }
    const engine::StepTable* steps() const override {
        static const auto t = engine::makeSteps<Worker>({{"Tick", &Worker::Tick}});
        return &t;
    }
};

// Holds an event that other components subscribe to, and outlives them.
struct Herald : engine::Component {
    static constexpr const char* kTypeName = "Herald";
    game::Event ding;
};

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 3}},
  {"name": "Arrow", "sprite": {"art": "arrow"}},
  {"name": "boss", "components": [{"type": "Boss"}]},
  {"name": "btn", "position": [-3, 0, 0], "volume": {"size": [1, 1]}, "button": {"press": "Hit", "target": "boss"}},
  {"name": "keeper", "components": [{"type": "Keeper", "fields": {"victim": "boss", "crowd": ["boss"]}}]},
  {"name": "mover", "position": [0, 2, 0], "components": [{"type": "Herald"}]},
  {"name": "sprayer", "position": [3, 0, 0], "volume": {"size": [1, 1]}, "sprite": {"art": "spray"},
   "components": [{"type": "Sprayer", "fields": {"targets": ["boss"]}}]}
]})";

struct Lifetime {
    engine::ComponentRegistry registry;
    std::string assets;
    std::unique_ptr<engine::Engine> engine;
    GameObject* boss = nullptr;  // valid until the end of the frame that destroys it

    Lifetime() {
        registry.add<Boss>();
        registry.add<Keeper>().field("victim", &Keeper::victim).field("crowd", &Keeper::crowd);
        registry.add<Sprayer>().field("targets", &Sprayer::targets);
        registry.add<Worker>();
        registry.add<Herald>();
        assets = (std::filesystem::temp_directory_path() / ("lp-lifetime-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(assets + "/scenes");
        std::ofstream(assets + "/scenes/life.json") << kScene;
        engine::EngineOptions options;
        options.assetsDir = assets;
        engine = std::make_unique<engine::Engine>(registry, options);
    }
    ~Lifetime() {
        engine.reset();
        std::filesystem::remove_all(assets);
    }
    engine::World& world() { return engine->world(); }
    GameObject& obj(const char* name) { return *world().find(name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().frame(1.0 / 60);
    }
    engine::Vec3 screen(float x, float y) { return engine::mainCamera(world()).worldToScreen({x, y, 0}); }
    void tap(float x, float y) {
        const engine::Vec3 s = screen(x, y);
        engine->input().pointerDown(s.x, s.y);
        frames(1);
        engine->input().pointerUp(s.x, s.y);
        frames(1);
    }
    void drag(float x, float y) {
        engine::Vec3 s = screen(x, y);
        engine->input().pointerDown(s.x, s.y);
        frames(1);
        s = screen(x + 0.5f, y);
        engine->input().pointerMove(s.x, s.y);
        frames(3);
        engine->input().pointerUp(s.x, s.y);
        frames(1);
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (auto& l : engine->world().log().lines())
            if (l.level == engine::LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

struct Case {
    const char* name;
    // Stores the reference while the boss is alive (nothing to do for what the scene stores).
    std::function<void(Lifetime&)> keep;
    // Runs right after the boss is destroyed, in the same frame.
    std::function<void(Lifetime&)> afterDestroy;
    // Uses the reference, frames after the boss has been freed.
    std::function<void(Lifetime&)> fire;
    // The one warning line expected; empty: what belonged to the boss ended with it, silently.
    std::string warning;
};

void nothing(Lifetime&) {}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"ButtonTarget", nothing, nothing, [](Lifetime& f) { f.tap(-3, 0); },
         "button \"btn\" (step \"Hit\"): \"boss\" was destroyed"},
        {"SceneField", nothing, nothing, [](Lifetime& f) { (void)f.world().sendStep(f.obj("keeper"), "Poke"); },
         "Keeper.victim: \"boss\" was destroyed"},
        {"CompletionReceiver",
         [](Lifetime& f) {
             engine::tween(f.obj("mover"), engine::TweenRequest::moveTo(1, 2).time(0.5f).then(f.obj("boss"), "Hit"));
         },
         nothing, [](Lifetime& f) { f.frames(60); }, "tween on \"mover\" (step \"Hit\"): \"boss\" was destroyed"},
        {"TimedCallEndsWithItsTarget", [](Lifetime& f) { f.world().invoke(f.obj("boss"), "Hit", 0.5); }, nothing,
         [](Lifetime& f) { f.frames(60); }, ""},
        {"TimedCallOnTheDestroyedTarget", nothing,
         [](Lifetime& f) { f.world().invoke(*f.boss, "Hit", 0.5); },
         [](Lifetime& f) { f.frames(60); }, "timed call (step \"Hit\"): \"boss\" was destroyed"},
        {"SequenceEndsWithItsOwner",
         [](Lifetime& f) { f.world().startSequence(f.obj("boss")).wait(0.5).then([] { ++bossHits; }).wait(30); },
         nothing,
         [](Lifetime& f) {
             f.frames(60);
             ASSERT_TRUE(f.world().loadSceneNow("life"));
         },
         ""},
        {"SequenceOnTheDestroyedOwner", nothing,
         [](Lifetime& f) { f.world().startSequence(*f.boss).wait(0.5).then([] { ++bossHits; }).wait(30); },
         [](Lifetime& f) {
             f.frames(60);
             ASSERT_TRUE(f.world().loadSceneNow("life"));
         },
         "sequence: \"boss\" was destroyed"},
        {"KitToolTargets", nothing, nothing, [](Lifetime& f) { f.drag(3, 0); },
         "Sprayer on \"sprayer\" (targets): \"boss\" was destroyed"},
    };
    return all;
}

struct ObjectLifetime : ::testing::TestWithParam<Case> {};

TEST_P(ObjectLifetime, AReferenceToADestroyedObjectIsAWarningLineNeverAReadOfFreedMemory) {
    const Case& c = GetParam();
    Lifetime f;
    bossHits = 0;
    ASSERT_TRUE(f.world().loadSceneNow("life"));
    f.frames(1);
    c.keep(f);
    f.boss = &f.obj("boss");
    f.world().destroy(*f.boss);
    c.afterDestroy(f);
    f.frames(2);  // the boss is freed at the end of the first of them
    ASSERT_EQ(f.world().find("boss"), nullptr);
    c.fire(f);
    EXPECT_EQ(bossHits, 0);
    EXPECT_EQ(f.world().faultCount(), 0);
    if (c.warning.empty()) EXPECT_TRUE(f.warnings().empty()) << f.warnings().front();
    else EXPECT_EQ(f.warnings(), std::vector<std::string>{c.warning});
}

INSTANTIATE_TEST_SUITE_P(EveryStoredReference, ObjectLifetime, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct ComponentCase {
    const char* name;
    // Starts the worker's work; it is due well after the worker has been removed and freed.
    std::function<void(Lifetime&, Worker&)> start;
    bool removedByItsWork = false;  // else the case removes it right after starting the work
};

const std::vector<ComponentCase>& componentCases() {
    static const std::vector<ComponentCase> all = {
        {"Sequence", [](Lifetime& f, Worker& w) { f.world().startSequence(w).wait(0.5).then([&w] { w.Tick(); }); }},
        {"ValueTween",
         [](Lifetime&, Worker& w) {
             engine::TweenEngine::of(w.world()).value(w, 0, 1, 0.5f, engine::EaseCurve::Linear,
                                                      [&w](float) { w.Tick(); }, [&w] { w.Tick(); });
         }},
        {"TimedCall", [](Lifetime& f, Worker& w) { f.world().invoke(w, "Tick", 0.5); }},
        {"EventHandler",
         [](Lifetime& f, Worker& w) {
             f.obj("mover").getComponent<Herald>()->ding.add(w, [&w] { w.Tick(); });
             f.world().startSequence(f.obj("mover")).wait(0.5).then([&f] {
                 f.obj("mover").getComponent<Herald>()->ding.raise();
             });
         }},
        // Removed by its own work: what the work had still to do is not done.
        {"SequenceThatRemovesItsComponent",
         [](Lifetime& f, Worker& w) {
             f.world().startSequence(w).then([&w] { w.object().removeComponent(w); }).then([&w] { w.Tick(); });
         },
         true},
    };
    return all;
}

struct ComponentLifetime : ::testing::TestWithParam<ComponentCase> {};

TEST_P(ComponentLifetime, WorkAComponentStartedEndsSilentlyWhenItIsRemovedWhileItsObjectLives) {
    const ComponentCase& c = GetParam();
    Lifetime f;
    workerRuns = 0;
    ASSERT_TRUE(f.world().loadSceneNow("life"));
    f.frames(1);
    GameObject& mover = f.obj("mover");
    Worker& worker = mover.addComponent<Worker>();
    f.frames(1);
    c.start(f, worker);
    if (!c.removedByItsWork) mover.removeComponent(worker);
    f.frames(60);
    ASSERT_EQ(mover.getComponent<Worker>(), nullptr);
    ASSERT_NE(f.world().find("mover"), nullptr);
    EXPECT_EQ(workerRuns, 0);
    EXPECT_EQ(f.world().faultCount(), 0);
    EXPECT_TRUE(f.warnings().empty()) << f.warnings().front();
}

// What the component asked of its object is the object's, and goes on without the component.
TEST(ComponentLifetime, WorkOnItsObjectOutlivesARemovedComponent) {
    Lifetime f;
    int ran = 0;
    ASSERT_TRUE(f.world().loadSceneNow("life"));
    f.frames(1);
    GameObject& mover = f.obj("mover");
    Worker& worker = mover.addComponent<Worker>();
    f.world().startSequence(worker.object()).wait(0.5).then([&ran] { ++ran; });
    engine::TweenEngine::of(f.world()).value(worker.object(), 0, 1, 0.5f, engine::EaseCurve::Linear, [](float) {},
                                             [&ran] { ++ran; });
    engine::tween(mover, engine::TweenRequest::moveTo(1, 2).time(0.5f));
    mover.removeComponent(worker);
    f.frames(60);
    EXPECT_EQ(ran, 2);
    EXPECT_FLOAT_EQ(mover.position().x, 1.f);
    EXPECT_EQ(f.world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWork, ComponentLifetime, ::testing::ValuesIn(componentCases()),
                         [](const ::testing::TestParamInfo<ComponentCase>& info) { return std::string(info.param.name); });

}  // namespace
