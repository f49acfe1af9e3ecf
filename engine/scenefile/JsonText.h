#pragma once
// The text of a scene file (or a file it names) parsed as JSON, with a line that keeps the reason
// when it is not: where it went wrong as line:column, and for a number JSON cannot hold (NaN,
// Infinity, one too large for a double) also the path of the value, as the checks of fields say it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The document, or nothing with one line in `errors` ("LABEL:2:22: ...").
std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& label,
                                            std::vector<std::string>& errors);

// "line:column" of a byte of the text, both from 1.
std::string lineColumn(const std::string& text, std::size_t byte);

}  // namespace engine
