#include "engine/net/curl/CurlWebClient.h"

#include <curl/curl.h>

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

struct CurlWebClient::Transfer {
    std::uint64_t id = 0;
    WebKind kind = WebKind::Text;
    std::string url;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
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
    if (multi_) {
        curlMultiSetopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, 4L);
        curlMultiSetopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 2L);
        worker_ = std::thread([this] { run(); });
    }
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake();
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
    if (share_) curl_share_cleanup(share_);
}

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

    auto start = [&](Job& job) -> std::unique_ptr<Transfer> {
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->kind = job.kind;
        t->url = std::move(job.url);
        t->cap = lim.capFor(job.kind);
        t->easy = curl_easy_init();
        if (!t->easy) return t;
        CURL* e = t->easy;
        curlEasySetopt(e, CURLOPT_URL, t->url.c_str());
        curlEasySetopt(e, CURLOPT_HTTPGET, 1L);
        curlEasySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curlEasySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curlEasySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curlEasySetopt(e, CURLOPT_MAXREDIRS, lim.maxRedirects);
        curlEasySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, lim.connectTimeoutMs);
        curlEasySetopt(e, CURLOPT_TIMEOUT_MS, lim.totalTimeoutMs);
        curlEasySetopt(e, CURLOPT_LOW_SPEED_LIMIT, lim.lowSpeedBytes);
        curlEasySetopt(e, CURLOPT_LOW_SPEED_TIME, lim.lowSpeedSeconds);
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

    auto answerOf = [&](Transfer& t, CURLcode result) -> WebAnswer {
        switch (result) {
            case CURLE_OK: break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT:
                return failure(WebFailure::Offline, t.error[0] ? t.error : curl_easy_strerror(result));
            case CURLE_OPERATION_TIMEDOUT:
                return failure(WebFailure::TimedOut, t.error[0] ? t.error : curl_easy_strerror(result));
            case CURLE_FILESIZE_EXCEEDED:
                return failure(WebFailure::TooLarge, "the answer is larger than " + std::to_string(t.cap) + " bytes");
            case CURLE_UNSUPPORTED_PROTOCOL:
                return failure(WebFailure::Refused, std::string("only http and https are fetched, redirects included (") +
                                                        (t.error[0] ? t.error : curl_easy_strerror(result)) + ")");
            case CURLE_TOO_MANY_REDIRECTS:
                return failure(WebFailure::Refused, "more than " + std::to_string(lim.maxRedirects) + " redirects");
            default:
                if (t.tooLarge)
                    return failure(WebFailure::TooLarge, "the answer is larger than " + std::to_string(t.cap) + " bytes");
                return failure(WebFailure::Failed, t.error[0] ? t.error : curl_easy_strerror(result));
        }
        long status = 0;
        curlEasyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        return makeAnswer(t.kind, static_cast<int>(status), std::move(t.body), lim);
    };

    auto finish = [&](std::uint64_t id, WebAnswer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.emplace_back(id, std::move(answer));
        --inFlight_;
    };

    while (true) {
        std::vector<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            jobs.swap(incoming_);
        }
        for (Job& job : jobs) {
            std::unique_ptr<Transfer> t = start(job);
            if (!t->easy || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
                if (t->easy) curl_easy_cleanup(t->easy);
                finish(t->id, failure(WebFailure::Failed, "libcurl could not start the transfer"));
                continue;
            }
            CURL* e = t->easy;
            active.emplace(e, std::move(t));
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURL* e = m->easy_handle;
            const CURLcode result = m->data.result;
            auto it = active.find(e);
            if (it == active.end()) continue;
            WebAnswer a = answerOf(*it->second, result);
            curl_multi_remove_handle(multi_, e);
            curl_easy_cleanup(e);
            const std::uint64_t id = it->second->id;
            active.erase(it);
            finish(id, std::move(a));
        }
        // Sleeps until a socket has news, a transfer's timer is due, or wake() is called.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [e, t] : active) {
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
    }
}

}  // namespace engine
