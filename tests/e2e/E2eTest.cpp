// End-to-end runs of lawnpatch-sim. Each case in tests/e2e/cases/*.json gives the command-line
// arguments, an optional script (JSON lines), optional extra asset files, the exit status, and
// trace lines expected in order (each expectation matches a line holding at least its keys with
// equal values), lines that must not appear at all, and how often some lines appear.
//
// The same program runs the cases against the simulator built for node (LP_SIM is then
// tools/node-sim.sh and LP_NATIVE_SIM the native simulator): every case must then also give the
// native trace byte for byte, and so must the simulated child's whole play in every ad mode at two
// frame steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GateAnswer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string sim() {
    const char* p = std::getenv("LP_SIM");
    return p ? p : "build/apps/lawnpatch-sim";
}

// Set when the cases run against another build of the simulator: the native one to compare with.
std::string nativeSim() {
    const char* p = std::getenv("LP_NATIVE_SIM");
    return p ? p : "";
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The simulator under test decodes no pictures (the web build has no libpng or libjpeg): a case
// whose canned web answers hold pictures cannot give the native trace there.
bool decodesNoPictures() {
    const char* p = std::getenv("LP_SIM_NO_PICTURES");
    return p && std::string(p) == "1";
}

bool answersWithPictures(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--net" && readFile(args[i + 1]).find("\"picture\"") != std::string::npos) return true;
    return false;
}

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct SimRun {
    int status = -1;
    std::vector<json> trace;
    std::string raw;
};

SimRun runSim(const std::vector<std::string>& args, const fs::path& dir, const std::string& program = sim()) {
    const fs::path traceFile = dir / "trace.jsonl";
    std::string cmd = quote(program);
    for (auto& a : args) cmd += " " + quote(a);
    cmd += " --trace " + quote(traceFile.string()) + " 2>" + quote((dir / "stderr.txt").string());
    SimRun r;
    const int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.raw = readFile(traceFile);
    std::istringstream in(r.raw);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) r.trace.push_back(json::parse(line));
    return r;
}

bool matches(const json& line, const json& expect) {
    if (!expect.is_object()) return line == expect;
    if (!line.is_object()) return false;
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        if (!line.contains(it.key())) return false;
        const json& v = line[it.key()];
        if (it.value().is_number() && v.is_number()) {
            if (std::abs(v.get<double>() - it.value().get<double>()) > 1e-3) return false;
        } else if (it.value().is_object()) {
            if (!matches(v, it.value())) return false;
        } else if (it.value().is_array() && v.is_array() && it.value().size() == v.size()) {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!matches(v[i], it.value()[i]) &&
                    !(v[i].is_number() && it.value()[i].is_number() &&
                      std::abs(v[i].get<double>() - it.value()[i].get<double>()) <= 1e-3))
                    return false;
        } else if (v != it.value()) {
            return false;
        }
    }
    return true;
}

fs::path casesDir() { return fs::path(__FILE__).parent_path() / "cases"; }

class E2e : public ::testing::TestWithParam<std::string> {};

// One run of a case: its arguments, files and script, then every expectation on its status,
// trace and standard error.
void checkRun(const json& c, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> args = c.value("args", std::vector<std::string>{});
    if (decodesNoPictures() && answersWithPictures(args))
        GTEST_SKIP() << "its canned web answers are pictures, and this simulator decodes none";
    if (c.contains("script")) {
        std::ofstream s(dir / "script.jsonl");
        for (auto& line : c["script"]) s << (line.is_string() ? line.get<std::string>() : line.dump()) << "\n";
        args.push_back("--script");
        args.push_back((dir / "script.jsonl").string());
    }
    if (c.contains("files")) {
        // A private assets folder: the game's scenes plus the case's own files.
        const fs::path assets = dir / "assets";
        fs::create_directories(assets / "scenes");
        for (auto& e : fs::directory_iterator(fs::path(LP_ASSETS_DIR) / "scenes"))
            fs::copy_file(e.path(), assets / "scenes" / e.path().filename());
        for (auto it = c["files"].begin(); it != c["files"].end(); ++it) {
            std::ofstream f(assets / it.key());
            f << it.value().get<std::string>();
        }
        args.push_back("--assets");
        args.push_back(assets.string());
    }
    const SimRun r = runSim(args, dir);
    EXPECT_EQ(r.status, c.value("status", 0)) << readFile(dir / "stderr.txt");
    std::size_t at = 0;
    for (auto& e : c.value("expect", json::array())) {
        while (at < r.trace.size() && !matches(r.trace[at], e)) ++at;
        EXPECT_LT(at, r.trace.size()) << "missing, in order: " << e.dump();
        if (at >= r.trace.size()) break;
        ++at;
    }
    for (auto& e : c.value("absent", json::array())) {
        for (auto& line : r.trace) {
            EXPECT_FALSE(matches(line, e)) << "unexpected: " << line.dump();
        }
    }
    for (auto& e : c.value("count", json::array())) {
        std::size_t n = 0;
        for (auto& line : r.trace) n += matches(line, e["match"]) ? 1 : 0;
        EXPECT_EQ(n, e["n"].get<std::size_t>()) << "count of " << e["match"].dump();
    }
    const std::string err = readFile(dir / "stderr.txt");
    if (c.contains("stderr")) {
        EXPECT_NE(err.find(c["stderr"].get<std::string>()), std::string::npos) << err;
    }
    if (c.contains("stderrLines")) {
        EXPECT_EQ(static_cast<int>(std::count(err.begin(), err.end(), '\n')), c["stderrLines"].get<int>()) << err;
    }
    if (!nativeSim().empty()) {
        fs::create_directories(dir / "native");
        const SimRun native = runSim(args, dir / "native", nativeSim());
        EXPECT_EQ(r.status, native.status);
        EXPECT_EQ(r.raw, native.raw) << "the trace differs from the native simulator's: " << dir;
    }
}

