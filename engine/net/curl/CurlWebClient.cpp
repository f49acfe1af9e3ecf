/*
 * Fetches web requests with libcurl on a worker thread and decodes pictures on a second one, so
 * that neither holds up the main thread. begin() queues a job in incoming_ and wakes run(), which
 * starts and redirects the transfers. A finished text goes to finished_, a picture passes through
 * toDecode_ and decodeLoop() first, and deliverAnswers() hands finished_ over on the main thread.
 * mutex_ guards these queues, stop_ and inFlight_, while the transfers belong to run() alone. Both
 * threads must be joined before the libcurl handles are freed.
 */
#include "engine/net/curl/CurlWebClient.h"

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <memory>

#include "engine/net/curl/CurlLoader.h"

namespace engine {

namespace {

bool curlReady() {
    // Once per process, before the first handle; never undone (other code may use libcurl too).
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

namespace {

// Four connections is plenty for a row of tiles; two to one host is what a browser would open.
constexpr std::size_t kMaxTransfers = 4;
constexpr int kMaxPerHost = 2;

using Clock = std::chrono::steady_clock;

}  // namespace

// One request on its way, through all its redirects. libcurl holds raw pointers to the object and
// to its error buffer, so it must not move or die before its easy handle is cleaned up, which
// run() does by hand.
struct CurlWebClient::Transfer {
    std::uint64_t id = 0;
    WebKind kind = WebKind::Text;
    std::string url;
    std::string host;  // the host it was let out of the queue for
    Clock::time_point started;
    long redirects = 0;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90
        // bytes held, a piece of 10 fits and a piece of 11 is turned away whole.
        if (n > t->cap - t->body.size()) {
            // Returning less than was given ends the transfer; the cap is never exceeded in memory.
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }
};

CurlWebClient::CurlWebClient(Options options) : options_(std::move(options)) {
    if (!curlReady()) return;  // every request will fail, saying why
    multi_ = curl_multi_init();
    share_ = curl_share_init();
    if (share_) {
        // One worker thread uses the share, so it needs no locks.
        curlShareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curlShareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    // Started last, because run() uses multi_ and share_ without a lock. Without multi_ there are
    // no threads, and begin() fails each request itself.
    if (multi_) {
        worker_ = std::thread([this] { run(); });
        decoder_ = std::thread([this] { decodeLoop(); });
    }
}

CurlWebClient::~CurlWebClient() {
    {
        // Set under the mutex so that the decoder cannot test stop_, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    decodeWanted_.notify_all();
    wake();
    if (worker_.joinable()) worker_.join();
    if (decoder_.joinable()) decoder_.join();
    if (multi_) curl_multi_cleanup(multi_);
    if (share_) curl_share_cleanup(share_);
}

// Unlike most of the multi interface, curl_multi_wakeup may be called from another thread. If the
// worker is not polling yet, its next poll returns at once, so a job queued just before it is not
// left waiting.
void CurlWebClient::wake() {
    if (multi_) curl_multi_wakeup(multi_);
}

std::size_t CurlWebClient::transfersInFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void CurlWebClient::begin(std::uint64_t id, const std::string& url, WebKind kind) {
    if (!multi_) {
        WebAnswer a;
        a.failure = WebFailure::Failed;
        a.why = "libcurl could not be started";
        // Skips finish(), which would take one off inFlight_ for a request that was never counted.
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.emplace_back(id, std::move(a));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back({id, url, kind});
        ++inFlight_;
    }
    wake();
}

void CurlWebClient::deliverAnswers() {
    std::vector<std::pair<std::uint64_t, WebAnswer>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
    }
    for (auto& [id, answer] : done) complete(id, std::move(answer));
}

// Called from the worker and the decoder. inFlight_ falls as the answer is queued, so it covers
// requests still waiting or being decoded, but not answers awaiting delivery.
void CurlWebClient::finish(std::uint64_t id, WebAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.emplace_back(id, std::move(answer));
    --inFlight_;
}

void CurlWebClient::decodeLoop() {
    while (true) {
        Body body;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            decodeWanted_.wait(lock, [this] { return stop_ || !toDecode_.empty(); });
            // Stopping wins over work: bodies still queued are dropped undecoded.
            if (stop_) return;
            body = std::move(toDecode_.front());
            toDecode_.pop_front();
        }
        // Decoded outside the lock, so a slow picture does not block begin(), deliverAnswers() or
        // the worker.
        finish(body.id, makeAnswer(WebKind::Picture, body.status, std::move(body.bytes), options_.limits));
    }
}

namespace {

WebAnswer failure(WebFailure kind, std::string why) {
    WebAnswer a;
    a.failure = kind;
    a.why = std::move(why);
    return a;
}

}  // namespace

void CurlWebClient::run() {
    const WebLimits& lim = options_.limits;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::deque<Job> waiting;
    std::map<std::string, int> perHost;

    // What is left of the request's total time, counted from when its first transfer started.
    auto msLeft = [&](const Transfer& t) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.started).count();
        return lim.totalTimeoutMs - static_cast<long>(spent);
    };
    auto timedOut = [&] {
        return failure(WebFailure::TimedOut, "no whole answer within " + std::to_string(lim.totalTimeoutMs) + " ms");
    };

