#pragma once
// Web answers from a table instead of the network, for the simulator and the tests: each address
// has a status and a body (the bytes of a text or a picture), or a network error, and optionally
// a delay in simulated seconds. Answers arrive at frame starts, in step with the frames, so a run
// is the same every time: a request made during one frame is answered at the first frame start
// at least `delay` seconds later (the next frame's when there is no delay); two due together come
// in the order they were asked. Bodies meet the same caps and the same picture decoder as real
// answers. An address listed more than once answers its requests in turn, its last entry
// answering every later one. An address the table lacks fails, saying so; with no table at all
// (offline()) every request fails as if there were no network.
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebClient.h"

namespace engine {

struct CannedAnswer {
    std::string url;
    int status = 200;
    std::string body;
    double delay = 0;
    std::optional<std::string> networkError;  // fails (as no connection) with this reason
};

class CannedWebClient : public WebClient {
public:
    CannedWebClient(const World& world, std::vector<CannedAnswer> table, WebLimits limits = {});
    // No table: the network is not there.
    static std::unique_ptr<CannedWebClient> offline(const World& world);
    // Every address asked for, in the order asked (refused ones never get here).
    const std::vector<std::string>& asked() const { return asked_; }

protected:
    void begin(std::uint64_t id, const std::string& url, WebKind kind) override;
    void deliverAnswers() override;

private:
    struct Waiting {
        double due;
        std::uint64_t id;
        const CannedAnswer* answer;  // null: not in the table
        std::string url;
        WebKind kind;
    };
    const World& world_;
    std::vector<CannedAnswer> table_;
    bool offline_ = false;
    WebLimits limits_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> asked_;
};

}  // namespace engine
