// Scene files and scripts made to break things: each is refused with the one line it must print,
// and no line of a refusal holds anything that would split it or drive a terminal, however long
// or strange the input it quotes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scenefile/SceneLoader.h"
#include "engine/scenefile/Script.h"
#include "game/Game.h"
#include "tests/support/CleanLine.h"

using namespace engine;
using test_support::oneCleanLine;

namespace {

// Hands malformed scene and script texts to parseScene and parseScript and checks the refusal each
// one gets. Small builders wrap object lists into whole scenes, two tables pair a text with the
// line expected for it, and one loop per table runs the parser over the pairs; nothing is
// instantiated in a world. The camera usually comes first, so the object under test is /objects/1.
// Some expected positions count the characters of this string, so changing its length moves those
// columns.
const char* kMainCamera = R"({"name": "Main Camera", "camera": {"size": 3}})";

// An empty argument gives an empty "objects" list, which is valid JSON; the empty-scene case
// relies on that to reach the scene's own rule instead of a syntax fault.
std::string sceneOf(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
// The same with a camera first.
std::string viewOf(const std::string& objects) {
    // The scene's opening takes 13 characters, the camera 46 and the separator 2, so the object
    // under test starts at column 62. In the NaN case the value is that object's 37th character,
    // which gives the expected 1:98.
    std::string all = kMainCamera;
    all.append(", ").append(objects);
    return sceneOf(all);
}

// A chain of `n` objects, each the parent of the next: n0 <- n1 <- ... (n0 the root).
std::string chain(int n) {
    // The camera holds index 0, so object n0 is /objects/1 and n64 is /objects/65. Without it the
    // chain would also be refused for having no camera.
    std::string objects = kMainCamera;
    for (int i = 0; i < n; ++i) {
        objects += R"(, {"name": "n)" + std::to_string(i) + "\"";
        // The root gets no parent, so n(i) sits i + 1 deep: chain(65) ends in n64 at depth 65, the
        // first depth over the limit of 64.
        if (i > 0) objects += R"(, "parent": "n)" + std::to_string(i - 1) + "\"";
        objects += "}";
    }
    return sceneOf(objects);
}

// 10,485,760 bytes of one letter, so that the cut is easy to state: an expected line quotes the
// first 100 of them and then an ellipsis, written as its three UTF-8 bytes e2 80 a6.
const std::string kTenMegabytes(10 * 1024 * 1024, 'k');

// One bad input with its expected refusal. The scene table and the script table share the type;
// the script loop does not use the scene name.
struct Fixture {
    const char* name;
    // A function and not a string, so a text of ten megabytes exists only while its own case runs
    // and the tables stay small.
    std::function<std::string()> text;
    std::string line;          // the line it must print
    // Left empty for cases that don't depend on the scene's name. The "boot" case sets it, because
    // the demand for a SplashPanel is tied to that name.
    const char* scene = "";    // the name it is loaded under
};

