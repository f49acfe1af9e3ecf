#pragma once
// The web client that fetches for real, on libcurl. One worker thread runs every transfer through
// one multi handle (one pool of connections, one cache of names and TLS sessions); a second one
// decodes pictures, so a slow picture never holds a transfer. The main thread only hands requests
// over and collects finished answers at frame starts, so a frame never waits for the network.
//
// At most four transfers run at once, two to any one host; the others wait in a queue of the
// worker's own, and their timeouts start when they leave it. Every transfer: http and https only;
// at most WebLimits::maxRedirects redirects, each checked by redirectAllowed before it is
// followed; a connect timeout, a total timeout over all its redirects and a low-speed abort; the
// body cap enforced while the body arrives (and up front when the server announces a larger
// length); no signals. The destructor stops whatever is in flight and joins the threads, so the
// game can quit in the middle of a download; answers that had not been delivered are dropped.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/WebClient.h"

namespace engine {

class CurlWebClient : public WebClient {
public:
    struct Options {
        WebLimits limits;
        // PEM certificates to trust instead of the system's (tests with a server of their own).
        std::string trustedCertificates;
        std::string userAgent = "LawnPatch/1.0";
    };
    explicit CurlWebClient(Options options);
    CurlWebClient() : CurlWebClient(Options{}) {}
    ~CurlWebClient() override;

    // Requests handed to the worker and not yet answered (waiting, transferring or decoding).
    // Any thread.
    std::size_t transfersInFlight() const;

protected:
    void begin(std::uint64_t id, const std::string& url, WebKind kind) override;
    void deliverAnswers() override;

private:
    struct Job {
        std::uint64_t id;
        std::string url;
        WebKind kind;
    };
    struct Transfer;
    struct Body {
        std::uint64_t id;
        int status;
        std::string bytes;
    };
    void run();
    void decodeLoop();
    void wake();
    void finish(std::uint64_t id, WebAnswer answer);

    const Options options_;
    void* multi_ = nullptr;  // CURLM*, used by the worker (and by wake() from any thread)
    void* share_ = nullptr;  // CURLSH*
    mutable std::mutex mutex_;
    std::vector<Job> incoming_;
    std::vector<std::pair<std::uint64_t, WebAnswer>> finished_;
    std::deque<Body> toDecode_;
    std::condition_variable decodeWanted_;
    std::size_t inFlight_ = 0;
    bool stop_ = false;
    std::thread worker_;
    std::thread decoder_;
};

}  // namespace engine
