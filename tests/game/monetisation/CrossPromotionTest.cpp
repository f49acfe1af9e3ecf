// Cross-promotion: the manager's three walks, the tiles, the panel, and what a hostile answer
// can and cannot make the game do. Answers come from the canned client, in step with the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/media/Buttons.h"
#include "engine/media/Caption.h"
#include "engine/media/UiImage.h"
#include "engine/net/CannedWebClient.h"
#include "game/Game.h"
#include "game/kit/ParentalGate.h"
#include "game/monetisation/CpFetch.h"
#include "game/monetisation/LoadCp.h"
#include "game/monetisation/cpManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GateAnswer.h"
#include "tests/support/Pictures.h"

namespace fs = std::filesystem;

namespace {

using engine::CannedAnswer;

// One small picture serves as the body of the tile answers, and its width of 16 is what the first
// test looks for in the stored texture.
const std::string kPng = testing_support::pngBytes(16, 12, testing_support::testPixels(16, 12));

std::string address(const std::string& app, const std::string& what) { return "https://promo.example/" + app + "/" + what; }

// A tile: the picture with its button, and its decoration as first child.
std::string tile(const std::string& name, int id, bool active = true) {
    // The button starts off and the frame inactive, so shown() cannot come true from the scene
    // text alone; LoadCp has to switch them on. The text closes the tile's object and opens a
    // second one for the frame, so one entry in the list given to scene() adds two objects.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "uiImage": {"art": "tile", "size": [1, 1]}, "volume": {"size": [1, 1]},
       "uiButton": {"interactable": false, "click": "OpenLink", "target": ")" + name + R"("},
       "components": [{"type": "LoadCp", "fields": {"CpID": )" + std::to_string(id) + R"(, "YourRawImage": ")" + name + R"("}}]},
     {"name": ")" + name + R"(frame", "parent": ")" + name + R"(", "active": false})";
}

// CpID is an index into this list: 0 is Farm and 1 is Zoo. With two records, 2 and -1 are the
// nearest values outside it, which the fault test uses.
const std::string kManager = R"({"name": "cp", "components": [{"type": "cpManager", "fields": {"_links": [
      {"name": "Farm", "TextUrl": "https://promo.example/farm/link", "statusUrl": "https://promo.example/farm/status",
       "ImageUrl": "https://promo.example/farm/tile"},
      {"name": "Zoo", "TextUrl": "https://promo.example/zoo/link", "statusUrl": "https://promo.example/zoo/status",
       "ImageUrl": "https://promo.example/zoo/tile"}]}}]})";

// The camera always comes first, so every further entry can be joined with a leading comma and an
// empty list still gives valid JSON.
std::string scene(const std::vector<std::string>& objects) {
    std::string s = R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 5}})";
    for (auto& o : objects) s += ",\n" + o;
    return s + "]}";
}

// Both apps answer everything at once: statuses, pictures and links.
std::vector<CannedAnswer> everything() {
    // The order of the rows is relied on: tests replace or delay answers by position, where 0, 1
    // and 2 are farm's status, tile and link, and 3 to 5 are zoo's. The links end in a newline on
    // purpose, to show what is stored, logged and opened for such a text.
    std::vector<CannedAnswer> t;
    for (const char* app : {"farm", "zoo"}) {
        t.push_back({address(app, "status"), 200, "show", 0, {}});
        t.push_back({address(app, "tile"), 200, kPng, 0, {}});
        t.push_back({address(app, "link"), 200, "https://play.example/" + std::string(app) + "\n", 0, {}});
    }
    return t;
}

struct Promo : ::testing::Test {
    engine::ComponentRegistry registry;
    fs::path assets;
    std::unique_ptr<engine::Engine> engine;
    engine::TraceRecorder trace;
    // Borrowed: the client is handed over in answers(), so this pointer is good only while the
    // current engine lives. It is null until answers() is called, and asked() needs it set.
    engine::CannedWebClient* net = nullptr;

