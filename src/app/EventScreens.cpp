// Layouts of the event's screens and their wiring to the event manager.
#include "app/EventScreens.h"

#include <string>

#include "app/GameContent.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "persistence/CloudVariables.h"
#include "persistence/TimeManager.h"
#include "persistence/UtilsSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/event/AfterReviveHalloween.h"
#include "run/event/CheckIfHalloweenAvailable.h"
#include "run/event/EffectHalloweenButtonCheck.h"
#include "run/event/EventCurrencyOrCoins.h"
#include "run/event/HalloweenManager.h"
#include "run/event/RefreshUIHalloweenMaps.h"
#include "run/event/ShowVaultCandy.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "store/HalloweenSkins.h"
#include "store/HalloweenTrails.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {

namespace {

using T = UiTheme;
constexpr auto kCenter = TextAlignment::MiddleCenter;
// The event's own colours on its screens.
constexpr Color kDusk{0.16f, 0.06f, 0.22f, 0.92f};
constexpr Color kPumpkin{1.0f, 0.52f, 0.10f, 1.0f};
constexpr Color kViolet{0.52f, 0.28f, 0.78f, 1.0f};

// A pill with a candy and a number.
Text& candyCounter(GameObject& parent, const char* name, const UiPlace& place, int size = 54) {
  // Icon and label are sized from the pill's height. For 350 by 110 the icon is 77 wide with its
  // centre 55 from the left edge, and the label is 240 wide, moved 33 right of the middle.
  GameObject& box = UiBuild::panel(parent, name, place, T::ink, "pill");
  UiBuild::icon(box, "Icon", {{0, 0.5f}, {place.size.y * 0.5f, 0}, {place.size.y * 0.7f, place.size.y * 0.7f}},
                "candy");
  // The label is returned, not the pill; callers that must show or hide the whole counter take the
  // label's parent, as buildHudCounter does.
  return UiBuild::label(box, "Value",
                        {{0.5f, 0.5f}, {place.size.y * 0.3f, 0}, {place.size.x - place.size.y, place.size.y}}, "0",
                        size, T::text, kCenter);
}

// The advertisement that banks the vault, on a button of the given flag.
Button& vaultAdButton(GameObject& parent, const UiPlace& place, bool inMenu) {
  Button& watch = UiBuild::textButton(parent, "WatchAd", place, "event.vaultWatch", T::advert, nullptr, 40);
  UiBuild::icon(watch.gameObject(), "AdIcon", {{1, 0.5f}, {-50, 0}, {56, 56}}, "play");
  // One component serves both screens, and the flag set below tells it which of them it stands on.
  // The end screen adds its own labels to it afterwards.
  RewardedAd& ad = watch.gameObject().addComponent<RewardedAd>();
  ad.myPlacementId = std::string(AdPlacements::doubleRewards);
  (inMenu ? ad.halloweenCandyMenu : ad.halloweenCandy) = true;
  return watch;
}

// Swaps the main menu for the event menu. Both the entry button and the end screen's maps button
// come through here.
void openEventMenu(GameManager& gm, GameObject& menu) {
  if (gm.menuUICanvas) gm.menuUICanvas->setActive(false);
  menu.setActive(true);
}

// Builds the menu hidden and fills the manager's lists of map buttons, progress labels and candy
// marks. The main menu and the store's components should already be in the scene, because the fish
// and trails buttons borrow from them.
GameObject& buildEventMenu(Scene& s, GameManager& gm, HalloweenManager& hm) {
  GameManager* g = &gm;
  GameObject& menu = UiBuild::canvas(s.createObject("EventCanvas"), 16);
  UiBuild::fill(menu, "Dusk", Color(0.10f, 0.03f, 0.14f, 0.55f));
  Text& candies = candyCounter(menu, "Candies", {{0.5f, 1}, {0, -95}, {350, 110}});
  GameObject& band = UiBuild::panel(menu, "TitleBand", {{0.5f, 1}, {0, -250}, {760, 130}}, kDusk, "pill");
  UiBuild::text(band, "Title", {{0.5f, 0.5f}, {0, 0}, {720, 130}}, "event.title", 84, kPumpkin);
  UiBuild::text(menu, "Hint", {{0.5f, 1}, {0, -370}, {940, 70}}, "event.hint", 36, T::soft);

  // Six maps, two to a row.
  GameObject& grid = menu.createChild("Maps");
  RectTransform& grt = RectTransform::ensure(grid);
  grt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  grt.setSizeDelta({900, 900});
  grt.setAnchoredPosition({0, 40});
  // The three lists are emptied together and then filled in the same loop, so index i means the
  // same map in each of them.
  hm.halloweenButtons.clear();
  hm.candyProgress.clear();
  hm.candyMarks.clear();
  for (int i = 0; i < HalloweenManager::kMaps; ++i) {
    const float x = i % 2 == 0 ? -220.0f : 220.0f;
    // The integer division gives the row: map index 3 has x 220 and y 300 - 300 * 1 = 0, the right
    // side of the middle row.
    const float y = 300.0f - 300.0f * static_cast<float>(i / 2);
    Button& b = UiBuild::button(grid, "Map" + std::to_string(i + 1), {{0.5f, 0.5f}, {x, y}, {400, 260}}, "",
                                i % 2 == 0 ? kViolet : Color(0.36f, 0.20f, 0.56f, 1), nullptr);
    GameObject* shown = &menu;
    // The index passed on counts from 0 although the button shows i + 1: the button marked 3 loads
    // map 2. The menu is hidden first, as it would otherwise stay over the run.
    b.onClick().addListener([g, i, shown] {
      shown->setActive(false);
      g->loadGameHalloween(i);
    });
    UiBuild::label(b.gameObject(), "Number", {{0.5f, 1}, {-90, -70}, {160, 120}}, std::to_string(i + 1), 100, T::text,
                   kCenter);
    UiBuild::icon(b.gameObject(), "Icon", {{0.5f, 0}, {-110, 70}, {80, 80}}, "candy");
    Text& progress =
        UiBuild::label(b.gameObject(), "Progress", {{0.5f, 0}, {30, 70}, {200, 80}}, "0/9", 56, T::text, kCenter);
    UiBuild::icon(b.gameObject(), "Pumpkin", {{1, 1}, {-80, -75}, {100, 100}}, "candy", kPumpkin);
    // Which of the map's nine candies are collected, in a row along the button's foot.
    std::vector<Handle<Image>> marks;
    // Subtracting 4 centres nine marks: k = 0 lies at -120, k = 4 at 0 and k = 8 at 120. Another
    // number of candies would need another offset. Each mark starts in the manager's colour for a
    // missing candy.
    for (int k = 0; k < HalloweenManager::kCandies; ++k)
      marks.emplace_back(UiBuild::icon(b.gameObject(), "Candy" + std::to_string(k + 1),
                                       {{0.5f, 0}, {30.0f * static_cast<float>(k - 4), 20}, {20, 20}}, "circle",
                                       hm.missingMark));
    hm.halloweenButtons.emplace_back(b);
    hm.candyProgress.emplace_back(progress);
    hm.candyMarks.push_back(std::move(marks));
  }

  // The vault: candies of finished runs, banked a second time by an advertisement.
  GameObject& vault = UiBuild::panel(menu, "Vault", {{0.5f, 0}, {0, 380}, {900, 150}}, kDusk, "card");
  UiBuild::text(vault, "Caption", {{0, 0.5f}, {150, 35}, {260, 60}}, "event.vault", 40, kPumpkin);
  UiBuild::icon(vault, "Icon", {{0, 0.5f}, {85, -35}, {60, 60}}, "candy");
  Text& inVault = UiBuild::label(vault, "Value", {{0, 0.5f}, {190, -35}, {140, 60}}, "0", 48, T::text, kCenter);
  Button& bank = vaultAdButton(vault, {{1, 0.5f}, {-235, 0}, {440, 120}}, true);

  GameObject* self = &menu;
  // The main menu is looked up at the click, not while building. This same button is also handed
  // to GoBackAndroid and to the two ways into the store, so a change to its listener affects those
  // paths too.
  Button& back = UiBuild::textButton(
      menu, "Back", {{0.5f, 0}, {0, 170}, {360, 120}}, "campaign.back", T::calm,
      [g, self] {
        self->setActive(false);
        if (GameObject* m = g->menuUICanvas.get()) m->setActive(true);
      },
      52);
  menu.addComponent<GoBackAndroid>().backMenuButton = back;

  // The ways to the candy fish and the candy trails: out through the back button, into the store.
  Button& fish =
      UiBuild::textButton(menu, "EventFish", {{0.5f, 0}, {-360, 170}, {280, 120}}, "event.fish", kViolet, nullptr, 38);
  Button& trails = UiBuild::textButton(menu, "EventTrails", {{0.5f, 0}, {360, 170}, {280, 120}}, "event.trails",
                                       kViolet, nullptr, 38);
  // The main menu's candy box already carries a HalloweenSkins with the store's buttons set. They
  // are copied so that the fish button here leads to the same places; if no such component is
  // found, the three buttons stay unset.
  HalloweenSkins* fromMenu = nullptr;
  if (auto* values = s.findObjectOfType<RefreshValuesCoinsAndGems>(true))
    if (GameObject* box = values->menuCandiesBox.get()) fromMenu = box->getComponent<HalloweenSkins>();
  HalloweenSkins& toFish = fish.gameObject().addComponent<HalloweenSkins>();
  if (fromMenu) {
    toFish.skinsButton = fromMenu->skinsButton;
    toFish.skinsButton2 = fromMenu->skinsButton2;
    toFish.skinsButtonHalloweenSpecific = fromMenu->skinsButtonHalloweenSpecific;
  }
  // The way to the fish differs from the main menu's in this one field: it gets the event menu's
  // back button, since it starts from here.
  toFish.halloweenBack = back;
  Handle<HalloweenSkins> fishWay(toFish);
  // The listener holds a handle and tests it at the click, so a click does nothing once the
  // component is gone.
  fish.onClick().addListener([fishWay] {
    if (HalloweenSkins* w = fishWay.get()) w->HalloweenSkinsClick();
  });
  // Unlike the fish way, the trails component is not created here but taken from the scene and
  // given this menu's back button. Without one, the trails button has no listener.
  if (HalloweenTrails* way = s.findObjectOfType<HalloweenTrails>(true)) {
    way->halloweenBack = back;
    Handle<HalloweenTrails> trailsWay(*way);
    trails.onClick().addListener([trailsWay] {
      if (HalloweenTrails* w = trailsWay.get()) w->HalloweenSkinsClick();
    });
  }

  RefreshUIHalloweenMaps& refresh = menu.addComponent<RefreshUIHalloweenMaps>();
  refresh.menuVault = vault;
  refresh.vaultCandies = inVault;
  refresh.candies = candies;
  refresh.vaultButton = bank.gameObject();
  // The menu is switched off only after everything is attached, and stays hidden until
  // openEventMenu shows it.
  menu.setActive(false);
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->halloweenMenuCheck = menu;
  return menu;
}

// Needs the finished event menu, which the button's listener captures. Without a main menu it adds
// nothing and the manager's halloweenButton stays unset.
void buildMenuEntry(GameManager& gm, GameObject& eventMenu, HalloweenManager& hm) {
  GameObject* menu = gm.menuUICanvas.get();
  if (!menu) return;
  GameManager* g = &gm;
  GameObject* events = &eventMenu;
  // A band over the play button: the columns either side are full.
  Button& entry = UiBuild::button(*menu, "EventButton", {{0.5f, 0}, {0, 690}, {600, 100}}, "", kDusk,
                                  [g, events] { openEventMenu(*g, *events); });
  // The glow is 30 wider and 24 taller than the button, so it stands out 15 at each side and 12
  // above and below.
  GameObject& glow = UiBuild::panel(entry.gameObject(), "Effect", {{0.5f, 0.5f}, {0, 0}, {630, 124}},
                                    Color(1.0f, 0.5f, 0.1f, 0.4f), "pill");
  // The glow lies over the button's area, so it must not take the presses meant for the button.
  if (Image* i = glow.getComponent<Image>()) i->setRaycastTarget(false);
  // As the first child it comes before the icon and texts in the order, which keeps it from
  // covering them.
  glow.setSiblingIndex(0);
  UiBuild::icon(entry.gameObject(), "Icon", {{0, 0.5f}, {60, 0}, {76, 76}}, "candy");
  UiBuild::text(entry.gameObject(), "Text", {{0.5f, 0.5f}, {-20, 0}, {300, 80}}, "event.menuButton", 48, kPumpkin);
  Text& note =
      UiBuild::text(entry.gameObject(), "Level5", {{1, 0.5f}, {-95, 0}, {170, 70}}, "event.level5", 32, T::soft);
  CheckIfHalloweenAvailable& gate = entry.gameObject().addComponent<CheckIfHalloweenAvailable>();
  gate.button = entry;
  gate.level5Req = note.gameObject();
  gate.levelingSystem = gm.levelingSystem;
  // Called by hand once the button, the note and the levelling system are set, so the entry has
  // its right state from the start; it must stay below those assignments.
  gate.CheckIfStillAvailable();
  entry.gameObject().addComponent<EffectHalloweenButtonCheck>().effect = glow;
  hm.halloweenButton = entry.gameObject();
}

// The end screen: the map just swum beside the next, the candies brought home, the vault.
GameObject& buildEndScreen(Scene& s, GameManager& gm, GameObject& eventMenu) {
  // Builds the card hidden and hands its parts to the AfterReviveHalloween on the root one by one
  // as they are made. The replay and next buttons call back into that component.
  GameManager* g = &gm;
  GameObject& root = UiBuild::canvas(s.createObject("HalloweenEndCanvas"), 30);
  UiBuild::fill(root, "Shade", Color(0.08f, 0.02f, 0.12f, 0.7f));
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, 0}, {960, 1500}}, kDusk, "card");
  UiBuild::text(card, "Title", {{0.5f, 1}, {0, -110}, {880, 120}}, "event.title", 84, kPumpkin);
  AfterReviveHalloween& after = root.addComponent<AfterReviveHalloween>();

  // The two map tiles; the labels' parents are what the last map moves and hides.
  auto tile = [&card](const char* name, const Vec2& at, const char* caption, const Color& colour) -> Text& {
    // The number label is returned and its parent is this panel, so moving or hiding the parent
    // takes caption and background along.
    GameObject& t = UiBuild::panel(card, name, {{0.5f, 0}, at, {330, 260}}, colour, "card");
    UiBuild::text(t, "Caption", {{0.5f, 1}, {0, -40}, {320, 56}}, caption, 36, T::soft);
    return UiBuild::label(t, "Number", {{0.5f, 0.5f}, {0, -20}, {300, 150}}, "1", 120, T::text, kCenter);
  };
  after.currentHalloweenMap = tile("CurrentMap", {-199.6f, 535}, "campaign.thisMap", kViolet);
  after.nextHalloweenMap = tile("NextMap", {199.6f, 535}, "campaign.nextMap", Color(0.36f, 0.20f, 0.56f, 1));

  UiBuild::text(card, "GotCaption", {{0.5f, 1}, {0, -250}, {880, 60}}, "event.candiesThisRun", 42, T::soft);
  after.candyGot = candyCounter(card, "CandyGot", {{0.5f, 1}, {0, -350}, {360, 120}}, 64);

  GameObject& vault = UiBuild::panel(card, "Vault", {{0.5f, 1}, {0, -560}, {860, 220}}, T::ink, "card");
  UiBuild::text(vault, "Caption", {{0.5f, 1}, {0, -45}, {820, 60}}, "event.vaultOffer", 38, kPumpkin);
  UiBuild::icon(vault, "Icon", {{0, 0}, {90, 70}, {60, 60}}, "candy");
  Text& inVault = UiBuild::label(vault, "Value", {{0, 0}, {190, 70}, {140, 60}}, "0", 48, T::text, kCenter);
  inVault.gameObject().addComponent<ShowVaultCandy>();
  Button& bank = vaultAdButton(vault, {{1, 0}, {-235, 70}, {440, 110}}, false);
  // Here the advertisement itself gets the labels and its button. On the event menu the matching
  // parts go to RefreshUIHalloweenMaps instead.
  if (auto* ad = bank.gameObject().getComponent<RewardedAd>()) {
    ad->candyRewards = after.candyGot;
    ad->vaultCandy = inVault;
    ad->vaultButton = bank.gameObject();
  }
  after.vaultButton = bank.gameObject();
  after.vault = vault;

  Text& hint = UiBuild::text(card, "NeedThree", {{0.5f, 0}, {0, 440}, {880, 70}}, "event.needThree", 38, kPumpkin);
  after.needAtleast3Candy = hint.gameObject();
  AfterReviveHalloween* a = &after;
  UiBuild::textButton(
      card, "Replay", {{0.5f, 0}, {-215, 270}, {400, 150}}, "campaign.replay", T::calm,
      [a] { a->RestartHalloweenMap(); }, 52);
  after.nextLevelButton = UiBuild::textButton(
      card, "Next", {{0.5f, 0}, {215, 270}, {400, 150}}, "campaign.nextButton", T::go, [a] { a->NextMap(); }, 52);
  GameObject* rootPtr = &root;
  GameObject* menuPtr = &eventMenu;
  Button& maps = UiBuild::textButton(
      card, "Maps", {{0.5f, 0}, {0, 110}, {520, 120}}, "campaign.maps", T::ink,
      [g, rootPtr, menuPtr] {
        // The order matters: openEventMenu comes last because it hides the main menu's canvas,
        // whatever mainMenu left showing.
        rootPtr->setActive(false);
        g->mainMenu(false);
        openEventMenu(*g, *menuPtr);
      },
      52);
  root.addComponent<GoBackAndroid>().backMenuButton = maps;
  root.setActive(false);
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->gameOverMenuCheck = root;
  return root;
}

