// Scene files: a good one builds exactly what it says; every kind of fault is one clear line with
// the file and a position (line:column, or the JSON path and the object).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/media/Buttons.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleLook.h"
#include "engine/media/Sprite.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/scenefile/Script.h"

using namespace engine;

namespace {

// Checks the way from scene text to built objects: parseScene takes a text and a ComponentRegistry
// and gives a scene or a list of error lines, and instantiateScene builds a scene between
// beginSceneBuild and endSceneBuild. A component type must be registered before a text that uses
// it is parsed. Later tests call loadSceneNow on real folders, where materials and particle looks
// come from files and the world keeps them from scene to scene. Scripts and the plain-file reader
// come last. The component here has fields of several kinds, so one scene can exercise them
// together.
struct Level : Component {
    static constexpr const char* kTypeName = "Level";
    // Starts as true and the good scene sets it to false, so a reader that skipped the key would
    // be noticed. The other defaults also differ from what that scene gives.
    bool check = true;
    int count = 0;
    float speed = 0;
    std::string url;
    // Written in a scene as an object's name. The parser refuses a name the scene lacks, and the
    // world resolves the reference after the build.
    engine::ObjectRef panel;
    enum class Size { Banner, SmartBanner } size = Size::Banner;
    struct Promoted {
        // The registration lists only name and url as keys of a record. A scene that sets
        // "fetched" is refused, and a record read from a scene keeps the "untouched" given here.
        std::string name, url, fetched = "untouched";
    };
    std::vector<Promoted> apps;
    void clickNext() {}
    const StepTable* steps() const override {
        // Built on the first call and kept for good, so the returned address stays valid. The
        // parser checks a button's step name against such tables.
        static const auto t = makeSteps<Level>({{"clickNext", &Level::clickNext}});
        return &t;
    }
};

struct SceneLoaderTest : ::testing::Test {
    ComponentRegistry registry;
    SceneLoaderTest() {
        // The order of the chain matters: required() applies to the field added just before it,
        // panel, and the enum's names must follow the order of its enumerators. needs() demands an
        // object called "trolly" in a scene that uses this component, which is why so many scenes
        // below carry one.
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
    // EXPECT_FALSE lets the function go on, so a text that parses by mistake records a failure and
    // returns its empty list; callers must check for that before they index it.
    std::vector<std::string> errorsOf(const std::string& text) {
        auto scene = parseScene(text, "scenes/level1.json", registry);
        EXPECT_FALSE(scene);
        return scene.errors();
    }
};

// "Next" aims its button at "Scene1", which is listed after it, so references by name must work
// whatever the order of the objects. The second app leaves out its name to show the default.
const char* kGood = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 3}},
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
    // A fatal check, because the scene is dereferenced further down. The text after it is
    // evaluated only on failure, when there is an error to print.
    ASSERT_TRUE(scene) << scene.errors().front();
    EXPECT_TRUE(scene.errors().empty());
    World& w = engine.world();
    // Objects are created inside this bracket and looked at only after it is closed.
    w.beginSceneBuild();
    instantiateScene(w, **scene, registry);
    w.endSceneBuild();
    auto* trolly = w.find("trolly");
    ASSERT_TRUE(trolly);
    EXPECT_EQ(trolly->childCount(), 1);
    // A child's position in the file is relative to its parent, while position() is in the world:
    // -1.76 + 0.5 = -1.26.
    EXPECT_NEAR(w.find("wheel")->position().x, -1.26f, 1e-5);
    EXPECT_EQ(trolly->get<Sprite>()->order, 3);
    // find() also returns inactive objects; otherwise this line would dereference null.
    EXPECT_FALSE(w.find("panel")->activeSelf());
    // Components written in code are fetched with getComponent, built-in parts such as Sprite and
    // Button with get.
    auto* level = w.find("Scene1")->getComponent<Level>();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->check);
    EXPECT_EQ(level->count, 3);
    EXPECT_FLOAT_EQ(level->speed, 1.5f);
    EXPECT_EQ(level->url, "https://example.org");
    EXPECT_EQ(w.resolve(level->panel), w.find("panel"));
    // "SmartBanner" is the second name in the registration and so maps to the second enumerator.
    EXPECT_EQ(level->size, Level::Size::SmartBanner);
    ASSERT_EQ(level->apps.size(), 2u);
    EXPECT_EQ(level->apps[0].name, "Farm");
    EXPECT_EQ(level->apps[1].name, "");  // not given
    EXPECT_EQ(level->apps[1].url, "https://b.example");
    EXPECT_EQ(level->apps[1].fetched, "untouched");  // not a key a scene may set
    // The target was a forward reference in the text and must still resolve to the finished
    // object.
    EXPECT_EQ(w.resolve(w.find("Next")->get<Button>()->target), w.find("Scene1"));
    EXPECT_EQ(w.find("Scene1")->tag(), "GameController");
}

