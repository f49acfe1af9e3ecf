// The simulator's canned answers: the same caps and decoder as real ones, in step with the frames.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/CannedWebClient.h"
#include "tests/support/Pictures.h"

namespace {

using engine::CannedAnswer;
using engine::WebFailure;
using engine::WebKind;

// Builds a world whose web client answers from a table of address, status, body, delay and
// optional connection error. A request only starts in get(); its answer arrives while a world
// frame runs, so tests ask, run frames, then read. The world owns the client, and the plain
// pointer kept here lasts as long as that world holds it.
struct Canned {
    engine::World world;
    engine::CannedWebClient* client = nullptr;
    explicit Canned(std::vector<CannedAnswer> table, engine::WebLimits limits = {}) {
        auto c = std::make_unique<engine::CannedWebClient>(world, std::move(table), limits);
        // Taken before the move below, which leaves c empty.
        client = c.get();
        engine::installWebClient(world, std::move(c));
    }
    std::shared_ptr<const engine::WebRequest> get(const std::string& url, WebKind kind = WebKind::Text) {
        return client->get(url, kind);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
};

TEST(CannedWebClient, AnswersComeAtTheFrameTheirDelayEndsInTheOrderAsked) {
    Canned net({{"http://a.example/now", 200, "now", 0, {}},
                {"http://a.example/later", 200, "later", 0.5, {}},
                {"http://a.example/also-later", 200, "also later", 0.5, {}}});
    // A frame passes before anything is asked, so the delays are seen to count from the request
    // and not from the world's start.
    net.frames(1);
    auto later = net.get("http://a.example/later");
    auto alsoLater = net.get("http://a.example/also-later");
    // Asked last but without delay, so it is answered first, though not before a frame has run.
    auto now = net.get("http://a.example/now");
    EXPECT_FALSE(now->done());
    net.frames(1);
    EXPECT_TRUE(now->done());
    EXPECT_FALSE(later->done());
    // Starts at 1 for the frame already run since the requests; the bound of 100 ends the loop if
    // no answer comes.
    int frames = 1;
    while (!later->done() && frames < 100) {
        net.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second
    EXPECT_TRUE(alsoLater->done());
    EXPECT_EQ(later->answer().body, "later");
    EXPECT_EQ(alsoLater->answer().body, "also later");
}

TEST(CannedWebClient, AnswersMeetTheCapsAndTheDecoderOfRealOnes) {
    const std::string png = testing_support::pngBytes(8, 8, testing_support::testPixels(8, 8));
    engine::WebLimits limits;
    // The "long" body has 17 bytes, one over this cap.
    limits.maxTextBytes = 16;
    Canned net({{"https://t.example/status", 404, "gone", 0, {}},
                {"https://t.example/tile.png", 200, png, 0, {}},
                {"https://t.example/page", 200, "<html></html>", 0, {}},
                {"https://t.example/long", 200, std::string(17, 'a'), 0, {}},
                {"https://t.example/down", 0, "", 0, std::string("connection reset")}},
               limits);
    struct Case {
        const char* url;
        WebKind kind;
        WebFailure failure;
        int status;
    };
    // An error status such as 404 is still an answer. Failures are a body that isn't a picture,
    // one over the cap, a listed connection error, an unlisted address and a scheme that isn't
    // allowed.
    const Case cases[] = {
        {"https://t.example/status", WebKind::Text, WebFailure::None, 404},
        {"https://t.example/tile.png", WebKind::Picture, WebFailure::None, 200},
        {"https://t.example/page", WebKind::Picture, WebFailure::BadPicture, 200},
        {"https://t.example/long", WebKind::Text, WebFailure::TooLarge, 200},
        {"https://t.example/down", WebKind::Text, WebFailure::Offline, 0},
        {"https://t.example/not-in-the-table", WebKind::Text, WebFailure::Failed, 0},
        {"file:///etc/passwd", WebKind::Text, WebFailure::Refused, 0},
    };
    for (const Case& c : cases) {
        auto r = net.get(c.url, c.kind);
        net.frames(1);
        // Stops here if the request is unfinished, since the answer is read next.
        ASSERT_TRUE(r->done()) << c.url;
        EXPECT_EQ(r->answer().failure, c.failure) << c.url << ": " << r->answer().why;
        if (c.failure == WebFailure::None) {
            EXPECT_EQ(r->answer().status, c.status) << c.url;
        }
    }
    EXPECT_EQ(net.get("https://t.example/status")->url(), "https://t.example/status");
    net.frames(1);
    // Six of the seven cases reach the table, and the extra status request makes seven.
    EXPECT_EQ(net.client->asked().size(), 7u);  // the refused address never reached the table
}

TEST(CannedWebClient, AnAddressListedTwiceAnswersInTurnThenKeepsToItsLast) {
    Canned net({{"https://t.example/link", 200, "first", 0, {}}, {"https://t.example/link", 200, "second", 0, {}}});
    std::vector<std::string> bodies;
    // One frame per request, so each is answered before the next is asked. The third finds no
    // further entry and gets "second" again.
    for (int i = 0; i < 3; ++i) {
        auto r = net.get("https://t.example/link");
        net.frames(1);
        bodies.push_back(r->answer().body);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(CannedWebClient, OfflineEveryRequestFailsAsNoNetwork) {
    engine::World world;
    // This client needs no table: whatever the address, the failure is Offline, and it arrives
    // with the frame like other answers.
    engine::installWebClient(world, engine::CannedWebClient::offline(world));
    auto r = engine::WebClient::of(world)->get("https://t.example/status", WebKind::Text);
    world.frame(1.0 / 60);
    EXPECT_EQ(r->answer().failure, WebFailure::Offline);
}

}  // namespace
