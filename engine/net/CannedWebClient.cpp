#include "engine/net/CannedWebClient.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
// Simulated times are sums of frame steps; an answer due at a frame must not miss it by rounding.
constexpr double kDueEpsilon = 1e-9;
}  // namespace

CannedWebClient::CannedWebClient(const World& world, std::vector<CannedAnswer> table, WebLimits limits)
    : world_(world), table_(std::move(table)), limits_(limits) {}

std::unique_ptr<CannedWebClient> CannedWebClient::offline(const World& world) {
    auto c = std::make_unique<CannedWebClient>(world, std::vector<CannedAnswer>{});
    c->offline_ = true;
    return c;
}

void CannedWebClient::begin(std::uint64_t id, const std::string& url, WebKind kind) {
    const auto before = static_cast<std::size_t>(std::count(asked_.begin(), asked_.end(), url));
    asked_.push_back(url);
    const CannedAnswer* found = nullptr;
    std::size_t seen = 0;
    if (!offline_)
        for (const CannedAnswer& a : table_)
            if (a.url == url) {
                found = &a;  // the last entry stands for every request past the others
                if (seen++ == before) break;
            }
    waiting_.push_back({world_.time() + (found ? std::max(0.0, found->delay) : 0.0), id, found, url, kind});
}

void CannedWebClient::deliverAnswers() {
    // Ids grow with every request, so (due, id) is due time first, then the order of asking.
    std::stable_sort(waiting_.begin(), waiting_.end(), [](const Waiting& a, const Waiting& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    const double now = world_.time() + kDueEpsilon;
    std::size_t n = 0;
    while (n < waiting_.size() && waiting_[n].due <= now) ++n;
    std::vector<Waiting> due(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(n));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(n));
    for (const Waiting& w : due) {
        WebAnswer a;
        if (offline_) {
            a.failure = WebFailure::Offline;
            a.why = "no network";
        } else if (!w.answer) {
            a.failure = WebFailure::Failed;
            a.why = "the table of answers has none for this address";
        } else if (w.answer->networkError) {
            a.failure = WebFailure::Offline;
            a.why = *w.answer->networkError;
        } else {
            a = makeAnswer(w.kind, w.answer->status, w.answer->body, limits_);
        }
        complete(w.id, std::move(a));
    }
}

}  // namespace engine
