// Layouts of the level display, the rewards popups, the results screens and the level-up popups.
#include "app/ResultsScreens.h"

#include <spdlog/spdlog.h>

#include "app/GameContent.h"
#include "frontend/UiBuild.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/CaughtFishName.h"
#include "progression/ChangeButtonTextDependingOnRewards.h"
#include "progression/CoinsTextToEnable.h"
#include "progression/GameOverUIAnimations.h"
#include "progression/LevelUpCanvas.h"
#include "progression/LevelingSystem.h"
#include "progression/MenuLevelDisplay.h"
#include "progression/NormalRewards.h"
#include "progression/RewardsCanvas.h"
#include "run/FinalScore.h"
#include "run/GameManager.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// kInk serves both as the dark ground behind pale text and as the text colour on gold badges and
// orange buttons.
const Color kInk{0.04f, 0.10f, 0.18f, 0.92f};
const Color kCard{0.06f, 0.16f, 0.27f, 0.97f};
const Color kShade{0.01f, 0.04f, 0.09f, 0.78f};
const Color kAccent{1.0f, 0.62f, 0.16f};
const Color kGreen{0.18f, 0.78f, 0.48f};
const Color kGold{1.0f, 0.84f, 0.30f};
const Color kPale{0.72f, 0.86f, 0.95f};
const Color kWhite = Color::white();

Text& loc(Text& t, const char* key) { return UiBuild::localize(t, key); }

Text& caption(GameObject& parent, const std::string& name, const UiPlace& at, const char* key, int size,
              const Color& color = kWhite) {
  return loc(UiBuild::label(parent, name, at, "", size, color, TextAlignment::MiddleCenter), key);
}

// A row of an icon and an amount; the amount label is its second child.
Text& amountRow(GameObject& parent, const std::string& name, const UiPlace& at, const std::string& icon, int size) {
  // For a size of 330 by 110 the icon is 93.5 square, centred 55 from the left edge, and the label
  // takes the remaining 220, from 110 to 330. The label is what is returned; a caller that wants
  // to move or hide the whole row takes its parent.
  GameObject& row = parent.createChild(name);
  RectTransform& rt = RectTransform::ensure(row);
  // Both anchors are the same point, so the size delta set below is the row's real size.
  rt.setAnchors(at.anchor, at.anchor);
  rt.setAnchoredPosition(at.position);
  rt.setSizeDelta(at.size);
  UiBuild::icon(row, "Icon", {{0, 0.5f}, {at.size.y * 0.5f, 0}, {at.size.y * 0.85f, at.size.y * 0.85f}}, icon);
  return UiBuild::label(row, "Value", {{0.5f, 0.5f}, {at.size.y * 0.5f, 0}, {at.size.x - at.size.y, at.size.y}}, "0",
                        size, kWhite, TextAlignment::MiddleCenter);
}

// ---------------------------------------------------------------- level system and menu display

LevelingSystem& buildLevelSystem(Scene& s, GameManager& gm, const GameContent& content) {
  // The level system's own labels are a cache the menus and results read; it is never drawn.
  GameObject& holder = s.createObject("LevelingSystem");
  RectTransform::ensure(holder);
  // Switched off while it is put together, so that the level system does not come alive before its
  // table, labels and slider are in place.
  holder.setActive(false);
  auto cache = [&holder](const char* name) -> Text& {
    GameObject& g = holder.createChild(name);
    RectTransform::ensure(g);
    return g.addComponent<Text>();
  };
  LevelingSystem& ls = holder.addComponent<LevelingSystem>();
  // The table has to be in before setUserLevel() below, which works on the levels.
  ls.applyTable(content.levels);
  ls.level = cache("Level");
  ls.levelfr = cache("LevelFr");
  ls.levelru = cache("LevelRu");
  ls.levelNext = cache("Next");
  ls.levelProgress = cache("Progress");
  ls.levelNeededXP = cache("Needed");
  GameObject& bar = holder.createChild("Bar");
  RectTransform::ensure(bar);
  ls.slider = bar.addComponent<Slider>();
  holder.setActive(true);
  // Comes after the wiring and before buildMenuLevel(), whose first refresh reads from this level
  // system.
  ls.setUserLevel();
  gm.levelingSystem = ls;
  return ls;
}

