// Which web addresses the game may open at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/UrlCheck.h"

namespace {

// Checks isOpenableUrl against a table of addresses, both its answer and the reason it writes, and
// then the escaping done by printableUrl, which the failure messages here use.
TEST(UrlCheck, OpensOnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.lawn", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a#b", true},
        {"https://user@example.com:8080/x", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"ftp://example.com/", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nhttps://evil.example", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://ex\xc3\xa4mple.com/", false},
        {" https://example.com", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        // New for each address, since a reason left from a refused one would fail the next
        // accepted one.
        std::string why;
        EXPECT_EQ(engine::isOpenableUrl(c.url, &why), c.ok) << engine::printableUrl(c.url);
        EXPECT_EQ(why.empty(), c.ok) << engine::printableUrl(c.url) << ": " << why;
    }
}

TEST(UrlCheck, LogLinesShowHiddenBytes) {
    // The quote mark is escaped too, as \x22.
    EXPECT_EQ(engine::printableUrl("a\nb\x01\"c"), "a\\x0ab\\x01\\x22c");
    EXPECT_EQ(engine::printableUrl("https://example.com/x"), "https://example.com/x");
}

}  // namespace
