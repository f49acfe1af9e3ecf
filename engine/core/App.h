#pragma once
// Application services a game asks of its platform: quitting, opening a web address, the
// orientation lock, the full-screen switch, network reachability and the cursor. The world keeps
// the state; a Platform acts on it (the desktop window in engine/backend/sdl, the recording one of
// the simulator and tests in engine/backend/headless).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Orientation { Any, LandscapeLeft, LandscapeRight, Portrait };
enum class Reachability { None, Mobile, LocalNetwork };

class Platform {
public:
    virtual ~Platform() = default;
    // Called with addresses engine/core/UrlCheck.h allows; false (with a log line saying why) when
    // the address could not be opened.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual void setCursorVisible(bool visible) = 0;
};

class World;

class App {
public:
    explicit App(World& world) : world_(world) {}
    void quit();
    bool quitRequested() const { return quit_; }
    // Opens a web address through the platform when engine/core/UrlCheck.h allows it (a refused
    // one is a warning line and is not traced); true when the platform opened it.
    [[nodiscard]] bool openUrl(const std::string& url);
    void setOrientation(Orientation o) { orientation_ = o; }
    Orientation orientation() const { return orientation_; }
    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }
    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }
    void setPlatform(Platform* p) { platform_ = p; }
    // Run once, when the application quits.
    void onQuitting(std::function<void()> handler) { quitHandlers_.push_back(std::move(handler)); }
    // Run once, after the first scene of the application has loaded.
    void afterFirstSceneLoad(std::function<void()> hook) { firstSceneHooks_.push_back(std::move(hook)); }
    void runFirstSceneHooks();

private:
    World& world_;
    Platform* platform_ = nullptr;
    bool quit_ = false;
    bool fullScreen_ = false;
    bool cursorVisible_ = true;
    bool firstSceneHooksRan_ = false;
    Orientation orientation_ = Orientation::Any;
    Reachability reachability_ = Reachability::LocalNetwork;
    std::vector<std::function<void()>> quitHandlers_;
    std::vector<std::function<void()>> firstSceneHooks_;
};

}  // namespace engine
