// The libcurl client against real servers on this machine, in real time: answers, error statuses,
// redirects, caps, servers that stall, and quitting in the middle. Frames keep running all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/curl/CurlWebClient.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/Pictures.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::WebFailure;
using engine::WebKind;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Limits that let a stalled server fail in about a second instead of half a minute.
engine::WebLimits quickLimits() {
    engine::WebLimits l;
    l.connectTimeoutMs = 2000;
    // The smallest of the three limits here (1.5 s against 2 s and 30 s), so a stalled server runs
    // into this one first. Tests whose transfers need longer raise it in their own copy.
    l.totalTimeoutMs = 1500;
    l.lowSpeedSeconds = 30;  // the total timeout is the one that counts here
    return l;
}

// A world with a curl client installed, plus a loop that drives it in real time. One Net can serve
// several fetches in a row, which is how the tests check that the client still works after a
// failed request. A test that needs several requests open at once calls get() itself and runs its
// own frames.
struct Net {
    engine::World world;
    // Borrowed: ownership goes to installWebClient in the constructor, so this pointer must not be
    // deleted here or used once the world is gone.
    engine::CurlWebClient* client = nullptr;
    // Real-time frames spent on the last fetch, and the longest of them.
    int framesRun = 0;
    double longestFrame = 0;

    explicit Net(engine::WebLimits limits = quickLimits(), std::string trusted = {}) {
        engine::CurlWebClient::Options o;
        o.limits = limits;
        o.trustedCertificates = std::move(trusted);
        auto c = std::make_unique<engine::CurlWebClient>(o);
        // Taken before the move below, which leaves c null.
        client = c.get();
        engine::installWebClient(world, std::move(c));
    }
    // Asks and runs frames at about 120 a second until the answer is in (ten real seconds at most).
    std::shared_ptr<const engine::WebRequest> fetch(const std::string& url, WebKind kind = WebKind::Text) {
        auto r = engine::WebClient::of(world)->get(url, kind);
        EXPECT_FALSE(r->done()) << "done during the call that made it";
        // Both figures describe one fetch only, so they start again here when a Net is reused.
        framesRun = 0;
        longestFrame = 0;
        const auto start = Clock::now();
        // The bound keeps a request that never finishes from hanging the run. In that case the
        // check after the loop reports it and the unfinished request is still returned, so the
        // caller's own checks run on it as well.
        while (!r->done() && seconds(Clock::now() - start) < 10) {
            // Only the frame is timed, not the 8 ms sleep after it, so a high longestFrame means
            // the frame itself was held up.
            const auto before = Clock::now();
            // The step is fixed at 1/60 s however much real time has passed, so world time and
            // real time drift apart here. The timeouts under test are measured against the steady
            // clock, not the world's.
            world.frame(1.0 / 60);
            longestFrame = std::max(longestFrame, seconds(Clock::now() - before));
            ++framesRun;
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
        EXPECT_TRUE(r->done()) << url << " never finished";
        return r;
    }
};

std::string why(const engine::WebRequest& r) {
    return r.url() + ": " + engine::failureName(r.answer().failure) + ": " + r.answer().why;
}

TEST(CurlWebClient, TextAndPictureAnswers) {
    nettest::LocalServer server;
    const auto pixels = testing_support::testPixels(48, 32);
    const std::string png = testing_support::pngBytes(48, 32, pixels);
    const std::string jpeg = testing_support::jpegBytes(48, 32, pixels);
    server->Get("/link.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("https://play.example/store/apps/details?id=com.example.garden\n", "text/plain");
    });
    // Handlers hold the picture bytes by reference, so those strings must stay alive for as long
    // as a fetch can reach the path.
    server->Get("/tile.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server->Get("/tile.jpg", [&](const httplib::Request&, httplib::Response& res) { res.set_content(jpeg, "image/jpeg"); });

    Net net;
    auto text = net.fetch(server.url("/link.txt"));
    ASSERT_FALSE(text->failed()) << why(*text);
    EXPECT_EQ(text->answer().status, 200);
    EXPECT_EQ(text->answer().body, "https://play.example/store/apps/details?id=com.example.garden\n");
    for (const char* path : {"/tile.png", "/tile.jpg"}) {
        auto pic = net.fetch(server.url(path), WebKind::Picture);
        ASSERT_FALSE(pic->failed()) << why(*pic);
        // An ASSERT, because the next two lines read through the picture pointer.
        ASSERT_TRUE(pic->answer().picture);
        EXPECT_EQ(pic->answer().picture->width, 48);
        EXPECT_EQ(pic->answer().picture->height, 32);
    }
    // A text where a picture was asked for is a failed request, not an empty picture.
    auto notPicture = net.fetch(server.url("/link.txt"), WebKind::Picture);
    EXPECT_EQ(notPicture->answer().failure, WebFailure::BadPicture) << why(*notPicture);
    EXPECT_FALSE(notPicture->answer().picture);
    // A progressive JPEG of hundreds of scans fails with one line, and the client goes on.
    const std::string bomb = testing_support::jpegManyScans(256, 256, 2);
    server->Get("/bomb.jpg", [&](const httplib::Request&, httplib::Response& res) { res.set_content(bomb, "image/jpeg"); });
    auto refused = net.fetch(server.url("/bomb.jpg"), WebKind::Picture);
    EXPECT_EQ(refused->answer().failure, WebFailure::BadPicture) << why(*refused);
    // The whole message is compared, so rewording it in the decoder means changing it here too.
    EXPECT_EQ(refused->answer().why, "JPEG: more than 300 scans, a progressive picture made to be slow");
    EXPECT_FALSE(net.fetch(server.url("/tile.png"), WebKind::Picture)->failed());
}

TEST(CurlWebClient, ErrorStatusesAreAnswersWithTheirBodies) {
    nettest::LocalServer server;
    server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such tile", "text/plain");
    });
    server->Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("the server fell over", "text/plain");
    });
    Net net;
    const std::pair<const char*, std::pair<int, const char*>> cases[] = {
        {"/missing", {404, "no such tile"}}, {"/broken", {500, "the server fell over"}}};
    for (auto& [path, expect] : cases) {
        auto r = net.fetch(server.url(path));
        // failed() tells whether the transfer went wrong, not whether the server was pleased: a
        // 404 or 500 leaves it false. Code that needs a good answer has to look at the status as
        // well.
        EXPECT_FALSE(r->failed()) << why(*r);
        EXPECT_EQ(r->answer().status, expect.first) << path;
        EXPECT_EQ(r->answer().body, expect.second) << path;
    }
}

