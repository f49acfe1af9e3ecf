// Scene files: a good one builds exactly what it says; every kind of fault is one clear line with
// the file and a position (line:column, or the JSON path and the object).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/Sprite.h"
#include "engine/runtime/Engine.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/scenefile/Script.h"

using namespace engine;

namespace {

struct Level : Component {
    static constexpr const char* kTypeName = "Level";
    bool check = true;
    int count = 0;
    float speed = 0;
    std::string url;
    engine::ObjectRef panel;
    enum class Size { Banner, SmartBanner } size = Size::Banner;
    struct Promoted {
        std::string name, url, fetched = "untouched";
    };
    std::vector<Promoted> apps;
    void clickNext() {}
    const StepTable* steps() const override {
        static const auto t = makeSteps<Level>({{"clickNext", &Level::clickNext}});
        return &t;
    }
};

struct SceneLoaderTest : ::testing::Test {
    ComponentRegistry registry;
    SceneLoaderTest() {
        registry.add<Level>()
            .field("check", &Level::check)
            .field("count", &Level::count)
            .field("speed", &Level::speed)
            .field("url", &Level::url)
            .field("panel", &Level::panel)
            .required()
            .enumField("size", &Level::size, {"Banner", "SmartBanner"})
            .records("apps", &Level::apps, {{"name", &Level::Promoted::name}, {"url", &Level::Promoted::url}})
            .needs({"trolly"});
    }
    std::vector<std::string> errorsOf(const std::string& text) {
        auto scene = parseScene(text, "scenes/level1.json", registry);
        EXPECT_FALSE(scene);
        return scene.errors();
    }
};

const char* kGood = R"({"objects": [
  {"name": "trolly", "position": [-1.76, -2.539, 0], "sprite": {"art": "trolley", "order": 3}},
  {"name": "wheel", "parent": "trolly", "position": [0.5, -0.4, 0], "rotation": [0, 0, 30]},
  {"name": "panel", "active": false},
  {"name": "Next", "volume": {"size": [1, 1]}, "button": {"press": "clickNext", "target": "Scene1"}},
  {"name": "Scene1", "tag": "GameController", "components": [
    {"type": "Level", "fields": {"check": false, "count": 3, "speed": 1.5, "url": "https://example.org",
                                 "panel": "panel", "size": "SmartBanner",
                                 "apps": [{"name": "Farm", "url": "https://a.example"}, {"url": "https://b.example"}]}}]}
]})";

TEST_F(SceneLoaderTest, AGoodSceneBuildsItsObjectsPartsAndComponents) {
    Engine engine(registry);
    auto scene = parseScene(kGood, "scenes/level1.json", registry);
    ASSERT_TRUE(scene) << scene.errors().front();
    EXPECT_TRUE(scene.errors().empty());
    World& w = engine.world();
    w.beginSceneBuild();
    instantiateScene(w, **scene, registry);
    w.endSceneBuild();
    auto* trolly = w.find("trolly");
    ASSERT_TRUE(trolly);
    EXPECT_EQ(trolly->childCount(), 1);
    EXPECT_NEAR(w.find("wheel")->position().x, -1.26f, 1e-5);
    EXPECT_EQ(trolly->get<Sprite>()->order, 3);
    EXPECT_FALSE(w.find("panel")->activeSelf());
    auto* level = w.find("Scene1")->getComponent<Level>();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->check);
    EXPECT_EQ(level->count, 3);
    EXPECT_FLOAT_EQ(level->speed, 1.5f);
    EXPECT_EQ(level->url, "https://example.org");
    EXPECT_EQ(w.resolve(level->panel), w.find("panel"));
    EXPECT_EQ(level->size, Level::Size::SmartBanner);
    ASSERT_EQ(level->apps.size(), 2u);
    EXPECT_EQ(level->apps[0].name, "Farm");
    EXPECT_EQ(level->apps[1].name, "");  // not given
    EXPECT_EQ(level->apps[1].url, "https://b.example");
    EXPECT_EQ(level->apps[1].fetched, "untouched");  // not a key a scene may set
    EXPECT_EQ(w.resolve(w.find("Next")->get<Button>()->target), w.find("Scene1"));
    EXPECT_EQ(w.find("Scene1")->tag(), "GameController");
}