// Without a menu canvas no display is made; the results screens take the level system directly and
// do not need it.
void buildMenuLevel(GameManager& gm, LevelingSystem& ls) {
  GameObject* menu = gm.menuUICanvas.get();
  if (!menu) return;
  GameObject& box = UiBuild::panel(*menu, "Level", {{0.5f, 1}, {0, -90}, {300, 100}}, kInk);
  UiBuild::icon(box, "Badge", {{0, 0.5f}, {50, 0}, {84, 84}}, "star", kGold);
  // Shares the badge's place and is made after it, so the number lies over the star.
  Text& number =
      UiBuild::label(box, "Number", {{0, 0.5f}, {50, -2}, {84, 84}}, "1", 36, kInk, TextAlignment::MiddleCenter);
  Slider& bar = UiBuild::bar(box, "Bar", {{0.5f, 0.5f}, {45, -22}, {180, 18}}, Color(0, 0, 0, 0.45f), kGreen);
  Text& progress = UiBuild::label(box, "Progress", {{0.5f, 0.5f}, {45, 16}, {190, 44}}, "0/100", 30, kWhite,
                                  TextAlignment::MiddleCenter);
  MenuLevelDisplay& display = box.addComponent<MenuLevelDisplay>();
  display.levelingSystem = ls;
  display.level = number;
  display.levelProgress = progress;
  display.levelSlider = bar;
  // Refreshed by hand once all four references are set, so the display does not keep the
  // placeholder number and progress given above.
  display.RefreshValue();
  // The singleton may be absent; the display then still works but is not registered there.
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->levelDisplay = display;
}

// ---------------------------------------------------------------- rewards popups

