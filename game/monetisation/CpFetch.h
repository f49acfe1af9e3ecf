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

// The request, or null when the world has no web client (nothing is fetched then).
std::shared_ptr<const engine::WebRequest> cpFetch(engine::World& world, const std::string& url, engine::WebKind kind);
void cpReportFailure(engine::World& world, const std::string& who, const engine::WebRequest& request);
// A fetched text as it goes into the log: printable and at most a line long.
std::string cpLogText(const std::string& text);

}  // namespace game