// An emitter that plays on awake is playing when its scene is built, unless its object is
// inactive; the others wait to be played.
TEST_F(SceneLoaderTest, EmittersThatPlayOnAwakePlayOnceTheSceneIsBuilt) {
    Engine engine(registry);
    auto scene = parseScene(R"({"objects": [
      {"name": "trolly"},
      {"name": "storm", "particles": {"effect": "lightning", "loop": true, "playOnAwake": true}},
      {"name": "asleep", "active": false, "particles": {"loop": true, "playOnAwake": true}},
      {"name": "burst", "particles": {"effect": "burst"}}]})",
                            "scenes/x.json", registry);
    ASSERT_TRUE(scene) << scene.errors().front();
    World& w = engine.world();
    w.beginSceneBuild();
    instantiateScene(w, **scene, registry);
    w.endSceneBuild();
    EXPECT_TRUE(w.find("storm")->get<ParticleEmitter>()->isPlaying());
    EXPECT_FALSE(w.find("asleep")->get<ParticleEmitter>()->isPlaying());
    EXPECT_FALSE(w.find("burst")->get<ParticleEmitter>()->isPlaying());
}

TEST_F(SceneLoaderTest, EachFaultIsOneClearLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\"objects\": [\n  {\"name\": \"a\",}\n]}", "scenes/level1.json:2:"},
        {R"({"objects": [{"name": "trolly", "sprit": {}}]})", "/objects/0/sprit: unknown key \"sprit\" (object \"trolly\")"},
        {R"({"objects": [{"name": "trolly", "sprite": {"order": "high"}}]})",
         "/objects/0/sprite/order: expected an integer, found string (object \"trolly\")"},
        {R"({"objects": [{"name": "trolly", "position": [1]}]})", "/objects/0/position: expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Scene9"}]}]})",
         "/objects/0/components/0/type: unknown component type \"Scene9\" (object \"trolly\")"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"panel": "Policy"}}]}]})",
         "/objects/0/components/0/fields/panel: object \"Policy\" is not in the scene (object \"trolly\")"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"colour": 1}}]}]})",
         "\"colour\" is not a field of Level"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"size": "Huge"}}]}]})",
         "\"Huge\" is not one of the values of size"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Level", "fields": {"panel": "x"}}]}]})",
         "scenes/level1.json: object \"trolly\" needed by Level is missing"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"panel": null}}]}]})",
         "/objects/0/components/0: field \"panel\" of Level must be set (object \"trolly\")"},
        {R"({"objects": [{"name": "trolly", "parent": "cart"}]})", "parent \"cart\" is not in the scene"},
        {R"({"objects": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})", "is its own ancestor"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level"}]}, {"name": "Next", "button": {"press": "clickNxt", "target": "trolly"}}]})",
         "step \"clickNxt\" is not a step of any component on \"trolly\""},
        {R"({"objects": [{"name": "trolly", "position": [1e300, 0]}]})", "number out of range"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"apps": [{"fetched": "x"}]}}]}]})",
         "/objects/0/components/0/fields/apps/0/fetched: unknown key \"fetched\""},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"apps": [{"url": 3}]}}]}]})",
         "/fields/apps/0/url: expected a string, found number"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"apps": [[]]}}]}]})",
         "/fields/apps/0: expected an object, found array"},
        {R"({"objects": [{"name": "trolly", "components": [{"type": "Level", "fields": {"apps": "Farm"}}]}]})",
         "/fields/apps: expected a list, found string"},
        {R"([1, 2])", "a scene is an object with an \"objects\" list"},
    };
    for (const auto& [text, expected] : cases) {
        auto errors = errorsOf(text);
        ASSERT_FALSE(errors.empty()) << text;
        bool found = false;
        for (auto& e : errors) found = found || e.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << expected << "\" in: " << errors[0];
        EXPECT_EQ(errors[0].rfind("scenes/level1.json", 0), 0u) << errors[0];
    }
}