GameObject& buildRewardsPopup(Scene& s, PlayerController& pc, bool withFish) {
  // Order 40 puts the popup over all the results screens (30 to 33) and under the level-up popups
  // (45), which may come on top of it.
  GameObject& root = UiBuild::canvas(s.createObject(withFish ? "RewardsCanvas" : "RewardsCanvasNoSkin"), 40);
  GameObject& shade = UiBuild::fill(root, "Shade", kShade);
  const float cardHeight = withFish ? 1500 : 1000;
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, 0}, {940, cardHeight}}, kCard);
  // The rows hang from the card's centre; with a fish the coins row moves up above the fish.
  caption(card, "Title", {{0.5f, 1}, {0, -90}, {860, 110}}, withFish ? "results.fishCaught" : "results.runRewards", 72,
          kGold);

  RewardsCanvas& rc = root.addComponent<RewardsCanvas>();
  rc.blackBG = shade;
  // amountRow() hands back the amount label, so the row itself, which is what gets shown, hidden
  // or moved, is taken as its parent on the next line.
  rc.coinsText = amountRow(card, "Coins", {{0.5f, 0.5f}, {0, 60}, {330, 110}}, "coin", 72);
  rc.coins = rc.coinsText->gameObject().parent();
  rc.gemsText = amountRow(card, "Gems", {{0.5f, 0.5f}, {0, 24}, {330, 110}}, "gem", 72);
  rc.gems = rc.gemsText->gameObject().parent();
  rc.plus =
      UiBuild::label(card, "Plus", {{0.5f, 0.5f}, {0, 40}, {80, 100}}, "+", 80, kWhite, TextAlignment::MiddleCenter)
          .gameObject();
  // Only this variant fills fishName and duplicateText; in the other both handles stay empty, and
  // the caption chooser below is given the empty one.
  if (withFish) {
    // The coins row sits at (0, 520) from the centre here, so the card's top part is the fish's.
    RectTransform::ensure(*rc.coins).setAnchoredPosition({0, 520});
    // The stage spans 380 down to -40 from the card's centre. That leaves it clear of the coins
    // row above, which ends at 465, and of the duplicate note below, which starts at -55.
    GameObject& stage =
        UiBuild::panel(card, "FishStage", {{0.5f, 0.5f}, {0, 170}, {520, 420}}, Color(0.12f, 0.30f, 0.46f, 0.9f));
    UiBuild::icon(stage, "Glow", {{0.5f, 0.5f}, {0, 30}, {260, 260}}, "star", Color(1, 0.9f, 0.5f, 0.85f));
    rc.fishName =
        UiBuild::label(stage, "Name", {{0.5f, 0}, {0, 55}, {500, 80}}, "", 52, kWhite, TextAlignment::MiddleCenter);
    Text& note = UiBuild::label(card, "Duplicate", {{0.5f, 0.5f}, {0, -130}, {840, 150}}, "", 38, kPale,
                                TextAlignment::MiddleCenter);
    rc.duplicateText = note.gameObject();
  }
  // The buttons follow the card's height. On the short card, whose lower edge is at -500, the
  // advertisement button ends at -255 and the plain one spans -320 to -460; the tall card moves
  // both down.
  const float adY = withFish ? -330 : -170;
  const float keepY = withFish ? -560 : -390;

  // The advertisement button and its captions.
  Button& ad = UiBuild::button(card, "WatchAd", {{0.5f, 0.5f}, {0, adY}, {700, 170}}, "", kAccent, nullptr);
  GameObject& adObject = ad.gameObject();
  // The doubling advertisement: when it finishes the pending rewards are credited; if it does not,
  // nothing is and the popup stays.
  RewardedAd& rewarded = adObject.addComponent<RewardedAd>();
  // Both popups use the same placement. The flag set on the next line, one of the two, is what
  // tells the advertisement which popup it is doubling.
  rewarded.myPlacementId = std::string(AdPlacements::doubleRewards);
  (withFish ? rewarded.doubleRewards : rewarded.doubleRewardsNoFish) = true;
  // Has to come after the fish part above, since it copies the handles to the rows and the note as
  // they are now.
  ChangeButtonTextDependingOnRewards& chooser = adObject.addComponent<ChangeButtonTextDependingOnRewards>();
  chooser.coins = rc.coins;
  chooser.gems = rc.gems;
  chooser.duplicateText = rc.duplicateText;
  // Builds one possible caption of the advertisement button. All of them are centred on the same
  // spot, so they start hidden and only one should be shown at a time.
  auto adCaption = [&adObject](const char* name, const char* key, const std::string& icon) -> GameObject& {
    GameObject& c = adObject.createChild(name);
    RectTransform& rt = RectTransform::ensure(c);
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setSizeDelta({680, 60});
    loc(UiBuild::label(c, "Text", {{0.5f, 0.5f}, {-60, 18}, {520, 60}}, "", 40, kInk, TextAlignment::MiddleCenter),
        key);
    Text& amount =
        UiBuild::label(c, "Amount", {{0.5f, 0.5f}, {-60, -30}, {300, 50}}, "", 40, kInk, TextAlignment::MiddleCenter);
    // Only a caption with an icon doubles an amount; the icon's name also decides whether that
    // amount is coins or gems. Without one the amount label gets no component to fill it.
    if (!icon.empty()) {
      UiBuild::icon(c, "Icon", {{0.5f, 0.5f}, {110, -30}, {48, 48}}, icon);
      CoinsTextToEnable& doubled = amount.gameObject().addComponent<CoinsTextToEnable>();
      doubled.coins = icon == "coin";
      doubled.gems = icon == "gem";
    }
    c.setActive(false);
    return c;
  };
  chooser.doubleCoins = adCaption("DoubleCoins", "results.doubleCoins", "coin");
  chooser.doubleGems = adCaption("DoubleGems", "results.doubleGems", "gem");
  chooser.getSkinAndDoubleCoins = adCaption("GetSkinAndDoubleCoins", "results.getSkinAndDoubleCoins", "coin");
  chooser.getSkin = adCaption("GetSkin", "results.getSkin", "");
  // The `true` takes in inactive objects. It is needed because adCaption() has already switched
  // every caption off, and without it none of them would learn where the run's coins are read
  // from.
  for (CoinsTextToEnable* c : adObject.getComponentsInChildren<CoinsTextToEnable>(true))
    c->coinsGathered = pc.coinsGatheredText;
  UiBuild::icon(adObject, "AdIcon", {{1, 0.5f}, {-80, 0}, {90, 90}}, "play", kInk);
  // Ten units larger than the button on each side, so it shows as a rim around it. It stays off
  // until the chooser, which gets it below, turns it on.
  GameObject& adGlow =
      UiBuild::panel(adObject, "Effect", {{0.5f, 0.5f}, {0, 0}, {720, 190}}, Color(1, 0.9f, 0.4f, 0.25f));
  adGlow.setActive(false);
  chooser.effect = adGlow;

  // The plain button: keep what the run credited, or decline.
  Handle<GameObject> popup(root);
  // The popup is held by handle and the player looked up at the click, so either may be gone by
  // then. The popup closes first, so that whatever PostReviveGameOver() shows is not left
  // underneath it.
  Button& keep = UiBuild::button(card, "Keep", {{0.5f, 0.5f}, {0, keepY}, {560, 140}}, "", kInk, [popup] {
    if (popup) popup->setActive(false);
    if (auto* p = PlayerController::playerController.get()) p->PostReviveGameOver();
  });
  GameObject& keepObject = keep.gameObject();
  NormalRewards& normal = keepObject.addComponent<NormalRewards>();
  // The button has two faces in the same place: this group with the kept amount, and the "no
  // thanks" caption made further down. NormalRewards gets both and is to show one of them.
  GameObject& content = keepObject.createChild("Content");
  RectTransform& crt = RectTransform::ensure(content);
  crt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  crt.setSizeDelta({540, 120});
  caption(content, "Label", {{0.5f, 0.5f}, {-110, 0}, {200, 80}}, "results.keep", 44);
  normal.coinsToChange = UiBuild::label(content, "Amount", {{0.5f, 0.5f}, {60, 0}, {160, 80}}, "0", 48, kWhite,
                                        TextAlignment::MiddleCenter);
  normal.imageToChange = UiBuild::icon(content, "Icon", {{0.5f, 0.5f}, {175, 0}, {60, 60}}, "coin");
  // A child of the content group, so it disappears with it, yet it has its own handle and can be
  // hidden alone when there are no gems to show beside the coins.
  GameObject& gemsPart = content.createChild("GemsPart");
  RectTransform& grt = RectTransform::ensure(gemsPart);
  grt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  grt.setAnchoredPosition({0, -50});
  grt.setSizeDelta({300, 50});
  normal.gemsTextNormalWithCoins = UiBuild::label(gemsPart, "Amount", {{0.5f, 0.5f}, {-20, 0}, {160, 50}}, "0", 36,
                                                  kWhite, TextAlignment::MiddleCenter);
  UiBuild::icon(gemsPart, "Icon", {{0.5f, 0.5f}, {70, 0}, {42, 42}}, "gem");
  normal.gemsPart = gemsPart;
  normal.coinsOrGems = content;
  normal.noThanks =
      caption(keepObject, "NoThanks", {{0.5f, 0.5f}, {0, 0}, {520, 100}}, "results.noThanks", 48).gameObject();
  normal.coinsToCopy = pc.coinsGatheredText;
  // The row's icon is the image wanted here. The search includes inactive objects, so it does not
  // depend on whether the row is shown at this moment.
  normal.imageToCopyCoins = rc.coins->getComponentInChildren<Image>(true);
  normal.imageToCopyGems = rc.gems->getComponentInChildren<Image>(true);
  normal.coinsRow = rc.coins;
  normal.gemsRow = rc.gems;

  // The popup is complete but hidden; the caller stores it in UtilsSingleton, from where it can be
  // shown.
  root.setActive(false);
  return root;
}