// An emitter that plays on awake is playing when its scene is built, unless its object is
// inactive; the others wait to be played.
TEST_F(SceneLoaderTest, EmittersThatPlayOnAwakePlayOnceTheSceneIsBuilt) {
    Engine engine(registry);
    // Three emitters that differ in what matters here: flag set on an active object, flag set on
    // an inactive object, and no flag on an active object.
    auto scene = parseScene(R"({"objects": [
      {"name": "trolly"}, {"name": "Main Camera", "camera": {}},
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
    // The flag alone is not enough: this emitter has it set, but its object is inactive.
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
        // Stops the test here because errors[0] is read below, even when the expected piece is
        // found.
        ASSERT_FALSE(errors.empty()) << text;
        bool found = false;
        for (auto& e : errors) found = found || e.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << expected << "\" in: " << errors[0];
        // rfind with start 0 can match only at the beginning, so this asks whether the line starts
        // with the file name.
        EXPECT_EQ(errors[0].rfind("scenes/level1.json", 0), 0u) << errors[0];
    }
}

// A controller that gives its objects a tool at run time needs what the tool needs, and so on down.
struct Hint : Component {
    // Hint, Tool and Controller are empty on purpose: the test uses only their names and what is
    // registered about them.
    static constexpr const char* kTypeName = "Hint";
};
struct Tool : Component {
    static constexpr const char* kTypeName = "Tool";
};
struct Controller : Component {
    static constexpr const char* kTypeName = "Controller";
};

// Checks that needs are gathered through the chain of attached types, first straight from the
// registry and then through a scene that lacks one of the objects.
TEST(SceneNeeds, WhatAnAttachedToolNeedsTheSceneMustHold) {
    ComponentRegistry registry;
    // Names Tool before Tool itself is registered, so the links must be followed when the needs
    // are asked for, not at registration.
    registry.add<Controller>().needs({"trolly"}).attaches<Tool>();
    registry.add<Tool>().needs({"Arrow", "trolly"}).attaches<Hint>();
    registry.add<Hint>().needs({"Arrow1"}).attaches<Tool>();  // a cycle ends where it began
    // Traced: Controller gives "trolly"; Tool adds "Arrow", and its "trolly" is already there;
    // Hint adds "Arrow1"; Hint leads back to Tool, which has been visited, so the walk ends. The
    // order is that of first discovery, without repeats.
    EXPECT_EQ(registry.needsOf(*registry.find("Controller")), (std::vector<std::string>{"trolly", "Arrow", "Arrow1"}));

    // Holds everything but "Arrow1", including a camera, so that the missing object is the only
    // fault.
    auto scene = parseScene(R"({"objects": [{"name": "trolly", "components": [{"type": "Controller"}]},
                                            {"name": "Arrow"}, {"name": "Main Camera", "camera": {}}]})",
                            "scenes/level9.json", registry);
    ASSERT_FALSE(scene);
    ASSERT_EQ(scene.errors().size(), 1u);
    // The line names Controller, the component the scene really carries, although the need comes
    // from Hint two steps down.
    EXPECT_EQ(scene.errors()[0], "scenes/level9.json: object \"Arrow1\" needed by Controller is missing");
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesTheCurrentSceneRunning) {
    // The first option is the folder the world loads from. The test puts no scene of this name
    // there, so the load below has to fail.
    Engine engine(registry, EngineOptions{::testing::TempDir(), 1});
    World& w = engine.world();
    w.createObject("survivor");
    // A failed load must not clear the world first: the object made by hand is still there
    // afterwards.
    EXPECT_FALSE(w.loadSceneNow("nosuchscene"));
    EXPECT_NE(w.find("survivor"), nullptr);
    // Checked before the second bad load, so the single error belongs to the missing scene.
    EXPECT_EQ(w.log().errorCount(), 1);
    // Refused for the form of its name: with slashes and dots in it, it could lead out of the
    // scenes folder.
    EXPECT_FALSE(w.loadSceneNow("../etc/passwd"));
    EXPECT_TRUE(w.log().contains("scene name \"../etc/passwd\" is not a plain name"));
}

