// libFuzzer target: any bytes as a simulator script. The reader answers with operations or with
// one error line that is one clean line; what it accepts plays on a small scene without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/ScriptPlayer.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/scenefile/Script.h"
#include "tests/support/CleanLine.h"

using test_support::oneCleanLine;

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 3}},
  {"name": "box", "position": [1, 0, 0], "volume": {"size": [1, 1]}},
  {"name": "Arrow", "position": [-1, 1, 0]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ComponentRegistry* registry = new engine::ComponentRegistry;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto ops = engine::parseScript(text, "fuzz.jsonl");
    if (!ops) {
        if (ops.errors().size() != 1 || !oneCleanLine(ops.errors()[0])) __builtin_trap();
        return 0;
    }
    if (ops->size() > 200) return 0;
    engine::Engine e(*registry);
    auto scene = engine::parseScene(kScene, "scenes/fuzz.json", *registry);
    e.world().beginSceneBuild();
    engine::instantiateScene(e.world(), **scene, *registry);
    e.world().endSceneBuild();
    engine::ScriptPlayer player(e.world(), e.input());
    for (auto& op : *ops) {
        if (!(op.t >= 0)) __builtin_trap();
        auto played = op;
        played.t = 0;  // all at once: the player queues what the frames cannot take yet
        if (played.frames > 30) played.frames = 30;
        player.add(played);
    }
    for (int frame = 0; frame < 120 && !player.idle(); ++frame) {
        player.beforeFrame(e.world().time());
        e.world().frame(1.0 / 60);
        player.afterFrame();
    }
    for (auto& line : e.world().log().lines())
        if (!oneCleanLine(line.text)) __builtin_trap();
    return 0;
}