TEST(CurlWebClient, RedirectsStayOnTheirHostOverHttpAndHttpsOnlyAndAtMostFiveTimes) {
    nettest::SelfSigned tls;
    nettest::LocalServer secure(tls);
    nettest::LocalServer server;
    // "localhost" is this machine under another name: to the client, another host.
    const std::string elsewhere = "http://localhost:" + std::to_string(server.port());
    // Atomic because the server's handlers run while the test's thread is busy running frames.
    std::atomic<int> reachedElsewhere{0};
    server->Get("/elsewhere", [&](const httplib::Request&, httplib::Response& res) {
        ++reachedElsewhere;
        res.set_content("another host's link", "text/plain");
    });
    server->Get("/to-elsewhere", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere + "/elsewhere"); });
    // Same address and port as the first server, but with a user name in front that looks like a
    // host. Following it would land on /elsewhere and raise the counter.
    server->Get("/to-user", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://play.example@127.0.0.1:" + std::to_string(server.port()) + "/elsewhere");
    });
    server->Get("/plain", [](const httplib::Request&, httplib::Response& res) { res.set_content("over plain http", "text/plain"); });
    // The target is the plain server, so the step down from https to http is what gets this
    // refused, as the message checked further on confirms.
    secure->Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.url("/plain")); });
    secure->Get("/final", [](const httplib::Request&, httplib::Response& res) { res.set_content("arrived over https", "text/plain"); });
    // Two allowed hops in a row: a relative one on the same server, then an absolute one from http
    // up to https on the other server. The second shows that a different port does not count as
    // another host.
    server->Get("/hop1", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hop2"); });
    server->Get("/hop2", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(secure.url("/final")); });
    server->Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    server->Get("/to-gopher", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("gopher://127.0.0.1:" + std::to_string(server.port()) + "/");
    });
    // /chain/N sends the client N more times round before it answers.
    server->Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        // /chain/5 goes through 4, 3, 2, 1 and 0, five redirects, and is answered. /chain/6 needs
        // a sixth and is refused, so the two together pin the limit exactly.
        if (left == 0) res.set_content("end of the chain", "text/plain");
        else res.set_redirect("/chain/" + std::to_string(left - 1));
    });

    Net net(quickLimits(), tls.pem);
    struct Case {
        std::string url;
        WebFailure failure;
        const char* body;
    };
    // The first two rows are followed to their end. The next six are refused at a redirect, and
    // the last four at the address asked for, before any redirect comes into it.
    const Case cases[] = {
        {server.url("/hop1"), WebFailure::None, "arrived over https"},
        {server.url("/chain/5"), WebFailure::None, "end of the chain"},
        {server.url("/chain/6"), WebFailure::Refused, ""},
        {server.url("/to-file"), WebFailure::Refused, ""},
        {server.url("/to-gopher"), WebFailure::Refused, ""},
        {server.url("/to-elsewhere"), WebFailure::Refused, ""},
        {server.url("/to-user"), WebFailure::Refused, ""},
        {secure.url("/down"), WebFailure::Refused, ""},
        {"http://play.example@127.0.0.1:" + std::to_string(server.port()) + "/plain", WebFailure::Refused, ""},
        {"file:///etc/passwd", WebFailure::Refused, ""},
        {"gopher://127.0.0.1/", WebFailure::Refused, ""},
        {"javascript:alert(1)", WebFailure::Refused, ""},
    };
    for (const Case& c : cases) {
        auto r = net.fetch(c.url);
        EXPECT_EQ(r->answer().failure, c.failure) << why(*r);
        EXPECT_EQ(r->answer().body, c.body) << c.url;
    }
    // Must be read before the trusting client below runs, since that one is meant to reach
    // /elsewhere.
    EXPECT_EQ(reachedElsewhere.load(), 0) << "a refused redirect was fetched all the same";
    EXPECT_EQ(net.fetch("https://play.example@127.0.0.1/")->answer().why,
              "only http and https addresses with a host and no user information are fetched");
    for (WebKind kind : {WebKind::Text, WebKind::Picture}) {
        auto r = net.fetch(server.url("/to-elsewhere"), kind);
        EXPECT_EQ(r->answer().why, "redirected to another host (\"" + elsewhere + "/elsewhere\")");
    }
    EXPECT_EQ(net.fetch(secure.url("/down"))->answer().why, "redirected from https to http (\"" + server.url("/plain") + "\")");
    // A host the limits name is followed to.
    engine::WebLimits listed = quickLimits();
    // Written in mixed case while the redirect says "localhost": the match must ignore case.
    listed.redirectHosts = {"LocalHost"};
    Net trusting(listed);
    auto r0 = trusting.fetch(server.url("/to-elsewhere"));
    EXPECT_EQ(r0->answer().body, "another host's link") << why(*r0);
    // Without the certificate, the https end of the chain is not trusted.
    Net untrusting;
    auto r = untrusting.fetch(server.url("/hop1"));
    // Failed, not Refused: the redirect to https is allowed, and it is the connection after it
    // that does not succeed.
    EXPECT_EQ(r->answer().failure, WebFailure::Failed) << why(*r);
}

