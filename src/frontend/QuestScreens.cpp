// Layout and wiring of the quests screen, the menu's quest entry and notice, the run's banner,
// and the quest manager and daily timers behind them.
#include "frontend/QuestScreens.h"

#include <string>

#include "frontend/GoBackAndroid.h"
#include "frontend/MenuReadyRecheck.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "persistence/TimeManager.h"
#include "persistence/UtilsSingleton.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/CheckIfHasQuestsUnclaimed.h"
#include "progression/CooldownTable.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardQuest.h"
#include "progression/InfiniteQuestsNotification.h"
#include "progression/NormalRewards.h"
#include "progression/QuestCatalogue.h"
#include "progression/QuestDescription.h"
#include "progression/QuestGiver.h"
#include "run/GameManager.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

using T = UiTheme;
// Builds the quest interface in code and ties it to managers that can outlive a scene. The build
// first finds or creates the quest giver, the clock and the two daily timers, then creates the
// cards, the menu's notice rows and the banner and hands them to the giver, the timers, the player
// and the game manager. The giver's two lists are emptied and filled in slot order, so an index
// stands for the same quest slot in both. Quests kept from an earlier scene are loaded back only
// after that, because they need the new slots.
const Color kInk = T::ink;
const Color kCard{0.09f, 0.22f, 0.36f, 0.97f};  // a quest card, lighter than the popup card it sits on
const Color kTrack = T::track;
const Color kAccent = T::accent;
const Color kGreen = T::go;
const Color kEndless{0.30f, 0.52f, 0.95f, 0.95f};
const Color kBadge = T::danger;
const Color kWhite = T::text;
const Color kSoft = T::soft;

// The label is created with empty text and localize supplies the wording from the key, so no
// visible string is written in this layout.
Text& localLabel(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key, int size,
                 const Color& color, TextAlignment alignment) {
  return UiBuild::localize(UiBuild::label(parent, name, place, "", size, color, alignment), key);
}

// The reward: a coin and a gem icon (one shown) and the amount.
void rewardBlock(GameObject& parent, QuestDescription& d, const UiPlace& place, int fontSize) {
  GameObject& box = UiBuild::panel(parent, "Reward", place, Color(0, 0, 0, 0.25f), "pill");
  // Sizes follow the pill's height, so one function serves both layouts. In the card's 190 x 72
  // pill the icon is about 56 wide and centred about 40 from the left, so it ends near 68.
  const float iconSize = place.size.y * 0.78f;
  const UiPlace iconPlace{{0, 0.5f}, {place.size.y * 0.55f, 0}, {iconSize, iconSize}};
  d.coins = UiBuild::icon(box, "CoinIcon", iconPlace, "coin").gameObject();
  d.gems = UiBuild::icon(box, "GemIcon", iconPlace, "gem").gameObject();
  // Both icons share one place, so only one may be active at a time. The coin is the starting
  // choice.
  d.gems->setActive(false);
  // The amount takes the width left beside the icon. For 190 x 72 it is about 111 wide, centred 55
  // in from the right edge, so it starts near 80 and clears the icon.
  d.reward = UiBuild::label(
      box, "Amount",
      {{1, 0.5f}, {-(place.size.x - place.size.y) * 0.5f + 4, 0}, {place.size.x - place.size.y * 1.1f, place.size.y}},
      "0", fontSize, kAccent, TextAlignment::MiddleCenter);
}

