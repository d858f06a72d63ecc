// Layout of the advertisement stand-in and the no-ads panel; wiring of the manager.
#include "services/AdsScreens.h"

#include "frontend/GoBackAndroid.h"
#include "frontend/StringTable.h"
#include "frontend/UiBuild.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"

#include <spdlog/spdlog.h>

namespace marevo {

namespace {
// Builds the advertising objects that survive scene loads and connects the rewards popups to them.
// buildKept creates, in this order, the network, the full-screen canvas it is given as its view,
// the no-ads panel and the manager that opens that panel. wireRewardsPopups works on one scene at
// a time and puts a RewardedAd on the advertisement button of each popup it finds; it can be
// repeated on the same scene without adding a second one.
const Color kShade{0.01f, 0.03f, 0.07f, 0.96f};
const Color kInk{0.04f, 0.10f, 0.18f, 0.92f};
const Color kSea{0.05f, 0.42f, 0.62f, 1.0f};
const Color kSand{0.98f, 0.86f, 0.55f, 1.0f};
const Color kAccent{1.0f, 0.62f, 0.16f, 1.0f};
const Color kGreen{0.18f, 0.78f, 0.48f, 1.0f};
const Color kWhite = Color::white();
}  // namespace

void AdsScreens::buildKept(Engine& engine, AdFill fill) {
  // The network first: the manager starts it at creation.
  GameObject& networkObject = engine.createObject("AdNetwork");
  LocalAdNetwork& network = networkObject.addComponent<LocalAdNetwork>();
  network.fill = fill;
  // Every name in AdPlacements except banner is listed, after the network's default placement.
  network.placements = {std::string(AdNetwork::kDefaultPlacement),  std::string(AdPlacements::rewardedVideo),
                        std::string(AdPlacements::rewardedPowerup), std::string(AdPlacements::gemsOrCoinsRewards),
                        std::string(AdPlacements::doubleRewards),   std::string(AdPlacements::refreshQuests),
                        std::string(AdPlacements::spinAgain)};
  // Given as functions, so the words are looked up when the network asks for them and not fixed at
  // build time. With 3 left the countdown text is formatted with "3"; at 0 or below it becomes
  // "ads.done".
  network.countdownText = [](int left) {
    return left > 0 ? Strings::format("ads.countdown", {std::to_string(left)}) : Strings::text("ads.done");
  };
  network.closeText = [](bool finished) { return Strings::text(finished ? "ads.close" : "ads.skip"); };
  engine.dontDestroyOnLoad(networkObject);

  // The stand-in advertisement, over everything but the terms gate.
  GameObject& ad = UiBuild::canvas(engine.createObject("AdCanvas"), 60);
  UiBuild::fill(ad, "Shade", kShade);
  // The fixed labels are created empty and get their words from the string key passed to localize.
  UiBuild::localize(UiBuild::label(ad, "Sponsor", {{0.5f, 1}, {0, -90}, {600, 70}}, "", 40, Color(1, 1, 1, 0.7f),
                                   TextAlignment::MiddleCenter),
                    "ads.sponsor");
  GameObject& poster = UiBuild::panel(ad, "Poster", {{0.5f, 0.5f}, {0, 120}, {900, 1200}}, kSea);
  UiBuild::panel(poster, "Sand", {{0.5f, 0}, {0, 160}, {900, 320}}, kSand);
  UiBuild::icon(poster, "Fish", {{0.5f, 0.5f}, {0, 200}, {340, 340}}, "star", kAccent);
  UiBuild::icon(poster, "BubbleA", {{0.5f, 0.5f}, {-300, 380}, {90, 90}}, "gem", Color(1, 1, 1, 0.6f));
  UiBuild::icon(poster, "BubbleB", {{0.5f, 0.5f}, {290, 300}, {70, 70}}, "gem", Color(1, 1, 1, 0.5f));
  UiBuild::localize(UiBuild::label(poster, "Headline", {{0.5f, 0.5f}, {0, -130}, {820, 180}}, "", 70, kWhite,
                                   TextAlignment::MiddleCenter),
                    "ads.headline");
  UiBuild::localize(
      UiBuild::label(poster, "Tagline", {{0.5f, 0}, {0, 160}, {800, 220}}, "", 44, kInk, TextAlignment::MiddleCenter),
      "ads.tagline");
  // No string key is set here: the countdown's words come from countdownText, through the view
  // attached below.
  Text& countdown =
      UiBuild::label(ad, "Countdown", {{0.5f, 0}, {0, 330}, {800, 90}}, "", 54, kWhite, TextAlignment::MiddleCenter);
  // Built without a click action, since the button is handed to the network together with the
  // view.
  Button& close = UiBuild::button(ad, "Close", {{0.5f, 0}, {0, 180}, {520, 150}}, " ", kInk, nullptr);
  network.attachView(ad, countdown, close, UiBuild::caption(close));
  // The back key does nothing while an advertisement plays (it is not the screen behind's).
  ad.addComponent<GoBackAndroid>();
  // The network object outlives scene loads and holds this view, so the canvas has to last as
  // long; otherwise the next advertisement would have nothing to show itself on.
  engine.dontDestroyOnLoad(ad);

  // The panel shown when no advertisement can be played.
  GameObject& noAds = UiBuild::canvas(engine.createObject("NoAdsCanvas"), 45);
  UiBuild::fill(noAds, "Shade", Color(0.02f, 0.06f, 0.12f, 0.7f));
  GameObject& card = UiBuild::panel(noAds, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 640}}, kInk);
  UiBuild::localize(
      UiBuild::label(card, "Title", {{0.5f, 1}, {0, -100}, {780, 110}}, "", 66, kWhite, TextAlignment::MiddleCenter),
      "ads.noAdsTitle");
  UiBuild::localize(
      UiBuild::label(card, "Body", {{0.5f, 0.5f}, {0, 30}, {760, 220}}, "", 44, kWhite, TextAlignment::MiddleCenter),
      "ads.noAdsBody");
  // The click handler runs after this function has returned, so it holds the panel's address by
  // value. The button sits inside that panel and does not outlast it.
  GameObject* noAdsPtr = &noAds;
  Button& ok = UiBuild::button(card, "Ok", {{0.5f, 0}, {0, 120}, {440, 140}}, " ", kGreen,
                               [noAdsPtr] { noAdsPtr->setActive(false); });
  if (Text* c = UiBuild::caption(ok)) UiBuild::localize(*c, "common.ok");
  noAds.setActive(false);
  engine.dontDestroyOnLoad(noAds);

  GameObject& managerObject = engine.createObject("AdsManager");
  // The manager's awake asks for its own object to be kept, so that call is not repeated here. The
  // panel is assigned afterwards, which is early enough because awake does not use it.
  AdsManager& manager = managerObject.addComponent<AdsManager>();
  manager.offlineAdsPopup = noAds;
}