TEST(CurlWebClient, BodiesAreCutAtTheirCapWhileTheyArrive) {
    nettest::LocalServer server;
    std::atomic<std::size_t> sent{0};
    constexpr std::size_t kHundredMegabytes = 100u << 20;
    server->Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        // Both kinds fetch this path in turn, so each request counts from zero.
        sent = 0;
        res.set_chunked_content_provider("application/octet-stream", [&](std::size_t, httplib::DataSink& sink) {
            static const std::string block(64 * 1024, 'x');
            // Gives the stream an end even if the client ignored its cap: 100 MiB in blocks of 64
            // KiB is 1600 writes. The stopping flag lets the server shut down without sending the
            // rest.
            if (server.stopping || sent >= kHundredMegabytes) {
                sink.done();
                return true;
            }
            if (!sink.write(block.data(), block.size())) return false;
            // Counted only after a successful write, so this is what the server handed over, not
            // what the client read.
            sent += block.size();
            return true;
        });
    });
    server->Get("/announced", [](const httplib::Request&, httplib::Response& res) {
        // 307,200 bytes sent with their length up front, unlike the chunked stream above, which
        // never states one. The cap has to hold in both cases.
        res.set_content(std::string(300 * 1024, 'y'), "text/plain");  // a length above the text cap
    });
    engine::WebLimits limits = quickLimits();
    // Long enough that the cap, not the clock, ends the transfer, yet below the ten seconds
    // fetch() waits.
    limits.totalTimeoutMs = 8000;
    Net net(limits);
    for (WebKind kind : {WebKind::Text, WebKind::Picture}) {
        auto r = net.fetch(server.url("/endless"), kind);
        EXPECT_EQ(r->answer().failure, WebFailure::TooLarge) << why(*r);
        // A body that is too large is dropped whole; the caller never gets the part that fitted.
        EXPECT_TRUE(r->answer().body.empty());
        // The client stopped reading at the cap; what the server got out before it noticed sits in
        // socket buffers, a few megabytes at most, never the hundred.
        EXPECT_LT(sent.load(), limits.capFor(kind) + (16u << 20));
    }
    auto announced = net.fetch(server.url("/announced"));
    EXPECT_EQ(announced->answer().failure, WebFailure::TooLarge) << why(*announced);
}

