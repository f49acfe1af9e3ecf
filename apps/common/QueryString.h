#pragma once
// A web page's query string as run options: "start=level2&ads=nofill&autoplay" sets the options
// of apps/common/Options.h by name, each value %-decoded ('+' is a space) and a key without '='
// a switch turned on. Keys that are no run option are left to the page (it may have its own).
#include <string>
#include <vector>

#include "apps/common/Session.h"

namespace apps {

struct QueryPair {
    std::string key;
    std::string value;
    bool hasValue = false;
};

// The pairs in order; empty keys are dropped. A malformed escape ("%4", "%zz") is kept as it is.
std::vector<QueryPair> parseQuery(const std::string& query);

// Sets every run option the query names; the error lines of values that are not valid, naming
// the option as the query does ("?ads: ..."; the options are then as they were before that pair).
std::vector<std::string> applyQuery(SessionOptions& options, const std::string& query);

}  // namespace apps
