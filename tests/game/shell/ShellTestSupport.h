#pragma once
// Small helpers for the shell's tests: the SDK stand-ins with an ad component, and the reader of
// the main ad network's calls. Everything else is read with GameFixture::read().
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/Sdks.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "tests/support/GameFixture.h"

namespace shell_test {

using testing_support::GameFixture;

// The simulated SDKs, and an ad component in test mode that lives across loads like the one the
// launch scene carries.
inline void installAds(GameFixture& f) {
    engine::installSdks(f.world(), engine::SdkConfig{});
    auto& o = f.world().createObject("AdCalls");
    o.addComponent<game::AdCalls>().TestAds = true;
}

// Initialises the networks (as the menu does) and waits until every advert has loaded.
inline void warmAds(GameFixture& f) {
    f.frames(1);
    game::VelkoAdHandler::initializeSDK(f.world(), true);
    f.runFor(2);
}

// Main-network calls named `call` (for banners: on the medium rectangle's view only).
inline std::vector<const engine::TraceEvent*> adCalls(GameFixture& f, const std::string& call) {
    std::int64_t mrec = -1;
    std::vector<const engine::TraceEvent*> out;
    for (auto* e : f.read().of("ads", {{"network", "main"}})) {
        if (e->text("call") == "createBanner" && e->text("size") == "mediumRectangle")
            mrec = std::get<std::int64_t>(e->get("view")->v);
        if (e->text("call") != call) continue;
        if (call == "showBanner" || call == "hideBanner") {
            const auto* view = e->get("view");
            if (!view || std::get<std::int64_t>(view->v) != mrec) continue;
        }
        out.push_back(e);
    }
    return out;
}

inline int countWithin(const std::vector<const engine::TraceEvent*>& events, double from, double to) {
    int n = 0;
    for (auto* e : events)
        if (e->t >= from - 1e-6 && e->t < to - 1e-6) ++n;
    return n;
}

}  // namespace shell_test