    // Process-wide state is cleared before the engine is built, so that an earlier test's manager
    // does not reach this one. The process id in the folder name keeps test programs running side
    // by side from overwriting each other's scenes.
    Promo() {
        game::resetProcessState();
        game::registerGameComponents(registry);
        assets = fs::path(::testing::TempDir()) / ("cp-" + std::to_string(::getpid()));
        fs::create_directories(assets / "scenes");
        engine = std::make_unique<engine::Engine>(registry, engine::EngineOptions{assets.string(), 1});
        world().addTraceSink(&trace);
        gateOff();
    }
    // The order matters. The recorder is declared after the engine and so would be destroyed
    // before it; detaching it and resetting the engine here keeps the world from holding a dead
    // sink. The scene folder goes last, when no engine uses it any more.
    ~Promo() override {
        world().removeTraceSink(&trace);
        engine.reset();
        game::resetProcessState();
        fs::remove_all(assets);
    }
    engine::World& world() { return engine->world(); }
    // A new game in the same process, for the next case of a table.
    void fresh() {
        // Tears down in the destructor's order, then builds up as the constructor does. The trace
        // is emptied so that opened() sees this case only, and net is nulled because its client
        // belonged to the old world. The settings belong to the new world, so the gate has to be
        // turned off again, and the caller must call answers() anew.
        world().removeTraceSink(&trace);
        engine.reset();
        game::resetProcessState();
        engine = std::make_unique<engine::Engine>(registry, engine::EngineOptions{assets.string(), 1});
        world().addTraceSink(&trace);
        trace.clear();
        net = nullptr;
        gateOff();
    }
    // Cross-promotion as its own description has it: a tile opens without the grown-ups' gate
    // (the gate in front of the menu's tiles is tested below).
    void gateOff() { world().settings().setInt(game::ParentalGate::kSettingKey, 0); }
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. Call
    // this before load(), so that the first requests already meet the canned table.
    void answers(std::vector<CannedAnswer> table) {
        auto c = std::make_unique<engine::CannedWebClient>(world(), std::move(table));
        net = c.get();
        engine::installWebClient(world(), std::move(c));
    }
    // The stream is a temporary, destroyed at the end of its statement, so the file is flushed and
    // closed before the scene is read. Loading the same name again overwrites the earlier text.
    bool load(const std::string& name, const std::string& text) {
        std::ofstream(assets / "scenes" / (name + ".json")) << text;
        return world().loadSceneNow(name);
    }
    // Time moves only through these steps: 60 frames make one second, so an answer with a delay of
    // 0.2 needs about 12 frames to land.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().frame(1.0 / 60);
    }
    // Needs a living manager. The checked at() throws for an index outside the table, and a
    // negative one turns into a huge index and throws as well.
    game::cpManager::Links& record(int i) { return game::cpManager::instance->_links.at(static_cast<std::size_t>(i)); }
    // A tile counts as shown only with all the signs together: image enabled, picture set, button
    // usable and frame active. The tile itself must exist, as it is not checked for null; a
    // missing frame just gives false.
    bool shown(const std::string& name) {
        auto* o = world().find(name);
        auto* frame = world().find(name + "frame");
        return o->get<engine::UiImage>()->enabled && o->get<engine::UiImage>()->picture &&
               o->get<engine::UiButton>()->interactable && frame && frame->activeSelf();
    }
    int asked(const std::string& url) {
        return static_cast<int>(std::count(net->asked().begin(), net->asked().end(), url));
    }
    bool logged(const std::string& text) { return world().log().contains(text); }
    // Lists the addresses in the order they were opened since the trace was last cleared, so an
    // empty list means that nothing was opened.
    std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (auto* e : trace.of("open")) out.push_back(e->text("url"));
        return out;
    }
};