// Meshes, mesh colliders, materials, vector fields, disabled components and needed parts.
struct Drift : Component {
    static constexpr const char* kTypeName = "Drift";
    // Not zero, so a component whose scene gives no fields can be told from one whose fields were
    // read as zeros.
    Vec2 speed{3, 0};
    Vec3 at{};
};

// Every scene needs a camera; the scenes here are about other things.
constexpr const char* kCamera = R"(, {"name": "cam", "camera": {}})";

// Shared by the tests of meshes and needed parts; the registry is filled before either test parses
// anything.
struct SceneParts : ::testing::Test {
    ComponentRegistry registry;
    SceneParts() {
        // The list means any one of the parts will do: below, "tri" satisfies it with a mesh and
        // "sky" with a sprite, while an object with neither is refused.
        registry.add<Drift>().field("speed", &Drift::speed).field("at", &Drift::at).needsPart({PartKind::Sprite, PartKind::Mesh});
    }
    std::vector<std::string> errorsOf(const std::string& objects) {
        // The camera goes after the objects under test, so the first of them keeps the path
        // /objects/0 that the expected lines use.
        auto scene = parseScene("{\"objects\": [" + objects + kCamera + "]}", "scenes/decorations.json", registry);
        EXPECT_FALSE(scene) << objects;
        return scene.errors();
    }
};

TEST_F(SceneParts, MeshesCollidersMaterialsAndDisabledComponentsBuildAsWritten) {
    Engine engine(registry);
    // "ball" and "sky" name the same material so that sharing can be checked. "tri" has an empty
    // second sub-mesh, which is allowed, and a disabled component that still has its fields read.
    auto scene = parseScene(R"({"objects": [
      {"name": "ball", "mesh": {"shape": "sphere", "radius": 2, "segments": 8, "rings": 4, "order": 7,
                                "tint": [1, 0, 0, 1], "material": "beachball"}, "meshCollider": {"touch": false}},
      {"name": "card", "mesh": {"shape": "quad", "size": [3, 1]}},
      {"name": "tri", "mesh": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]],
                               "subMeshes": [[0, 1, 2], []]},
       "components": [{"type": "Drift", "enabled": false, "fields": {"speed": [1, -2], "at": [1, 2, 3]}}]},
      {"name": "sky", "sprite": {"art": "sky", "material": "beachball"}, "components": [{"type": "Drift"}]},
      {"name": "cam", "camera": {}}
    ]})", "scenes/decorations.json", registry);
    ASSERT_TRUE(scene) << scene.errors()[0];
    World& w = engine.world();
    w.beginSceneBuild();
    instantiateScene(w, **scene, registry);
    w.endSceneBuild();
    auto* ball = w.find("ball")->get<MeshFilter>();
    ASSERT_TRUE(ball && ball->sharedMesh);
    // A sphere of 8 segments and 4 rings has 8 triangles in each of the two rows at the poles and
    // 16 in each of the two rows between: 8 + 16 + 16 + 8 = 48, which is 8 times 6.
    EXPECT_EQ(ball->sharedMesh->triangleCount(), 8u * 6);
    // The sphere is centred on its object's origin, so the distance of a vertex from the origin is
    // the radius, 2.
    EXPECT_NEAR(ball->sharedMesh->vertices[0].length(), 2, 1e-5);
    EXPECT_EQ(ball->order, 7);
    EXPECT_EQ(ball->tint, (Color{1, 0, 0, 1}));
    auto* collider = w.find("ball")->get<MeshCollider>();
    ASSERT_TRUE(collider);
    // The collider has no mesh key of its own in the scene; it takes the mesh of its object, the
    // same one and not a second equal one.
    EXPECT_EQ(collider->sharedMesh, ball->sharedMesh);
    EXPECT_FALSE(collider->touchable);
    // The quad is centred too: size [3, 1] puts vertex 2 at half of each, (1.5, 0.5).
    EXPECT_EQ(w.find("card")->get<MeshFilter>()->sharedMesh->vertices[2], (Vec3{1.5f, 0.5f, 0}));
    // The empty sub-mesh is kept, so the numbering of sub-meshes matches the file.
    EXPECT_EQ(w.find("tri")->get<MeshFilter>()->sharedMesh->subMeshes.size(), 2u);
    // One material, shared by the mesh and the sprite that name it.
    ASSERT_TRUE(ball->material);
    EXPECT_EQ(ball->material, w.find("sky")->get<Sprite>()->material);
    // The world's store must hand out the same material that the parts hold, so a change through
    // one of them shows in the others.
    EXPECT_EQ(ball->material, Materials::of(w).find("beachball"));
    auto* drift = w.find("tri")->getComponent<Drift>();
    EXPECT_FALSE(drift->enabled());
    EXPECT_EQ(drift->speed, (Vec2{1, -2}));
    EXPECT_EQ(drift->at, (Vec3{1, 2, 3}));
    EXPECT_TRUE(w.find("sky")->getComponent<Drift>()->enabled());
    // No fields were given, so the value from the struct, {3, 0}, must survive the build.
    EXPECT_EQ(w.find("sky")->getComponent<Drift>()->speed, (Vec2{3, 0}));
}

