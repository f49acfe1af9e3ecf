// The layers, checked: every #include under engine/, game/ and apps/ is read and one that points up
// the layers fails this test with its file and line. The build cannot catch these: every library
// has the repository root as its include path, so an upward include of a header-only file builds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Who may not include what. `from`: the folders whose files a rule binds ("" is every folder
// scanned); `to`: what they may not include, a path from the repository root, or "<SDL" for any SDL
// header, "<emscripten" for the browser's and "<nlohmann/" for the JSON library; `exceptFrom` and
// `exceptTo` are what the rule leaves out; `ownFolder`: a file may include its own folder just below `to` (its own level).
struct Rule {
    // Compared as plain text prefixes, so each folder keeps its closing slash: "engine/core"
    // without one would also bind a sibling folder whose name merely starts the same way.
    std::vector<std::string_view> from;
    // Compared with the include as checkInclude rewrites it, opening bracket and all. "<SDL" has
    // no slash after it, so it catches both <SDL.h> and <SDL2/SDL_mixer.h>.
    std::string_view to;
    std::vector<std::string_view> exceptFrom;
    std::vector<std::string_view> exceptTo;
    bool ownFolder;
    // Ends the fault line a developer reads. The table of cases below looks for fragments of these
    // texts, so rewording one here can mean changing its cases too.
    std::string_view why;
};

// checkInclude takes the first rule that refuses an include, so order settles which reason is
// given, never whether the include is refused. For example, an engine/core file that includes
// engine/backend/ breaks both the bottom-layer rule and the backend rule, and is reported under
// the former because it stands earlier.
const Rule kRules[] = {
    {{"engine/"}, "game/", {}, {}, false, "the engine knows nothing of the game"},
    {{"engine/", "game/"}, "apps/", {}, {}, false, "the engine and the game know nothing of the programs that run them"},
    {{"engine/core/"}, "engine/", {}, {"engine/core/"}, false, "engine/core is the bottom layer of the engine"},
    {{"engine/", "game/"}, "engine/backend/", {"engine/backend/"}, {}, false,
     "the engine and the game are the same on every platform; only a program picks a backend"},
    {{"engine/audio/"}, "engine/", {}, {"engine/audio/", "engine/core/", "engine/media/"}, false,
     "the sound board reads only the world and its audio sources: it draws nothing and knows no advert"},
    {{"engine/", "game/"}, "engine/audio/", {"engine/audio/", "engine/backend/"}, {}, false,
     "the game's sounds reach the sound board through audio sources alone; only a backend plays its voices"},
    {{"game/kit/", "game/decor/", "game/shell/", "game/monetisation/"}, "game/levels/", {}, {}, false,
     "what every level uses knows no level"},
    {{"game/kit/", "game/decor/", "game/shell/", "game/monetisation/"}, "game/autoplay/", {}, {}, false,
     "the game does not know the simulated child who plays it"},
    {{"game/levels/"}, "game/levels/", {}, {}, true, "a level never includes another; what two share goes in game/kit"},
    {{"game/monetisation/"}, "game/shell/", {}, {}, false,
     "the shell calls on monetisation, never the other way round"},
    {{"engine/sdk/"}, "engine/", {}, {"engine/core/", "engine/sdk/"}, false,
     "the SDK stand-ins stand on engine/core alone; what of them is on screen is engine/ads"},
    {{"engine/render/"}, "engine/sdk/", {}, {}, false,
     "the renderer knows no SDK; the advert overlay, which speaks to it, is engine/ads"},
    {{"engine/render/"}, "engine/ads/", {}, {}, false, "the advert overlay sits above the renderer"},
    {{"engine/physics/"}, "engine/input/", {}, {}, false,
     "the volumes know nothing of the pointer; which object a tap hits is engine/input/Picking"},
    {{""}, "<SDL", {"engine/backend/sdl/"}, {}, false, "only engine/backend/sdl speaks to SDL"},
    {{""}, "<emscripten", {"engine/backend/web/"}, {}, false, "only engine/backend/web speaks to the browser"},
    {{""}, "<nlohmann/", {"engine/scenefile/", "apps/"}, {}, false, "only engine/scenefile and apps read JSON"},
};

// Only these trees are walked, so the tests themselves are bound by no rule. A new top-level
// source folder goes unchecked until it is named here.
const char* const kScanned[] = {"engine", "game", "apps"};

