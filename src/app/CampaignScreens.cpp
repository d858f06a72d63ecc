// Layouts of the campaign's screens and their wiring to the game manager.
#include "app/CampaignScreens.h"

#include <algorithm>
#include <string>

#include "app/GameContent.h"
#include "frontend/CheckIfEnded.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/QuestScreens.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "persistence/CloudVariables.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/QuestDescription.h"
#include "progression/QuestGiver.h"
#include "run/AfterReviveCampaign.h"
#include "run/CampaignButton.h"
#include "run/CampaignManager.h"
#include "run/CampaignMenuTutorial.h"
#include "run/CampaignQuestsNotification.h"
#include "run/GameManager.h"
#include "run/LockCampaignMaps.h"
#include "run/RefreshTestCampaignMaps.h"
#include "run/Score.h"
#include "run/UnlockTabs.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "world/player/PlayerController.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {

namespace {

using T = UiTheme;
constexpr auto kCenter = TextAlignment::MiddleCenter;
// A button is 220 wide and stands at half scale, so it takes 110 of each 135 step. The selected
// one grows to 0.72 and is then about 158 wide: it reaches 79.2 from its middle, while the
// neighbour's edge lies at 135 - 55 = 80. Changing the step, the side or either scale alone can
// make them overlap.
constexpr float kStep = 135;  // between neighbouring map buttons
// Drawn at half size, the selected one at 0.72: small enough that it never covers its neighbours.
constexpr float kButtonSide = 220;

// The stages' colours on the map buttons.
const Color kStageColours[5] = {{0.62f, 0.56f, 0.40f, 1},
                                {0.30f, 0.60f, 0.40f, 1},
                                {0.46f, 0.38f, 0.78f, 1},
                                {0.26f, 0.46f, 0.70f, 1},
                                {0.74f, 0.26f, 0.32f, 1}};

// Builds a pill with an icon at its left and returns only the value label, which the caller hands
// on to be refreshed. The label is 130 narrower than the pill and moved 35 to the right to keep
// clear of the icon: in a pill of 350 it is 220 wide.
Text& counter(GameObject& parent, const char* name, const UiPlace& place, const char* sprite) {
  GameObject& box = UiBuild::panel(parent, name, place, T::ink, "pill");
  UiBuild::icon(box, "Icon", {{0, 0.5f}, {55, 0}, {76, 76}}, sprite);
  return UiBuild::label(box, "Value", {{0.5f, 0.5f}, {35, 0}, {place.size.x - 130, place.size.y}}, "0", 54, T::text,
                        kCenter);
}

// One map button: its reward icon first (the button reads it as its first child), then the
// number, the collected mark and the lock.
GameObject& mapButton(GameObject& strip, GameManager& gm, int index, const std::string& reward) {
  const int number = index + 1;
  // The index counts maps from 0 but the stage counts from 1, hence the `stage - 1` below. The
  // stage must stay within 1..5, as the colour table has five entries and is read unchecked.
  const int stage = Score::campaignStageOf(index);
  GameObject* self = nullptr;
  GameManager* g = &gm;
  Button& b = UiBuild::button(strip, std::to_string(number),
                              {{0.5f, 0.5f}, {kStep * static_cast<float>(index), 0}, {kButtonSide, kButtonSide}}, "",
                              kStageColours[stage - 1], nullptr);
  // The click handler needs the button's own object, which exists only once the button is made.
  // That is why the button is built with no action and gets its listener afterwards; the lambda
  // copies `self`, so it has to be set before that.
  self = &b.gameObject();
  b.onClick().addListener([g, self] { g->SelectMap(*self); });
  Image* rewardIcon = nullptr;
  // An empty reward gives a button without an icon. Any word other than "gems" or "skin" is drawn
  // as a coin, so a new kind of reward needs its own case here.
  if (!reward.empty()) {
    const char* sprite = reward == "gems" ? "gem" : reward == "skin" ? "fish" : "coin";
    rewardIcon = &UiBuild::icon(*self, reward, {{1, 1}, {-30, -30}, {110, 110}}, sprite);
    // The button reads its reward icon as its first child.
    rewardIcon->gameObject().setSiblingIndex(0);
  }
  Text& label = UiBuild::label(*self, "Number", {{0.5f, 0.5f}, {0, -6}, {kButtonSide, 160}}, std::to_string(number),
                               120, T::text, kCenter);
  Image& check = UiBuild::icon(*self, "Check", {{1, 1}, {-30, -30}, {110, 110}}, "check");
  check.gameObject().setActive(false);
  // Added once its parts stand: it looks for its icon when it is created.
  CampaignButton cb;
  // Without a reward this handle keeps its default, so code that uses it must allow for a map that
  // has no icon.
  if (rewardIcon) cb.objectToPutTransparent = *rewardIcon;
  cb.text = label;
  cb.check = check.gameObject();
  self->addComponent<CampaignButton>(cb);
  self->transform().setLocalScale(Vec3(0.5f));
  return *self;
}

// Adds the way into the campaign to the main menu. When the game manager has no menu canvas
// nothing is built, and the map menu is then not reachable from here.
void buildMenuEntry(GameManager& gm, GameObject& campaignMenu) {
  GameObject* menu = gm.menuUICanvas.get();
  if (!menu) return;
  GameManager* g = &gm;
  GameObject* campaign = &campaignMenu;
  Button& entry =
      UiBuild::button(*menu, "CampaignButton", {{0.5f, 0}, {420, 200}, {190, 190}}, " ", T::ink, [g, campaign] {
        if (g->menuUICanvas) g->menuUICanvas->setActive(false);
        campaign->setActive(true);
        // The stored progress is a 64-bit count, while the maps are indexed from 0 to kMaps - 1.
        // Once it has gone past the last map it is held at that one: with 60 maps, a stored 60
        // selects index 59.
        g->SelectMapIntFromMainMenu(
            static_cast<int>(std::min<std::int64_t>(CloudVariables::campaign.get(), CampaignManager::kMaps - 1)));
      });
  UiBuild::icon(entry.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {96, 96}}, "flag");
  // The caption moves to the bottom edge of the button, since the icon takes the middle.
  if (Text* c = UiBuild::caption(entry)) {
    c->setFontSize(32);
    RectTransform& rt = RectTransform::ensure(c->gameObject());
    rt.setAnchors({0.5f, 0}, {0.5f, 0});
    rt.setSize({186, 50});
    rt.setAnchoredPosition({0, 32});
    UiBuild::localize(*c, "campaign.menuButton");
  }
}

