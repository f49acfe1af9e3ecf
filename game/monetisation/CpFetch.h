#pragma once
// What the cross-promotion components share about their web requests: asking through the world's
// web client, and saying in one line what went wrong. A request that fails because the device has
// no network is not worth a line on every visit to the menu; any other failure (a refused
// redirect, an answer too large or too slow, a picture that does not decode) is.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/net/WebClient.h"

namespace game {

// Where a program that fetches for real asks for the promoted apps: the scenes name them on the
// promotion host ("https://cp.lawnpatch.example/apps/busy-bees/tile.png"), and `address` takes
// the place of that host ("http://127.0.0.1:8080/promo/" asks for
// "http://127.0.0.1:8080/promo/apps/busy-bees/tile.png"). Empty, the build has no promotion
// address: nothing is asked for, and the log says so once. A world without one (the simulator,
// whose canned answers are keyed by the scenes' addresses) asks for the addresses as they stand.
struct CpHost {
    std::string address;
    bool toldNone = false;
};

// The address a promotion request goes to: `url` with its scheme and host replaced by `address`
// (a `url` of no such form is left as it is, for the web client to refuse).
std::string cpRelocate(const std::string& url, const std::string& address);

// The request, or null when nothing is fetched: the world has no web client, or no promotion
// address.
std::shared_ptr<const engine::WebRequest> cpFetch(engine::World& world, const std::string& url, engine::WebKind kind);
void cpReportFailure(engine::World& world, const std::string& who, const engine::WebRequest& request);
// A fetched text as it goes into the log: printable and at most a line long.
std::string cpLogText(const std::string& text);

}  // namespace game