// ---------------------------------------------------------------- results screens

struct ScreenParts {
  GameObject* root = nullptr;
  GameOverUIAnimations* animations = nullptr;
  // Null for a screen without such a button: the campaign's screens and those without a fish.
  Button* useSkin = nullptr;
};

// Lays out one results screen from the top of its card down, with `y` as the running position, so
// a row that is added or resized shifts everything after it. The values shown are mostly copies of
// labels owned by the player controller or the game manager, and the animations component gets the
// parts that count up.
ScreenParts buildResultsScreen(Scene& s, GameManager& gm, PlayerController& pc, LevelingSystem& ls,
                               const std::string& name, int sortOrder, bool withFish, bool campaign,
                               GameObject& popups) {
  GameObject& root = UiBuild::canvas(s.createObject(name), sortOrder);
  UiBuild::fill(root, "Shade", kShade);
  // The campaign's screens leave room below for the map tiles and their own controls.
  const float height = campaign ? 1560.0f : withFish ? 1400.0f : 1200.0f;
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, campaign ? 0.0f : 40.0f}, {960, height}}, kCard);
  // A campaign screen's title says how the map went; the campaign sets it.
  if (!campaign)
    caption(card, "Title", {{0.5f, 1}, {0, -90}, {880, 120}}, withFish ? "results.newFish" : "results.gameOver", 84,
            kGold);
  // Rows from the top; the with-fish screen has the caught fish's name under its title.
  float y = -185;
  if (withFish) {
    UiBuild::label(card, "FishName", {{0.5f, 1}, {0, y}, {800, 50}}, "", 44, kWhite, TextAlignment::MiddleCenter)
        .gameObject()
        .addComponent<CaughtFishName>();
    // Moves all later rows down by the name's line: the stage row lands at -245 instead of -185.
    y -= 60;
  }
  // The stage the run reached and its play time: the first screen owns the manager's labels, the
  // others copy them each time they are shown.
  Text& stage = UiBuild::label(card, "Stage", {{0.5f, 1}, {-160, y}, {400, 50}}, "Stage 1", 44, kGold,
                               TextAlignment::MiddleRight);
  UiBuild::label(card, "Dot", {{0.5f, 1}, {70, y}, {40, 50}}, "·", 44, kPale, TextAlignment::MiddleCenter);
  Text& time =
      UiBuild::label(card, "PlayTime", {{0.5f, 1}, {195, y}, {200, 50}}, "0:00", 44, kPale, TextAlignment::MiddleLeft);
  // Each label is paired with the manager's handle for it as a pointer to member, so one loop can
  // both test and fill the two handles.
  const std::pair<Text*, Handle<Text> GameManager::*> shared[] = {{&stage, &GameManager::gameOverStage},
                                                                  {&time, &GameManager::playTime}};
  for (const auto& [label, owner] : shared) {
    // An empty handle means that this is the first screen built, and its label becomes the source.
    // Later screens find the handle set and only follow it, so the order in which build() makes
    // the screens decides who owns the labels.
    if (!(gm.*owner))
      gm.*owner = *label;
    else
      label->gameObject().addComponent<FinalScore>().finalScore = gm.*owner;
  }
  // Without a fish the rows run: stage at -185, score caption at -243, score at -343, gains at
  // -483. With a fish each is 60 lower.
  y -= 58;
  caption(card, "ScoreCaption", {{0.5f, 1}, {0, y}, {600, 50}}, "results.score", 40, kPale);
  y -= 100;
  Text& score =
      UiBuild::label(card, "Score", {{0.5f, 1}, {0, y}, {700, 140}}, "0", 130, kWhite, TextAlignment::MiddleCenter);
  // Follows the running score's label, so the screen keeps no score of its own.
  score.gameObject().addComponent<FinalScore>().finalScore = pc.ScoreText;
  y -= 140;

  GameObject& gains = UiBuild::panel(card, "Gains", {{0.5f, 1}, {0, y}, {820, 130}}, kInk);
  caption(gains, "XpCaption", {{0.25f, 0.5f}, {0, 32}, {380, 44}}, "results.xpGained", 34, kPale);
  Text& gained =
      UiBuild::label(gains, "Xp", {{0.25f, 0.5f}, {0, -26}, {380, 64}}, "0", 56, kGold, TextAlignment::MiddleCenter);
  caption(gains, "CoinsCaption", {{0.75f, 0.5f}, {0, 32}, {380, 44}}, "results.coins", 34, kPale);
  Text& coins = amountRow(gains, "Coins", {{0.75f, 0.5f}, {0, -26}, {260, 64}}, "coin", 56);
  coins.gameObject().addComponent<FinalScore>().finalScore = pc.coinsGatheredText;

  // The level bar: current level, bar and next level, with the XP counting under it.
  GameObject& level = card.createChild("LevelBar");
  // Hangs 200 below the gains row: at -683 without a fish, so it spans -583 to -783, while the
  // gains panel ends at -548.
  RectTransform& lrt = RectTransform::ensure(level);
  lrt.setAnchors({0.5f, 1}, {0.5f, 1});
  lrt.setAnchoredPosition({0, y - 200});
  lrt.setSizeDelta({860, 200});
  caption(level, "Caption", {{0.5f, 1}, {0, -20}, {500, 50}}, "levels.level", 38, kPale);
  // Made before the bar so that it lies behind it, and larger by 20 at each end and 15 above and
  // below, which leaves a glowing edge around the bar.
  GameObject& effect =
      UiBuild::panel(level, "Effect", {{0.5f, 0.5f}, {0, -10}, {640, 70}}, Color(1, 0.85f, 0.3f, 0.35f));
  Slider& bar = UiBuild::bar(level, "Bar", {{0.5f, 0.5f}, {0, -10}, {600, 40}}, Color(0, 0, 0, 0.5f), kGreen);
  UiBuild::icon(level, "CurrentBadge", {{0, 0.5f}, {60, -10}, {110, 110}}, "star", kGold);
  Text& current =
      UiBuild::label(level, "Current", {{0, 0.5f}, {60, -12}, {110, 110}}, "1", 44, kInk, TextAlignment::MiddleCenter);
  UiBuild::icon(level, "NextBadge", {{1, 0.5f}, {-60, -10}, {110, 110}}, "star", kPale);
  Text& next =
      UiBuild::label(level, "Next", {{1, 0.5f}, {-60, -12}, {110, 110}}, "2", 40, kInk, TextAlignment::MiddleCenter);
  Text& counting = UiBuild::label(level, "CurrentXP", {{0.5f, 0}, {-130, 10}, {200, 56}}, "0", 44, kWhite,
                                  TextAlignment::MiddleRight);
  UiBuild::label(level, "Slash", {{0.5f, 0}, {0, 10}, {40, 56}}, "/", 44, kPale, TextAlignment::MiddleCenter);
  Text& size = UiBuild::label(level, "NextLevelXP", {{0.5f, 0}, {130, 10}, {200, 56}}, "100", 44, kPale,
                              TextAlignment::MiddleLeft);
  // Fully transparent and tiny: it is there to hold a value for the animations, not to be read by
  // the player.
  Text& needed = UiBuild::label(level, "XpNeeded", {{0.5f, 0}, {0, -40}, {10, 10}}, "0", 10, Color::clear(),
                                TextAlignment::MiddleCenter);

  GameOverUIAnimations& anim = root.addComponent<GameOverUIAnimations>();
  // The animations work through these references alone, so each label made above has to be handed
  // over here. coinsEarned is this screen's own label, while currentLevelCoins is the player's
  // label that it copies.
  anim.lS = ls;
  anim.score = score;
  anim.afterGameOverScore = gained;
  anim.coinsEarned = coins;
  anim.currentLevelCoins = pc.coinsGatheredText;
  anim.currentLevel = current;
  anim.nextLevel = next;
  anim.currentXP = counting;
  anim.nextLevelXP = size;
  anim.xpNeeded = needed;
  anim.slider = bar;
  anim.effect = effect;
  // Level-up popups belong to their own canvas at order 45, not to this screen. There they lie
  // above it and are not switched off along with it.
  anim.popupParent = popups;

  ScreenParts parts{&root, &anim, nullptr};
  // The campaign brings its own controls, so its screens end here, without the use-skin,
  // play-again and menu buttons, and useSkin stays null.
  if (campaign) {
    root.setActive(false);
    return parts;
  }
  if (withFish) {
    // Stays hidden until there is a fish to put on; build() passes it to the player controller
    // through the returned parts.
    Button& use = UiBuild::button(card, "UseSkin", {{0.5f, 0}, {0, 340}, {640, 140}}, "", kAccent, [] {});
    caption(use.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {620, 120}}, "results.useSkin", 48, kInk);
    use.gameObject().setActive(false);
    parts.useSkin = &use;
  }
  GameManager* g = &gm;
  // The click handlers keep a handle to the screen, tested before use, but a plain pointer to the
  // manager, which therefore has to outlive these buttons.
  Handle<GameObject> self(root);
  // The two buttons are 400 wide and centred at -215 and 215, which leaves a gap of 30 between
  // them.
  Button& again = UiBuild::button(card, "PlayAgain", {{0.5f, 0}, {-215, 140}, {400, 170}}, "", kGreen, [g, self] {
    if (self) self->setActive(false);
    // Back to the menu state without its music and banner, then straight into the same kind of
    // run again.
    g->restartGame();
    // Not a repeat of the line before: the two methods differ in their first letter. The
    // lower-case one returns to the menu state and this one starts the run, so they cannot be
    // swapped or merged.
    g->RestartGame();
  });
  caption(again.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {380, 150}}, "results.playAgain", 56, kWhite);
  Button& menu = UiBuild::button(card, "Menu", {{0.5f, 0}, {215, 140}, {400, 170}}, "", kInk, [g, self] {
    if (self) self->setActive(false);
    g->mainMenu(false);
  });
  caption(menu.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {380, 150}}, "results.menu", 56, kWhite);
  root.setActive(false);
  return parts;
}

