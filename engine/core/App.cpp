/*
 * Keeps the quit, full-screen and cursor state, and hands requests on to the platform when one is
 * set.
 */
#include "engine/core/App.h"

#include "engine/core/UrlCheck.h"
#include "engine/core/World.h"

namespace engine {

void App::quit() {
    if (quit_) return;
    // Set before the handlers run, so a handler that calls quit() again returns at once.
    quit_ = true;
    for (auto& h : quitHandlers_) h();
    world_.trace("quit", {});
}

bool App::openUrl(const std::string& url) {
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        world_.log().warning("refused to open \"" + printableText(url) + "\": " + why);
        return false;
    }
    world_.trace("open", {{"url", url}});
    // With no platform set the address has still been traced, but the result is false.
    return platform_ && platform_->openUrl(url);
}

void App::setFullScreen(bool on) {
    fullScreen_ = on;
    if (platform_) platform_->setFullScreen(on);
}

void App::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (platform_) platform_->setCursorVisible(visible);
}

void App::runFirstSceneHooks() {
    if (firstSceneHooksRan_) return;
    firstSceneHooksRan_ = true;
    for (auto& h : firstSceneHooks_) h();
}

}  // namespace engine