// One card of the quests screen (880 x 300).
QuestDescription& questCard(GameObject& parent, int index) {
  // Cards are 330 apart and 300 high, which leaves a gap of 30: their centres lie at -400, -730
  // and -1060 for indexes 0 to 2.
  GameObject& card = UiBuild::panel(parent, "Quest" + std::to_string(index),
                                    {{0.5f, 1}, {0, -400.0f - 330.0f * index}, {880, 300}}, kCard, "card");
  QuestDescription& d = card.addComponent<QuestDescription>();
  d.description =
      UiBuild::label(card, "Description", {{0, 1}, {340, -80}, {620, 120}}, "", 44, kWhite, TextAlignment::MiddleLeft);
  GameObject& endless = UiBuild::panel(card, "Endless", {{1, 1}, {-120, -48}, {190, 52}}, kEndless, "pill");
  localLabel(endless, "Text", {{0.5f, 0.5f}, {0, 0}, {190, 52}}, "quests.endless", 28, kWhite,
             TextAlignment::MiddleCenter);
  d.infinite = endless;
  rewardBlock(card, d, {{1, 1}, {-120, -125}, {190, 72}}, 44);

  // The bottom line is packed by hand: the bar covers 30 to 440, the count 450 to 540, the target
  // 552 to 648 and the state area 670 to 860 of the card's 880. Widening one of them means moving
  // its neighbours.
  d.slider = UiBuild::bar(card, "Progress", {{0, 0}, {235, 85}, {410, 36}}, kTrack, kGreen);
  d.progress =
      UiBuild::label(card, "Count", {{0, 0}, {495, 85}, {90, 60}}, "0", 44, kWhite, TextAlignment::MiddleRight);
  d.target = UiBuild::label(card, "Target", {{0, 0}, {600, 85}, {96, 60}}, "/ 1", 34, kSoft, TextAlignment::MiddleLeft);

  // The claim button, the in-progress text and the claimed pill all use this one rectangle, so
  // they are alternatives and would cover each other if shown together.
  const UiPlace state{{1, 0}, {-115, 85}, {190, 90}};
  Button& claim = UiBuild::button(card, "Claim", state, "Claim", kGreen, {});
  if (Text* caption = UiBuild::caption(claim)) UiBuild::localize(*caption, "quests.claim");
  d.claim = claim;
  d.inProgress =
      localLabel(card, "InProgress", state, "quests.inProgress", 32, kSoft, TextAlignment::MiddleCenter).gameObject();
  GameObject& taken = UiBuild::panel(card, "Claimed", state, Color(1, 1, 1, 0.12f), "pill");
  UiBuild::icon(taken, "Check", {{0, 0.5f}, {40, 0}, {50, 50}}, "check", kGreen);
  localLabel(taken, "Text", {{0.5f, 0.5f}, {22, 0}, {130, 90}}, "quests.claimed", 30, kWhite,
             TextAlignment::MiddleCenter);
  d.claimed = taken;
  // Binding and the first state come last, once the button, the texts and the state objects have
  // been assigned to the description.
  d.bindClaim();
  d.SetQuestInProgress();
  return d;
}

