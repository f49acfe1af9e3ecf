// Trace lines: one JSON line an event, whatever the game's text holds, for any reader that splits
// lines (Python's splitlines splits on U+0085, U+2028 and U+2029 too).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "apps/common/TraceWriter.h"

namespace {

TEST(TraceWriter, EveryEventIsOneLineThatReadsBackAsItWas) {
    const std::string texts[] = {
        "a\nb\rc",  "esc \x1b[2J", "del \x7f", "nel \xc2\x85", "c1 \xc2\x9b", "ls \xe2\x80\xa8 ps \xe2\x80\xa9",
        "plain ä …",
    };
    for (const std::string& text : texts) {
        engine::TraceEvent e{1.5, 90, "log", {{"level", "error"}, {"text", text}}};
        const std::string line = apps::traceLine(e);
        for (const char* breaker : {"\n", "\r", "\x1b", "\x7f", "\xc2\x85", "\xc2\x9b", "\xe2\x80\xa8", "\xe2\x80\xa9"})
            EXPECT_EQ(line.find(breaker), std::string::npos) << line;
        EXPECT_EQ(nlohmann::json::parse(line)["text"], text) << line;
    }
    engine::TraceEvent plain{2, 120, "scene", {{"index", 1}, {"name", "loading"}}};
    EXPECT_EQ(apps::traceLine(plain), R"({"t":2,"frame":120,"ev":"scene","index":1,"name":"loading"})");
}

}  // namespace
