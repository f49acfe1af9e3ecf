#pragma once
// Opening a web address with the system's opener on a desktop (xdg-open, started without a shell
// in a process group of its own, so a Ctrl+C in the game's terminal does not close the browser).
// The address is checked again here (engine/core/UrlCheck.h): this is where text leaves the game
// for another program. Started openers are waited for by reap(), so they leave no zombies.
#include <string>
#include <vector>

namespace engine {

class Log;

class SystemOpener {
public:
    explicit SystemOpener(Log& log, std::string program = "xdg-open") : log_(log), program_(std::move(program)) {}
    // True when the opener was started; false with a warning line when the address is refused or
    // the opener could not be started.
    bool open(const std::string& url);
    // Waits for openers that have finished; call now and then (the desktop does every frame).
    void reap();
    std::size_t running() const { return children_.size(); }

private:
    Log& log_;
    std::string program_;
    std::vector<int> children_;
};

// Starts `program` with `args` (no shell, found on PATH); the child's id, or -1.
int spawnDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace engine