// A case file holds one run, or a table of runs under "runs" (each with its "name").
TEST_P(E2e, TraceMeetsItsExpectations) {
    const fs::path file = casesDir() / GetParam();
    const json c = json::parse(readFile(file));
    const fs::path dir = fs::path(::testing::TempDir()) / ("e2e-" + file.stem().string());
    if (!c.contains("runs")) return checkRun(c, dir);
    for (const json& run : c["runs"]) {
        const std::string name = run.at("name").get<std::string>();
        SCOPED_TRACE(name);
        checkRun(run, dir / name);
    }
}

std::vector<std::string> caseNames() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(casesDir()))
        if (e.path().extension() == ".json") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, E2e, ::testing::ValuesIn(caseNames()), [](const auto& info) {
    std::string n = fs::path(info.param).stem().string();
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The whole game twice over, from the launch scene to the clean end at the menu.
TEST(Determinism, TheSameRunTwiceGivesTheSameTraceByteForByte) {
    const fs::path dir = fs::path(::testing::TempDir()) / "e2e-determinism";
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    const std::vector<std::string> args = {"--autoplay", "--seconds", "1200", "--seed", "7"};
    const SimRun a = runSim(args, dir / "a");
    const SimRun b = runSim(args, dir / "b");
    ASSERT_NE(a.raw.find("\"autoplay\":\"finished\""), std::string::npos) << "the child did not finish the game";
    EXPECT_EQ(a.raw, b.raw);
}

TEST(OtherBuild, TheSimulatedChildsPlayTracesAsNativeInEveryAdModeAtTwoFrameSteps) {
    if (nativeSim().empty()) GTEST_SKIP() << "LP_NATIVE_SIM is not set: the cases run against the native simulator";
    for (const char* ads : {"fill", "nofill", "error", "throw"}) {
        for (const char* step : {"0.016666666666666666", "0.04"}) {
            const std::vector<std::string> args = {"--autoplay", "--seconds", "900", "--ads", ads, "--step", step};
            const fs::path dir = fs::path(::testing::TempDir()) / (std::string("e2e-builds-") + ads + "-" + step);
            fs::create_directories(dir / "other");
            fs::create_directories(dir / "native");
            const SimRun other = runSim(args, dir / "other");
            const SimRun native = runSim(args, dir / "native", nativeSim());
            ASSERT_GT(native.trace.size(), 100u) << ads << " " << step;
            EXPECT_EQ(other.status, native.status) << ads << " " << step;
            EXPECT_EQ(other.raw, native.raw) << "--ads " << ads << " --step " << step << ": the traces differ, in " << dir;
        }
    }
}

TEST(Determinism, CannedWebAnswersComeAtTheSameFramesEveryRun) {
    const fs::path dir = fs::path(::testing::TempDir()) / "e2e-determinism-net";
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    const std::vector<std::string> args = {"--autoplay", "--seconds", "20", "--net", "tests/e2e/net/menu.json"};
    const SimRun a = runSim(args, dir / "a");
    const SimRun b = runSim(args, dir / "b");
    ASSERT_NE(a.raw.find("\"text\":\"not found\""), std::string::npos) << "the canned answers were not used";
    EXPECT_EQ(a.raw, b.raw);
}

// Runs of the simulator that share a settings file, as launches of the game on one device do.
class SharedSettings : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("e2e-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings = (dir / "settings").string();
    }
    // One run from the menu; `taps` are (time, object) pairs.
    SimRun run(const std::vector<std::pair<double, std::string>>& taps, std::vector<std::string> extra = {}) {
        const fs::path here = dir / std::to_string(runs++);
        fs::create_directories(here);
        std::ofstream script(here / "script.jsonl");
        for (auto& [t, object] : taps) script << json{{"t", t}, {"tap", object}}.dump() << "\n";
        script.close();
        std::vector<std::string> args = {"--start", "menu", "--seconds", "6", "--settings", settings, "--script", (here / "script.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runSim(args, here);
    }
    // The simulator built for node has no settings files, and says so.
    bool keepsNoFiles(const SimRun& r) {
        return r.status == 2 && readFile(dir / std::to_string(runs - 1) / "stderr.txt").find("keeps no settings files") != std::string::npos;
    }
    static int count(const SimRun& r, const json& e) {
        return static_cast<int>(std::count_if(r.trace.begin(), r.trace.end(), [&](const json& l) { return matches(l, e); }));
    }
    fs::path dir;
    std::string settings;
    int runs = 0;
};

const json kMusicPlays = {{"ev", "sound"}, {"name", "bgS"}, {"do", "play"}};

TEST_F(SharedSettings, TheParentsCornerIsReachedThroughTheGateAndItsChoiceHoldsNextLaunch) {
    // A first look reads the question as a grown-up would; the run with the same seed asks it again.
    const SimRun look = run({{2.0, "parentsButton"}});
    if (keepsNoFiles(look)) GTEST_SKIP() << "this simulator keeps no settings files";
    std::string question;
    for (auto& l : look.trace)
        if (matches(l, {{"ev", "gate"}, {"do", "ask"}, {"who", "ParentsCorner"}})) question = l.value("question", "");
    const std::string digits = testing_support::gateDigits(question);
    ASSERT_EQ(digits.size(), 3u) << question;
    std::vector<std::pair<double, std::string>> taps = {{2.0, "parentsButton"}};
    for (std::size_t i = 0; i < digits.size(); ++i) taps.push_back({2.5 + 0.1 * static_cast<double>(i), std::string("GateKey") + digits[i]});
    taps.push_back({3.2, "musicToggle"});
    taps.push_back({3.5, "ParentsClose"});
    const SimRun first = run(taps);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(count(first, {{"ev", "gate"}, {"do", "solved"}, {"who", "ParentsCorner"}}), 1);
    EXPECT_EQ(count(first, {{"ev", "parents"}, {"do", "set"}, {"setting", "lawnpatch.music"}, {"value", 0}}), 1);
    EXPECT_EQ(count(first, {{"ev", "sound"}, {"name", "bgS"}, {"do", "stop"}}), 1);
    EXPECT_NE(readFile(settings).find("\nlawnpatch.music=0\n"), std::string::npos) << readFile(settings);

    const SimRun second = run({});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(count(second, kMusicPlays), 0);
    // --setting overrides for one run, and leaves the file as it was.
    const std::string kept = readFile(settings);
    const SimRun third = run({}, {"--setting", "lawnpatch.music=1"});
    EXPECT_EQ(count(third, kMusicPlays), 1);
    EXPECT_EQ(readFile(settings), kept);
}

TEST_F(SharedSettings, ALockedGateIsStillLockedAfterARestart) {
    std::vector<std::pair<double, std::string>> taps = {{2.0, "rate"}};
    for (int i = 0; i < 9; ++i) taps.push_back({2.5 + 0.1 * i, "GateKey0"});  // three wrong answers
    const SimRun first = run(taps);
    if (keepsNoFiles(first)) GTEST_SKIP() << "this simulator keeps no settings files";
    ASSERT_EQ(count(first, {{"ev", "gate"}, {"do", "locked"}}), 1);
    const SimRun second = run({{1.0, "rate"}});
    EXPECT_EQ(count(second, {{"ev", "gate"}, {"do", "ask"}, {"locked", true}}), 1);
}

TEST_F(SharedSettings, TheAdRemovalSettingsAreReadFromTheFileAndNeverWritten) {
    const std::string text = "# lawnpatch settings 1\nlawnpatch.removeAds=1\nremoveads=1\n";
    std::ofstream(settings) << text;
    const SimRun r = run({}, {"--net", "tests/e2e/net/menu.json"});
    if (keepsNoFiles(r)) GTEST_SKIP() << "this simulator keeps no settings files";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r, {{"ev", "ads"}, {"call", "initialize"}}), 0);
    EXPECT_EQ(count(r, {{"ev", "analytics"}, {"kind", "init"}}), 1);
    EXPECT_EQ(readFile(settings), text);
}

TEST_F(SharedSettings, ADamagedFileIsOneLineAndTheGamePlaysOnItsDefaults) {
    std::ofstream(settings) << "lawnpatch.music=0\n";
    const SimRun r = run({});
    if (keepsNoFiles(r)) GTEST_SKIP() << "this simulator keeps no settings files";
    EXPECT_EQ(r.status, 0);
    int damaged = 0;
    for (auto& l : r.trace)
        if (l.value("ev", "") == "log" && l.value("text", "").find("is damaged") != std::string::npos) ++damaged;
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(count(r, kMusicPlays), 1);
}

}  // namespace