    // Sets up a transfer without adding it to multi_. If no handle can be had, the Transfer still
    // comes back, with easy null, so that admit() has an id to report the failure under.
    auto start = [&](Job& job) -> std::unique_ptr<Transfer> {
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->kind = job.kind;
        t->url = std::move(job.url);
        t->host = webOrigin(t->url).host;
        t->started = Clock::now();
        t->cap = lim.capFor(job.kind);
        t->easy = curl_easy_init();
        if (!t->easy) return t;
        CURL* e = t->easy;
        curlEasySetopt(e, CURLOPT_URL, t->url.c_str());
        curlEasySetopt(e, CURLOPT_HTTPGET, 1L);
        curlEasySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one at a time, each after redirectAllowed has seen it.
        curlEasySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curlEasySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, lim.connectTimeoutMs);
        curlEasySetopt(e, CURLOPT_TIMEOUT_MS, lim.totalTimeoutMs);
        curlEasySetopt(e, CURLOPT_LOW_SPEED_LIMIT, lim.lowSpeedBytes);
        curlEasySetopt(e, CURLOPT_LOW_SPEED_TIME, lim.lowSpeedSeconds);
        // Stops an answer whose announced length is over the cap; one that announces no length is
        // caught by receive().
        curlEasySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
        curlEasySetopt(e, CURLOPT_NOSIGNAL, 1L);
        curlEasySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curlEasySetopt(e, CURLOPT_WRITEDATA, t.get());
        curlEasySetopt(e, CURLOPT_ERRORBUFFER, t->error);
        curlEasySetopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
        // A proxy from the environment is fine for the world outside, never for this machine.
        curlEasySetopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        if (share_) curlEasySetopt(e, CURLOPT_SHARE, share_);
        if (!options_.trustedCertificates.empty()) {
            curl_blob blob{const_cast<char*>(options_.trustedCertificates.data()), options_.trustedCertificates.size(),
                           CURL_BLOB_COPY};
            curlEasySetopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
        return t;
    };

    auto failureOf = [&](Transfer& t, CURLcode result) -> WebAnswer {
        switch (result) {
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT:
                return failure(WebFailure::Offline, t.error[0] ? t.error : curl_easy_strerror(result));
            case CURLE_OPERATION_TIMEDOUT:
                return failure(WebFailure::TimedOut, t.error[0] ? t.error : curl_easy_strerror(result));
            case CURLE_FILESIZE_EXCEEDED:
                return failure(WebFailure::TooLarge, "the answer is larger than " + std::to_string(t.cap) + " bytes");
            case CURLE_UNSUPPORTED_PROTOCOL:
                return failure(WebFailure::Refused, std::string("only http and https are fetched (") +
                                                        (t.error[0] ? t.error : curl_easy_strerror(result)) + ")");
            default:
                // When receive() turns data away libcurl reports a write error, so this flag is
                // what tells an oversized body from other failures.
                if (t.tooLarge)
                    return failure(WebFailure::TooLarge, "the answer is larger than " + std::to_string(t.cap) + " bytes");
                return failure(WebFailure::Failed, t.error[0] ? t.error : curl_easy_strerror(result));
        }
    };

    // libcurl wants a handle out of the multi before it is cleaned up. The count comes off t.host,
    // not the host in t.url, which a redirect may have changed since admit() counted the transfer.
    auto release = [&](Transfer& t) {
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        if (--perHost[t.host] <= 0) perHost.erase(t.host);
    };

