#pragma once
// The simulator's table of canned web answers (--net FILE), a JSON file:
//
//   {"answers": [
//     {"url": "https://promo.example/farm/status", "status": 200, "body": "farm-status.txt"},
//     {"url": "https://promo.example/farm/tile", "picture": "farm.png", "delay": 1.5},
//     {"url": "https://promo.example/zoo/link", "error": "no route to host"}
//   ]}
//
// Each answer has an address and either a body (a file, read as it is: text or picture), a
// picture (the same, named for what it holds), or a network error with its reason; a status (200
// unless given) and a delay in simulated seconds (0 unless given). Files are found beside the
// table. An address listed more than once answers its requests in turn.
#include <optional>
#include <string>
#include <vector>

#include "engine/net/CannedWebClient.h"

namespace apps {

// The answers, or nothing with `error` saying what is wrong (file, entry and key).
std::optional<std::vector<engine::CannedAnswer>> readNetTable(const std::string& path, std::string& error);

}  // namespace apps