// Builds the whole map menu, leaves it hidden and registers it with the game manager, along with
// the strip of buttons. buildEndScreen reads that strip, so this has to run first.
GameObject& buildMapMenu(Scene& s, GameManager& gm, const GameContent& content) {
  GameManager* g = &gm;
  GameObject& menu = UiBuild::canvas(s.createObject("CampaignCanvas"), 16);
  menu.addComponent<CampaignQuestsNotification>();
  // The quests that advanced, between the tabs and the map.
  if (QuestGiver* giver = QuestGiver::questGiver.get(); giver && gm.questCanvas) {
    // Emptied first, so that the list holds just the rows made for this menu.
    giver->questDescNotification.clear();
    for (QuestDescription* row : QuestScreens::notice(menu, {0, 220}, *gm.questCanvas))
      giver->questDescNotification.emplace_back(row);
  }

  Text& coins = counter(menu, "Coins", {{0, 1}, {215, -95}, {350, 110}}, "coin");
  Text& gems = counter(menu, "Gems", {{1, 1}, {-215, -95}, {350, 110}}, "gem");
  // The labels are handed to the scene's existing refresher instead of being updated here. If none
  // is found, they are still built and start at "0".
  if (auto* r = s.findObjectOfType<RefreshValuesCoinsAndGems>(true)) {
    r->campaignCoins = coins;
    r->campaignGems = gems;
  }
  GameObject& band = UiBuild::panel(menu, "TitleBand", {{0.5f, 1}, {0, -250}, {760, 120}}, T::ink, "pill");
  UiBuild::text(band, "Title", {{0.5f, 0.5f}, {0, 0}, {720, 120}}, "campaign.title", 76);

  // The stage tabs.
  GameObject& tabs = menu.createChild("Tabs");
  RectTransform& trt = RectTransform::ensure(tabs);
  trt.setAnchors({0.5f, 1}, {0.5f, 1});
  trt.setAnchoredPosition({0, -400});
  trt.setSizeDelta({1040, 130});
  UnlockTabs& unlock = menu.addComponent<UnlockTabs>();
  static constexpr const char* kTabKeys[] = {"campaign.stage1", "campaign.stage2", "campaign.stage3", "campaign.stage4",
                                             "campaign.stage5"};
  // This table, the keys, the slots and the stage colours are all read with the same `k`, so their
  // order must match: entry 0 is stage 1 in each.
  void (GameManager::*tabCalls[])() = {&GameManager::Stage1Tab, &GameManager::Stage2Tab, &GameManager::Stage3Tab,
                                       &GameManager::Stage4Tab, &GameManager::Stage5Tab};
  Handle<Button>* tabSlots[] = {&unlock.tab1, &unlock.tab2, &unlock.tab3, &unlock.tab4, &unlock.tab5};
  for (int k = 0; k < 5; ++k) {
    // Copied by value into the lambda, because the table of calls is a local array that is gone by
    // the time a tab is pressed. The tabs are centred at -416, -208, 0, 208 and 416; at 196 wide
    // they leave gaps of 12 and fit the 1040 of their row.
    auto call = tabCalls[k];
    Button& tab = UiBuild::textButton(
        tabs, ("Stage" + std::to_string(k + 1) + "Tab").c_str(),
        {{0.5f, 0.5f}, {-416.0f + 208.0f * static_cast<float>(k), 0}, {196, 110}}, kTabKeys[k], kStageColours[k],
        [g, call] { (g->*call)(); }, 34);
    *tabSlots[k] = tab;
  }

  // The first-visit hint covers the tabs and the way back, but not the strip or the play button.
  GameObject& blocker = UiBuild::fill(menu, "TutorialBlocker", Color(0.02f, 0.06f, 0.12f, 0.45f));
  GameObject& hint = UiBuild::panel(blocker, "Hint", {{0.5f, 0.5f}, {0, -160}, {900, 200}}, T::card, "card");
  UiBuild::text(hint, "Text", {{0.5f, 0.5f}, {0, 0}, {860, 180}}, "campaign.tutorialHint", 44);
  menu.addComponent<CampaignMenuTutorial>().blocker = blocker;

  // The strip of map buttons, moved so the selected one stands in the middle.
  GameObject& stripHolder = menu.createChild("StripHolder");
  RectTransform& hrt = RectTransform::ensure(stripHolder);
  hrt.setAnchors({0.5f, 0}, {0.5f, 0});
  hrt.setAnchoredPosition({0, 560});
  hrt.setSizeDelta({1080, 220});
  UiBuild::panel(stripHolder, "Band", {{0.5f, 0.5f}, {0, 0}, {1080, 210}}, T::ink, "plain");
  GameObject& strip = stripHolder.createChild("CampaignButtons");
  RectTransform& srt = RectTransform::ensure(strip);
  srt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The strip is only one step wide although its buttons run far beyond it. They are placed from
  // its centre, map 1 at 0, map 2 at 135, map 3 at 270, so moving the strip by -135 times the
  // index brings that map to the middle.
  srt.setSizeDelta({kStep, 200});
  for (int i = 0; i < CampaignManager::kMaps; ++i) {
    mapButton(strip, gm, i, content.campaign.reward(i));
  }
  // The end screen later fetches this component through `campaignButtonsGO`, so it must sit on the
  // strip itself.
  strip.addComponent<LockCampaignMaps>();
  gm.campaignButtonsGO = strip;

  UiBuild::textButton(
      menu, "Play", {{0.5f, 0}, {0, 300}, {560, 170}}, "campaign.play", T::accent, [g] { g->loadGameCampaign(); }, 80);
  Button& back = UiBuild::textButton(
      menu, "Back", {{0.5f, 0}, {0, 130}, {360, 120}}, "campaign.back", T::calm,
      [g] {
        if (g->campaignMenu) g->campaignMenu->setActive(false);
        g->mainMenu(false);
      },
      52);
  menu.addComponent<GoBackAndroid>().backMenuButton = back;

  // Every map done: a word for the player who swam them all.
  // It stands where the first-visit hint stood: the two never show together.
  GameObject& congrats = UiBuild::panel(menu, "Congrats", {{0.5f, 0.5f}, {0, -160}, {900, 110}}, T::card, "pill");
  UiBuild::text(congrats, "Text", {{0.5f, 0.5f}, {0, 0}, {860, 100}}, "campaign.congrats", 44, T::accent);
  menu.addComponent<CheckIfEnded>().congrats = congrats;

  // Read once, while the menu is built: switching developer mode on later does not add this label.
  if (gm.developerMode) {
    Text& raw = UiBuild::label(menu, "CollectedRewards", {{0.5f, 1}, {0, -500}, {1000, 60}}, "", 30, T::soft, kCenter);
    menu.addComponent<RefreshTestCampaignMaps>().campaignMaps = raw;
  }
  menu.setActive(false);
  gm.campaignMenu = menu;
  return menu;
}

