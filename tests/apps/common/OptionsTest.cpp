// The run options both programs share: one definition, the same result from a command line and
// from name=value pairs (a web page's query string), bad values refused with a line that says what
// was expected, and every option in the help of both programs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "apps/common/CommandLine.h"
#include "apps/common/Options.h"
#include "apps/common/QueryString.h"
#include "apps/common/Session.h"

namespace {

// The outcome of one command line. An empty `status` means the parser asked for no exit, so
// `options` describes a run that can go on; a refused value gives 2, with its message in
// `stderrText`.
struct Parsed {
    std::optional<int> status;
    apps::SessionOptions options;
    std::string stderrText;
};

// Takes `args` by value because it puts the program name in front, as argv[0], and hands out
// writable pointers into the strings.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    // The pointers aim into the strings held by `args`, so the vector must not grow or change
    // after this loop; that is why "prog" is inserted first.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    apps::CommandLine cli("test", p.options);
    // The capture has to surround the parse alone: gtest allows one stderr capture at a time, and
    // GetCapturedStderr ends it, so the next call can start its own.
    testing::internal::CaptureStderr();
    p.status = cli.parse(static_cast<int>(argv.size()), argv.data(), "prog");
    p.stderrText = testing::internal::GetCapturedStderr();
    return p;
}

// Compares field by field with non-fatal checks, so one run reports every field that differs. A
// field without a line here can differ unnoticed, so a new shared option needs one.
void expectSame(const apps::SessionOptions& a, const apps::SessionOptions& b, const std::string& where) {
    EXPECT_EQ(a.start, b.start) << where;
    EXPECT_EQ(a.autoplay, b.autoplay) << where;
    EXPECT_EQ(a.settings, b.settings) << where;
    EXPECT_EQ(a.ads, b.ads) << where;
    EXPECT_EQ(a.offline, b.offline) << where;
    EXPECT_EQ(a.seed, b.seed) << where;
    EXPECT_EQ(a.assetsDir, b.assetsDir) << where;
    EXPECT_EQ(a.scriptFile, b.scriptFile) << where;
}

TEST(RunOptions, ACommandLineAndNameValuePairsGiveTheSameRun) {
    apps::SessionOptions every;
    every.start = "level2";
    every.autoplay = true;
    every.settings = {{"removeAds", 1}, {"lives", -3}};
    every.ads = "nofill";
    every.offline = true;
    // The largest seed accepted; the next test shows 4294967296 refused.
    every.seed = 4294967295u;
    every.assetsDir = "/tmp/assets";
    every.scriptFile = "moves.jsonl";
    struct Case {
        std::vector<std::pair<std::string, std::string>> pairs;  // "" value: a switch given bare
        apps::SessionOptions expected;
    };
    // The empty case checks that giving nothing leaves the defaults. The other gives each compared
    // field a value, with two settings to show that a repeated option adds to the map.
    const Case cases[] = {
        {{}, apps::SessionOptions{}},
        {{{"start", "level2"}, {"autoplay", ""}, {"setting", "removeAds=1"}, {"setting", "lives=-3"},
          {"ads", "nofill"}, {"offline", ""}, {"seed", "4294967295"}, {"assets", "/tmp/assets"},
          {"script", "moves.jsonl"}},
         every},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        apps::SessionOptions fromPairs;
        for (const auto& [name, value] : c.pairs) {
            args.push_back("--" + name);
            // An empty value adds no argument: {"autoplay", ""} becomes just --autoplay, while
            // {"seed", "4294967295"} becomes two arguments. setRunOption gets the empty string
            // itself.
            if (!value.empty()) args.push_back(value);
            EXPECT_EQ(apps::setRunOption(fromPairs, name, value), "") << name;
        }
        const Parsed p = parse(args);
        // This tests whether a status is present, not its number: even a status of 0 would fail
        // here, as it would mean exiting instead of running.
        EXPECT_FALSE(p.status) << p.stderrText;
        expectSame(p.options, c.expected, "command line");
        expectSame(fromPairs, c.expected, "pairs");
    }
    // A query string can turn a switch off again.
    apps::SessionOptions o;
    // Switched on first, so that the "false" below has something to undo.
    EXPECT_EQ(apps::setRunOption(o, "autoplay", "true"), "");
    EXPECT_EQ(apps::setRunOption(o, "autoplay", "false"), "");
    EXPECT_FALSE(o.autoplay);
}

