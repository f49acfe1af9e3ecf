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

}  // namespace