TEST_F(Promo, TheManagerWalksStatusesPicturesAndAddressesOneRequestAtATimeEach) {
    answers(everything());
    ASSERT_TRUE(load("promo", scene({kManager})));
    frames(1);
    // The first request of each walk, in the order the walks start.
    EXPECT_EQ(net->asked(), (std::vector<std::string>{address("farm", "status"), address("farm", "tile"),
                                                      address("farm", "link")}));
    // Three walks over two records make six requests, and the answers have no delay, so a few
    // frames are enough for the walks to finish. A retry or a second round would push the count
    // past six.
    frames(5);
    EXPECT_EQ(net->asked().size(), 6u);  // every address once, nothing more
    EXPECT_EQ(record(0).shouldShow, "show");
    // The record keeps the text as it came, newline included; only the log line further down shows
    // the newline as \x0a.
    EXPECT_EQ(record(1).Link, "https://play.example/zoo\n");
    ASSERT_TRUE(record(1).CpTexture);
    EXPECT_EQ(record(1).CpTexture->width, 16);
    // The texts are logged as they arrive, printable and on one line.
    EXPECT_TRUE(logged("show"));
    EXPECT_TRUE(logged("https://play.example/farm\\x0a"));
}

// A program that fetches for real asks its build's promotion address in place of the scene's host,
// the manager and the tiles alike; with no address it asks nothing and says so once.
TEST_F(Promo, TheBuildsPromotionAddressTakesThePlaceOfTheScenesHost) {
    struct Case {
        std::string address;
        std::vector<std::string> firstAsked;
    };
    const Case cases[] = {
        // The tile's own two requests and the first of each of the manager's walks.
        {"http://127.0.0.1:8080/promo/",
         {"http://127.0.0.1:8080/promo/farm/link", "http://127.0.0.1:8080/promo/farm/link",
          "http://127.0.0.1:8080/promo/farm/status", "http://127.0.0.1:8080/promo/farm/tile",
          "http://127.0.0.1:8080/promo/farm/tile"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        fresh();
        std::vector<CannedAnswer> table;
        for (const char* what : {"status", "tile", "link"})
            table.push_back({"http://127.0.0.1:8080/promo/farm/" + std::string(what), 200,
                             std::string(what) == "tile" ? kPng : "show", 0, {}});
        // The table holds farm's addresses under the build's host only, so a request sent to the
        // scene's host would find no answer and the tile could not show.
        answers(table);
        // The world owns the address before the scene loads, so it is in place when the manager
        // and the tile make their first requests.
        world().own(std::make_unique<game::CpHost>(game::CpHost{c.address}));
        ASSERT_TRUE(load("promo", scene({kManager, tile("t1", 0)})));
        frames(1);
        std::vector<std::string> asked = net->asked();
        // Sorting takes the order between tile and manager out of the comparison. The expected
        // list is therefore alphabetical, with link and tile twice (once from the tile, once from
        // the manager) and status once.
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.firstAsked) << c.address;
        frames(10);
        // A reverse search from position 0 can match only at the very start, so npos here means
        // that the address does not begin with the scene's host.
        for (const std::string& url : net->asked()) EXPECT_EQ(url.rfind("https://promo.example/", 0), std::string::npos) << url;
        // Each matching line adds one. The manager and the tile both lack an address in the second
        // case, yet together they may report it only once.
        int told = 0;
        for (const auto& line : world().log().lines()) told += line.text.find("no promotion address") != std::string::npos;
        EXPECT_EQ(told, c.address.empty() ? 1 : 0) << c.address;
        EXPECT_EQ(shown("t1"), !c.address.empty()) << c.address;
    }
    // Scheme and host are replaced up to and including the slash after the host, so the new base
    // must bring its own trailing slash. An address without a path gives the base alone, and one
    // that is not a web address comes back unchanged.
    EXPECT_EQ(game::cpRelocate("https://cp.lawnpatch.example/apps/a/tile.png", "promo/"), "promo/apps/a/tile.png");
    EXPECT_EQ(game::cpRelocate("https://cp.lawnpatch.example", "promo/"), "promo/");
    EXPECT_EQ(game::cpRelocate("javascript:alert(1)", "promo/"), "javascript:alert(1)");
}

// The three farm answers go wrong in three ways: an error status with a body, a body that is no
// picture, and no connection. Zoo's answers stay good, which shows that each walk passes the
// failed record.
TEST_F(Promo, AFailedRequestLeavesItsFieldAndTheWalkGoesOnWithoutRetrying) {
    auto table = everything();
    table[0] = {address("farm", "status"), 404, "not here", 0, {}};  // an error status is an answer
    table[1] = {address("farm", "tile"), 200, "<html>oops</html>", 0, {}};
    table[2] = {address("farm", "link"), 0, "", 0, std::string("connection refused")};
    answers(table);
    ASSERT_TRUE(load("promo", scene({kManager})));
    // Set before any frame runs, so the later check can tell a field left alone from one
    // overwritten with an empty string.
    record(0).Link = "https://kept.example/";
    frames(10);
    // The body of a 404 is stored like any other status text; only a request that got no answer
    // leaves the field as it was.
    EXPECT_EQ(record(0).shouldShow, "not here");
    EXPECT_FALSE(record(0).CpTexture);
    EXPECT_EQ(record(0).Link, "https://kept.example/");
    EXPECT_TRUE(record(1).CpTexture);
    EXPECT_EQ(record(1).Link, "https://play.example/zoo\n");
    EXPECT_EQ(net->asked().size(), 6u);
    // The picture that did not decode is worth a line; having no connection is not.
    EXPECT_TRUE(logged("cpManager: GET https://promo.example/farm/tile failed (bad picture): not a PNG or JPEG picture"));
    for (auto& l : world().log().lines()) EXPECT_EQ(l.text.find("farm/link"), std::string::npos) << l.text;
}

TEST_F(Promo, ATileStartedEarlierFetchesItsOwnPictureAndShowsWhenItArrives) {
    auto table = everything();
    table[1].delay = 1.0;  // farm's picture keeps the manager's picture walk waiting a second
    answers(table);
    ASSERT_TRUE(load("promo", scene({kManager, tile("tile0", 0), tile("tile1", 1)})));
    // The first frame sends the requests and the next one delivers the undelayed answers, so the
    // tile is still hidden after one frame and shown after two.
    frames(1);
    EXPECT_FALSE(shown("tile1"));
    EXPECT_FALSE(world().find("tile1")->get<engine::UiImage>()->enabled);
    frames(1);
    EXPECT_TRUE(shown("tile1"));  // by its own request: the manager has not asked for zoo's yet
    EXPECT_EQ(asked(address("zoo", "tile")), 1);
    EXPECT_FALSE(shown("tile0"));
    // Sixty more frames carry the clock past the one second delay. Farm's picture lands, its tile
    // shows, and the manager's picture walk can move on to zoo.
    frames(60);
    EXPECT_TRUE(shown("tile0"));
    frames(5);
    EXPECT_EQ(asked(address("zoo", "tile")), 2);  // the manager's walk gets there in the end
    EXPECT_EQ(asked(address("zoo", "link")), 2);
    // The fetched address goes into the manager's record, not into the tile's own link. That field
    // is filled when the record already holds an address as the tile starts, as the next test
    // shows.
    EXPECT_TRUE(world().find("tile1")->getComponent<game::LoadCp>()->link.empty());
}

TEST_F(Promo, ATileStartedAfterTheManagersPictureShowsAtOnceAndAsksNothing) {
    answers(everything());
    ASSERT_TRUE(load("promo", scene({kManager})));
    frames(10);
    const std::size_t before = net->asked().size();
    // The second scene brings its own manager, but the first one lives on with its records, so the
    // new tile finds picture and address already there.
    ASSERT_TRUE(load("menu2", scene({kManager, tile("tile0", 0)})));  // the manager's copy goes
    frames(1);
    EXPECT_TRUE(shown("tile0"));
    // Comparing the pointers shows that the tile shares the manager's texture; an equal picture
    // decoded a second time would fail here.
    EXPECT_EQ(world().find("tile0")->get<engine::UiImage>()->picture, record(0).CpTexture);
    EXPECT_EQ(world().find("tile0")->getComponent<game::LoadCp>()->link, "https://play.example/farm\n");
    frames(10);
    EXPECT_EQ(net->asked().size(), before);  // neither the tile nor a second manager asked anything
    int managers = 0;
    for (auto* o : world().objects()) managers += o->getComponent<game::cpManager>() != nullptr;
    EXPECT_EQ(managers, 1);
}

TEST_F(Promo, RemoveAdsHidesTheTileAndItAsksNothingWhileTheManagerStillFetches) {
    // Set before the scene loads, so the tiles meet it when they start. The manager does not heed
    // it, which is why its six requests are still expected.
    world().settings().setInt("removeads", 1);
    answers(everything());
    ASSERT_TRUE(load("promo", scene({kManager, tile("tile0", 0), tile("tile1", 1)})));
    frames(10);
    EXPECT_FALSE(world().find("tile0")->activeSelf());
    EXPECT_FALSE(world().find("tile1")->activeSelf());
    EXPECT_EQ(net->asked().size(), 6u);  // the manager's six, once each
    EXPECT_TRUE(record(1).CpTexture);
}

TEST_F(Promo, TheStatusIsFetchedLoggedAndStoredButNeverConsulted) {
    auto table = everything();
    // "hide" is the text most likely to hide the tile if the status were consulted, so the tile
    // still showing proves that it is not.
    table[0] = {address("farm", "status"), 200, "hide", 0, {}};
    answers(table);
    ASSERT_TRUE(load("promo", scene({kManager, tile("tile0", 0)})));
    frames(10);
    EXPECT_EQ(record(0).shouldShow, "hide");
    EXPECT_TRUE(logged("hide"));
    EXPECT_TRUE(shown("tile0"));
}

TEST_F(Promo, TheLastAnswerToArriveWins) {
    // The tile asks for farm's address first (it starts before the manager's walks get going) and
    // gets the slow answer; the manager asks second and gets the quick one. The slow one lands
    // last and stays.
    auto table = everything();
    table[2] = {address("farm", "link"), 200, "https://asked.first.example/", 1.0, {}};
    // Two rows for one address are handed out in the order listed: the first request gets the
    // answer that takes 1.0 s, the second the one that takes 0.2 s.
    table.push_back({address("farm", "link"), 200, "https://asked.second.example/", 0.2, {}});
    answers(table);
    ASSERT_TRUE(load("promo", scene({kManager, tile("tile0", 0)})));
    // After 30 frames, 0.5 s, only the quick answer has landed. After 60 more the clock is at 1.5
    // s and the slow answer has replaced it.
    frames(30);
    EXPECT_EQ(record(0).Link, "https://asked.second.example/");
    frames(60);
    EXPECT_EQ(record(0).Link, "https://asked.first.example/");
}

TEST_F(Promo, OnlyPlainWebAddressesAreEverOpened) {
    struct Case {
        std::string fetched;
        std::string opened;  // empty: nothing opened
    };
    // What opens is an https address with a plain host, after trailing line ends are cut off. A
    // blank or newline inside, a name before an @ in the host part, another scheme, or a length of
    // some 200 thousand characters gets it refused.
    const Case cases[] = {
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"intent://scan/#Intent;scheme=zxing;end", ""},
        {"market://details?id=com.example", ""},
        {"-a gnome-calculator", ""},
        {"https://play.example/a\nfile:///etc/passwd", ""},
        {"https://play.example/a b", ""},
        {"https://play.example/store?id=farm\r\n", "https://play.example/store?id=farm"},
        {"https://play.example@evil.example/store", ""},
        {"https://play.example/" + std::string(200 * 1024, 'a'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetched);
        fresh();
        auto table = everything();
        table[2] = {address("farm", "link"), 200, c.fetched, 0, {}};
        answers(table);
        ASSERT_TRUE(load("promo", scene({kManager, tile("tile0", 0)})));
        frames(10);
        // The step is sent straight to the tile, so this tests the opening itself and not whether
        // a pointer could hit the button.
        EXPECT_TRUE(world().sendStep(*world().find("tile0"), "OpenLink"));
        // The fetched text is logged in printable form for refused addresses too, so a newline in
        // it cannot start a log line of its own.
        EXPECT_TRUE(logged("link is " + engine::printableText(c.fetched)));
        // However long the link, every line about it is a few hundred bytes.
        for (auto& l : world().log().lines()) EXPECT_LE(l.text.size(), 300u) << l.text.substr(0, 80);
        if (c.opened.empty()) {
            EXPECT_TRUE(opened().empty());
            bool refused = false;
            for (auto& l : world().log().lines()) refused = refused || l.text.rfind("refused to open", 0) == 0;
            EXPECT_TRUE(refused);
        } else {
            EXPECT_EQ(opened(), std::vector<std::string>{c.opened});
        }
    }
}

TEST_F(Promo, ATilePressedBeforeItsAddressArrivedOpensNothing) {
    answers({});  // every request fails
    ASSERT_TRUE(load("promo", scene({kManager, tile("tile0", 0)})));
    frames(5);
    EXPECT_TRUE(world().sendStep(*world().find("tile0"), "OpenLink"));
    // The line is written even though the record's address is still empty; the empty address then
    // opens nothing.
    EXPECT_TRUE(logged("link is "));
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(shown("tile0"));
}

TEST_F(Promo, TheSceneIsAtFaultForATileOutsideTheTableOrWithoutItsParts) {
    // The records are numbered 0 and 1, so 2 and -1 test both ends. The third scene has no
    // manager, and in the last one the object has neither image, button nor child.
    const std::pair<std::string, std::string> cases[] = {
        {scene({kManager, tile("tile0", 2)}), "LoadCp on \"tile0\": CpID 2 is outside cpManager's table of 2 records"},
        {scene({kManager, tile("tile0", -1)}), "LoadCp on \"tile0\": CpID -1 is outside cpManager's table of 2 records"},
        {scene({tile("tile0", 0)}), "LoadCp on \"tile0\": there is no cpManager with the promoted apps"},
        {scene({kManager, R"({"name": "bare", "components": [{"type": "LoadCp", "fields": {"YourRawImage": "bare"}}]})"}),
         "LoadCp on \"bare\": YourRawImage \"bare\" needs a UI image, a UI button and a first child"},
    };
    for (const auto& [text, line] : cases) {
        fresh();
        answers(everything());
        // The result is ignored on purpose: what counts is the one fault and its text, not whether
        // the load reports success.
        load("broken", text);
        EXPECT_EQ(world().faultCount(), 1) << line;
        bool found = false;
        for (auto& l : world().log().lines()) found = found || l.text.find(line) != std::string::npos;
        EXPECT_TRUE(found) << line;
        frames(3);  // and nothing worse follows
        EXPECT_EQ(world().faultCount(), 1) << line;
    }
}

// A tile that asks for its own address logs the answer as it arrives, as the manager does.
TEST_F(Promo, ATilesOwnAddressIsLoggedWhenItArrives) {
    auto table = everything();
    table[2].delay = 1.0;  // farm's address keeps the manager's address walk waiting a second
    answers(table);
    ASSERT_TRUE(load("promo", scene({kManager, tile("tile1", 1)})));
    // Three frames are far less than farm's one second, so the manager's address walk is still
    // waiting at record 0 and zoo's text can only come from the tile's request.
    frames(3);
    EXPECT_EQ(asked(address("zoo", "link")), 1) << "only the tile has asked for zoo's address";
    EXPECT_TRUE(logged("https://play.example/zoo\\x0a"));
    EXPECT_EQ(record(1).Link, "https://play.example/zoo\n");
    EXPECT_FALSE(logged("https://play.example/farm\\x0a"));
}

// Whatever the seed and however often it is called, the panel is the first one; each call takes
// one number from the game's generator.
TEST_F(Promo, CallCrossPromoAdActivatesTheFirstPanelOnEveryDraw) {
    for (std::uint32_t seed : {1u, 2u, 3u, 7u, 99u, 123456789u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fresh();
        answers({});
        ASSERT_TRUE(load("promo", scene({R"({"name": "panelA", "active": false})",
                                          R"({"name": "panelB", "active": false})",
                                          R"({"name": "panelC", "active": false})",
                                          R"({"name": "promo", "components": [{"type": "CrossPromotion",
                                              "fields": {"AdsArray": ["panelA", "panelB", "panelC"]}}]})"})));
        frames(1);
        // Seeded after the first frame, so numbers drawn while the scene started do not count. The
        // twin generator gets the same seed and takes one number for each call.
        world().random().seed(seed);
        engine::Random same(seed);
        for (int draw = 0; draw < 12; ++draw) {
            // The panels are switched off before every draw; otherwise panelA, left on by the
            // first call, would make the later checks pass by themselves.
            for (const char* p : {"panelA", "panelB", "panelC"}) world().find(p)->setActive(false);
            EXPECT_TRUE(world().sendStep(*world().find("promo"), "CallCrossPromoAd"));
            EXPECT_TRUE(world().find("panelA")->activeSelf()) << "draw " << draw;
            EXPECT_FALSE(world().find("panelB")->activeSelf()) << "draw " << draw;
            EXPECT_FALSE(world().find("panelC")->activeSelf()) << "draw " << draw;
            (void)same.range(0, 1);
        }
        // Both generators have taken twelve numbers, so their next values agree. A call that drew
        // none or two would put them out of step.
        EXPECT_EQ(world().random().value(), same.value()) << "one number a call";
    }
}

// The same call with an unseeded generator and two panels.
TEST_F(Promo, CallCrossPromoAdActivatesTheFirstPanel) {
    answers({});
    ASSERT_TRUE(load("promo", scene({R"({"name": "panelA", "active": false})", R"({"name": "panelB", "active": false})",
                                      R"({"name": "promo", "components": [{"type": "CrossPromotion",
                                          "fields": {"AdsArray": ["panelA", "panelB"]}}]})"})));
    frames(1);
    EXPECT_TRUE(world().sendStep(*world().find("promo"), "CallCrossPromoAd"));
    EXPECT_TRUE(world().find("panelA")->activeSelf());
    EXPECT_FALSE(world().find("panelB")->activeSelf());
}

TEST_F(Promo, LoadSceneReplacesTheCurrentScene) {
    answers({});
    ASSERT_TRUE(load("promo", scene({kManager})));
    // Written by hand because load() would also switch to the scene at once, while here the
    // manager has to do the switching.
    std::ofstream(assets / "scenes" / "other.json") << scene({R"({"name": "elsewhere"})"});
    frames(1);
    game::cpManager::instance->loadScene("other");
    frames(1);
    EXPECT_EQ(world().sceneName(), "other");
    EXPECT_TRUE(game::cpManager::instance);  // it lives on across the load
}

}  // namespace

namespace {

// The menu as the game ships it: a tile for each promoted app, answered from a table.
struct Menu : ::testing::Test {
    testing_support::GameFixture game;
    // The client is installed before the test loads the menu. The answers cover the three shipped
    // apps, and these links have no trailing newline, so they are opened exactly as listed.
    void SetUp() override {
        game.world().settings().setInt(game::ParentalGate::kSettingKey, 0);
        std::vector<CannedAnswer> table;
        for (const char* app : {"garden-friends", "tractor-town", "busy-bees"}) {
            const std::string base = std::string("https://cp.lawnpatch.example/apps/") + app;
            table.push_back({base + "/status.txt", 200, "show", 0, {}});
            table.push_back({base + "/tile.png", 200, kPng, 0, {}});
            table.push_back({base + "/link.txt", 200, "https://play.example/" + std::string(app), 0, {}});
        }
        engine::installWebClient(game.world(), std::make_unique<engine::CannedWebClient>(game.world(), table));
    }
    // Press and release fall in separate frames, so the game sees the button go down before it
    // comes up.
    void tap(float x, float y) {
        game.down(x, y);
        game.frames(1);
        game.up(x, y);
        game.frames(1);
    }
    // Counts the recorded steps of this tile's button. A press is counted even when the gate then
    // keeps the page from opening.
    int pressesOf(const std::string& tile) {
        int n = 0;
        for (auto& s : game.steps()) n += s == tile + ".OpenLink";
        return n;
    }
};

TEST_F(Menu, ItsTilesShowTheirAppsAndOpenTheirStorePages) {
    ASSERT_TRUE(game.load("menu"));
    game.frames(10);
    ASSERT_TRUE(game::cpManager::instance);
    ASSERT_EQ(game::cpManager::instance->_links.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "cpTile" + std::to_string(i);
        // Tile names count from 1 and records from 0, so cpTile2 shows record 1, which is why
        // tapping it opens tractor-town below.
        EXPECT_EQ(game.obj(name).getComponent<game::LoadCp>()->CpID, i - 1);
        EXPECT_TRUE(game.obj(name).get<engine::UiImage>()->picture) << name;
        EXPECT_TRUE(game.obj(name + "Frame").activeSelf()) << name;
    }
    const engine::Vec3 p = game.obj("cpTile2").position();
    tap(p.x, p.y);
    EXPECT_EQ(pressesOf("cpTile2"), 1);
    ASSERT_EQ(game.trace().of("open").size(), 1u);
    EXPECT_EQ(game.trace().of("open")[0]->text("url"), "https://play.example/tractor-town");
}

TEST_F(Menu, TheOpenPrivacyPolicyCoversTheTiles) {
    ASSERT_TRUE(game.load("menu"));
    game.frames(10);
    // The panel is opened by sending the step, so the tap at the tile's place is the only pointer
    // input. It must end at the panel and leave no press on the tile.
    EXPECT_TRUE(game.world().sendStep(game.obj("Menu"), "PrivacyPolicy"));
    const engine::Vec3 p = game.obj("cpTile1").position();
    tap(p.x, p.y);
    EXPECT_EQ(pressesOf("cpTile1"), 0);
    EXPECT_TRUE(game.trace().of("open").empty());
}

}  // namespace

namespace {

// With the grown-ups' gate on, as the game ships: a tile asks first, and opens its app's page
// (the address its record holds then) only once the gate is solved.
TEST_F(Menu, WithTheGateOnATileOpensItsPageOnlyForAGrownUp) {
    // Overrides the 0 from SetUp, and has to come before the scene loads.
    game.world().settings().setInt(game::ParentalGate::kSettingKey, 1);
    ASSERT_TRUE(game.load("menu"));
    game.frames(10);
    const engine::Vec3 p = game.obj("cpTile2").position();
    tap(p.x, p.y);
    EXPECT_EQ(pressesOf("cpTile2"), 1);
    ASSERT_TRUE(game.obj("GatePanel").activeSelf());
    const auto asked = game.read().of("gate", {{"do", "ask"}});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->text("who"), "LoadCp on \"cpTile2\"");
    EXPECT_TRUE(game.trace().of("open").empty());
    // The address is logged only when the page is about to open, so its absence here shows that
    // the tile is still waiting for the gate.
    EXPECT_FALSE(game.logged("link is https://play.example/tractor-town"));
    // The wanted digits are read from the question on screen, then tapped one after another on the
    // keys named after them, such as GateKey7 for a 7.
    const std::string digits = testing_support::gateDigits(game.obj("GateQuestion").get<engine::Caption>()->text);
    ASSERT_EQ(digits.size(), 3u);
    for (char digit : digits) {
        const engine::Vec3 k = game.obj(std::string("GateKey") + digit).position();
        tap(k.x, k.y);
    }
    EXPECT_TRUE(game.logged("link is https://play.example/tractor-town"));
    ASSERT_EQ(game.trace().of("open").size(), 1u);
    EXPECT_EQ(game.trace().of("open")[0]->text("url"), "https://play.example/tractor-town");
}

TEST_F(Promo, WithTheGateOnATileInASceneWithoutOneIsAFaultAndOpensNothing) {
    world().settings().setInt(game::ParentalGate::kSettingKey, 1);
    answers(everything());
    load("promo", scene({kManager, tile("tile0", 0)}));
    EXPECT_TRUE(logged("LoadCp on \"tile0\": the scene has no \"ParentalGate\" with a ParentalGate; its way out would open nothing"));
    frames(10);
    EXPECT_TRUE(world().sendStep(*world().find("tile0"), "OpenLink"));
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(logged("LoadCp on \"tile0\": there is no parental gate in this scene; nothing opened"));
    // One fault comes from loading, when the tile finds no gate in the scene, and one from the
    // press. The frames between them add none.
    EXPECT_EQ(world().faultCount(), 2);
}

}  // namespace