// One row of the menu's notice (900 x 130); the row holds the entrance animation, the slot
// inside it is shown only when its quest advanced.
QuestDescription& noticeRow(GameObject& notice, int index, GameObject& questsScreen) {
  GameObject& row = notice.createChild("Row" + std::to_string(index));
  RectTransform& rt = RectTransform::ensure(row);
  rt.setAnchors({0.5f, 1}, {0.5f, 1});
  rt.setSize({900, 130});
  // Rows are 130 high and 142 apart, a gap of 12, so the centres lie at -65, -207 and -349 and the
  // last row ends at -414, the bottom of the notice.
  rt.setAnchoredPosition({0, -65.0f - 142.0f * index});
  TweenAnimation& entrance = row.addComponent<TweenAnimation>();
  entrance.kind = "scale";
  entrance.endVector = {0.6f, 0.6f, 1};
  // As from is set, this is the scale the row starts at; it grows from 0.6 to its own size,
  // overshooting a little through OutBack.
  entrance.from = true;
  entrance.duration = 0.45f;
  entrance.ease = Ease::OutBack;
  // The entrance waits to be started by other code, and with unscaled time it still runs while the
  // game's time scale is zero.
  entrance.autoPlay = false;
  entrance.unscaledTime = true;

  GameObject& slot = UiBuild::panel(row, "Slot", {{0.5f, 0.5f}, {0, 0}, {900, 130}}, kInk, "card");
  Button& open = slot.addComponent<Button>();
  open.setTargetGraphic(slot.getComponent<Image>());
  // The listener keeps this raw pointer, so the quests screen has to live as long as the row does.
  GameObject* screen = &questsScreen;
  open.onClick().addListener([screen] { screen->setActive(true); });
  QuestDescription& d = slot.addComponent<QuestDescription>();
  UiBuild::icon(slot, "Star", {{0, 0.5f}, {60, 0}, {64, 64}}, "star", kAccent);
  d.description =
      UiBuild::label(slot, "Description", {{0, 1}, {375, -40}, {570, 64}}, "", 31, kWhite, TextAlignment::MiddleLeft);
  rewardBlock(slot, d, {{1, 1}, {-100, -40}, {160, 54}}, 32);
  d.slider = UiBuild::bar(slot, "Progress", {{0, 0}, {285, 38}, {390, 28}}, kTrack, kGreen);
  d.progress =
      UiBuild::label(slot, "Count", {{0, 0}, {530, 38}, {80, 50}}, "0", 34, kWhite, TextAlignment::MiddleRight);
  d.target = UiBuild::label(slot, "Target", {{0, 0}, {622, 38}, {96, 50}}, "/ 1", 28, kSoft, TextAlignment::MiddleLeft);
  const UiPlace state{{1, 0}, {-100, 40}, {170, 52}};
  Button& claim = UiBuild::button(slot, "Claim", state, "Claim", kGreen, {});
  if (Text* caption = UiBuild::caption(claim)) UiBuild::localize(*caption, "quests.claim");
  d.claim = claim;
  GameObject& taken = UiBuild::panel(slot, "Claimed", state, Color(1, 1, 1, 0.12f), "pill");
  localLabel(taken, "Text", {{0.5f, 0.5f}, {0, 0}, state.size}, "quests.claimed", 26, kWhite,
             TextAlignment::MiddleCenter);
  // Unlike a card, a row sets neither the infinite nor the inProgress member, so code that handles
  // both kinds of description must allow for these being empty.
  d.claimed = taken;
  d.bindClaim();
  d.SetQuestInProgress();
  // Only the slot is hidden. The row around it stays active, so its animation component remains
  // available.
  slot.setActive(false);
  return d;
}

// True when the managers were already there (the game scene is being built again).
bool buildManagers(Scene& s, const QuestCatalogue& quests, const CooldownTable& cooldowns) {
  // Read before anything is created, since afterwards the giver exists in either case and a first
  // start could not be told from a rebuild.
  const bool existed = static_cast<bool>(QuestGiver::questGiver);
  if (!existed) {
    UtilsSingleton* utils = UtilsSingleton::utils.get();
    // The giver shares the utils object when there is one and so lives as long as that object;
    // otherwise it gets an object of its own. The pools are set only on creation, so a rebuild
    // keeps the earlier ones.
    GameObject& host = utils ? utils->gameObject() : s.createObject("QuestGiver");
    QuestGiver& giver = host.addComponent<QuestGiver>();
    giver.setPools(quests);
    QuestGiver::questGiver = giver;  // known at once, also while its object still sleeps
  }
  if (!TimeManager::sharedInstance)
    TimeManager::sharedInstance = s.createObject("TimeManager").addComponent<TimeManager>();
  if (!DailyReward::dailyReward) {
    DailyReward& wheel = s.createObject("DailyReward").addComponent<DailyReward>();
    DailyReward::dailyReward = wheel;
  }
  if (!DailyRewardQuest::dailyRewardQuest) {
    DailyRewardQuest& questTimer = s.createObject("DailyRewardQuest").addComponent<DailyRewardQuest>();
    DailyRewardQuest::dailyRewardQuest = questTimer;
  }
  // Cooldowns and the clock's callbacks are set on every build, also for managers that already
  // existed, so a rebuild takes up the values passed in.
  DailyReward::dailyReward->applyCooldown(cooldowns.wheel);
  DailyRewardQuest::dailyRewardQuest->applyCooldown(cooldowns.quests);
  TimeManager& clock = *TimeManager::sharedInstance;
  // The callbacks look the timers up when they run instead of capturing them, so a timer that has
  // gone is skipped rather than reached through an old reference.
  clock.wheelCheck = [] {
    if (DailyReward::dailyReward) DailyReward::dailyReward->WheelCheck();
  };
  clock.questCheck = [] {
    if (DailyRewardQuest::dailyRewardQuest) DailyRewardQuest::dailyRewardQuest->QuestCheck();
  };
  return existed;
}

}  // namespace

