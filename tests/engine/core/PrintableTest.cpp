// Outside text in a message: whatever would split the line or drive a terminal is escaped, a long
// quote is cut, and the log keeps every line one line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace {

TEST(Printable, EscapesWhatBreaksALineOrDrivesATerminalAndKeepsTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, 42", "plain text, 42"},
        {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"next\xc2\x85line", "next\\u0085line"},
        {"c1 \xc2\x9b" "31m", "c1 \\u009b31m"},
        {"line\xe2\x80\xa8sep\xe2\x80\xa9para", "line\\u2028sep\\u2029para"},
        {"Mähdrescher \xe2\x80\xa6 \xf0\x9f\x8c\xb1", "Mähdrescher \xe2\x80\xa6 \xf0\x9f\x8c\xb1"},
        {"bad \xff\xc0\x80 utf8 \xe2\x80", "bad \\xff\\xc0\\x80 utf8 \\xe2\\x80"},
        {"already \\x0a escaped", "already \\x0a escaped"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(engine::printable(in), out) << in;
        EXPECT_EQ(engine::printable(engine::printable(in)), out) << "escaping twice changes nothing";
    }
}

TEST(Printable, ALongQuoteIsCutWithAnEllipsisOnACharacterBoundary) {
    EXPECT_EQ(engine::quote(std::string(100, 'k')), "\"" + std::string(100, 'k') + "\"");
    EXPECT_EQ(engine::quote(std::string(10 * 1024 * 1024, 'k')), "\"" + std::string(100, 'k') + "\xe2\x80\xa6\"");
    // Neither an escape nor a character is split at the cut.
    EXPECT_EQ(engine::printable(std::string(9, 'a') + "\n", 10), std::string(9, 'a') + "\xe2\x80\xa6");
    EXPECT_EQ(engine::printable(std::string(9, 'a') + "\xc3\xa4", 10), std::string(9, 'a') + "\xe2\x80\xa6");
}

TEST(Printable, EveryLogLineIsOneLine) {
    engine::Log log;
    log.error("object \"box\nerror: forged\" is missing\x1b[2J");
    EXPECT_EQ(log.lines().back().text, "object \"box\\x0aerror: forged\" is missing\\x1b[2J");
}

}  // namespace