TEST(RunOptions, BadValuesAreRefusedWithWhatWasExpected) {
    struct Case {
        std::string name, value, line;
    };
    // The seeds lie just outside each end of the range, or have text after the number; the
    // settings lack a "=", lack a key, or overflow an int.
    const Case cases[] = {
        {"ads", "sometimes", "--ads: expected fill, nofill, error or throw, not \"sometimes\""},
        {"seed", "-1", "--seed: expected a whole number from 0 to 4294967295, not \"-1\""},
        {"seed", "4294967296", "--seed: expected a whole number from 0 to 4294967295, not \"4294967296\""},
        {"seed", "7x", "--seed: expected a whole number from 0 to 4294967295, not \"7x\""},
        {"setting", "removeAds", "--setting: expected KEY=INT, not \"removeAds\""},
        {"setting", "=1", "--setting: expected KEY=INT, not \"=1\""},
        {"setting", "lives=99999999999", "--setting: expected KEY=INT, not \"lives=99999999999\""},
    };
    for (const Case& c : cases) {
        apps::SessionOptions o;
        // Set beforehand so that a refused "sometimes" which still changed the field would show.
        // The seed and settings keep their defaults, 1 and empty.
        o.ads = "error";
        EXPECT_EQ(apps::setRunOption(o, c.name, c.value), c.line);
        EXPECT_EQ(o.ads, "error") << "left as it was";
        EXPECT_EQ(o.seed, 1u);
        EXPECT_TRUE(o.settings.empty());
        const Parsed p = parse({"--" + c.name, c.value});
        EXPECT_EQ(p.status, 2) << c.line;
        // Compares the whole of stderr, so a refusal must be exactly one line, with no usage text
        // after it.
        EXPECT_EQ(p.stderrText, "prog: " + c.line + "\n");
    }
    apps::SessionOptions o;
    EXPECT_EQ(apps::setRunOption(o, "autoplay", "maybe"), "--autoplay: expected no value, true or false, not \"maybe\"");
    EXPECT_EQ(apps::setRunOption(o, "volume", "3"), "--volume: no such option");
}

// What a run is refused with: the bad value's line, else the line of a first scene it cannot
// start from; empty when it would start.
std::string refusal(const apps::SessionOptions& options) {
    apps::Session session(options);
    std::string error;
    return session.begin(error) ? std::string() : error;
}