// ---------------------------------------------------------------- level-up popups

GameObject& buildLevelUpTemplate(GameObject& parent, const std::string& name, bool withFish) {
  // Builds a hidden template under the level-up canvas. Everything a popup changes is reached
  // through its LevelUpCanvas component, which gets handles to the labels, the stage and the
  // buttons as they are made.
  GameObject& root = parent.createChild(name);
  RectTransform::ensure(root).stretch();
  UiBuild::fill(root, "Shade", kShade);
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, 0}, {900, withFish ? 1400 : 1100}}, kCard);
  LevelUpCanvas& popup = root.addComponent<LevelUpCanvas>();
  caption(card, "Title", {{0.5f, 1}, {0, -100}, {820, 120}}, "levels.levelUp", 84, kGold);
  UiBuild::icon(card, "Badge", {{0.5f, 1}, {0, -290}, {230, 230}}, "star", kGold);
  popup.level =
      UiBuild::label(card, "Level", {{0.5f, 1}, {0, -295}, {230, 230}}, "2", 80, kInk, TextAlignment::MiddleCenter);
  caption(card, "RewardsCaption", {{0.5f, 1}, {0, -460}, {700, 60}}, "levels.rewards", 44, kPale);
  // Five slots on two lines; a slot with nothing in it is hidden.
  const float top = -560, second = -680;
  // Three slots 250 wide at -270, 0 and 270 leave gaps of 20 and reach 395 to either side, inside
  // the card's 450. The two on the second line, at -140 and 140, are centred under them. The
  // handles are to the amounts, so hiding a slot means hiding the label's parent.
  popup.coins = amountRow(card, "Coins", {{0.5f, 1}, {-270, top}, {250, 100}}, "coin", 52);
  popup.gems = amountRow(card, "Gems", {{0.5f, 1}, {0, top}, {250, 100}}, "gem", 52);
  popup.magnet = amountRow(card, "Magnet", {{0.5f, 1}, {270, top}, {250, 100}}, "magnet", 52);
  popup.headstart = amountRow(card, "Headstart", {{0.5f, 1}, {-140, second}, {250, 100}}, "headstart", 52);
  popup.shield = amountRow(card, "Shield", {{0.5f, 1}, {140, second}, {250, 100}}, "shield", 52);
  Text& trail = UiBuild::label(card, "Trail", {{0.5f, 1}, {0, -780}, {820, 70}}, "", 44, kGold, TextAlignment::MiddleCenter);
  // Hidden by default, since not every level brings a trail; the popup turns it on through
  // trailName.
  trail.gameObject().setActive(false);
  popup.trailName = trail;
  if (withFish) {
    GameObject& stage =
        UiBuild::panel(card, "FishStage", {{0.5f, 1}, {0, -900}, {560, 260}}, Color(0.12f, 0.30f, 0.46f, 0.9f));
    caption(stage, "Caption", {{0.5f, 1}, {0, -40}, {540, 56}}, "levels.newFish", 38, kPale);
    popup.fishName =
        UiBuild::label(stage, "Name", {{0.5f, 0.5f}, {0, -20}, {540, 90}}, "", 60, kWhite, TextAlignment::MiddleCenter);
    // The stage's handle lets the popup switch the whole fish part at once. In the plain template
    // fishName, fishObject and useSkin all stay empty, so they need a test before use.
    popup.fishObject = stage;
    Button& use = UiBuild::button(card, "UseSkin", {{0.5f, 0}, {0, 300}, {600, 130}}, "", kAccent, [] {});
    caption(use.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {580, 110}}, "results.useSkin", 44, kInk);
    use.gameObject().setActive(false);
    popup.useSkin = use;
  }
  // Made without a click handler, because its action is added below as a listener bound to the
  // popup component.
  Button& receive = UiBuild::button(card, "Receive", {{0.5f, 0}, {0, 130}, {560, 150}}, "", kGreen, nullptr);
  caption(receive.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {540, 130}}, "levels.receive", 56, kWhite);
  // The first popup of a chain restores the results behind it; later ones only close themselves.
  receive.onClick().addPersistentListener(popup, [](LevelUpCanvas& p) {
    // The handler captures nothing and acts on the popup it is given, not on one fixed when the
    // template was built. The results are restored first and the popup destroyed last, as `p` must
    // not be used after that.
    if (auto* pc = PlayerController::playerController.get()) pc->SetGameOverOnLevelUp();
    p.Destroy();
  });
  popup.receive = receive;
  root.setActive(false);
  return root;
}

}  // namespace