// The run's candy counter, in the place of the coins in an event run.
void buildHudCounter(GameManager& gm, PlayerController& pc) {
  GameObject* hud = gm.gameUICanvas.get();
  // Without the run's canvas or a coin label there is nothing to swap with, so no candy counter is
  // built and pc.candyText stays unset.
  if (!hud || !pc.CoinText) return;
  Text& candies = candyCounter(*hud, "Candies", {{0, 1}, {190, -90}, {300, 96}});
  pc.candyText = candies;
  EventCurrencyOrCoins& which = hud->addComponent<EventCurrencyOrCoins>();
  // The parents are passed, not the labels, so that the whole pill with its icon is swapped and
  // not just the number.
  which.candy = candies.gameObject().parent();
  which.coins = pc.CoinText->gameObject().parent();
}

}  // namespace

// Fills a local manager while the screens are built and attaches it at the end. The event menu
// comes first, since the entry button and the end screen both need it.
void EventScreens::build(Scene& s, GameManager& gm, PlayerController& pc, const GameContent& content) {
  // The calendar has to be in place before the event's dates are asked for just below.
  TimeManager::halloweenCalendar = content.eventCalendar;
  GameObject& manager = s.createObject("HalloweenManager");
  // This is a local value that ends with the function, so the builders may write into it but no
  // listener may keep its address; they capture the game manager instead.
  HalloweenManager hm;
  hm.halloweenActive = TimeManager::IsInHalloweenEvent();
  hm.halloweenMusic = content.sound.clip("event");
  hm.gameManager = gm;
  if (ObstacleSpawner* spawner = gm.oS.get()) {
    // The spawner keeps a pointer into the content, which must therefore outlive it.
    spawner->halloweenMaps = &content.event;
  }
  GameObject& menu = buildEventMenu(s, gm, hm);
  buildMenuEntry(gm, menu, hm);
  hm.halloweenGameOverMenu = buildEndScreen(s, gm, menu);
  buildHudCounter(gm, pc);
  // The component is made from the filled value, so anything set on hm after this line would not
  // reach the scene.
  manager.addComponent<HalloweenManager>(hm);
}

}  // namespace marevo
