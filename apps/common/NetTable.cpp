/*
 * Loads a JSON table of web answers, together with the files its entries name, into memory.
 * readNetTable() checks the file, then the shape of the root, then each entry key by key, and
 * builds one CannedAnswer per entry in table order. The first problem ends the reading: `error` is
 * filled and no partial list is returned. Messages count entries from 0, so the third one is
 * "answers/2".
 */
#include "apps/common/NetTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace apps {

namespace {
// Binary mode keeps the bytes unchanged, which pictures need. An empty file still counts as read
// and gives an empty string.
bool readFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

std::optional<std::vector<engine::CannedAnswer>> readNetTable(const std::string& path, std::string& error) {
    using nlohmann::json;
    std::string text;
    if (!readFile(path, text)) {
        error = path + ": cannot read the table of answers";
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = path + ": malformed JSON: " + e.what();
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("answers") || !root["answers"].is_array()) {
        error = path + ": a table is an object with an \"answers\" list";
        return std::nullopt;
    }
    // For "tables/net.json" this is "tables"; for a bare file name it is empty, and the entries'
    // files are then looked up from the working directory.
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::vector<engine::CannedAnswer> out;
    const json& answers = root["answers"];
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const json& a = answers[i];
        const std::string where = path + ": answers/" + std::to_string(i);
        // Returns std::nullopt, which converts to the function's result, so "return fail(...)"
        // both records the message and leaves.
        auto fail = [&](const std::string& what) {
            error = where + ": " + what;
            return std::nullopt;
        };
        if (!a.is_object()) return fail("expected an object");
        engine::CannedAnswer c;
        // Counts the keys that supply the content. An entry with both "body" and "picture" reaches
        // 2 and one with neither stays at 0; both are refused after the loop, when all keys have
        // been seen.
        int bodies = 0;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            if (k == "url" || k == "body" || k == "picture" || k == "error") {
                if (!v.is_string()) return fail("\"" + k + "\" must be a string");
                const std::string s = v.get<std::string>();
                if (k == "url") c.url = s;
                else if (k == "error") {
                    c.networkError = s;
                    ++bodies;
                } else {
                    // With std::filesystem an absolute `s` replaces `dir` instead of being
                    // appended to it.
                    if (!readFile(dir / s, c.body)) return fail("cannot read " + (dir / s).string());
                    ++bodies;
                }
            } else if (k == "status") {
                // The type test comes first because get() throws on a string. A status written
                // 200.0 is a floating-point number in JSON and is refused.
                if (!v.is_number_integer() || v.get<long long>() < 100 || v.get<long long>() > 599)
                    return fail("\"status\" must be an HTTP status from 100 to 599");
                c.status = v.get<int>();
            } else if (k == "delay") {
                if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600)
                    return fail("\"delay\" must be a number of seconds from 0 to 3600");
                c.delay = v.get<double>();
            } else {
                // Unknown keys are errors, so a misspelt "dealy" is reported instead of leaving
                // the delay at its default.
                return fail("unknown key \"" + k + "\"");
            }
        }
        if (c.url.empty()) return fail("an answer needs a \"url\"");
        if (bodies != 1) return fail("an answer has one of \"body\", \"picture\" or \"error\"");
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace apps