TEST_F(SceneParts, AMalformedMeshOrAMissingPartIsOneClearLine) {
    // Each object has a single fault and is otherwise valid, which lets the loop ask for exactly
    // one line. With 3 vertices the valid indices are 0 to 2, so an index of 3 is the first one
    // out of range, and four indices leave one over after a whole triangle.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": "m", "mesh": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]], "subMeshes": [[0, 1, 3]]}})",
         "/objects/0/mesh: malformed mesh: sub-mesh 0 index 2 is 3, past the last of 3 vertices (object \"m\")"},
        {R"({"name": "m", "mesh": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]], "subMeshes": [[0, 1, 2, 0]]}})",
         "malformed mesh: sub-mesh 0 has 4 indices, not a whole number of triangles"},
        {R"({"name": "m", "mesh": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "normals": [[0, 0, -1]], "subMeshes": [[0, 1, 2]]}})",
         "malformed mesh: 3 vertices but 1 normals"},
        {R"({"name": "m", "mesh": {"vertices": [[0, 0, 0]], "normals": [[0, 0, -1]], "uv": [[0, 0, 0]], "subMeshes": []}})",
         "/objects/0/mesh/uv/0: expected [x, y]"},
        {R"({"name": "m", "mesh": {"vertices": [[0, 0, 0]], "normals": [[0, 0, -1]], "subMeshes": [[-1, 0, 0]]}})",
         "/objects/0/mesh/subMeshes/0/0: a vertex index cannot be negative"},
        {R"({"name": "m", "mesh": {"vertices": [[0, 0, 0]], "normals": [[0, 0, -1]], "subMeshes": [[0.5, 0, 0]]}})",
         "/objects/0/mesh/subMeshes/0/0: expected an integer"},
        {R"({"name": "m", "mesh": {"vertices": "many", "normals": [], "subMeshes": []}})", "/objects/0/mesh/vertices: expected a list of points"},
        {R"({"name": "m", "mesh": {"normals": [], "subMeshes": []}})",
         "a mesh needs a \"shape\", or \"vertices\", \"normals\" and \"subMeshes\""},
        {R"({"name": "m", "mesh": {"shape": "cube"}})", "/objects/0/mesh/shape: unknown shape \"cube\" (sphere or quad)"},
        {R"({"name": "m", "mesh": {"shape": "sphere", "radius": 0}})", "/objects/0/mesh/radius: the radius must be above 0"},
        {R"({"name": "m", "mesh": {"shape": "sphere", "segments": 100000}})", "/objects/0/mesh/segments: segments must be from 3 to 256"},
        {R"({"name": "m", "mesh": {"shape": "sphere", "rings": 1}})", "rings must be from 2 to 256"},
        {R"({"name": "m", "mesh": {"shape": "quad", "radius": 1}})", "/objects/0/mesh/radius: \"radius\" does not belong to a quad"},
        {R"({"name": "m", "mesh": {"shape": "sphere", "vertices": []}})", "\"vertices\" does not belong to a generated sphere"},
        {R"({"name": "m", "mesh": {"shape": "quad", "size": [0, 1]}})", "the size must be above 0"},
        {R"({"name": "m", "meshCollider": {}})", "/objects/0/meshCollider: a mesh collider needs a \"mesh\" on its object"},
        {R"({"name": "m", "sprite": {"material": "../sky"}})", "material \"../sky\" is not a plain name"},
        {R"({"name": "m", "particles": {"effect": "../fog"}})",
         "/objects/0/particles/effect: particle look \"../fog\" is not a plain name (letters, digits, _ and -) (object \"m\")"},
        {R"({"name": "m", "components": [{"type": "Drift"}]})",
         "scenes/decorations.json: object \"m\" carries Drift but has no sprite or mesh"},
        {R"({"name": "m", "sprite": {}, "components": [{"type": "Drift", "fields": {"speed": [1, 2, 3]}}]})", "fields/speed: expected [x, y]"},
        {R"({"name": "m", "sprite": {}, "components": [{"type": "Drift", "fields": {"at": [1, 2]}}]})", "fields/at: expected [x, y, z]"},
        {R"({"name": "m", "sprite": {}, "components": [{"type": "Drift", "enabled": "no"}]})",
         "components/0/enabled: expected true or false"},
    };
    for (const auto& [objects, expected] : cases) {
        auto errors = errorsOf(objects);
        // Exactly one error: a bad part must not also be reported as missing or set off later
        // checks. On failure the first and last lines are printed, if there are any.
        ASSERT_EQ(errors.size(), 1u) << objects << (errors.empty() ? "" : "\n" + errors[0] + "\n" + errors.back());
        EXPECT_NE(errors[0].find(expected), std::string::npos) << "expected \"" << expected << "\" in: " << errors[0];
    }
}

