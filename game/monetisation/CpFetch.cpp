/*
 * Turns a promoted app's address into a web request and a failed request into a log line. cpFetch
 * gives up without a web client, keeps the address when the world has no CpHost, and returns null
 * after a single warning when the host's address is empty.
 */
#include "game/monetisation/CpFetch.h"

namespace game {

std::string cpRelocate(const std::string& url, const std::string& address) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto path = url.find('/', scheme + 3);
    return address + (path == std::string::npos ? std::string() : url.substr(path + 1));
}

std::shared_ptr<const engine::WebRequest> cpFetch(engine::World& world, const std::string& url, engine::WebKind kind) {
    auto* client = engine::WebClient::of(world);
    if (!client) return nullptr;
    auto* host = world.service<CpHost>();
    if (!host) return client->get(url, kind);
    if (host->address.empty()) {
        if (!host->toldNone) world.log().warning("cross-promotion: this build has no promotion address; the menu shows no tiles");
        host->toldNone = true;
        return nullptr;
    }
    return client->get(cpRelocate(url, host->address), kind);
}

void cpReportFailure(engine::World& world, const std::string& who, const engine::WebRequest& request) {
    const engine::WebAnswer& a = request.answer();
    if (a.failure == engine::WebFailure::Offline) return;
    world.log().warning(who + ": GET " + engine::printableText(request.url()) + " failed (" +
                        engine::failureName(a.failure) + "): " + engine::printableText(a.why));
}

std::string cpLogText(const std::string& text) { return engine::printableText(text); }

}  // namespace game
