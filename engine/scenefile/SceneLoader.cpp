/*
 * Loads a scene in two stages: prepare reads, parses and checks the file and then the assets it
 * names, and instantiate later builds the result into the world. A fault in the first stage comes
 * back as a failure holding the error lines, before any object is made. parseScene runs the same
 * parse and check on text alone and reads no asset files.
 */
#include "engine/scenefile/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/scenefile/SceneAssets.h"
#include "engine/scenefile/SceneCheck.h"
#include "engine/scenefile/SceneData.h"
#include "engine/scenefile/SceneParse.h"

#ifndef LP_SOURCE_ASSETS
// The fallback is a relative path, so it depends on the working directory.
#define LP_SOURCE_ASSETS "assets"
#endif

namespace engine {

namespace {

// Read, then checked as a whole; null when anything is wrong.
std::shared_ptr<SceneData> readScene(const std::string& text, const std::string& label,
                                     const ComponentRegistry& registry, std::vector<std::string>& errors,
                                     const World* world, std::string_view sceneName) {
    // The list may already hold lines from the caller, so success means that it has not grown. A
    // scene that was read with faults is still checked, which puts both kinds of fault in one
    // report.
    const std::size_t before = errors.size();
    auto scene = readSceneFile(text, label, registry, errors);
    if (!scene) return nullptr;
    checkScene(*scene, registry, errors, world, sceneName);
    if (errors.size() != before) return nullptr;
    return scene;
}

}  // namespace

Result<std::shared_ptr<const SceneData>> parseScene(const std::string& text, const std::string& label,
                                                    const ComponentRegistry& registry, const World* world,
                                                    std::string_view sceneName) {
    std::vector<std::string> errors;
    auto scene = readScene(text, label, registry, errors, world, sceneName);
    if (!scene) return Result<std::shared_ptr<const SceneData>>::failure(std::move(errors));
    return std::shared_ptr<const SceneData>(std::move(scene));
}

// `out` is assigned only on success; an empty file succeeds with empty text.
std::string readPlainFile(const std::string& path, std::string& out, std::size_t limit) {
    // Not blocking: opening a FIFO waits for a writer otherwise, before it can be looked at.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // prepare compares against the exact words "does not exist", so the two must change together.
    if (fd < 0) return errno == ENOENT ? "does not exist" : std::string("cannot be opened (") + std::strerror(errno) + ")";
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (S_ISDIR(st.st_mode)) return "is a directory, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a plain file (a FIFO, a device or a socket)";
    // The default limit, 8u << 20, reads "8 MB"; a limit of 1000 reads "1000 bytes".
    const std::string tooLarge = "is larger than " + (limit >= (1u << 20) ? std::to_string(limit >> 20) + " MB"
                                                                          : std::to_string(limit) + " bytes");
    // Refuses a large file before any memory is taken for it.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return tooLarge;
    // For a 100-byte file the first read fills the buffer, which then grows to 4196; the next read
    // returns 0 and ends the loop. The buffer must have room before each read, as a request for 0
    // bytes would look like the end of the file. Growth stops at limit + 1, just enough to notice
    // an excess.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (true) {
        // One byte past the end is asked for too: a file that grew meanwhile is seen.
        if (got == text.size()) text.resize(std::min(limit + 1, text.size() + 4096));
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > limit) return tooLarge;
    }
    text.resize(got);
    out = std::move(text);
    return {};
}

std::string defaultAssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LP_ASSETS"); env && *env) return env;
    return LP_SOURCE_ASSETS;
}

Result<std::shared_ptr<const SceneBlueprint>> SceneLoader::prepare(World& world, const std::string& name) {
    using Prepared = Result<std::shared_ptr<const SceneBlueprint>>;
    const std::string label = "scenes/" + name + ".json";
    // Runs before the name reaches a path, so no slash or dot can lead out of the scenes folder.
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return Prepared::failure("scene name " + quote(name) + " is not a plain name");
    std::string text;
    if (const std::string why = readPlainFile(assetsDir_ + "/" + label, text); !why.empty()) {
        // A file that is not there keeps its old words: a run's trace says them.
        if (why == "does not exist") return Prepared::failure(label + ": cannot read the scene file (in " + assetsDir_ + ")");
        return Prepared::failure(label + ": the scene file " + why + " (in " + assetsDir_ + ")");
    }
    std::vector<std::string> errors;
    auto scene = readScene(text, label, registry_, errors, &world, name);
    if (!scene) return Prepared::failure(std::move(errors));
    // Asset files are read only for a scene that passed its checks, so `errors` is still empty
    // here and any line in it afterwards comes from the assets.
    readSceneAssets(*scene, world, assetsDir_, errors);
    if (!errors.empty()) return Prepared::failure(std::move(errors));
    return std::shared_ptr<const SceneBlueprint>(std::move(scene));
}

void SceneLoader::instantiate(World& world, const SceneBlueprint& blueprint) {
    // The cast is unchecked: the blueprint must be a SceneData, which is what prepare hands out.
    instantiateScene(world, static_cast<const SceneData&>(blueprint), registry_);
}

}  // namespace engine