// The campaign's results screen becomes its end screen: how the map went above the score and
// the level bar, the map just played beside the next one below them, then the controls.
GameObject* buildEndScreen(GameManager& gm, PlayerController& pc, GameObject& campaignMenu) {
  // Extends a results canvas that must already exist. Without the canvas, or without a child named
  // "Card" in it, nothing is added and the caller gets null.
  GameObject* end = pc.gameOverUICanvasNoSkinCampaign.get();
  GameObject* card = end ? end->find("Card") : nullptr;
  if (!card) return nullptr;
  AfterReviveCampaign& after = end->addComponent<AfterReviveCampaign>();
  after.outcome = UiBuild::label(*card, "Outcome", {{0.5f, 1}, {0, -100}, {880, 120}}, "", 76, T::accent, kCenter);
  // The tiles are copies of the strip's buttons, placed in the grandparent of the map labels.
  GameObject& tiles = card->createChild("Tiles");
  RectTransform& rt = RectTransform::ensure(tiles);
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setSizeDelta({900, 300});
  rt.setAnchoredPosition({0, -500});
  // This layer makes Tiles the grandparent of the two map labels. It is stretched over Tiles, so
  // offsets inside it are measured from the same centre.
  GameObject& labels = tiles.createChild("Labels");
  RectTransform::ensure(labels).stretch();
  UiBuild::text(labels, "ThisMap", {{0.5f, 0.5f}, {-197, 90}, {360, 56}}, "campaign.thisMap", 38, T::soft);
  UiBuild::text(labels, "NextMapCaption", {{0.5f, 0.5f}, {197, 90}, {360, 56}}, "campaign.nextMap", 38, T::soft);
  // Drawn in a clear colour, so the number itself is not seen. It shares its x of -197 with the
  // "this map" caption, as the next map's label shares 197 with its own.
  after.currentMap =
      UiBuild::label(labels, "CurrentMap", {{0.5f, 0.5f}, {-197, 40}, {200, 60}}, "1", 10, Color::clear(), kCenter);
  after.nextMap =
      UiBuild::label(labels, "NextMap", {{0.5f, 0.5f}, {197, 40}, {200, 60}}, "2", 10, Color::clear(), kCenter);
  if (auto* lock = gm.campaignButtonsGO ? gm.campaignButtonsGO->getComponent<LockCampaignMaps>() : nullptr)
    after.lockCampaignMaps = *lock;

  // The buttons keep this pointer after the function returns, so the component must stay at its
  // address for as long as they can be pressed.
  AfterReviveCampaign* a = &after;
  UiBuild::textButton(
      *card, "Replay", {{0.5f, 0}, {-215, 250}, {400, 150}}, "campaign.replay", T::calm, [a] { a->RestartMap(); }, 52);
  Button& next = UiBuild::textButton(
      *card, "Next", {{0.5f, 0}, {215, 250}, {400, 150}}, "campaign.nextButton", T::go, [a] { a->NextMap(); }, 52);
  after.nextLevelButton = next;
  GameObject* menuPtr = &campaignMenu;
  UiBuild::textButton(
      *card, "Maps", {{0.5f, 0}, {0, 90}, {520, 120}}, "campaign.maps", T::ink,
      [end, menuPtr] {
        end->setActive(false);
        menuPtr->setActive(true);
      },
      52);
  return end;
}