// A page's address and a command line that ask for the same run are refused with the same words,
// each naming the option as its user wrote it.
TEST(RunOptions, AQueryStringIsRefusedAsTheCommandLineIs) {
    // The tail shared by both bad-start messages, with build indices in brackets; boot has none.
    // It is compared word for word, so a change to the scene list must be made here too.
    const std::string scenes =
        "; the scenes are boot, menu (0), loading (1), level1 (2), level2 (3), level3 (4), level4 (5), level5 (6), "
        "level6 (7), final (8)";
    struct Case {
        std::string query;
        std::vector<std::string> args;
        std::string cli, page;  // how each names the option
        std::string why;
    };
    // The values in the first three rows are refused as options are set; the rest concern where
    // the run starts. "no%2Fsuch" must come back decoded, as no/such.
    const Case cases[] = {
        {"ads=maybe", {"--ads", "maybe"}, "--ads", "?ads", "expected fill, nofill, error or throw, not \"maybe\""},
        {"seed=-1", {"--seed", "-1"}, "--seed", "?seed", "expected a whole number from 0 to 4294967295, not \"-1\""},
        {"setting=removeAds", {"--setting", "removeAds"}, "--setting", "?setting", "expected KEY=INT, not \"removeAds\""},
        {"start=nowhere", {"--start", "nowhere"}, "--start nowhere", "?start=nowhere",
         "there is no scene file scenes/nowhere.json in " LP_ASSETS_DIR + scenes},
        {"start=99", {"--start", "99"}, "--start 99", "?start=99", "no scene has that build index" + scenes},
        {"start=menu&assets=no%2Fsuch", {"--start", "menu", "--assets", "no/such"}, "--assets no/such", "?assets=no/such",
         "no scenes folder in it"},
    };
    for (const Case& c : cases) {
        // The game's own scenes, unless the case names another folder.
        const bool ownAssets = c.query.find("assets=") == std::string::npos;
        std::vector<std::string> args = c.args;
        if (ownAssets) args.insert(args.begin(), {"--assets", LP_ASSETS_DIR});
        const Parsed p = parse(args);
        // Text from the parser already has "prog: " and a newline. The session's refusal has
        // neither, so a newline is added here and the prefix is expected only when there is a
        // status.
        const std::string cli = p.status ? p.stderrText : refusal(p.options) + "\n";
        EXPECT_EQ(cli, (p.status ? "prog: " : "") + c.cli + ": " + c.why + "\n") << c.query;

        apps::SessionOptions o;
        // Must be set before applyQuery, which words its errors by it: "?ads" instead of "--ads".
        // It stays in the options, so the session's refusal names them the same way.
        o.spelling = apps::OptionSpelling::Query;
        const auto errors = apps::applyQuery(o, (ownAssets ? "assets=" LP_ASSETS_DIR "&" : "") + c.query);
        // A session is tried only when every pair was accepted, just as the command line reaches
        // one only without a status.
        const std::string page = errors.empty() ? refusal(o) : errors.front();
        EXPECT_EQ(page, c.page + ": " + c.why) << c.query;
    }
}

// Runs the program through the shell and returns its help, with stderr joined in so that either
// stream counts. If the pipe cannot be opened the result is empty, and the caller's searches fail.
std::string helpOf(const char* program) {
    std::string out;
    FILE* f = popen((std::string(program) + " --help 2>&1").c_str(), "r");
    if (!f) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) out += buf;
    // Called after reading to the end of the output; it waits for the program and gives its wait
    // status, which is 0 only for a normal exit with code 0.
    const int rc = pclose(f);
    EXPECT_EQ(rc, 0) << program;
    return out;
}

TEST(RunOptions, BothProgramsListEveryOptionInTheirHelp) {
    struct Program {
        const char* env;
        std::vector<std::string> own;
    };
    const Program programs[] = {
        {"LP_SIM", {"--seconds", "--step", "--trace", "--monkey", "--repeat"}},
        {"LP_DESKTOP", {"--screenshot", "--at", "--record", "--mute", "--fullscreen", "--software", "--width", "--height"}},
    };
    // Counts the programs really examined, so that the test cannot pass by skipping both.
    int checked = 0;
    for (const Program& p : programs) {
        const char* path = std::getenv(p.env);
        if (!path) continue;  // the desktop program is not built without SDL
        ++checked;
        const std::string help = helpOf(path);
        // The space after the name keeps a longer option from passing for a shorter one: "--at "
        // is not found in "--attach ".
        for (const apps::RunOption& option : apps::runOptions())
            EXPECT_NE(help.find(std::string("--") + option.name + " "), std::string::npos) << p.env << " --" << option.name;
        for (const std::string& own : p.own) EXPECT_NE(help.find(own + " "), std::string::npos) << p.env << " " << own;
        // The help must hold the scene list as one unbroken piece, exactly as startableScenes()
        // gives it.
        EXPECT_NE(help.find(apps::startableScenes()), std::string::npos) << p.env << ": the scenes --start takes";
    }
    EXPECT_GE(checked, 1) << "LP_SIM names the simulator";
}

}  // namespace
