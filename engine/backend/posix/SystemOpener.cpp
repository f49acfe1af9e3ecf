/*
 * Checks an address, starts the opener program with it as the only argument, and remembers the
 * child's id. open() adds to children_ and only reap() takes away, so the list shrinks only if
 * reap() keeps being called.
 */
#include "engine/backend/posix/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/UrlCheck.h"

extern char** environ;

namespace engine {

int spawnDetached(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // These pointers borrow the callers' strings, which need to outlive only the spawn call.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group: a Ctrl+C in the game's terminal does not close the browser.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered after the child's own id.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? static_cast<int>(pid) : -1;
}

bool SystemOpener::open(const std::string& url) {
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        log_.warning("refused to open \"" + printableText(url) + "\": " + why);
        return false;
    }
    const int pid = spawnDetached(program_, {url});
    if (pid < 0) {
        log_.warning("cannot open \"" + printableText(url) + "\": " + program_ + " could not be started");
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemOpener::reap() {
    // With WNOHANG, waitpid gives 0 while the child runs; its id (finished) or -1 (error) drops
    // the entry.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

}  // namespace engine