TEST(SceneMaterials, AMaterialIsReadFromItsFileOnceAndThenSharedAcrossScenes) {
    // This folder is not emptied first. The files the test writes are truncated and rewritten, so
    // an earlier run's broken clouds.json does no harm.
    const std::string dir = ::testing::TempDir() + "/lp-materials";
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/materials");
    // The stream is a temporary that dies at the end of the statement, which closes the file. The
    // text is therefore on disk before the next load reads it.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir + "/" + file) << text; };
    write("scenes/a.json", R"({"objects": [{"name": "sky", "sprite": {"art": "sky", "material": "clouds"}}, {"name": "cam", "camera": {}}]})");
    write("scenes/b.json", R"({"objects": [{"name": "sea", "sprite": {"art": "sea", "material": "clouds"}}, {"name": "cam", "camera": {}}]})");
    // Two different faults in one scene, a material without a file and a material file with a bad
    // value, to show that one load reports both.
    write("scenes/bad.json", R"({"objects": [{"name": "sky", "sprite": {"material": "fog"}}, {"name": "x", "sprite": {"material": "mist"}}, {"name": "cam", "camera": {}}]})");
    // "note" is accepted as a remark in a material file; the load below succeeds with it.
    write("materials/clouds.json", R"({"art": "cloud", "color": [1, 1, 1, 0.5], "offset": [0.25, 0], "note": "the sky's"})");
    write("materials/mist.json", R"({"offset": [0.25]})");
    ComponentRegistry registry;
    Engine engine(registry, EngineOptions{dir, 1});
    World& w = engine.world();
    ASSERT_TRUE(w.loadSceneNow("a"));
    auto clouds = w.find("sky")->get<Sprite>()->material;
    ASSERT_TRUE(clouds);
    EXPECT_EQ(clouds->art, "cloud");
    EXPECT_EQ(clouds->color.a, 0.5f);
    EXPECT_EQ(clouds->offset, (Vec2{0.25f, 0}));
    // Marks the live material with a value its file never had. If scene "b" got a fresh copy or a
    // new read, the offset would not be 0.5 there.
    clouds->offset = {0.5f, 0};
    write("materials/clouds.json", "not even JSON");  // held by the world: not read again
    ASSERT_TRUE(w.loadSceneNow("b"));
    // The same object, not an equal one: the material has outlived the scene that first asked for
    // it.
    EXPECT_EQ(w.find("sea")->get<Sprite>()->material, clouds);
    EXPECT_EQ(clouds->offset, (Vec2{0.5f, 0}));
    EXPECT_FALSE(w.loadSceneNow("bad"));
    // Names the scene file, the material and the folder that was searched, while the fault inside
    // mist.json below is reported under the material's own file name.
    EXPECT_TRUE(w.log().contains("scenes/bad.json: material \"fog\" has no file materials/fog.json (in " + dir + ")"));
    EXPECT_TRUE(w.log().contains("materials/mist.json: /offset: expected [x, y]"));
    EXPECT_TRUE(w.find("sea"));  // the scene before stays
}

// A particle look is read from its file by the first scene that names it and then held by the
// world; an emitter naming a look without a file is one line with the scene file and the object.
TEST(SceneParticleLooks, ALookIsReadFromItsFileOnceAndEachFaultIsOneLine) {
    const std::string dir = ::testing::TempDir() + "/lp-looks";
    // Starts from an empty folder: the test depends on particles/mist.json not existing, and
    // fog.json is left broken at the end of a run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/particles");
    // Closes the file at the end of the statement, so a rewritten look is complete before the next
    // load.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir + "/" + file) << text; };
    write("scenes/a.json", R"({"objects": [{"name": "fx", "particles": {"effect": "fog"}}, {"name": "cam", "camera": {}}]})");
    write("scenes/b.json", R"({"objects": [{"name": "fx2", "particles": {"effect": "fog"}}, {"name": "cam", "camera": {}}]})");
    // Built to separate two kinds of fault. "mist" has no file and is used twice, "haze" has a
    // faulty file and is used twice, and "smog" is used once but has two faults in its file.
    write("scenes/bad.json", R"({"objects": [{"name": "m1", "particles": {"effect": "mist"}}, {"name": "m2", "particles": {"effect": "mist"}},
                                             {"name": "h1", "particles": {"effect": "haze"}}, {"name": "h2", "particles": {"effect": "haze"}},
                                             {"name": "s", "particles": {"effect": "smog"}}, {"name": "cam", "camera": {}}]})");
    write("particles/fog.json", R"({"note": "a slow grey cloud", "shape": "soft", "drag": 0.5, "allAtOnce": true})");
    write("particles/haze.json", R"({"shape": "cube"})");
    write("particles/smog.json", R"({"drag": "lots", "endSize": 1e6})");
    ComponentRegistry registry;
    Engine engine(registry, EngineOptions{dir, 1});
    World& w = engine.world();
    ASSERT_TRUE(w.loadSceneNow("a"));
    // The store lends a pointer or gives null for a look it does not hold; the check at the end of
    // the test relies on the null.
    const ParticleLook* fog = ParticleLooks::of(w).find("fog");
    ASSERT_TRUE(fog);
    EXPECT_EQ(fog->shape, ParticleShape::Soft);
    EXPECT_EQ(fog->drag, 0.5f);
    EXPECT_TRUE(fog->allAtOnce);
    EXPECT_EQ(fog->fadeOut, ParticleLook{}.fadeOut);  // not given: the default
    write("particles/fog.json", "not even JSON");  // held by the world: not read again
    // Succeeds although fog.json is no longer JSON, which it could not if the look were read
    // again.
    ASSERT_TRUE(w.loadSceneNow("b"));
    EXPECT_EQ(ParticleLooks::of(w).find("fog")->drag, 0.5f);
    EXPECT_FALSE(w.loadSceneNow("bad"));
    // A missing file is the fault of the emitter that names it, so "mist" gives one line per
    // object. A fault inside a file belongs to the file, so "haze" gives one line for its two
    // users and "smog" one for each bad value. The order counts as well: scene faults first, then
    // the files as they were first named.
    const std::vector<std::string> expected = {
        "scenes/bad.json: /objects/0/particles/effect: particle look \"mist\" has no file particles/mist.json (in " + dir +
            ") (object \"m1\")",
        "scenes/bad.json: /objects/1/particles/effect: particle look \"mist\" has no file particles/mist.json (in " + dir +
            ") (object \"m2\")",
        "particles/haze.json: /shape: unknown shape \"cube\" (dot, soft, streak, star, ring or bolt)",  // once, for both
        "particles/smog.json: /drag: expected a number, found string",
        "particles/smog.json: /endSize: an end size from 0 to 100 times the start",
    };
    std::vector<std::string> errors;
    for (auto& l : w.log().lines())
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    // The log covers the whole life of the world, so equality also proves that loading "a" and "b"
    // logged no error.
    EXPECT_EQ(errors, expected);
    EXPECT_TRUE(w.find("fx2"));  // the scene before stays
    // A look whose file had faults is not kept, so no later scene can pick up a half-read one.
    EXPECT_FALSE(ParticleLooks::of(w).find("smog"));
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
        // One error per text, and it is fixed before errors()[0] is read.
        ASSERT_EQ(ops.errors().size(), 1u);
        // Only the start is compared, so a message may go on after the given words, as the one
        // about "frames" does.
        EXPECT_EQ(ops.errors()[0].rfind(expected, 0), 0u) << ops.errors()[0];
    }
    auto ops = parseScript("{\"t\":0.5,\"drag\":\"box\",\"to\":[2,1]}\n{\"t\":3,\"dump\":\"*\"}\n", "s.jsonl");
    ASSERT_TRUE(ops);
    EXPECT_TRUE(ops.errors().empty());
    ASSERT_EQ(ops->size(), 2u);
    EXPECT_EQ((*ops)[0].kind, ScriptOp::Drag);
    // The text gives no "frames", so this is the default length of a drag. An explicit 0 is
    // refused in the cases above.
    EXPECT_EQ((*ops)[0].frames, 10);
    // A single string is accepted for "dump" and stored as a list of one.
    EXPECT_EQ((*ops)[1].dump, std::vector<std::string>{"*"});
}

}  // namespace

