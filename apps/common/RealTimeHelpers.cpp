/*
 * Helpers for runs in real time: log events are sorted into faults and echoed lines, adverts are
 * closed after a wait, and a launch gets its seed and clock time. ChildClosesAdverts keeps the
 * moment it first saw an advert in since_, where -1 means none is being timed.
 */
#include "apps/common/RealTimeHelpers.h"

#include <chrono>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/MainAdNetwork.h"
#include "engine/sdk/VideoAdNetwork.h"

namespace apps {

bool faultLine(const engine::TraceEvent& e, const engine::Log& log) {
    return e.ev == "log" && e.text("level") == "error" && !log.lines().empty() && !log.lines().back().answeringService;
}

void LogEcho::onTrace(const engine::TraceEvent& e) {
    if (e.ev != "log") return;
    const std::string level = e.text("level");
    if (level == "info") return;
    out_ << program_ << ": " << level << ": " << e.text("text") << "\n";
}

void ChildClosesAdverts::afterFrame(engine::World& w, double now) {
    auto* main = w.service<engine::MainAdNetwork>();
    auto* video = w.service<engine::VideoAdNetwork>();
    // The main network's advert comes first; the video network is asked only when the main one
    // shows nothing.
    const auto shown = main && main->shownAd() ? main->shownAd() : (video ? video->shownAd() : std::nullopt);
    if (!shown) {
        since_ = -1;
        return;
    }
    if (since_ < 0) since_ = now;
    if (now - since_ < kWatchSeconds) return;
    if (shown->network == "main") main->closeShownAd();
    else video->closeShownAd();
    // Clearing the time gives the next advert its own full 1.5 seconds.
    since_ = -1;
}

engine::Launch freshLaunch() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits of the nanosecond count, the part that changes fastest.
    std::uint32_t seed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    try {
        std::random_device device;
        seed ^= device();
    } catch (const std::exception&) {
        // a platform without a random source still has the clock
    }
    return {seed, std::chrono::duration_cast<std::chrono::seconds>(now).count()};
}

}  // namespace apps
