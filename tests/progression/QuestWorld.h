// A small game for the quest and timer tests: the game manager, the fish with its labels, the
// menu and run canvases, and the real quests part of the scene (quest manager, daily timers,
// clock, quests screen, menu entry and notice, banner), over a save record and a preference store
// that outlive it, so a test can close the game and start it again. The device clock is injected.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/BuildInfo.h"
#include "frontend/QuestScreens.h"
#include "frontend/StringTable.h"
#include "frontend/UiBuild.h"
#include "persistence/CloudVariables.h"
#include "persistence/DateTime.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/TimeManager.h"
#include "persistence/UtilsSingleton.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/CooldownTable.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardQuest.h"
#include "progression/QuestCatalogue.h"
#include "progression/QuestDescription.h"
#include "progression/QuestGiver.h"
#include "run/GameManager.h"
#include "run/StageTable.h"
#include "world/player/PlayerController.h"

namespace marevo::test {

// One launch of the game.
struct QuestGame {
  Engine engine;
  HeadlessBackend backend{engine};
  GameManager* gm = nullptr;
  PlayerController* pc = nullptr;
  UtilsSingleton* utils = nullptr;
  QuestGiver* giver = nullptr;
  GameObject* menu = nullptr;
  GameObject* hud = nullptr;

  QuestGame(std::unique_ptr<PreferenceStore> prefs, const QuestCatalogue& quests, const CooldownTable& cooldowns,
            const StageTable& stages) {
    if (prefs) engine.setPreferences(std::move(prefs));
    if (!PrefKeys::basicTutorial.exists()) PrefKeys::basicTutorial.set(1);
    if (!PrefKeys::termsNConditions2.exists()) PrefKeys::termsNConditions2.set(1);
    utils = &engine.createObject("UtilsSingleton").addComponent<UtilsSingleton>();
    engine.scenes().add("Game", [this, &quests, &cooldowns, &stages](SceneBuild& b) {
      b.step([this, &quests, &cooldowns, &stages](Scene& s) { buildScene(s, quests, cooldowns, stages); });
    });
    loadGameScene();
  }

  // Loads (or loads again) the game scene; the kept managers stay.
  void loadGameScene() {
    engine.scenes().loadScene(0);
    backend.step(3);  // built and woken, then started: the timers' entry checks
  }

  void buildScene(Scene& s, const QuestCatalogue& quests, const CooldownTable& cooldowns, const StageTable& stages) {
    GameObject& managers = s.createObject("GameManager");
    gm = &managers.addComponent<GameManager>();
    gm->applyStages(stages);
    GameObject& fish = s.createObject("Player");
    pc = &fish.addComponent<PlayerController>();
    gm->pC = *pc;
    gm->player = fish;
    pc->gM = *gm;

    menu = &UiBuild::canvas(s.createObject("MenuCanvas"), 10);
    hud = &UiBuild::canvas(s.createObject("GameCanvas"), 20);
    hud->setActive(false);
    gm->menuUICanvas = *menu;
    gm->gameUICanvas = *hud;
    gm->pauseButton = hud->createChild("Pause").addComponent<Button>();
    gm->stages = hud->createChild("Stages").addComponent<Text>();
    gm->gameOverStage = hud->createChild("GameOverStage").addComponent<Text>();
    pc->ScoreText = hud->createChild("Score").addComponent<Text>();
    pc->CoinText = hud->createChild("Coins").addComponent<Text>();
    pc->GemText = hud->createChild("GemsLabel").addComponent<Text>();
    pc->coinsGatheredText = hud->createChild("CoinsGathered").addComponent<Text>();
    GameObject& revive = s.createObject("Revive");
    revive.setActive(false);
    pc->reviveCanvas = revive;

    QuestScreens::build(s, quests, cooldowns, *gm, *pc);
    giver = QuestGiver::questGiver.get();
  }

  // A run from the menu: back to the menu, then play.
  void startRun() {
    gm->mainMenu(false);
    gm->loadGame();
    backend.step(1);
  }
  void pickCoin() { touch("coin", "coin"); }
  void pickChest(bool gems = false) { touch("coin", gems ? "chestOfGems(Clone)" : "chestOfCoins(Clone)"); }
  void pickFish() {
    GameObject& holder = engine.createObject("3");
    GameObject& f = holder.createChild("Fish");
    f.setTag("fish");
    pc->handleContact(f.addComponent<BoxCollider>());
  }
  // The run ends on a rock with this score; the end-of-run steps run.
  void dieWithScore(int score) {
    pc->ScoreText->setText(std::to_string(score));
    GameObject& rock = engine.createObject("Rock");
    pc->handleContact(rock.addComponent<BoxCollider>());
    backend.runFor(1.0);
  }
  void touch(const char* tag, const char* name) {
    GameObject& o = engine.createObject(name);
    o.setTag(tag);
    pc->handleContact(o.addComponent<BoxCollider>());
  }

