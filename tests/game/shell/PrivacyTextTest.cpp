// What the menu's privacy panel and the parents' corner say agrees with docs/privacy.md: no
// identifier is sent, adverts are for a child and not personalised, and no consent is given on a
// family's behalf.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/media/Caption.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace {

std::string captionsUnder(shell_test::GameFixture& f, const std::string& prefix) {
    std::string all;
    for (int i = 1; i <= 9; ++i)
        if (auto* o = f.world().find(prefix + std::to_string(i))) all += o->get<engine::Caption>()->text + " ";
    return all;
}

TEST(PrivacyText, ThePanelTheCornerAndThePageSayTheSame) {
    shell_test::GameFixture f;
    shell_test::installAds(f);
    ASSERT_TRUE(f.load("menu"));
    std::ifstream in("docs/privacy.md");
    ASSERT_TRUE(in) << "run from the repository's root";
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    for (char& c : text)
        if (c == '\n') c = ' ';  // the page's lines break anywhere
    const std::string& page = text;
    const std::string panel = captionsUnder(f, "PolicyText"), corner = captionsUnder(f, "ParentsText");
    for (const std::string* text : {&panel, &corner}) {
        EXPECT_NE(text->find("no device or advertising identifier"), std::string::npos) << *text;
        EXPECT_EQ(text->find("may use"), std::string::npos) << *text;
    }
    EXPECT_NE(panel.find("never personalised"), std::string::npos) << panel;
    EXPECT_NE(corner.find("not personalised"), std::string::npos) << corner;
    EXPECT_NE(page.find("no advertising identifier, no device or installation number"), std::string::npos);
    EXPECT_NE(page.find("no consent to personalised adverts has been given"), std::string::npos);
    EXPECT_EQ(page.find("sets to yes"), std::string::npos);
}

}  // namespace
