/*
 * Keeps the requests of a web client and applies the rules for addresses, redirects and answers,
 * while a derived class does the fetching. get() files a request under a fresh id and passes a
 * good address to begin(); a refused one waits in refused_. deliver(), hooked to the frame start,
 * hands in the refusals and then calls deliverAnswers(), and both ways end in complete(), which
 * marks the request done. redirectAllowed() and makeAnswer() use no client state.
 */
#include "engine/net/WebClient.h"

#include "engine/core/UrlCheck.h"
#include "engine/core/World.h"

namespace engine {

const char* failureName(WebFailure failure) {
    switch (failure) {
        case WebFailure::None: return "none";
        case WebFailure::Offline: return "offline";
        case WebFailure::Refused: return "refused";
        case WebFailure::TooLarge: return "too large";
        case WebFailure::TimedOut: return "timed out";
        case WebFailure::BadPicture: return "bad picture";
        case WebFailure::Failed: return "failed";
    }
    return "failed";
}

std::shared_ptr<const WebRequest> WebClient::get(const std::string& url, WebKind kind) {
    auto request = std::make_shared<WebRequest>(url, kind);
    const std::uint64_t id = nextId_++;
    pending_.emplace(id, request);
    if (!isWebAddress(url)) {
        WebAnswer a;
        a.failure = WebFailure::Refused;
        a.why = "only http and https addresses with a host and no user information are fetched";
        refused_.emplace_back(id, std::move(a));
    } else {
        begin(id, url, kind);
    }
    return request;
}

void WebClient::deliver() {
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [id, answer] : refused) complete(id, std::move(answer));
    deliverAnswers();
}

// An id that is unknown or already completed is ignored, so a second answer changes nothing.
// Erasing drops only the client's share of the request; the caller's pointer still reads the
// answer.
void WebClient::complete(std::uint64_t id, WebAnswer answer) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    WebRequest& r = *it->second;
    r.answer_ = std::move(answer);
    r.done_ = true;
    pending_.erase(it);
}

WebClient* WebClient::of(const World& world) { return world.service<WebClient>(); }

void installWebClient(World& world, std::unique_ptr<WebClient> client) {
    if (world.service<WebClient>()) {
        world.log().error("a web client is already installed in this world");
        return;
    }
    WebClient& c = world.own<WebClient>(std::move(client));
    world.addFrameStartHook([&c] { c.deliver(); });
}

bool isWebAddress(std::string_view url) {
    return webOrigin(url).ok;
}

bool redirectAllowed(std::string_view from, std::string_view to, const WebLimits& limits, std::string& why) {
    const WebOrigin a = webOrigin(from);
    const WebOrigin b = webOrigin(to);
    if (!b.ok) {
        why = "redirected to \"" + printableText(to) + "\", which is not a plain http or https address";
        return false;
    }
    // Comes before the host tests, so neither the same host nor a name in redirectHosts can excuse
    // a step down from https.
    if (a.https && !b.https) {
        why = "redirected from https to http (\"" + printableText(to) + "\")";
        return false;
    }
    if (b.host == a.host) return true;
    // Each allowed name is parsed as an address too, so that both sides of the comparison come out
    // of webOrigin in the same form.
    for (const std::string& host : limits.redirectHosts)
        if (webOrigin("https://" + host).host == b.host) return true;
    why = "redirected to another host (\"" + printableText(to) + "\")";
    return false;
}

WebAnswer makeAnswer(WebKind kind, int status, std::string body, const WebLimits& limits) {
    WebAnswer a;
    a.status = status;
    // A body of exactly the cap passes. The test comes before decoding, so an oversized picture
    // costs no decoding work.
    if (body.size() > limits.capFor(kind)) {
        a.failure = WebFailure::TooLarge;
        a.why = "the answer is larger than " + std::to_string(limits.capFor(kind)) + " bytes";
        return a;
    }
    if (kind == WebKind::Text) {
        a.body = std::move(body);
        return a;
    }
    // The status plays no part here: an HTML page sent with a 404 ends as BadPicture, with the
    // status still set.
    std::string error;
    a.picture = decodePicture(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), limits.picture, error);
    if (!a.picture) {
        a.failure = WebFailure::BadPicture;
        a.why = error;
    }
    return a;
}

}  // namespace engine