// A controller that gives its objects a tool at run time needs what the tool needs, and so on down.
struct Hint : Component {
    static constexpr const char* kTypeName = "Hint";
};
struct Tool : Component {
    static constexpr const char* kTypeName = "Tool";
};
struct Controller : Component {
    static constexpr const char* kTypeName = "Controller";
};

TEST(SceneNeeds, WhatAnAttachedToolNeedsTheSceneMustHold) {
    ComponentRegistry registry;
    registry.add<Controller>().needs({"trolly"}).attaches<Tool>();
    registry.add<Tool>().needs({"Arrow", "trolly"}).attaches<Hint>();
    registry.add<Hint>().needs({"Arrow1"}).attaches<Tool>();  // a cycle ends where it began
    EXPECT_EQ(registry.needsOf(*registry.find("Controller")), (std::vector<std::string>{"trolly", "Arrow", "Arrow1"}));

    auto scene = parseScene(R"({"objects": [{"name": "trolly", "components": [{"type": "Controller"}]},
                                            {"name": "Arrow"}]})",
                            "scenes/level9.json", registry);
    ASSERT_FALSE(scene);
    ASSERT_EQ(scene.errors().size(), 1u);
    EXPECT_EQ(scene.errors()[0], "scenes/level9.json: object \"Arrow1\" needed by Controller is missing");
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesTheCurrentSceneRunning) {
    Engine engine(registry, EngineOptions{::testing::TempDir(), 1});
    World& w = engine.world();
    w.createObject("survivor");
    EXPECT_FALSE(w.loadSceneNow("nosuchscene"));
    EXPECT_NE(w.find("survivor"), nullptr);
    EXPECT_EQ(w.log().errorCount(), 1);
    EXPECT_FALSE(w.loadSceneNow("../etc/passwd"));
    EXPECT_TRUE(w.log().contains("scene name \"../etc/passwd\" is not a plain name"));
}

TEST(Script, BadLinesNameTheFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\"t\":1,\"down\":[0,0]}\n{\"t\":2,\"dwn\":[0,0]}\n", "s.jsonl:2: unknown key \"dwn\""},
        {"not json\n", "s.jsonl:1: not a JSON object"},
        {"{\"down\":[0,0]}\n", "s.jsonl:1: needs a time"},
        {"{\"t\":1,\"drag\":\"box\"}\n", "s.jsonl:1: \"drag\" needs \"to\""},
        {"{\"t\":1,\"tap\":\"a\",\"press\":\"b\"}\n", "s.jsonl:1: needs exactly one operation"},
        {"\n\n{\"t\":1,\"drag\":\"box\",\"to\":[1,1],\"frames\":0}\n", "s.jsonl:3: \"frames\" must be"},
    };
    for (const auto& [text, expected] : cases) {
        auto ops = parseScript(text, "s.jsonl");
        ASSERT_FALSE(ops);
        ASSERT_EQ(ops.errors().size(), 1u);
        EXPECT_EQ(ops.errors()[0].rfind(expected, 0), 0u) << ops.errors()[0];
    }
    auto ops = parseScript("{\"t\":0.5,\"drag\":\"box\",\"to\":[2,1]}\n{\"t\":3,\"dump\":\"*\"}\n", "s.jsonl");
    ASSERT_TRUE(ops);
    EXPECT_TRUE(ops.errors().empty());
    ASSERT_EQ(ops->size(), 2u);
    EXPECT_EQ((*ops)[0].kind, ScriptOp::Drag);
    EXPECT_EQ((*ops)[0].frames, 10);
    EXPECT_EQ((*ops)[1].dump, std::vector<std::string>{"*"});
}

}  // namespace
