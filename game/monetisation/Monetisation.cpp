/*
 * Ties the field names used in scene data to the members of five component types, so that a scene
 * can carry those components and fill them in. A single call does all of it: each component type
 * is added to the registry it is handed and its fields are chained on. The names are plain text
 * matched to member pointers, so renaming one here without changing the scenes breaks the link
 * between them.
 */
#include "game/monetisation/Monetisation.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/CrossPromotion.h"
#include "game/monetisation/DisableAdUi.h"
#include "game/monetisation/LoadCp.h"
#include "game/monetisation/cpManager.h"

namespace game {

void registerMonetisation(engine::ComponentRegistry& registry) {
    // Both banner positions take their names from this one list, so a change to it reaches
    // _bannerPosition1 and _bannerPosition2 alike.
    const std::vector<std::string> anchors{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    registry.add<AdCalls>()
        .field("videoNetworkGameId", &AdCalls::videoNetworkGameId)
        .field("myRewPlacementId", &AdCalls::myRewPlacementId)
        .field("myIntPlacementId", &AdCalls::myIntPlacementId)
        .field("interstitialUnitId1", &AdCalls::interstitialUnitId1)
        .field("interstitialUnitId2", &AdCalls::interstitialUnitId2)
        .field("interstitialUnitId3", &AdCalls::interstitialUnitId3)
        .field("bannerUnitId1", &AdCalls::bannerUnitId1)
        .field("bannerUnitId2", &AdCalls::bannerUnitId2)
        .field("bigBannerUnitId", &AdCalls::bigBannerUnitId)
        .field("rewardedUnitId", &AdCalls::rewardedUnitId)
        .enumField("_bannerType", &AdCalls::_bannerType, {"Banner", "SmartBanner"})
        .enumField("_bannerPosition1", &AdCalls::_bannerPosition1, anchors)
        .enumField("_bannerPosition2", &AdCalls::_bannerPosition2, anchors)
        .field("TestAds", &AdCalls::TestAds)
        .field("TwoBanners", &AdCalls::TwoBanners)
        .field("childDirected", &AdCalls::childDirected)
        .field("nonPersonalizedAds", &AdCalls::nonPersonalizedAds)
        .enumField("maxAdContentRating", &AdCalls::maxAdContentRating, {"Unspecified", "G", "PG", "T", "MA"});
    registry.add<DisableAdUi>();
    using Links = cpManager::Links;
    // CpTexture is left out because only a fetch fills it. Link and shouldShow are listed although
    // fetches fill them too: a value given by the scene stands until an answer arrives, and stays
    // if the request fails.
    registry.add<cpManager>().records("_links", &cpManager::_links,
                                      {{"name", &Links::name},
                                       {"TextUrl", &Links::TextUrl},
                                       {"statusUrl", &Links::statusUrl},
                                       {"ImageUrl", &Links::ImageUrl},
                                       {"Link", &Links::Link},
                                       {"shouldShow", &Links::shouldShow}});
    // CpID is a zero-based index into the _links table above, so 0 picks the first record.
    registry.add<LoadCp>().field("CpID", &LoadCp::CpID).field("YourRawImage", &LoadCp::YourRawImage).required();
    registry.add<CrossPromotion>().field("AdsArray", &CrossPromotion::AdsArray);
}

}  // namespace game