TEST(CurlWebClient, SilentAndTricklingServersFailWithinTheirTimeoutsWhileFramesRun) {
    nettest::SilentServer silent;
    nettest::LocalServer trickle;
    trickle->Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            // Thirty naps of 10 ms rather than one of 0.3 s, so that a stopping server is noticed
            // quickly.
            for (int i = 0; i < 30 && !trickle.stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (trickle.stopping) return false;
            return sink.write("z", 1);  // a byte every 0.3 s
        });
    });
    engine::WebLimits slowOk = quickLimits();
    // Puts the total timeout out of reach. The check for under 5 s below then proves that the
    // low-speed limit ended the transfer.
    slowOk.totalTimeoutMs = 30'000;
    slowOk.lowSpeedSeconds = 1;  // here the low-speed abort must do it
    struct Case {
        const char* what;
        std::string url;
        engine::WebLimits limits;
    };
    const Case cases[] = {{"a server that never answers", silent.url("/status.txt"), quickLimits()},
                          {"a server that trickles", trickle.url("/slow"), slowOk}};
    for (const Case& c : cases) {
        Net net(c.limits);
        const auto start = Clock::now();
        auto r = net.fetch(c.url);
        const double took = seconds(Clock::now() - start);
        EXPECT_EQ(r->answer().failure, WebFailure::TimedOut) << c.what << ": " << why(*r);
        EXPECT_LT(took, 5.0) << c.what;
        // Frames went on all along: none of them waited anywhere near the timeout for the network
        // (the margins are for a loaded machine, not for speed).
        EXPECT_GT(net.framesRun, 20) << c.what;
        EXPECT_LT(net.longestFrame, 1.0) << c.what << ": a frame waited for the network";
    }
}

