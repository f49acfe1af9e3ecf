#include "game/monetisation/CpFetch.h"

namespace game {

std::shared_ptr<const engine::WebRequest> cpFetch(engine::World& world, const std::string& url, engine::WebKind kind) {
    auto* client = engine::WebClient::of(world);
    return client ? client->get(url, kind) : nullptr;
}

void cpReportFailure(engine::World& world, const std::string& who, const engine::WebRequest& request) {
    const engine::WebAnswer& a = request.answer();
    if (a.failure == engine::WebFailure::Offline) return;
    world.log().warning(who + ": GET " + engine::printableText(request.url()) + " failed (" +
                        engine::failureName(a.failure) + "): " + engine::printableText(a.why));
}

std::string cpLogText(const std::string& text) { return engine::printableText(text); }

}  // namespace game
