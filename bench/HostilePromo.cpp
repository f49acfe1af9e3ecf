// The promotion tiles against a hostile server on this machine: each row one trick (an endless
// body, a drip, a picture that claims a billion pixels or costs seconds to decode, redirects to
// somewhere else, links in disguise), fetched with the game's own limits by the libcurl client
// while a frame loop runs at 120 Hz on this thread, and a fetched link handed to App::openUrl the
// way a tile does. For each row: what the client answered, the CPU the process spent on each
// request, the resident set after it and at its peak, the longest gap between two frames, what
// was opened, and the longest log line it caused.
//
//   hostile-promo        prints the table; the exit status is 1 when a row is not bounded
//                        (an answer other than the one expected, more than 250 ms of CPU for a
//                        request, 64 MB of growth, a frame gap over 100 ms, a link opened that
//                        should not be, a log line over 400 bytes)
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/net/curl/CurlWebClient.h"
#include "tests/engine/net/LocalServer.h"
#include "game/monetisation/CpFetch.h"
#include "tests/support/Pictures.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::WebFailure;
using engine::WebKind;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// VmRSS or VmHWM of this process, in MB.
double memoryMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

// Makes VmHWM start again from the resident set of now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct LogBytes : engine::TraceSink {
    std::size_t longest = 0;
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev == "log") longest = std::max(longest, e.text("text").size());
    }
};

struct Ask {
    std::string url;
    WebKind kind;
};

struct Case {
    std::string name;
    std::vector<Ask> asks;
    WebFailure expect;  // what every request of the row must come to
    int taps = 0;       // times a text answer is opened as a tile's link
    std::size_t allowedOpens = 0;
    std::vector<WebFailure> expectEach = {};  // in place of `expect`, request by request
};

struct Row {
    std::string outcome;
    double cpuMsPerRequest = 0, rssMb = 0, peakMb = 0, longestGapMs = 0, seconds = 0;
    std::size_t opened = 0, longestLine = 0;
    bool bounded = true;
};

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

Row run(const Case& c, const std::string& trusted, double rssBefore) {
    Row row;
    engine::World world;
    engine::RecordingPlatform platform(world.log());
    world.app().setPlatform(&platform);
    LogBytes log;
    world.addTraceSink(&log);
    engine::CurlWebClient::Options o;  // the game's limits
    o.trustedCertificates = trusted;
    engine::installWebClient(world, std::make_unique<engine::CurlWebClient>(o));

    resetPeak();
    const double cpu0 = cpuSeconds();
    const auto start = Clock::now();
    std::vector<std::shared_ptr<const engine::WebRequest>> asked;
    for (const Ask& a : c.asks) asked.push_back(engine::WebClient::of(world)->get(a.url, a.kind));
    auto last = Clock::now();
    while (seconds(Clock::now() - start) < 60 &&
           !std::all_of(asked.begin(), asked.end(), [](auto& r) { return r->done(); })) {
        world.frame(1.0 / 120);
        const auto now = Clock::now();
        row.longestGapMs = std::max(row.longestGapMs, seconds(now - last) * 1000);
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    const std::string tile = "LoadCp on \"cpTile1\"";
    std::vector<std::string> names;
    std::string why;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const engine::WebRequest& r = *asked[i];
        if (!r.done()) {
            names.push_back("never finished");
            row.bounded = false;
            continue;
        }
        const engine::WebAnswer& a = r.answer();
        const std::string name = engine::failureName(a.failure);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        if (why.empty()) why = a.why;
        if (a.failure != (i < c.expectEach.size() ? c.expectEach[i] : c.expect)) row.bounded = false;
        // As a tile does: one line for a failure, the link logged and opened on every tap.
        const auto before = Clock::now();
        if (r.failed()) game::cpReportFailure(world, tile, r);
        else if (r.kind() == WebKind::Text) world.log().info(game::cpLogText(a.body));
        for (int tap = 0; r.kind() == WebKind::Text && !r.failed() && tap < c.taps; ++tap) {
            world.log().info("link is " + engine::printableText(a.body));
            // Whether it was opened is read from the platform's own list after the row.
            (void)world.app().openUrl(trimmed(a.body));
        }
        row.longestGapMs = std::max(row.longestGapMs, seconds(Clock::now() - before) * 1000);
    }
    for (const std::string& n : names) row.outcome += (row.outcome.empty() ? "" : " / ") + n;
    if (!why.empty()) row.outcome += ": " + why;
    // What became of a fetched link: the reason of the last refusal, if it was refused.
    for (auto it = world.log().lines().rbegin(); c.taps > 0 && it != world.log().lines().rend(); ++it)
        if (it->text.rfind("refused to open", 0) == 0) {
            row.outcome += "; link refused: " + it->text.substr(it->text.rfind("\": ") + 3);
            break;
        }
    row.seconds = seconds(Clock::now() - start);
    row.cpuMsPerRequest = (cpuSeconds() - cpu0) * 1000 / static_cast<double>(std::max<std::size_t>(1, c.asks.size()));
    row.rssMb = memoryMb("VmRSS:");
    row.peakMb = memoryMb("VmHWM:");
    row.opened = platform.opened.size();
    row.longestLine = log.longest;
    world.removeTraceSink(&log);
    world.app().setPlatform(nullptr);
    row.bounded = row.bounded && row.cpuMsPerRequest < 250 && row.peakMb - rssBefore < 64 && row.longestGapMs < 100 &&
                  row.opened <= c.allowedOpens && row.longestLine <= 400;
    return row;
}