TEST(CurlWebClient, ARequestsTimeoutStartsWhenItsTransferDoes) {
    nettest::LocalServer server;
    server->Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // 120 naps of 10 ms make the 1.2 s, again in slices so that shutdown need not wait for the
        // whole of it.
        for (int i = 0; i < 120 && !server.stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late but whole", "text/plain");
    });
    // Two transfers run to one host; the other two wait 1.2 s for them, then take 1.2 s of their
    // own: within their 2 s, though not within 2 s of being asked for.
    engine::WebLimits limits = quickLimits();
    limits.totalTimeoutMs = 2000;
    Net net(limits);
    std::vector<std::shared_ptr<const engine::WebRequest>> asked;
    // All four are asked for before the first frame. The second pair ends about 2.4 s after this
    // line, so a timeout counted from get() would fail it at 2 s.
    for (int i = 0; i < 4; ++i) asked.push_back(engine::WebClient::of(net.world)->get(server.url("/slow"), WebKind::Text));
    const auto start = Clock::now();
    while (seconds(Clock::now() - start) < 8 &&
           !std::all_of(asked.begin(), asked.end(), [](auto& r) { return r->done(); })) {
        net.world.frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    for (auto& r : asked) {
        // Stops here if the loop ran out of time, before an unfinished answer is read.
        ASSERT_TRUE(r->done());
        EXPECT_EQ(r->answer().body, "late but whole") << why(*r);
    }
}

TEST(CurlWebClient, ASlowPictureHoldsNoOtherTransfer) {
    nettest::LocalServer server;
    // With the scan limit lifted, a picture that takes most of a second to decode.
    const std::string slow = testing_support::jpegManyScans(2048, 2048, 10);
    server->Get("/slow.jpg", [&](const httplib::Request&, httplib::Response& res) { res.set_content(slow, "image/jpeg"); });
    server->Get("/link.txt", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // arrives while the picture decodes
        res.set_content("https://play.example/", "text/plain");
    });
    engine::WebLimits limits = quickLimits();
    // Above the 15 s the loop below allows, so a timeout cannot pass for a finished picture.
    limits.totalTimeoutMs = 20'000;
    limits.picture = {2048, 2048, 100'000};
    Net net(limits);
    auto* client = engine::WebClient::of(net.world);
    auto picture = client->get(server.url("/slow.jpg"), WebKind::Picture);
    auto text = client->get(server.url("/link.txt"), WebKind::Text);
    std::vector<const engine::WebRequest*> order;
    const auto start = Clock::now();
    while (order.size() < 2 && seconds(Clock::now() - start) < 15) {
        net.world.frame(1.0 / 60);
        // The picture is looked at first on purpose: if both finish in the same frame it is listed
        // first and the order check fails, so the text must be done at least one frame earlier.
        for (const engine::WebRequest* r : {picture.get(), text.get()})
            if (r->done() && std::find(order.begin(), order.end(), r) == order.end()) order.push_back(r);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], text.get()) << "the text waited for the picture's decoding";
    EXPECT_FALSE(text->failed()) << why(*text);
    EXPECT_FALSE(picture->failed()) << why(*picture);
}

TEST(CurlWebClient, QuittingWithRequestsInFlightStopsThemAtOnce) {
    // Declared outside the block so that it outlives the client. If the server went first, its
    // closing connections could end the transfers instead of the client doing so.
    nettest::SilentServer silent;
    engine::WebLimits patient = quickLimits();
    // Far above the 3 s checked at the end, so the requests cannot simply time out in the
    // meantime.
    patient.totalTimeoutMs = 30'000;
    const auto start = Clock::now();
    {
        Net net(patient);
        std::vector<std::shared_ptr<const engine::WebRequest>> asked;
        for (int i = 0; i < 6; ++i) asked.push_back(engine::WebClient::of(net.world)->get(silent.url("/x"), WebKind::Picture));
        // Ten frames with 5 ms between them give the client time to take the requests up before it
        // is torn down.
        for (int i = 0; i < 10; ++i) {
            net.world.frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(net.client->transfersInFlight(), 6u);
    }  // the world and its client go, with six transfers waiting on a server that never answers
    // Read after the block has closed, so it includes the destructors. A client that waited for
    // its transfers would take about 30 s here.
    EXPECT_LT(seconds(Clock::now() - start), 3.0);
}

}  // namespace