  QuestDescription& slot(int i) { return *giver->questDescription[static_cast<std::size_t>(i)]; }
  QuestDescription& noticeSlot(int i) { return *giver->questDescNotificationInfinite[static_cast<std::size_t>(i)]; }
  // The slot of the held quest counting this kind (-1 when none is held).
  int slotOf(GoalType type) {
    for (std::size_t i = 0; i < pc->quests.size(); ++i)
      if (pc->quests[i] && pc->quests[i]->goal.goalType == type) return static_cast<int>(i);
    return -1;
  }
  Quest& quest(GoalType type) {
    const int i = slotOf(type);
    EXPECT_GE(i, 0) << "no quest of kind " << GoalTypes::name(type) << " is held";
    return *pc->quests[static_cast<std::size_t>(std::max(i, 0))];
  }
  std::string questLabel() { return DailyRewardQuest::dailyRewardQuest->questTimeRemaining->text(); }

  // The preference store as it is now, to start the game again with.
  std::unique_ptr<PreferenceStore> keepPreferences() {
    auto copy = std::make_unique<MemoryPreferenceStore>();
    for (const auto& e : engine.preferences().entries()) {
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>)
              copy->setInt(e.key, v);
            else if constexpr (std::is_same_v<V, float>)
              copy->setFloat(e.key, v);
            else
              copy->setString(e.key, v);
          },
          e.value);
    }
    return copy;
  }
};

class QuestWorld : public ::testing::Test {
 protected:
  CloudSaveService cloud;
  QuestCatalogue catalogue = QuestCatalogue::load(dataDirectory());
  CooldownTable cooldowns;
  StageTable stages = StageTable::load(dataDirectory());
  StringTable strings = StringTable::load(dataDirectory());
  std::int64_t nowMicros = 0;
  std::unique_ptr<QuestGame> game;

  void SetUp() override {
    CloudVariables::registerAll(cloud);
    Strings::use(&strings);
    Random::initState(11);
    DeviceClock::setOffsetOverride([](std::int64_t) { return 0; });
    DeviceClock::setNowOverride([this] { return nowMicros; });
    setNow(2026, 12, 23, 15, 0, 0);
  }
  void TearDown() override {
    game.reset();
    DeviceClock::clearOverrides();
    Strings::use(nullptr);
  }

  void setNow(int y, int mo, int d, int h, int mi, int s) {
    nowMicros = (DateTime::fromCivil(y, mo, d, h, mi, s).ticks - DateTime::UnixEpochTicks) / 10;
  }
  void advance(double seconds) { nowMicros += static_cast<std::int64_t>(seconds * 1e6); }
  static std::string stampOf(int y, int mo, int d, int h, int mi, int s) {
    return encodeLocalStamp(DateTime::fromCivil(y, mo, d, h, mi, s, 0, DateTime::Kind::Local));
  }

  // Starts the game; with prefs, as the last launch left them.
  QuestGame& launch(std::unique_ptr<PreferenceStore> prefs = nullptr) {
    game.reset();
    game = std::make_unique<QuestGame>(std::move(prefs), catalogue, cooldowns, stages);
    return *game;
  }
  // Closes the game and starts it again with the same preferences and save record.
  QuestGame& restart() { return launch(game->keepPreferences()); }
  // A catalogue whose five pools are the same three quests (so all three are dealt).
  static QuestCatalogue poolsOf(const std::string& threeQuests) {
    std::string json = "{";
    for (int i = 1; i <= 5; ++i)
      json += std::string(i > 1 ? "," : "") + "\"questsStage" + std::to_string(i) + "\":[" + threeQuests + "]";
    return QuestCatalogue::parse(json + "}", "test-quests.json");
  }
  static std::string questJson(const char* type, int required, int inARow, int scoreNeeded, int coins, int gems) {
    return std::string("{\"goal\":{\"goalType\":\"") + type + "\",\"requiredAmount\":" + std::to_string(required) +
           ",\"requiredInARowAmount\":" + std::to_string(inARow) + ",\"scoreNeeded\":" + std::to_string(scoreNeeded) +
           "},\"rewardCoin\":" + std::to_string(coins) + ",\"rewardGem\":" + std::to_string(gems) +
           ",\"infiniteOnly\":false,\"description\":[\"" + type + "\",\"pt\",\"es\",\"it\",\"fr\",\"ru\",\"de\"]}";
  }
};

}  // namespace marevo::test