const Fixture kScenes[] = {
    {"a chain of 10,000 parents", [] { return chain(10000); },
     "scenes/hostile.json: /objects/10000/parent: the hierarchy is 10000 objects deep here; at most 64 are allowed "
     "(object \"n9999\")"},
    {"a chain one deeper than allowed", [] { return chain(65); },
     "scenes/hostile.json: /objects/65/parent: the hierarchy is 65 objects deep here; at most 64 are allowed (object "
     "\"n64\")"},
    {"a parent cycle", [] { return viewOf(R"({"name": "a", "parent": "c"}, {"name": "b", "parent": "a"}, {"name": "c", "parent": "b"})"); },
     "scenes/hostile.json: object \"a\" is its own ancestor"},
    {"two objects of one name", [] { return viewOf(R"({"name": "Next"}, {"name": "box"}, {"name": "Next"})"); },
     "scenes/hostile.json: /objects/3/name: another object is already named \"Next\" (/objects/1) (object \"Next\")"},
    {"an empty scene", [] { return sceneOf(""); }, "scenes/hostile.json: /objects: the scene has no objects"},
    {"no camera", [] { return sceneOf(R"({"name": "box"})"); },
     "scenes/hostile.json: the scene has no camera (an object with a \"camera\" part)"},
    {"a camera of size 0", [] { return sceneOf(R"({"name": "Main Camera", "camera": {"size": 0}})"); },
     "scenes/hostile.json: /objects/0/camera/size: a camera's size (half the height of its view in world units) must "
     "be at least 0.01 (object \"Main Camera\")"},
    {"a camera of negative size", [] { return sceneOf(R"({"name": "Main Camera", "camera": {"size": -3}})"); },
     "scenes/hostile.json: /objects/0/camera/size: a camera's size (half the height of its view in world units) must "
     "be at least 0.01 (object \"Main Camera\")"},
    {"a camera of size 1e-30", [] { return sceneOf(R"({"name": "Main Camera", "camera": {"size": 1e-30}})"); },
     "scenes/hostile.json: /objects/0/camera/size: a camera's size (half the height of its view in world units) must "
     "be at least 0.01 (object \"Main Camera\")"},
    {"a launch scene without its splash", [] { return viewOf(R"({"name": "splash"})"); },
     "scenes/hostile.json: the scene \"boot\" must carry a SplashPanel component, and no object has one", "boot"},
    {"an escape sequence in a key",
     [] { return viewOf(R"({"name": "box", "\u001b[2Jsprite": {}})"); },
     "scenes/hostile.json: /objects/1/\\x1b[2Jsprite: unknown key \"\\x1b[2Jsprite\" (object \"box\")"},
    {"a newline in an object's name",
     [] { return viewOf(R"({"name": "box\nerror: forged", "sprit": {}})"); },
     "scenes/hostile.json: /objects/1/sprit: unknown key \"sprit\" (object \"box\\x0aerror: forged\")"},
    {"line and paragraph separators and NEL in a type",
     [] { return viewOf(R"({"name": "box", "components": [{"type": "a\u2028b\u2029c\u0085d"}]})"); },
     "scenes/hostile.json: /objects/1/components/0/type: unknown component type \"a\\u2028b\\u2029c\\u0085d\" (object "
     "\"box\")"},
    {"a 10 MB key", [] { return viewOf(R"({"name": "box", ")" + kTenMegabytes + R"(": 1})"); },
     "scenes/hostile.json: /objects/1/" + std::string(100, 'k') + "\xe2\x80\xa6: unknown key \"" +
         std::string(100, 'k') + "\xe2\x80\xa6\" (object \"box\")"},
    {"NaN for a size", [] { return viewOf(R"({"name": "p", "particles": {"size": NaN}})"); },
     "scenes/hostile.json:1:98: /objects/1/particles/size: NaN is not a number JSON can hold"},
    {"minus Infinity in a list", [] { return viewOf(R"({"name": "p", "position": [1, -Infinity]})"); },
     "scenes/hostile.json:1:92: /objects/1/position/1: Infinity is not a number JSON can hold"},
    {"1e400 for a rate", [] { return viewOf(R"({"name": "p", "particles": {"rate": 1e400}})"); },
     "scenes/hostile.json:1:98: /objects/1/particles/rate: number out of range (1e400)"},
    {"a NUL byte", [] { return viewOf(R"({"name": "p"})") + std::string(1, '\0') + "{}"; },
     "scenes/hostile.json:1:77: a NUL byte; the file is not text"},
    {"a lightning emitter of size 1e9",
     [] { return viewOf(R"({"name": "p", "particles": {"effect": "lightning", "size": 1e9}})"); },
     "scenes/hostile.json: /objects/1/particles/size: a particle size from 0 to 100 (object \"p\")"},
    {"a rate of a million", [] { return viewOf(R"({"name": "p", "particles": {"rate": 1e6}})"); },
     "scenes/hostile.json: /objects/1/particles/rate: a rate from 0 to 10000 particles a second (object \"p\")"},
    {"a scale of -1e9", [] { return viewOf(R"({"name": "p", "scale": [1, -1e9]})"); },
     "scenes/hostile.json: /objects/1/scale: a scale from -1000 to 1000 (object \"p\")"},
    {"a 10 MB missing parent",
     [] { return viewOf(R"({"name": "box", "parent": ")" + kTenMegabytes + R"("})"); },
     "scenes/hostile.json: /objects/1/parent: parent \"" + std::string(100, 'k') +
         "\xe2\x80\xa6\" is not in the scene (object \"box\")"},
};

// Looks for the expected line anywhere among the errors, since one bad scene may break several
// rules. The checks on form then run over the whole list and not just the expected line.
TEST(HostileScenes, EachIsRefusedWithItsLine) {
    ComponentRegistry registry;
    game::registerGameComponents(registry);
    for (const Fixture& f : kScenes) {
        SCOPED_TRACE(f.name);
        // The file name is only passed in as text; it comes back as the prefix of the expected
        // lines. The last argument is the name the scene is loaded under.
        const auto scene = parseScene(f.text(), "scenes/hostile.json", registry, nullptr, f.scene);
        ASSERT_FALSE(scene);
        const auto& errors = scene.errors();
        // Compares complete lines, so a change of wording, path or column in a message fails here.
        EXPECT_NE(std::find(errors.begin(), errors.end(), f.line), errors.end()) << "first of " << errors.size()
                                                                                   << ": " << errors.front();
        for (const std::string& e : errors) {
            EXPECT_TRUE(oneCleanLine(e)) << e;
            // The 10 MB key is the hard case, because its line quotes the key twice, once in the
            // path and once in the message. Two cuts of 100 letters plus an ellipsis still stay
            // well under 500 bytes.
            EXPECT_LT(e.size(), 500u);
        }
    }
}

// The other side of the limit: n63 is 64 deep and must load, while the table's chain(65) must not.
// Together they pin the bound exactly.
TEST(HostileScenes, TheDeepestAllowedChainLoads) {
    ComponentRegistry registry;
    const auto scene = parseScene(chain(64), "scenes/deep.json", registry);
    EXPECT_TRUE(scene) << scene.errors().front();
}

const Fixture kScripts[] = {
    {"an escape sequence in a key", [] { return std::string("{\"t\":1,\"\\u001b[2J\":[0,0]}\n"); },
     "s.jsonl:1: unknown key \"\\x1b[2J\""},
    {"a newline in a key", [] { return std::string("{\"t\":0,\"back\":true}\n{\"t\":1,\"down\\nerror\":[0,0]}\n"); },
     "s.jsonl:2: unknown key \"down\\x0aerror\""},
    {"NEL and the separators in a key", [] { return std::string("{\"t\":1,\"a\\u0085b\\u2028c\\u2029\":1}\n"); },
     "s.jsonl:1: unknown key \"a\\u0085b\\u2028c\\u2029\""},
    {"a 10 MB key", [] { return "{\"t\":1,\"" + kTenMegabytes + "\":1}\n"; },
     "s.jsonl:1: unknown key \"" + std::string(100, 'k') + "\xe2\x80\xa6\""},
    {"raw control bytes in a line", [] { return std::string("{\"t\":1,\"down\":[0,0]}\x1b[2J\n"); },
     "s.jsonl:1: not a JSON object"},
};

// Stricter than the scene loop: each text must give exactly one error, equal to the expected line,
// so a fault may not set off further messages.
TEST(HostileScripts, EachIsRefusedWithItsLine) {
    for (const Fixture& f : kScripts) {
        SCOPED_TRACE(f.name);
        const auto ops = parseScript(f.text(), "s.jsonl");
        ASSERT_FALSE(ops);
        ASSERT_EQ(ops.errors().size(), 1u);
        EXPECT_EQ(ops.errors()[0], f.line);
        EXPECT_TRUE(oneCleanLine(ops.errors()[0]));
    }
}

}  // namespace