// Builds the rows under a box whose height of 414 is three rows of 130 plus two gaps of 12. The
// returned pointers are not owned by the caller: the components belong to the row objects and go
// with them.
std::vector<QuestDescription*> QuestScreens::notice(GameObject& parent, const Vec2& position, GameObject& questsScreen) {
  GameObject& notice = parent.createChild("QuestNotice");
  RectTransform& nrt = RectTransform::ensure(notice);
  nrt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  nrt.setSize({900, 414});
  nrt.setAnchoredPosition(position);
  std::vector<QuestDescription*> rows;
  for (int i = 0; i < QuestGiver::kSlots; ++i) rows.push_back(&noticeRow(notice, i, questsScreen));
  return rows;
}

void QuestScreens::build(Scene& s, const QuestCatalogue& quests, const CooldownTable& cooldowns, GameManager& gm,
                         PlayerController& pc) {
  // This has to come first: the giver, the quest timer and the clock are dereferenced below
  // without a check.
  const bool rebuilt = buildManagers(s, quests, cooldowns);
  QuestGiver& giver = *QuestGiver::questGiver;
  giver.player = pc;

  // The quests screen.
  GameObject& screen = UiBuild::canvas(s.createObject("QuestsCanvas"), 30);
  UiBuild::fill(screen, "Shade", T::shade);
  GameObject& card = UiBuild::panel(screen, "Card", {{0.5f, 0.5f}, {0, 0}, {980, 1580}}, T::card, "card");
  localLabel(card, "Title", {{0.5f, 1}, {0, -95}, {900, 110}}, "quests.title", 80, kWhite, TextAlignment::MiddleCenter);
  localLabel(card, "Subtitle", {{0.5f, 1}, {0, -180}, {900, 60}}, "quests.subtitle", 36, kSoft,
             TextAlignment::MiddleCenter);
  // The giver may be left from an earlier scene, and without clearing, the old cards would stay in
  // front and shift the new ones away from their slot index.
  giver.questDescription.clear();
  for (int i = 0; i < QuestGiver::kSlots; ++i) giver.questDescription.emplace_back(questCard(card, i));

  DailyRewardQuest& timer = *DailyRewardQuest::dailyRewardQuest;
  timer.timeLabel = localLabel(card, "TimerCaption", {{0.5f, 0}, {0, 345}, {800, 60}}, "timers.newQuestsIn", 38, kSoft,
                               TextAlignment::MiddleCenter);
  Text& countdown = UiBuild::label(card, "Timer", {{0.5f, 0}, {0, 275}, {600, 80}}, ". . .", 60, kAccent,
                                   TextAlignment::MiddleCenter);
  // The quest timer and the clock are given the same text, so both refer to the one countdown on
  // this card.
  timer.questTimeRemaining = countdown;
  TimeManager::sharedInstance->questTime = countdown;

  // A pointer is copied into the button callbacks, which run long after this function has
  // returned.
  GameObject* screenPtr = &screen;
  Button& close = UiBuild::button(card, "Close", {{0.5f, 0}, {225, 120}, {400, 130}}, "Close", kGreen,
                                  [screenPtr] { screenPtr->setActive(false); });
  screen.addComponent<GoBackAndroid>().backMenuButton = close;
  // A new set of quests at once for a rewarded advertisement.
  Button& fresh = UiBuild::button(card, "NewQuestsAd", {{0.5f, 0}, {-225, 120}, {400, 130}}, " ", T::advert, nullptr);
  if (Text* caption = UiBuild::caption(fresh)) {
    UiBuild::localize(*caption, "quests.newQuestsAd");
    caption->setFontSize(40);
    // The caption moves 30 to the left to make room for the icon, which covers 20 to 80 from the
    // button's right edge.
    RectTransform::ensure(caption->gameObject()).setAnchoredPosition({-30, 0});
  }
  UiBuild::icon(fresh.gameObject(), "AdIcon", {{1, 0.5f}, {-50, 0}, {60, 60}}, "play");
  RewardedAd& refresh = fresh.gameObject().addComponent<RewardedAd>();
  refresh.myPlacementId = std::string(AdPlacements::refreshQuests);
  refresh.refreshQuest = true;
  if (Text* caption = UiBuild::caption(close)) UiBuild::localize(*caption, "common.close");
  screen.addComponent<GoBackAndroid>().backMenuButton = close;
  // The claimed reward, read by the rewards popup's plain-reward button while this screen shows.
  Text& claimed = UiBuild::label(card, "ClaimedReward", {{0.5f, 0}, {0, 0}, {10, 10}}, "0", 10, Color::clear(),
                                 TextAlignment::MiddleCenter);
  // The label is a store for a value, not something to look at: it is clear, tiny and inactive,
  // while the giver and the popups share it.
  claimed.gameObject().setActive(false);
  giver.claimedReward = claimed;
  // The popups belong to the utils object, not to this screen, so their reference is renewed with
  // each build. The search includes inactive children because a popup may be hidden now.
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) {
    for (const Handle<GameObject>* popup : {&utils->rewardsPopup, &utils->rewardsPopupNoSkin})
      if (GameObject* p = popup->get())
        for (NormalRewards* keep : p->getComponentsInChildren<NormalRewards>(true)) keep->questCoinsToCopy = claimed;
  }
  screen.setActive(false);
  gm.questCanvas = screen;

  // The menu's entry, its badge and the notice.
  if (GameObject* menu = gm.menuUICanvas.get()) {
    QuestGiver* giverPtr = &giver;
    Button& entry =
        UiBuild::button(*menu, "QuestsButton", {{0.5f, 0}, {0, 200}, {190, 190}}, "", kInk, [screenPtr, giverPtr] {
          // Texts are refreshed before the screen appears, so it opens with current values.
          giverPtr->refreshTexts();
          screenPtr->setActive(true);
        });
    UiBuild::icon(entry.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {92, 92}}, "star", kAccent);
    localLabel(entry.gameObject(), "Label", {{0.5f, 0}, {0, 34}, {186, 44}}, "quests.menuButton", 30, kWhite,
               TextAlignment::MiddleCenter);
    GameObject& badge = UiBuild::panel(entry.gameObject(), "Badge", {{1, 1}, {-22, -22}, {56, 56}}, kBadge, "circle");
    localLabel(badge, "Text", {{0.5f, 0.5f}, {0, 0}, {56, 56}}, "quests.unclaimedBadge", 38, kWhite,
               TextAlignment::MiddleCenter);
    badge.setActive(false);
    entry.gameObject().addComponent<CheckIfHasQuestsUnclaimed>().effect = badge;

    giver.questDescNotificationInfinite.clear();
    for (QuestDescription* row : QuestScreens::notice(*menu, {0, -55}, screen))
      giver.questDescNotificationInfinite.emplace_back(row);
    // The name must match the one given in notice(), as the result is used unchecked. At 0.74 the
    // 900 wide box takes up 666.
    GameObject& menuNotice = *menu->find("QuestNotice");
    // Narrowed to fit between the menu's side columns (the social links and the right buttons).
    menuNotice.transform().setLocalScale(Vec3(0.74f, 0.74f, 1));
    menuNotice.addComponent<InfiniteQuestsNotification>();
    menu->addComponent<MenuReadyRecheck>();
  }

  // A scene built again gets new slots and a new fish: the kept quests go back into them (the
  // timers' entry checks ran at the first start only).
  if (rebuilt && giver.LoadQuests()) giver.LoadQuestProgress();

  // The run's banner for a completed quest.
  if (GameObject* hud = gm.gameUICanvas.get()) {
    Text& banner = UiBuild::label(*hud, "QuestComplete", {{0.5f, 1}, {0, -560}, {1000, 110}}, "", 54, kAccent,
                                  TextAlignment::MiddleCenter);
    banner.gameObject().setActive(false);
    // The player gets the banner while it is hidden and has to activate its object to show it.
    pc.questComplete = banner;
  }
}

}  // namespace marevo