// Only a plain file of at most the cap is read: a FIFO would hold the game up at its open, a
// huge file would fill its memory; either is refused at once with its reason.
TEST(ScenePlainFiles, OnlyAPlainFileUpToTheCapIsRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "scene-plain-files";
    // Clears what an interrupted run may have left. mkfifo fails if the path already exists, and a
    // failed assertion below would skip the clean-up at the end.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "{}";
    // Nobody ever opens this FIFO for writing, so a plain blocking open for reading would wait for
    // ever and the test would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // resize_file works only on an existing file, so an empty one is created and closed first.
    std::ofstream(dir / "huge").close();
    fs::resize_file(dir / "huge", std::uintmax_t{1} << 30);  // sparse: a gibibyte that takes no room
    const struct {
        const char* name;
        // The exact reason readPlainFile returns; an empty string means that the file was read.
        std::string why;
    } cases[] = {
        {"plain", ""},
        {"fifo", "is not a plain file (a FIFO, a device or a socket)"},
        {"huge", "is larger than 8 MB"},
        {"folder", "is a directory, not a file"},
        {"missing", "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        EXPECT_EQ(readPlainFile((dir / c.name).string(), text), c.why);
        // On refusal the output text must stay empty, so a caller never gets part of a file.
        EXPECT_EQ(text, c.why.empty() ? "{}" : "");
    }
    std::string text;
    // The cap can be passed in. The file holds the two characters {}, one more than allowed, and a
    // small cap is reported in bytes instead of MB.
    EXPECT_EQ(readPlainFile((dir / "plain").string(), text, 1), "is larger than 1 bytes");
    fs::remove_all(dir);
}
