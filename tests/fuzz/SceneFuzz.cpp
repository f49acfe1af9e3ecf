// libFuzzer target: any bytes as a scene file. The loader must answer with a scene or with error
// lines, never crash; a scene it accepts must also build into a world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/Game.h"
#include "tests/support/CleanLine.h"

using test_support::oneCleanLine;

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
