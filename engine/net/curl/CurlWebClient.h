#pragma once
// The web client that fetches for real, on libcurl. One worker thread runs every transfer through
// one multi handle (one pool of connections, one cache of names and TLS sessions) and decodes
// pictures there too; the main thread only hands requests over and collects finished answers at
// frame starts, so a frame never waits for the network.
//
// Every transfer: http and https only, for the address and for each of at most
// WebLimits::maxRedirects redirects; a connect timeout, a total timeout and a low-speed abort; the
// body cap enforced while the body arrives (and up front when the server announces a larger
// length); no signals. The destructor stops whatever is in flight and joins the thread, so the
// game can quit in the middle of a download; answers that had not been delivered are dropped.
#include <condition_variable>
#include <cstdint>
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

    // Transfers handed to the worker and not yet finished. Any thread.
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
    void run();
    void wake();

    const Options options_;
    void* multi_ = nullptr;  // CURLM*, used by the worker (and by wake() from any thread)
    void* share_ = nullptr;  // CURLSH*
    mutable std::mutex mutex_;
    std::vector<Job> incoming_;
    std::vector<std::pair<std::uint64_t, WebAnswer>> finished_;
    std::size_t inFlight_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