// substr cuts off at the end of s, so an s shorter than the prefix simply compares unequal. An
// empty prefix matches everything, which is how the rules from "" reach every scanned file.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// An empty list matches nothing, so a rule with empty exceptions leaves nothing out.
bool startsWithAny(std::string_view s, const std::vector<std::string_view>& prefixes) {
    for (auto p : prefixes)
        if (startsWith(s, p)) return true;
    return false;
}

// The folder right below `prefix` in `path` ("game/levels/level2/A.h", "game/levels/" -> "level2").
std::string_view folderBelow(std::string_view path, std::string_view prefix) {
    // The result is a view into `path`, so it is good only as long as the caller's text is.
    if (!startsWith(path, prefix)) return {};
    const std::string_view rest = path.substr(prefix.size());
    // With no further slash, find gives npos and the whole rest is returned, so a file lying
    // directly in the folder stands for itself: "game/levels/A.h" gives "A.h". That equals no
    // level's folder, so a level including such a file is refused.
    return rest.substr(0, rest.find('/'));
}

// Why `file` may not include `target` (written as in the source: "<SDL.h>" or "engine/core/Log.h");
// nothing when it may. `exists` tells whether a path from the repository root names a file.
std::optional<std::string> checkInclude(std::string_view file, std::string_view target, bool angled,
                                        const std::function<bool(const std::string&)>& exists) {
    // The brackets are put back because the library rules start with "<". A bare "SDL.h" would
    // match none of them.
    const std::string written = angled ? "<" + std::string(target) + ">" : std::string(target);
    // This has to come before the rules. "Part.h" or "../core/Part.h" starts with no folder that a
    // rule names, so it would pass them all unjudged. Angled includes skip the test, since system
    // and library headers do not lie under the root.
    if (!angled && !exists(std::string(target)))
        return "is not a file named from the repository root, so the layers cannot be checked";
    for (const Rule& r : kRules) {
        // First the including file: the rule must bind it and not leave it out. The backend rule
        // binds all of engine/ but spares engine/backend/, so SdlBackend.h may include
        // engine/backend/posix/SystemOpener.h.
        if (!startsWithAny(file, r.from) || startsWithAny(file, r.exceptFrom)) continue;
        // Then the target. For engine/core/World.cpp the bottom-layer rule forbids "engine/", yet
        // "engine/core/Log.h" is among its exceptions and goes on to the next rule.
        if (!startsWith(written, r.to) || startsWithAny(written, r.exceptTo)) continue;
        // From game/levels/level2/Scene2.cpp, "game/levels/level2/Scene2.h" gives level2 on both
        // sides and is let through, while "game/levels/level1/Scene1.h" gives level1 against
        // level2 and is refused.
        if (r.ownFolder && folderBelow(written, r.to) == folderBelow(file, r.to)) continue;
        return std::string(r.why);
    }
    // Whatever no rule forbids is allowed, so a new folder has only the limits of the rules whose
    // prefixes already cover it.
    return std::nullopt;
}

