#pragma once
// The game's web requests: a GET whose answer is text and a GET whose answer is a picture. A
// request is made on the main thread and never blocks it: it becomes done at a later frame start
// (never during the call that made it), and timed sequences await it with waitUntil(done()).
// After that it tells whether it failed (no network, refused, too large, too slow, not a picture)
// and otherwise holds the answer: an error status such as 404 is not a failure, its body is the
// answer.
//
// Only http and https addresses are fetched, and a redirect only to the same host (or one the
// limits name) and never from https down to http. The timeouts count from when a request's
// transfer starts, not from when it was asked for. A client works on threads of its own, or none
// (the simulator's table of canned answers); the game sees none of them, so a web build can bring
// its own client without the game noticing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/UrlCheck.h"
#include "engine/media/Picture.h"
#include "engine/net/PictureDecoder.h"

namespace engine {

class World;

enum class WebKind { Text, Picture };

// Why a request failed.
enum class WebFailure {
    None,
    Offline,     // no network: none in this run, no name resolution, no connection
    Refused,     // not an http or https address, or redirected elsewhere, or redirected too often
    TooLarge,    // the body outgrew its cap while it arrived
    TimedOut,    // no connection in time, no whole answer in time, or the answer came too slowly
    BadPicture,  // a picture was asked for and the body is not a PNG or JPEG within the limits
    Failed,      // anything else (a broken connection, TLS, a protocol error)
};
const char* failureName(WebFailure failure);

struct WebAnswer {
    WebFailure failure = WebFailure::None;
    std::string why;                         // what went wrong, for the log
    int status = 0;                          // HTTP status of the final answer
    std::string body;                        // text requests
    std::shared_ptr<const Picture> picture;  // picture requests
};

class WebRequest {
public:
    WebRequest(std::string url, WebKind kind) : url_(std::move(url)), kind_(kind) {}
    const std::string& url() const { return url_; }
    WebKind kind() const { return kind_; }
    bool done() const { return done_; }
    // Done without an answer: what the game calls a network-level error.
    bool failed() const { return done_ && answer_.failure != WebFailure::None; }
    const WebAnswer& answer() const { return answer_; }

private:
    friend class WebClient;
    std::string url_;
    WebKind kind_;
    bool done_ = false;
    WebAnswer answer_;
};

// What a client allows an answer. Every figure can be set, so tests of slow servers run in
// seconds; the defaults are the game's.
struct WebLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // An answer slower than lowSpeedBytes a second for lowSpeedSeconds is given up.
    long lowSpeedBytes = 64;
    long lowSpeedSeconds = 10;
    long maxRedirects = 5;
    // A redirect is followed only to the host it came from (any port) or to one of these, and
    // never from https to http: where a tile and its link come from is our server's to say, not
    // a redirect's.
    std::vector<std::string> redirectHosts;
    std::size_t maxTextBytes = 256 * 1024;
    std::size_t maxPictureBytes = 8 * 1024 * 1024;
    PictureLimits picture;
    std::size_t capFor(WebKind kind) const { return kind == WebKind::Text ? maxTextBytes : maxPictureBytes; }
};

class WebClient {
public:
    virtual ~WebClient() = default;
    WebClient() = default;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Main thread. An address that is not http or https fails (Refused) without going anywhere.
    std::shared_ptr<const WebRequest> get(const std::string& url, WebKind kind);
    // Main thread, at each frame start (installWebClient arranges it): completes every request
    // whose answer is in.
    void deliver();
    // Requests made and not yet done.
    std::size_t pending() const { return pending_.size(); }

    // The client installed in the world, or null.
    static WebClient* of(const World& world);

protected:
    // Start fetching; call complete() with the same id from deliverAnswers() once the answer is in.
    virtual void begin(std::uint64_t id, const std::string& url, WebKind kind) = 0;
    // Main thread: hand in every answer that has arrived, through complete().
    virtual void deliverAnswers() = 0;
    void complete(std::uint64_t id, WebAnswer answer);

private:
    std::map<std::uint64_t, std::shared_ptr<WebRequest>> pending_;
    std::vector<std::pair<std::uint64_t, WebAnswer>> refused_;
    std::uint64_t nextId_ = 1;
};

// Makes `client` the world's (world.service<WebClient>()) and delivers its answers at every frame
// start. Once per world; a second call is an error line and changes nothing.
void installWebClient(World& world, std::unique_ptr<WebClient> client);

// "http://" or "https://" (any letter case) followed by a host, with no user information before it.
bool isWebAddress(std::string_view url);

// Whether a redirect from `from` to `to` may be followed under the limits; if not, `why` says why.
bool redirectAllowed(std::string_view from, std::string_view to, const WebLimits& limits, std::string& why);

// Checks an answer's body against the limits: text as it is, a picture decoded. Any thread.
WebAnswer makeAnswer(WebKind kind, int status, std::string body, const WebLimits& limits);

}  // namespace engine