    // Sends the transfer on to the address its answer redirects to, if it may go there; the
    // failure to hand in otherwise. Null `next` means the answer is no redirect.
    auto follow = [&](Transfer& t, const char* next, WebAnswer& refused) -> bool {
        std::string why;
        // With maxRedirects at 5 the fifth redirect is followed, and the sixth, met with redirects
        // already at 5, is refused.
        if (t.redirects >= lim.maxRedirects) {
            refused = failure(WebFailure::Refused, "more than " + std::to_string(lim.maxRedirects) + " redirects");
            return false;
        }
        if (!redirectAllowed(t.url, next, lim, why)) {
            refused = failure(WebFailure::Refused, why);
            return false;
        }
        const long left = msLeft(t);
        // Zero must not reach CURLOPT_TIMEOUT_MS, where it means no limit. With 30000 ms allowed
        // and 12000 spent, the next hop gets 18000.
        if (left <= 0) {
            refused = timedOut();
            return false;
        }
        // A finished handle runs again only once it is removed and added anew; the options not set
        // here stay as start() left them.
        curl_multi_remove_handle(multi_, t.easy);
        t.url = next;
        ++t.redirects;
        t.body.clear();
        t.tooLarge = false;
        t.error[0] = '\0';
        curlEasySetopt(t.easy, CURLOPT_URL, t.url.c_str());
        curlEasySetopt(t.easy, CURLOPT_TIMEOUT_MS, left);
        if (curl_multi_add_handle(multi_, t.easy) != CURLM_OK) {
            refused = failure(WebFailure::Failed, "libcurl could not follow the redirect");
            return false;
        }
        return true;
    };

    auto admit = [&] {
        for (auto it = waiting.begin(); it != waiting.end() && active.size() < kMaxTransfers;) {
            const std::string host = webOrigin(it->url).host;
            // A job whose host is full is passed over, not waited for: from an idle start, a queue
            // for hosts A, A, A, B starts A, A and B and leaves the third A waiting.
            if (perHost[host] >= kMaxPerHost) {
                ++it;
                continue;
            }
            Job job = std::move(*it);
            it = waiting.erase(it);
            std::unique_ptr<Transfer> t = start(job);
            if (!t->easy || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
                if (t->easy) curl_easy_cleanup(t->easy);
                finish(t->id, failure(WebFailure::Failed, "libcurl could not start the transfer"));
                continue;
            }
            ++perHost[host];
            CURL* e = t->easy;
            active.emplace(e, std::move(t));
        }
    };

    while (true) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            for (Job& job : incoming_) waiting.push_back(std::move(job));
            incoming_.clear();
        }
        admit();
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // The handle and result are copied out now, because the message does not outlive the
            // removal of its handle in follow() or release().
            CURL* e = m->easy_handle;
            const CURLcode result = m->data.result;
            auto it = active.find(e);
            if (it == active.end()) continue;
            Transfer& t = *it->second;
            long status = 0;
            curlEasyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
            WebAnswer a;
            bool decode = false;
            if (result != CURLE_OK) {
                a = failureOf(t, result);
            } else {
                char* next = nullptr;
                curlEasyGetinfo(e, CURLINFO_REDIRECT_URL, &next);
                // A 304 that names no new address leaves next null and is treated as an ordinary
                // answer.
                if (next && status / 100 == 3) {
                    // A transfer sent on keeps its place in active and its perHost count;
                    // otherwise follow() has filled in the failure that is handed in below.
                    if (follow(t, next, a)) continue;
                } else if (t.kind == WebKind::Picture) {
                    decode = true;
                } else {
                    a = makeAnswer(t.kind, static_cast<int>(status), std::move(t.body), lim);
                }
            }
            const std::uint64_t id = t.id;
            std::string body = std::move(t.body);
            release(t);
            active.erase(it);
            if (decode) {
                {
                    // Decoding here would stall every other transfer, so the body goes to the
                    // decoder, which calls finish() in its turn.
                    std::lock_guard<std::mutex> lock(mutex_);
                    toDecode_.push_back({id, static_cast<int>(status), std::move(body)});
                }
                decodeWanted_.notify_one();
            } else {
                finish(id, std::move(a));
            }
        }
        // Fills the slots just released, without waiting for the poll below to return.
        admit();
        // Sleeps until a socket has news, a transfer's timer is due, or wake() is called.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by a stop never reach finish(), so their requests do not become done. The
    // handles are cleaned up before active destroys the Transfers they point to.
    for (auto& [e, t] : active) {
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
    }
}

}  // namespace engine