// The order matters: the level system comes first because the menu display and every results
// screen refer to it, and the level-up canvas and its templates come before the screens that are
// given them.
void ResultsScreens::build(Scene& s, GameManager& gm, PlayerController& pc, const GameContent& content) {
  // Only the address is kept, so `content` must stay alive as long as the singleton may look into
  // the catalogue.
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->catalogue = &content.catalogue;
  LevelingSystem& ls = buildLevelSystem(s, gm, content);
  buildMenuLevel(gm, ls);

  GameObject& withFish = buildRewardsPopup(s, pc, true);
  GameObject& noFish = buildRewardsPopup(s, pc, false);
  // Without the singleton both popups still exist, hidden, but are not registered for showing.
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) {
    u->rewardsPopup = withFish;
    u->rewardsPopupNoSkin = noFish;
  }

  // This canvas stays active while its two templates are switched off, so a popup placed under it
  // shows as soon as it is itself active.
  GameObject& popups = UiBuild::canvas(s.createObject("LevelUpCanvas"), 45);
  GameObject& fishTemplate = buildLevelUpTemplate(popups, "LevelUpPopupFish", true);
  GameObject& plainTemplate = buildLevelUpTemplate(popups, "LevelUpPopup", false);

  // One row describes a screen and, through the two pointers to members, which of the player
  // controller's handles receive its root and its animations.
  struct Screen {
    const char* name;
    int order;
    bool fish;
    bool campaign;
    Handle<GameObject> PlayerController::*canvas;
    Handle<GameOverUIAnimations> PlayerController::*animations;
  };
  // The first row's screen becomes the owner of the stage and play-time labels, so moving a row to
  // the top changes which screen the others copy from.
  const Screen screens[] = {
      {"ResultsCanvas", 30, false, false, &PlayerController::gameOverUICanvasNoSkin,
       &PlayerController::gameOverAnimationsNoSkin},
      {"ResultsSkinCanvas", 31, true, false, &PlayerController::gameoverUICanvas, &PlayerController::gameOverAnimations},
      {"ResultsCampaignCanvas", 32, true, true, &PlayerController::gameoverUICanvasCampaign,
       &PlayerController::gameOverAnimationsCampaign},
      {"ResultsCampaignNoSkinCanvas", 33, false, true, &PlayerController::gameOverUICanvasNoSkinCampaign,
       &PlayerController::gameOverAnimationsNoSkinCampaign},
  };
  for (const Screen& sc : screens) {
    ScreenParts parts = buildResultsScreen(s, gm, pc, ls, sc.name, sc.order, sc.fish, sc.campaign, popups);
    // Every screen gets both templates, including those without a fish, since reaching a level can
    // bring a fish whatever the run itself caught.
    parts.animations->levelUpCanvas = fishTemplate;
    parts.animations->levelUpCanvasNoFish = plainTemplate;
    pc.*sc.canvas = *parts.root;
    pc.*sc.animations = *parts.animations;
    // Of the four rows only ResultsSkinCanvas is both with a fish and outside the campaign, so it
    // alone returns a button. One that the player controller already has is kept.
    if (parts.useSkin && !pc.useSkin && std::string(sc.name) == "ResultsSkinCanvas") pc.useSkin = *parts.useSkin;
  }
}

}  // namespace marevo
