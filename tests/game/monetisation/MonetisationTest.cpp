/*
 * Registers the monetisation components and checks the table through which scene data reaches
 * AdCalls: field names, types, enum names and defaults. It then makes a component through that
 * table, writes values with the field setters and reads them back from the real members, so both
 * ends of the mapping are covered.
 */
#include <gtest/gtest.h>

#include "engine/scenefile/ComponentRegistry.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/Monetisation.h"

namespace {

using engine::FieldType;

TEST(Monetisation, ScenesCanSetEveryAdCallsConfigurationFieldByItsName) {
    engine::ComponentRegistry registry;
    game::registerMonetisation(registry);
    ASSERT_TRUE(registry.find("DisableAdUi"));
    const auto* type = registry.find("AdCalls");
    // Fatal, because type is dereferenced from here on.
    ASSERT_TRUE(type);
    struct Case {
        const char* name;
        FieldType type;
    } cases[] = {
        {"videoNetworkGameId", FieldType::Text}, {"myRewPlacementId", FieldType::Text},
        {"myIntPlacementId", FieldType::Text},   {"interstitialUnitId1", FieldType::Text},
        {"interstitialUnitId2", FieldType::Text}, {"interstitialUnitId3", FieldType::Text},
        {"bannerUnitId1", FieldType::Text},      {"bannerUnitId2", FieldType::Text},
        {"bigBannerUnitId", FieldType::Text},    {"rewardedUnitId", FieldType::Text},
        {"_bannerType", FieldType::Enum},        {"_bannerPosition1", FieldType::Enum},
        {"_bannerPosition2", FieldType::Enum},   {"TestAds", FieldType::Bool},
        {"TwoBanners", FieldType::Bool},         {"childDirected", FieldType::Bool},
        {"nonPersonalizedAds", FieldType::Bool}, {"maxAdContentRating", FieldType::Enum},
    };
    for (auto& c : cases) {
        const auto* f = type->field(c.name);
        // A missing name ends the test here and is printed, since the next line reads through f.
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->type, c.type) << c.name;
    }
    // With every listed name found, an equal count means no other field is registered. A field
    // added to AdCalls' registration must be added to the table above too.
    EXPECT_EQ(type->fields.size(), std::size(cases));
    // Order matters as well as spelling, because an enum field is set by its position in this
    // list.
    EXPECT_EQ(type->field("_bannerType")->enumNames, (std::vector<std::string>{"Banner", "SmartBanner"}));
    EXPECT_EQ(type->field("_bannerPosition2")->enumNames,
              (std::vector<std::string>{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"}));

    EXPECT_EQ(type->field("maxAdContentRating")->enumNames, (std::vector<std::string>{"Unspecified", "G", "PG", "T", "MA"}));

    // The values land in the component's fields.
    auto made = type->make();
    engine::FieldInput bottomRight;
    // Positions count from zero: Top is 0, Bottom 1, TopLeft 2, TopRight 3, BottomLeft 4 and
    // BottomRight 5.
    bottomRight.i = 5;
    type->field("_bannerPosition2")->set(*made, bottomRight);
    engine::FieldInput smart;
    smart.i = 1;
    type->field("_bannerType")->set(*made, smart);
    engine::FieldInput id;
    id.text = "unit-x";
    type->field("bigBannerUnitId")->set(*made, id);
    // The cast is unchecked and relies on the registry entry for AdCalls making a game::AdCalls.
    auto& ads = static_cast<game::AdCalls&>(*made);
    EXPECT_EQ(ads._bannerPosition2, engine::AdAnchor::BottomRight);
    EXPECT_EQ(ads._bannerType, game::AdSizes::SmartBanner);
    EXPECT_EQ(ads.bigBannerUnitId, "unit-x");
    EXPECT_EQ(ads.myRewPlacementId, "Rewarded_Android");  // defaults stay unless a scene overrides
    EXPECT_EQ(ads.myIntPlacementId, "Interstitial_Android");
    // A scene that says nothing of the audience asks for a child's ads.
    EXPECT_TRUE(ads.childDirected);
    EXPECT_TRUE(ads.nonPersonalizedAds);
    // The default is G, at position 1, and not the Unspecified entry at position 0.
    EXPECT_EQ(ads.maxAdContentRating, engine::ContentRating::G);
    engine::FieldInput pg;
    // Position 2 in Unspecified, G, PG, T, MA.
    pg.i = 2;
    type->field("maxAdContentRating")->set(*made, pg);
    EXPECT_EQ(ads.maxAdContentRating, engine::ContentRating::PG);
}

}  // namespace