// Every faulty include under the scanned folders of `root`, as "file:line: includes X: why".
std::vector<std::string> checkTree(const fs::path& root) {
    // Group 1 is the opening mark and group 2 the path. Blanks may stand before and after the "#".
    // Lines are matched as text and no condition is evaluated, so an include inside an #if is
    // checked on every platform. Static, so that the pattern is compiled only once.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const auto exists = [&root](const std::string& path) { return fs::is_regular_file(root / path); };
    std::vector<std::string> faults;
    for (const char* top : kScanned) {
        // The directory iterator would throw on a missing folder. Skipping it lets the small tree
        // in the last test do without apps/.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            // Files with other extensions are not read, so a new kind of source file has to be
            // added here to be checked.
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp")) continue;
            // Rules are written from the root with forward slashes, so the path is brought to that
            // form: "/repo/engine/core/Log.h" under "/repo" becomes "engine/core/Log.h".
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const bool angled = m[1] == "<";
                // The path copied out of the match lasts only for this call. The reason that comes
                // back is a string of its own, so the message below can still use it.
                if (auto why = checkInclude(file, m[2].str(), angled, exists)) {
                    const std::string written = angled ? "<" + m[2].str() + ">" : "\"" + m[2].str() + "\"";
                    faults.push_back(file + ":" + std::to_string(n) + ": includes " + written + ": " + *why);
                }
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

// LP_ASSETS_DIR has to name a folder directly below the root, without a closing slash: parent_path
// of "/repo/assets/" is "/repo/assets", not "/repo".
fs::path repositoryRoot() { return fs::path(LP_ASSETS_DIR).parent_path(); }

TEST(IncludeRules, TheRepositoryKeepsItsLayers) {
    // checkTree passes over missing folders, so with a wrong root it would find no faults and the
    // test would pass having read nothing.
    ASSERT_TRUE(fs::is_directory(repositoryRoot() / "engine/core")) << repositoryRoot();
    // One failure for each fault, so a single run lists them all.
    for (const std::string& fault : checkTree(repositoryRoot())) ADD_FAILURE() << fault;
}

// Works on strings alone and reads no file. Refused includes stand beside allowed ones, so a rule
// that grows too wide fails here as well as one that no longer bites. A new rule needs cases of
// both kinds.
TEST(IncludeRules, EachRuleRefusesWhatItForbidsAndNothingElse) {
    struct Case {
        const char* file;
        const char* include;  // as written, quotes or angle brackets included
        // A fragment of the expected reason, enough to show that the intended rule refused the
        // include and not another one.
        const char* why;      // null: allowed
    };
    const Case cases[] = {
        {"engine/core/Trace.h", "\"game/Game.h\"", "the engine knows nothing of the game"},
        {"engine/render/DrawList.cpp", "\"apps/common/Session.h\"", "the engine and the game know nothing"},
        {"game/shell/GameManager.cpp", "\"apps/common/Session.h\"", "the engine and the game know nothing"},
        {"engine/core/World.cpp", "\"engine/media/Sprite.h\"", "engine/core is the bottom layer"},
        {"engine/core/World.cpp", "\"engine/core/Log.h\"", nullptr},
        {"engine/media/Sprite.h", "\"engine/core/Part.h\"", nullptr},
        {"engine/runtime/Engine.cpp", "\"engine/backend/sdl/SdlBackend.h\"", "only a program picks a backend"},
        {"game/autoplay/Autoplay.h", "\"engine/backend/headless/RecordingPlatform.h\"", "only a program picks a backend"},
        {"engine/backend/sdl/SdlBackend.h", "\"engine/backend/posix/SystemOpener.h\"", nullptr},
        {"apps/lawnpatch/DesktopRun.cpp", "\"engine/backend/sdl/SdlBackend.h\"", nullptr},
        {"engine/audio/SoundBoard.cpp", "\"engine/media/AudioSource.h\"", nullptr},
        {"engine/audio/SoundBoard.cpp", "\"engine/core/World.h\"", nullptr},
        {"engine/audio/SoundBoard.h", "\"engine/audio/SoundOutput.h\"", nullptr},
        {"engine/audio/SoundBoard.cpp", "\"engine/sdk/Sdks.h\"", "the sound board reads only the world"},
        {"engine/audio/SoundBoard.h", "\"engine/render/DrawList.h\"", "the sound board reads only the world"},
        {"game/shell/SoundController.cpp", "\"engine/audio/SoundBoard.h\"", "through audio sources alone"},
        {"engine/render/DrawList.cpp", "\"engine/audio/SoundBoard.h\"", "only a backend plays its voices"},
        {"engine/backend/sdl/Mixer.h", "\"engine/audio/SoundBoard.h\"", nullptr},
        {"engine/backend/web/WebAudio.h", "\"engine/audio/SoundBoard.h\"", nullptr},
        {"game/kit/DragTool.h", "\"game/levels/level1/Scene1.h\"", "what every level uses knows no level"},
        {"game/monetisation/AdCalls.cpp", "\"game/autoplay/Autoplay.h\"", "does not know the simulated child"},
        {"game/Game.cpp", "\"game/levels/level1/Level1.h\"", nullptr},
        {"game/levels/level2/Scene2.cpp", "\"game/levels/level1/Scene1.h\"", "a level never includes another"},
        {"game/levels/level2/Scene2.cpp", "\"game/levels/level2/Scene2.h\"", nullptr},
        {"game/levels/level2/Scene2.cpp", "\"game/kit/DragTool.h\"", nullptr},
        {"game/monetisation/AdCalls.cpp", "\"game/shell/GameManager.h\"", "never the other way round"},
        {"game/shell/MainMenu.cpp", "\"game/monetisation/VelkoAdHandler.h\"", nullptr},
        {"game/monetisation/AdCalls.cpp", "\"game/monetisation/GameConstants.h\"", nullptr},
        {"engine/sdk/MainAdNetwork.cpp", "\"engine/ads/AdOverlay.h\"", "the SDK stand-ins stand on engine/core alone"},
        {"engine/sdk/SdkTracer.h", "\"engine/media/Camera.h\"", "the SDK stand-ins stand on engine/core alone"},
        {"engine/sdk/MainAdNetwork.cpp", "\"engine/core/World.h\"", nullptr},
        {"engine/sdk/Sdks.h", "\"engine/sdk/MainAdNetwork.h\"", nullptr},
        {"engine/render/ParticleSystem.cpp", "\"engine/sdk/AdTypes.h\"", "the renderer knows no SDK"},
        {"engine/render/DrawList.cpp", "\"engine/ads/AdOverlay.h\"", "the advert overlay sits above the renderer"},
        {"engine/ads/AdOverlay.cpp", "\"engine/sdk/MainAdNetwork.h\"", nullptr},
        {"engine/ads/AdArt.h", "\"engine/render/Letterbox.h\"", nullptr},
        {"engine/runtime/PointerRouter.cpp", "\"engine/ads/AdOverlay.h\"", nullptr},
        {"engine/physics/Volumes.cpp", "\"engine/input/Picking.h\"", "the volumes know nothing of the pointer"},
        {"engine/input/Picking.cpp", "\"engine/physics/Volumes.h\"", nullptr},
        {"engine/render/Letterbox.cpp", "<SDL.h>", "only engine/backend/sdl speaks to SDL"},
        {"apps/lawnpatch/main.cpp", "<SDL2/SDL_mixer.h>", "only engine/backend/sdl speaks to SDL"},
        {"engine/backend/sdl/Mixer.cpp", "<SDL_mixer.h>", nullptr},
        {"apps/lawnpatch-web/main.cpp", "<emscripten/html5.h>", "only engine/backend/web speaks to the browser"},
        {"engine/render/DrawList.cpp", "<emscripten.h>", "only engine/backend/web speaks to the browser"},
        {"engine/backend/web/WebBackend.cpp", "<emscripten/html5.h>", nullptr},
        {"game/shell/Save.cpp", "<nlohmann/json.hpp>", "only engine/scenefile and apps read JSON"},
        {"engine/scenefile/SceneParse.cpp", "<nlohmann/json.hpp>", nullptr},
        {"apps/common/TraceWriter.cpp", "<nlohmann/json.hpp>", nullptr},
        {"engine/media/Sprite.h", "\"Part.h\"", "is not a file named from the repository root"},
        {"engine/media/Sprite.h", "\"../core/Part.h\"", "is not a file named from the repository root"},
    };
    // Anything under the three top folders counts as present, so the cases may name files that do
    // not exist. "Part.h" and "../core/Part.h" fail this and get the reason about the repository
    // root.
    const auto exists = [](const std::string& path) { return startsWithAny(path, {"engine/", "game/", "apps/"}); };
    for (const Case& c : cases) {
        const std::string inc = c.include;
        // Drops the first and last character, the quotes or brackets: a quoted "game/Game.h" is 13
        // characters long and leaves the 11 in between. The first one also tells which kind of
        // include it is.
        const auto why = checkInclude(c.file, inc.substr(1, inc.size() - 2), inc[0] == '<', exists);
        if (!c.why) {
            EXPECT_FALSE(why) << c.file << " " << c.include << ": " << why.value_or("");
        } else {
            // Has to be an ASSERT, because the next line dereferences `why`. It ends the whole
            // test, so the cases after a missing refusal are not tried in that run.
            ASSERT_TRUE(why) << c.file << " " << c.include;
            EXPECT_NE(why->find(c.why), std::string::npos) << c.file << " " << c.include << ": " << *why;
        }
    }
}

TEST(IncludeRules, AnUpwardIncludeIsNamedWithItsFileAndLine) {
    // The process number keeps test programs that run at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("lp_layers_" + std::to_string(::getpid()));
    fs::create_directories(root / "engine/core");
    fs::create_directories(root / "game");
    // Game.h must really exist here, or the include of it would be reported as not being a file
    // instead of as breaking a layer. Each temporary stream closes at the end of its statement, so
    // the text is on disk before checkTree reads it.
    std::ofstream(root / "game/Game.h") << "#pragma once\n";
    std::ofstream(root / "engine/core/Log.h") << "#pragma once\n";
    std::ofstream(root / "engine/core/Math.h") << "#pragma once\n#include <cmath>\n  #  include \"game/Game.h\"\n"
                                                  "#include \"engine/core/Log.h\"\n";
    // Comparing the whole list shows that nothing else was reported. As an EXPECT it lets the test
    // go on to remove the tree when the lists differ.
    EXPECT_EQ(checkTree(root), (std::vector<std::string>{
                                   "engine/core/Math.h:3: includes \"game/Game.h\": the engine knows nothing of the game"}));
    fs::remove_all(root);
}

}  // namespace
