// The table of part kinds: every kind is in it once, under a key of its own, and each entry reads
// every key of its part into the field it names and builds the part as read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/media/Caption.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Path.h"
#include "engine/media/UiImage.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Volumes.h"
#include "engine/runtime/Engine.h"
#include "engine/scenefile/PartTable.h"
#include "engine/scenefile/SceneLoader.h"

using namespace engine;

namespace {

// A kind left out of the table could be neither read nor built nor named in a fault.
TEST(PartTable, EveryKindOfPartHasOneEntryUnderAKeyOfItsOwn) {
    // Sets drop duplicates, so comparing their sizes after the loop exposes a missing kind or a
    // key used twice.
    std::set<PartKind> kinds;
    std::set<std::string> keys;
    for (const PartFormat& f : partFormats()) {
        kinds.insert(f.kind);
        keys.insert(f.key);
        // Compares addresses, not contents: both lookups must return this very entry. If two
        // entries shared a kind or a key, the lookup could return only one of them, and the check
        // would fail for the other.
        EXPECT_EQ(partFormat(f.key), &f) << f.key;
        EXPECT_EQ(&partFormat(f.kind), &f) << f.key;
        EXPECT_TRUE(f.read && f.build) << f.key;
    }
    // Count serves as the number of kinds, so a kind added before it without a table entry makes
    // this fail.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(PartKind::Count));
    EXPECT_EQ(keys.size(), partFormats().size());
    // An unknown key gives null and no nearest match; a caller must test the pointer before using
    // it.
    EXPECT_EQ(partFormat("sprit"), nullptr);
}

// A target for the buttons in the scene below. A button's step has to belong to a component on its
// target object, so without this type and its "go" step the scene would be refused.
struct Receiver : Component {
    static constexpr const char* kTypeName = "Receiver";
    void go() {}
    const StepTable* steps() const override {
        // Static, so the table is built once and the returned pointer stays valid after the call.
        static const auto t = makeSteps<Receiver>({{"go", &Receiver::go}});
        return &t;
    }
};

// Every key of the parts the other tests leave alone, each set to a value that is not its default.
TEST(PartTable, EachKeySetsItsOwnField) {
    // Receiver is registered before parsing, since the parser looks up component types and their
    // steps in this registry.
    ComponentRegistry registry;
    registry.add<Receiver>();
    auto scene = parseScene(R"({"objects": [
      {"name": "cam", "camera": {"size": 4, "background": [0.1, 0.2, 0.3]}},
      {"name": "rx", "components": [{"type": "Receiver"}]},
      {"name": "a", "volume": {"size": [2, 3], "center": [1, 0.5, 0], "trigger": true, "2d": true, "touch": false, "enabled": false},
       "body": {"kinematic": false, "2d": true},
       "button": {"enabled": false, "press": "go", "release": "go", "target": "rx"},
       "uiImage": {"art": "bar", "size": [4, 0.5], "fill": 0.25, "enabled": false, "color": [1, 0, 0, 0.5], "order": 7},
       "uiButton": {"interactable": false, "click": "go", "target": "rx"},
       "audio": {"clip": "click", "loop": true, "length": 0.3, "volume": 0.5},
       "particles": {"effect": "smoke", "loop": true, "duration": 2, "order": 9, "rate": 12, "speed": 3, "gravity": 1,
                     "lifetime": 4, "spread": 45, "direction": 270, "size": 0.5, "color": "#ff0000", "playOnAwake": true},
       "path": [[0, 0], [1, 2, 3]],
       "caption": {"text": "Hi", "size": 0.75, "color": [0, 1, 0], "order": 300},
       "mesh": {"shape": "quad"}, "meshCollider": {"enabled": false, "touch": false}}
    ]})",
                            "scenes/parts.json", registry);
    // The message is evaluated only when the assertion fails, so errors()[0] is not touched on
    // success, when the list is empty.
    ASSERT_TRUE(scene) << scene.errors()[0];
    Engine engine(registry);
    World& w = engine.world();
    // The build is bracketed by begin and end, and the checks wait for the end: the emitter is
    // expected to be playing by then.
    w.beginSceneBuild();
    // The first star opens the parse result and the second follows the pointer it holds to the
    // parsed scene.
    instantiateScene(w, **scene, registry);
    w.endSceneBuild();
    GameObject& a = *w.find("a");
    const Camera& cam = *w.find("cam")->get<Camera>();
    EXPECT_EQ(cam.orthoSize, 4.f);
    // Three numbers are enough for a colour; the missing alpha becomes 1.
    EXPECT_EQ(cam.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    const BoxVolume& v = *a.get<BoxVolume>();
    EXPECT_EQ(v.size, (Vec3{2, 3, 1}));  // a flat box keeps a depth of 1
    EXPECT_EQ(v.center, (Vec3{1, 0.5f, 0}));
    // The scene's keys differ from the field names: "trigger" sets isTrigger, "2d" sets is2D and
    // "touch" sets touchable.
    EXPECT_TRUE(v.isTrigger && v.is2D);
    EXPECT_FALSE(v.touchable || v.enabled);
    EXPECT_FALSE(a.get<RigidBody>()->kinematic);
    EXPECT_TRUE(a.get<RigidBody>()->is2D);
    const Button& b = *a.get<Button>();
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(b.pressStep, "go");
    EXPECT_EQ(b.releaseStep, "go");
    // A reference is not a plain pointer; the world resolves it, here from the name "rx" to the
    // object built under that name.
    EXPECT_EQ(w.resolve(b.target), w.find("rx"));
    const UiImage& ui = *a.get<UiImage>();
    EXPECT_EQ(ui.art, "bar");
    // The missing third number becomes 0 here, unlike the volume above, whose depth becomes 1.
    EXPECT_EQ(ui.size, (Vec3{4, 0.5f, 0}));
    EXPECT_EQ(ui.fill, 0.25f);
    EXPECT_FALSE(ui.enabled);
    EXPECT_EQ(ui.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(ui.order, 7);
    const UiButton& ub = *a.get<UiButton>();
    EXPECT_FALSE(ub.interactable);
    EXPECT_EQ(ub.clickStep, "go");
    EXPECT_EQ(w.resolve(ub.target), w.find("rx"));
    const AudioSource& au = *a.get<AudioSource>();
    EXPECT_EQ(au.clip, "click");
    EXPECT_TRUE(au.loop);
    EXPECT_EQ(au.length, 0.3f);
    EXPECT_EQ(au.volume, 0.5f);
    const ParticleEmitter& e = *a.get<ParticleEmitter>();
    EXPECT_EQ(e.effect, "smoke");
    // isPlaying is not a key: it follows from "playOnAwake" on an active object once the build has
    // ended.
    EXPECT_TRUE(e.loop && e.playOnAwake && e.isPlaying());
    EXPECT_EQ(e.duration, 2.f);
    EXPECT_EQ(e.order, 9);
    EXPECT_EQ(e.rate, 12.f);
    EXPECT_EQ(e.speed, 3.f);
    EXPECT_EQ(e.gravity, 1.f);
    EXPECT_EQ(e.lifetime, 4.f);
    EXPECT_EQ(e.spread, 45.f);
    EXPECT_EQ(e.direction, 270.f);
    EXPECT_EQ(e.size, 0.5f);
    // The emitter keeps its colour as the text that was given, while the caption and the UI image
    // hold a parsed Color.
    EXPECT_EQ(e.color, "#ff0000");
    // Nodes may mix two and three numbers; [0, 0] gets a z of 0.
    EXPECT_EQ(a.get<Path>()->nodes, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
    const Caption& c = *a.get<Caption>();
    EXPECT_EQ(c.text, "Hi");
    EXPECT_EQ(c.size, 0.75f);
    EXPECT_EQ(c.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(c.order, 300);
    // The scene gives this object a quad mesh because a mesh collider is refused on an object
    // without one.
    const MeshCollider& mc = *a.get<MeshCollider>();
    EXPECT_FALSE(mc.enabled || mc.touchable);
    // One pair of target and step for each of press, release and click. Repeats are kept, so three
    // uses of "go" on "rx" give three equal pairs.
    EXPECT_EQ(buttonSteps(**scene), (std::vector<std::pair<std::string, std::string>>{{"rx", "go"}, {"rx", "go"}, {"rx", "go"}}));
}

// A field with a bound is checked against it once its value is read.
TEST(PartTable, ABoundedFieldOutsideItsBoundIsOneLine) {
    ComponentRegistry registry;
    auto scene = parseScene(R"({"objects": [{"name": "cam", "camera": {"size": 0.001}}]})", "scenes/x.json", registry);
    ASSERT_FALSE(scene);
    // Comparing the whole list also proves that nothing else is reported: 0.001 is below 0.01, yet
    // the camera still counts as present, so no line about a missing camera follows.
    EXPECT_EQ(scene.errors(), (std::vector<std::string>{
                                  "scenes/x.json: /objects/0/camera/size: a camera's size (half the height of its view in "
                                  "world units) must be at least 0.01 (object \"cam\")"}));
}

}  // namespace
