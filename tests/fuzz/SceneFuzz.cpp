// libFuzzer target: any bytes as a scene file. The loader must answer with a scene or with error
// lines, never crash; a scene it accepts must also build into a world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/Game.h"

namespace {
// No byte or character that would split the line or drive a terminal.
bool oneCleanLine(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x20 || b == 0x7f) return false;
        if (b == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xa0) return false;
        if (line.compare(i, 3, "\xe2\x80\xa8") == 0 || line.compare(i, 3, "\xe2\x80\xa9") == 0) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ComponentRegistry* registry = [] {
        auto* r = new engine::ComponentRegistry;
        game::registerGameComponents(*r);
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto scene = engine::parseScene(text, "scenes/fuzz.json", *registry);
    if (scene) {
        engine::Engine e(*registry);
        e.world().beginSceneBuild();
        engine::instantiateScene(e.world(), **scene, *registry);
        e.world().endSceneBuild();
    } else if (scene.errors().empty()) {
        __builtin_trap();  // a refusal always says why
    } else {
        for (const std::string& line : scene.errors())
            if (!oneCleanLine(line)) __builtin_trap();  // and every line of it is one line
    }
    return 0;
}
