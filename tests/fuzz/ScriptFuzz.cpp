// libFuzzer target: any bytes as a simulator script. The reader answers with operations or with
// one error line that is one clean line; what it accepts plays on a small scene without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/ScriptPlayer.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/scenefile/Script.h"

namespace {

bool oneCleanLine(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x20 || b == 0x7f) return false;
        if (b == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xa0) return false;
        if (line.compare(i, 3, "\xe2\x80\xa8") == 0 || line.compare(i, 3, "\xe2\x80\xa9") == 0) return false;
    }
    return true;
}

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