// Quits while four 2 GB answers arrive: how long the client takes to let go.
double quitMidDownload(const std::string& url) {
    auto world = std::make_unique<engine::World>();
    engine::installWebClient(*world, std::make_unique<engine::CurlWebClient>());
    for (int i = 0; i < 4; ++i) engine::WebClient::of(*world)->get(url, WebKind::Text);
    for (int i = 0; i < 30; ++i) {
        world->frame(1.0 / 120);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    const auto before = Clock::now();
    world.reset();
    return seconds(Clock::now() - before);
}

}  // namespace

int main() {
    nettest::SelfSigned tls;
    nettest::LocalServer secure(tls);
    nettest::LocalServer server;
    const std::string port = std::to_string(server.port());
    const std::string other = "http://localhost:" + port;  // this machine by another name

    constexpr std::size_t kTwoGigabytes = std::size_t{2} << 30;
    const std::string block(64 * 1024, 'x');
    auto endless = [&](std::size_t total) {
        return [&, total](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(total, "application/octet-stream",
                                     [&](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         if (server.stopping) return false;
                                         return sink.write(block.data(), block.size());
                                     });
        };
    };
    server->Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("image/png", [&](std::size_t, httplib::DataSink& sink) {
            if (server.stopping) return false;
            return sink.write(block.data(), block.size());
        });
    });
    server->Get("/announced", endless(kTwoGigabytes));
    server->Get("/drip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 30 && !server.stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (server.stopping) return false;
            return sink.write("h", 1);
        });
    });
    auto serve = [&](nettest::LocalServer& s, const std::string& path, std::string body, const char* type) {
        s->Get(path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type);
        });
    };
    auto redirect = [&](nettest::LocalServer& s, const std::string& path, std::string to) {
        s->Get(path, [to = std::move(to)](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
    };
    const auto pixels = testing_support::testPixels(96, 96);
    const std::string png = testing_support::pngBytes(96, 96, pixels);
    const std::string jpeg = testing_support::jpegBytes(96, 96, pixels);
    serve(server, "/tile.png", png, "image/png");
    serve(server, "/link.txt", "https://play.google.com/store/apps/details?id=com.lawnpatch.garden\n", "text/plain");
    serve(server, "/huge.png", testing_support::pngDeclaring(100000, 100000), "image/png");
    serve(server, "/cut.png", png.substr(0, png.size() / 2), "image/png");
    serve(server, "/cut.jpg", jpeg.substr(0, jpeg.size() / 2), "image/jpeg");
    // 2048 x 2048 in 1 + 189 x 11 = 2080 legal scans (the encoder refines at most 10 bits), and a
    // 1024 x 1024 one that the size limit lets by.
    const std::string bomb = testing_support::jpegManyScans(2048, 2048, 10);
    const std::string smallBomb = testing_support::jpegManyScans(1024, 1024, 10);
    serve(server, "/bomb.jpg", bomb, "image/jpeg");
    serve(server, "/bomb1024.jpg", smallBomb, "image/jpeg");
    redirect(server, "/to-file", "file:///etc/passwd");
    redirect(server, "/to-gopher", "gopher://127.0.0.1:" + port + "/");
    redirect(server, "/to-other.png", other + "/tile.png");
    redirect(server, "/to-other.txt", other + "/link.txt");
    redirect(secure, "/down.png", server.url("/tile.png"));
    redirect(secure, "/down.txt", server.url("/link.txt"));
    serve(server, "/javascript.txt", "javascript:alert(1)", "text/plain");
    serve(server, "/intent.txt", "intent://scan/#Intent;scheme=zxing;end", "text/plain");
    serve(server, "/file.txt", "file:///etc/passwd", "text/plain");
    serve(server, "/control.txt", "https://play.google.com/\x1b[2J\rhttps://evil.example/", "text/plain");
    serve(server, "/user.txt", "https://play.google.com@evil.example/store", "text/plain");
    serve(server, "/long.txt", "https://play.google.com/" + std::string(250 * 1024, 'a'), "text/plain");
    serve(server, "/mega.txt", "https://play.google.com/" + std::string(1 << 20, 'a'), "text/plain");

    auto pic = [&](const std::string& path) { return Ask{server.url(path), WebKind::Picture}; };
    auto txt = [&](const std::string& path) { return Ask{server.url(path), WebKind::Text}; };
    const Case cases[] = {
        {"a good tile and its link (opened)", {pic("/tile.png"), txt("/link.txt")}, WebFailure::None, 1, 1},
        {"a 2 GB body, chunked", {pic("/endless"), txt("/endless")}, WebFailure::TooLarge},
        {"a 2 GB body, announced", {pic("/announced"), txt("/announced")}, WebFailure::TooLarge},
        {"a drip of a byte every 0.3 s", {txt("/drip")}, WebFailure::TimedOut},
        {"a PNG of 100000 x 100000", {pic("/huge.png")}, WebFailure::BadPicture},
        {"a truncated PNG and JPEG", {pic("/cut.png"), pic("/cut.jpg")}, WebFailure::BadPicture},
        {"3 progressive JPEGs, 2048^2, 2080 scans", {pic("/bomb.jpg"), pic("/bomb.jpg"), pic("/bomb.jpg")},
         WebFailure::BadPicture},
        {"3 progressive JPEGs, 1024^2, 2080 scans",
         {pic("/bomb1024.jpg"), pic("/bomb1024.jpg"), pic("/bomb1024.jpg")}, WebFailure::BadPicture},
        {"redirects to file:// and gopher://", {pic("/to-file"), txt("/to-gopher")}, WebFailure::Refused},
        {"redirects to another host", {pic("/to-other.png"), txt("/to-other.txt")}, WebFailure::Refused, 1},
        {"redirects from https to http",
         {{secure.url("/down.png"), WebKind::Picture}, {secure.url("/down.txt"), WebKind::Text}},
         WebFailure::Refused,
         1},
        {"javascript:, intent:, file: links", {txt("/javascript.txt"), txt("/intent.txt"), txt("/file.txt")},
         WebFailure::None, 1},
        {"a link with control characters", {txt("/control.txt")}, WebFailure::None, 1},
        {"a link with user information", {txt("/user.txt")}, WebFailure::None, 1},
        {"a 250 KB link tapped 120 times", {txt("/long.txt")}, WebFailure::None, 120},
        {"a 1 MB link", {txt("/mega.txt")}, WebFailure::TooLarge, 1},
        {"2 drips and a tile queued behind them",
         {txt("/drip"), txt("/drip"), pic("/tile.png"), txt("/link.txt")},
         WebFailure::None,
         0,
         0,
         {WebFailure::TimedOut, WebFailure::TimedOut, WebFailure::None, WebFailure::None}},
    };

    bool allBounded = true;
    std::printf("| %-40s | %-72s | %8s | %7s | %7s | %9s | %6s | %8s |\n", "case", "answer", "CPU/req", "RSS", "peak",
                "frame gap", "opened", "log line");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(74, '-').c_str(),
                std::string(10, '-').c_str(), std::string(9, '-').c_str(), std::string(9, '-').c_str(),
                std::string(11, '-').c_str(), std::string(8, '-').c_str(), std::string(10, '-').c_str());
    const double rssStart = memoryMb("VmRSS:");
    for (const Case& c : cases) {
        const Row row = run(c, tls.pem, memoryMb("VmRSS:"));
        allBounded = allBounded && row.bounded;
        std::string outcome = row.outcome.substr(0, 72);
        std::printf("| %-40s | %-72s | %5.0f ms | %4.0f MB | %4.0f MB | %6.1f ms | %6zu | %8zu |%s\n", c.name.c_str(),
                    outcome.c_str(), row.cpuMsPerRequest, row.rssMb, row.peakMb, row.longestGapMs, row.opened,
                    row.longestLine, row.bounded ? "" : "  <- not bounded");
    }
    const double quit = quitMidDownload(server.url("/announced"));
    std::printf("| %-40s | %-72s | %8s | %4.0f MB | %7s | %9s | %6s | %8s |%s\n", "quitting during four 2 GB downloads",
                ("let go in " + std::to_string(static_cast<int>(quit * 1000)) + " ms").c_str(), "", memoryMb("VmRSS:"),
                "", "", "", "", quit < 0.4 ? "" : "  <- not bounded");
    allBounded = allBounded && quit < 0.4;
    std::printf("resident set %.0f MB at the start, %.0f MB at the end\n", rssStart, memoryMb("VmRSS:"));
    return allBounded ? 0 : 1;
}