void AdsScreens::wireRewardsPopups(Scene& s) {
  // Each row pairs a popup's root with the RewardedAd member to switch on for it. The pointer to
  // member lets one loop serve both: the first row sets doubleRewards, the second
  // doubleRewardsNoFish.
  const std::pair<const char*, bool RewardedAd::*> popups[] = {
      {"RewardsCanvas", &RewardedAd::doubleRewards}, {"RewardsCanvasNoSkin", &RewardedAd::doubleRewardsNoFish}};
  for (const auto& [root, flag] : popups) {
    // Used for the warning only; the search below matches the root by name and then looks under
    // it.
    const std::string path = std::string(root) + "/Card/WatchAd";
    GameObject* g = nullptr;
    // The popups are hidden while they are built: look below their roots.
    for (const auto& r : s.roots())
      if (r->name() == root) g = r->find("Card/WatchAd");
    // One null test then covers a missing root, a missing child and a child without a Button. The
    // loop goes on, so one absent popup does not stop the other from being wired.
    Button* b = g ? g->getComponent<Button>() : nullptr;
    if (!b) {
      spdlog::warn("[ads] no advertisement button at {}; its rewards cannot be doubled", path);
      continue;
    }
    // A button wired by an earlier call is left alone; going on would strip its listeners and add
    // a second RewardedAd.
    if (g->getComponent<RewardedAd>()) continue;
    // Done before the component is added, so a listener that the component registers for itself is
    // not removed.
    b->onClick().removeAllListeners();  // the advertisement takes over the click
    RewardedAd& ad = g->addComponent<RewardedAd>();
    ad.myPlacementId = std::string(AdPlacements::doubleRewards);
    ad.*flag = true;
  }
}

}  // namespace marevo
