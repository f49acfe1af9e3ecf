#include "apps/common/TraceWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace apps {

namespace {
using ordered = nlohmann::ordered_json;

ordered toJson(const engine::TraceValue& v);

ordered fieldsToJson(const engine::TraceFields& fields) {
    ordered o = ordered::object();
    for (auto& [k, v] : fields) o[k] = toJson(v);
    return o;
}

ordered toJson(const engine::TraceValue& v) {
    return std::visit(
        [](auto&& x) -> ordered {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) return nullptr;
            else if constexpr (std::is_same_v<T, engine::TraceList>) {
                ordered a = ordered::array();
                for (auto& e : x) a.push_back(toJson(e));
                return a;
            } else if constexpr (std::is_same_v<T, engine::TraceFields>) return fieldsToJson(x);
            else if constexpr (std::is_same_v<T, double>) {
                // Whole numbers are written as integers ("2", not "2.0").
                if (std::isfinite(x) && std::floor(x) == x && std::fabs(x) < 1e15) return static_cast<std::int64_t>(x);
                return x;
            } else return x;
        },
        v.v);
}
}  // namespace

std::string traceLine(const engine::TraceEvent& e) {
    ordered o = ordered::object();
    const double t = std::round(e.t * 1e6) / 1e6;
    o["t"] = toJson(engine::TraceValue(t));
    o["frame"] = e.frame;
    o["ev"] = e.ev;
    for (auto& [k, v] : e.fields) o[k] = toJson(v);
    return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void TraceWriter::onTrace(const engine::TraceEvent& event) { out_ << traceLine(event) << '\n'; }

}  // namespace apps
