/*
 * Starts a browser fetch for a request and turns what comes back into a WebAnswer. begin notes the
 * id and kind and calls lp_fetch; later browser.js asks lp_fetch_room for a buffer, fills it, and
 * calls lp_fetch_arrived, which gives the bytes to the current client. The two calls share one
 * buffer, so they must come as a pair, with no other answer between them. The finished answer
 * waits in arrived_ until deliverAnswers passes it to complete.
 */
#include "engine/backend/web/FetchWebClient.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "engine/backend/web/Browser.h"
#include "engine/core/UrlCheck.h"
#include "engine/media/Picture.h"

namespace engine {

namespace {
FetchWebClient* currentClient = nullptr;  // a page has one game and so one client
std::string incoming;                     // the body of the answer browser.js is handing over
}  // namespace

// browser.js: room for an answer's `size` bytes, then the answer itself.
extern "C" EMSCRIPTEN_KEEPALIVE char* lp_fetch_room(int size) {
    incoming.assign(static_cast<std::size_t>(std::max(0, size)), '\0');
    return incoming.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void lp_fetch_arrived(double id, int failure, int status, const char* why, int width,
                                                       int height) {
    // Taken out before the client is looked up, so the shared buffer is emptied even when nobody
    // wants the answer.
    std::string body = std::move(incoming);
    incoming.clear();
    if (!currentClient) return;  // the game has gone: nobody waits for it
    // The number comes from script, so one outside None to Failed counts as Failed before it is
    // cast to the enum.
    if (failure < static_cast<int>(WebFailure::None) || failure > static_cast<int>(WebFailure::Failed))
        failure = static_cast<int>(WebFailure::Failed);
    currentClient->arrived(static_cast<std::uint64_t>(id), static_cast<WebFailure>(failure), status, why ? why : "",
                           std::move(body), width, height);
}

FetchWebClient::FetchWebClient(WebLimits limits) : limits_(limits) { currentClient = this; }

FetchWebClient::~FetchWebClient() {
    // A newer client may have taken the place; it stays registered when an older one goes.
    if (currentClient == this) currentClient = nullptr;
}

void FetchWebClient::begin(std::uint64_t id, const std::string& url, WebKind kind) {
    // Noted before the fetch starts, because arrived drops an answer whose id is not in the list.
    asked_.push_back({id, kind});
    const bool picture = kind == WebKind::Picture;
    std::string hosts;
    // Builds one comma-separated text, with no comma before the first host; an empty list gives an
    // empty text.
    for (const std::string& h : limits_.redirectHosts)
        hosts += (hosts.empty() ? "" : ",") + webOrigin("https://" + h).host;
    lp_fetch(static_cast<double>(id), url.c_str(), picture ? 1 : 0, static_cast<double>(limits_.capFor(kind)),
             static_cast<double>(limits_.totalTimeoutMs), limits_.picture.maxWidth, limits_.picture.maxHeight,
             hosts.c_str());
}

void FetchWebClient::arrived(std::uint64_t id, WebFailure failure, int status, std::string why, std::string body,
                             int width, int height) {
    auto it = std::find_if(asked_.begin(), asked_.end(), [id](const Asked& a) { return a.id == id; });
    // An unknown id, or a second answer to the same request, ends here, since the first answer
    // erased the entry.
    if (it == asked_.end()) return;
    const WebKind kind = it->kind;
    asked_.erase(it);
    WebAnswer a;
    if (failure != WebFailure::None) {
        a.failure = failure;
        a.status = status;
        a.why = std::move(why);
    } else if (kind == WebKind::Text) {
        a = makeAnswer(kind, status, std::move(body), limits_);
    } else if (width <= 0 || height <= 0 || body.size() != static_cast<std::size_t>(width) * height * 4) {
        // RGBA takes four bytes a pixel: a 2 x 3 picture must come with exactly 24 bytes, and one
        // with no area is refused too.
        a.failure = WebFailure::BadPicture;
        a.status = status;
        a.why = "the browser gave no whole picture";
    } else {
        auto p = std::make_shared<Picture>();
        p->width = width;
        p->height = height;
        p->rgba.assign(body.begin(), body.end());
        a.status = status;
        a.picture = std::move(p);
    }
    arrived_.emplace_back(id, std::move(a));
}

void FetchWebClient::deliverAnswers() {
    // Moved out first, so an answer that arrives while complete runs lands in the emptied list and
    // waits for the next call instead of changing the list being walked.
    auto answers = std::move(arrived_);
    arrived_.clear();
    for (auto& [id, answer] : answers) complete(id, std::move(answer));
}

}  // namespace engine