// Both buttons are made without an action and handed to the player controller, as is the hidden
// canvas; this function only lays them out.
void buildSkinReward(Scene& s, PlayerController& pc) {
  GameObject& root = UiBuild::canvas(s.createObject("CampaignSkinCanvas"), 33);
  UiBuild::fill(root, "Shade", T::shade);
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 860}}, T::card, "card");
  UiBuild::text(card, "Title", {{0.5f, 1}, {0, -120}, {820, 130}}, "results.newFish", 80, T::accent);
  UiBuild::icon(card, "Fish", {{0.5f, 0.5f}, {0, 40}, {260, 260}}, "fish");
  pc.useSkinCampaign =
      UiBuild::textButton(card, "UseSkin", {{0.5f, 0}, {-205, 140}, {380, 150}}, "results.useSkin", T::go, nullptr, 44);
  pc.noButton = UiBuild::textButton(card, "No", {{0.5f, 0}, {205, 140}, {380, 150}}, "campaign.keepSwimming", T::calm,
                                    nullptr, 44);
  root.setActive(false);
  pc.rewardSkinCampaignCanvas = root;
}

}  // namespace

// Order matters: the map menu comes first, because the menu entry and the end screen both refer to
// it. The game manager's menu and quest canvases and the player's campaign results canvas must be
// set before this call, or the parts that hang on them are skipped.
void CampaignScreens::build(Scene& s, GameManager& gm, PlayerController& pc, const GameContent& content) {
  GameObject& manager = s.createObject("CampaignManager");
  CampaignManager& cm = manager.addComponent<CampaignManager>();

  // The map seen from a distance while it is selected.
  GameObject& cam = s.createObject("CampaignCam");
  cam.transform().setPosition({0, 1.1f, -4.5f});
  cam.transform().setEulerAngles({6, 0, 0});
  VirtualCamera& vc = cam.addComponent<VirtualCamera>();
  vc.setFieldOfView(58);
  vc.setPriority(20);
  vc.setEnabled(false);
  gm.campaignCam = vc;

  // Dims the world at a campaign run's end, until a map button is chosen again.
  GameObject& fade = UiBuild::canvas(s.createObject("CampaignFade"), 15);
  UiBuild::fill(fade, "Shade", Color(0.01f, 0.03f, 0.07f, 0.55f));
  fade.setActive(false);
  pc.fade = fade;

  if (ObstacleSpawner* spawner = gm.oS.get()) {
    // Only the address is stored, so the content must outlive the spawner.
    spawner->campaignMaps = &content.campaign;
  }
  GameObject& menu = buildMapMenu(s, gm, content);
  buildMenuEntry(gm, menu);
  cm.campaignMenu = menu;
  // With no end screen built, the manager's handle is left as it was.
  if (GameObject* end = buildEndScreen(gm, pc, menu)) cm.campaignGameOverMenu = *end;
  buildSkinReward(s, pc);
}

}  // namespace marevo
