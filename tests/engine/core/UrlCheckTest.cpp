// Which web addresses the game may open at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/UrlCheck.h"

namespace {

TEST(UrlCheck, OpensOnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        // Held as std::string because one row carries a NUL byte: its length of 22 counts the 20
        // characters up to the slash, the NUL and the x, where a bare literal would end at 20 and
        // lose the case.
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.lawn", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a#b", true},
        {"https://example.com/a@b?c=d@e", true},
        {"https://user@example.com:8080/x", false},
        {"https://x@example.com/", false},
        {"https://play.google.com@evil.example/store", false},
        {"https://@example.com/", false},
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
        // Fresh for each row, so a reason left by one refusal cannot count for the next address.
        std::string why;
        EXPECT_EQ(engine::isOpenableUrl(c.url, &why), c.ok) << engine::printableUrl(c.url);
        // A refusal must give a reason and an accepted address must leave it empty.
        EXPECT_EQ(why.empty(), c.ok) << engine::printableUrl(c.url) << ": " << why;
    }
}

TEST(UrlCheck, AnOriginIsTheSchemeHostAndPortInLowerCase) {
    struct Case {
        const char* url;
        bool ok, https;
        const char* host;
        const char* port;
    };
    const Case cases[] = {
        {"HTTPS://Play.Example:8443/x?y#z", true, true, "play.example", "8443"},
        {"http://127.0.0.1/tile.png", true, false, "127.0.0.1", ""},
        {"http://[::1]:8080/", true, false, "[::1]", "8080"},
        {"https://x@play.example/", false, false, "", ""},
        {"https://:80/", false, false, "", ""},
        {"gopher://play.example/", false, false, "", ""},
        {"https://play.example/\x0a", false, false, "", ""},
        {"https://play.ex ample/", false, false, "", ""},
    };
    for (const Case& c : cases) {
        const engine::WebOrigin o = engine::webOrigin(c.url);
        EXPECT_EQ(o.ok, c.ok) << c.url;
        // The host, port and https values of refused rows are only fillers and are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(o.https, c.https) << c.url;
        EXPECT_EQ(o.host, c.host) << c.url;
        EXPECT_EQ(o.port, c.port) << c.url;
    }
}

// The double quote is escaped too, as \x22, so it cannot end a quoted address early in a log line.
TEST(UrlCheck, LogLinesShowHiddenBytes) {
    EXPECT_EQ(engine::printableUrl("a\nb\x01\"c"), "a\\x0ab\\x01\\x22c");
    EXPECT_EQ(engine::printableUrl("https://example.com/x"), "https://example.com/x");
}

}  // namespace
