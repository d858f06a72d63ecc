/*
 * Plays the results screen's XP count and hands out level-up popups. Both public run methods end
 * in run(), which credits the XP, copies the level system's labels and either fills part of the
 * bar or starts a level-up chain. In a chain, CanvasLevelRewards opens the popups at once, while
 * afterLevelUp moves the bar one level per step by scheduling itself again. The two walk the same
 * level table separately: remainderToAdd must be set before either starts, and the level system's
 * level label has to keep the starting level until the chain ends, because both count from it.
 */
#include "progression/GameOverUIAnimations.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <string>

#include "frontend/SoundManager.h"
#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Engine.h"
#include "services/AchievementReports.h"
#include "services/ReviewsManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Invoker.h"
#include "progression/LevelTable.h"
#include "progression/LevelUpCanvas.h"
#include "progression/LevelingSystem.h"
#include "run/GameManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

constexpr int kTopLevel = LevelTable::kLevels;

// Labels carry whole numbers; "Max" and other text read as not a number.
bool readNumber(const Handle<Text>& label, float& out) {
  if (!label) return false;
  const std::string& s = label->text();
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number: "12" is accepted, while "12/50", "Max" and an empty label are
  // refused. On refusal out is left untouched, so callers set a default first.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  out = static_cast<float>(v);
  return true;
}
int readInt(const Handle<Text>& label) {
  float v = 0;
  // Unreadable labels count as 0, which CanvasLevelRewards relies on when it rejects levels below
  // 1.
  return readNumber(label, v) ? static_cast<int>(v) : 0;
}
void write(const Handle<Text>& label, const std::string& text) {
  if (label) label->setText(text);
}
void write(const Handle<Text>& label, int v) { write(label, std::to_string(v)); }
void show(const Handle<Text>& label, bool visible) {
  if (label) label->gameObject().setActive(visible);
}
void hide(const Handle<GameObject>& g) {
  if (g) g->setActive(false);
}

}  // namespace

int GameOverUIAnimations::tableEntry(int n) const {
  const LevelingSystem* ls = lS.get();
  // An index outside the table gives 0 instead of reading past its end.
  if (!ls || n < 0 || n >= static_cast<int>(ls->levelXPReq.size())) return 0;
  return static_cast<int>(ls->levelXPReq[static_cast<size_t>(n)]);
}

void GameOverUIAnimations::runThePostReviveGameOver() { run(readInt(score)); }

void GameOverUIAnimations::runThePostReviveGameOverCampaign(int xp) { run(xp); }

void GameOverUIAnimations::topLevel() {
  write(currentLevel, std::to_string(kTopLevel));
  write(nextLevel, "Max");
  if (slider) slider->setValue(1);
  show(nextLevelXP, false);
  show(currentXP, false);
}

void GameOverUIAnimations::countCurrentXP(int from, int to) {
  // The old count is stopped first, or two tweens would write the same label in turn.
  xpCount_.kill();
  shownXP_ = static_cast<float>(from);
  cXP = from;
  write(currentXP, from);
  xpCount_ = Tweens::to(
      *this, [this] { return shownXP_; },
      [this](float v) {
        shownXP_ = v;
        // The tween runs on a float and the label shows it cut down to a whole number, so 41.9
        // reads as 41.
        cXP = static_cast<int>(v);
        write(currentXP, cXP);
      },
      static_cast<float>(to), kStepSeconds)
      .setRealTime();
}

void GameOverUIAnimations::moveBar(float to, bool hideEffectAtEnd) {
  Slider* bar = slider.get();
  if (!bar) return;
  // The bar's tween belongs to the slider, not to this component, so the kill at the start of
  // run() does not cover it.
  Tweens::kill(bar);
  Handle<GameObject> glow = effect;
  Tween t = Tweens::to(
                *bar, [bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); }, to, kStepSeconds)
                .setEase(Ease::InOutFlash)
                .setRealTime();
  if (hideEffectAtEnd)
    t.onComplete([glow] {
      if (glow) glow->setActive(false);
    });
}

void GameOverUIAnimations::run(int xp) {
  Tweens::kill(this);
  if (variant_.creditXp)
    if (auto* u = UtilsSingleton::utils.get()) {
      // The sums below add xp to the level system's progress label, so that label must still show
      // the progress from before this credit.
      u->AddXP(xp);
      CloudVariables::Save();  // the run's XP is kept even if the game dies during the count
    }
  if (effect) effect->setActive(true);
  i = 0;
  remainderToAdd = 0;
  LevelingSystem* ls = lS.get();
  if (!ls) {
    spdlog::error("[results] the results screen has no level system; XP shown without a level");
    return;
  }
  const int shownLevel = readInt(ls->level);
  write(currentLevel, ls->level ? ls->level->text() : "1");
  write(nextLevel, shownLevel + 1);
  write(xpNeeded, ls->levelProgress ? ls->levelProgress->text() : "0");
  if (slider && ls->slider) slider->setValue(ls->slider->value());

  // At the top level there is nothing to count towards, so the total is written at once without
  // animation or popups.
  if (shownLevel >= kTopLevel) {
    topLevel();
    write(afterGameOverScore, xp);
    return;
  }
  // Reset first because readNumber leaves its target alone on failure; a value from an earlier run
  // would otherwise be used.
  stringAfterChar = 0;
  stringBeforeChar = 0;
  readNumber(ls->levelNeededXP, stringAfterChar);
  readNumber(ls->levelProgress, stringBeforeChar);
  spdlog::debug("StringBeforeChar{}", static_cast<int>(stringBeforeChar));
  show(currentXP, true);
  show(nextLevelXP, true);
  write(currentXP, static_cast<int>(stringBeforeChar));
  write(nextLevelXP, static_cast<int>(stringAfterChar));
  cXP = static_cast<int>(stringBeforeChar);
  write(xpNeeded, static_cast<int>(stringBeforeChar) + xp);

  // Reaching the threshold exactly already counts as a level-up. With 80 of 100 and 50 XP gained,
  // 130 passes 100 and the remainder is 50 + 80 - 100 = 30.
  if (stringAfterChar <= stringBeforeChar + static_cast<float>(xp)) {
    remainderToAdd =
        xp + static_cast<int>(std::floor(stringBeforeChar)) - static_cast<int>(std::floor(stringAfterChar));
    spdlog::debug("reminder {}", remainderToAdd);
    countCurrentXP(cXP, static_cast<int>(stringAfterChar));
    moveBar(1, true);
    // The delayed call may come after the screen is destroyed; the handle then reads as empty and
    // the chain ends.
    Handle<GameOverUIAnimations> self(this);
    Invoker::InvokeDelayed(
        [self] {
          if (self) self->afterLevelUp();
        },
        kStepSeconds);
    // Must follow the computing of remainderToAdd, which decides how many popups open.
    CanvasLevelRewards(i);
  } else {
    countCurrentXP(cXP, cXP + xp);
    // With 20 of 100 and 30 XP gained the bar stops at 0.5. The test keeps an unreadable threshold
    // from causing a division by zero.
    moveBar(stringAfterChar > 0 ? (stringBeforeChar + static_cast<float>(xp)) / stringAfterChar : 0, true);
  }

  shownScore_ = 0;
  write(afterGameOverScore, 0);
  Tweens::to(
      *this, [this] { return shownScore_; },
      [this](float v) {
        shownScore_ = v;
        write(afterGameOverScore, static_cast<int>(v));
      },
      static_cast<float>(xp), kStepSeconds)
      .setRealTime();
}

void GameOverUIAnimations::afterLevelUp() {
  const LevelingSystem* ls = lS.get();
  if (!ls) return;
  // The starting level is read again and i counts the steps already done: from level 4, the first
  // call shows 5 and 6, the second 6 and 7.
  const int L = readInt(ls->level);
  write(currentLevel, L + i + 1);
  write(nextLevel, L + i + 2);
  if (L + i + 1 >= kTopLevel) {
    topLevel();
    return;
  }
  if (Slider* bar = slider.get()) {
    Tweens::kill(bar);
    bar->setValue(0);
  }
  write(currentXP, 0);
  cXP = 0;
  // Table entries are running totals, so a level's size is the difference of two neighbours. For L
  // = 4 and i = 0 it is entry 4 minus entry 3; from level 1 the first threshold constant is the
  // lower bound.
  const int lower = L + i - 2 < 0 ? LevelTable::kFirstThreshold : tableEntry(L + i - 1);
  const int size = tableEntry(L + i) - lower;
  write(nextLevelXP, size);
  // Advanced before the next call is scheduled, so that call works on the following level.
  ++i;
  // With 130 left and a size of 100, the bar fills completely and 30 go to the next step. Once the
  // rest is smaller than the level, the chain ends with a partly filled bar.
  if (remainderToAdd >= size) {
    spdlog::debug("REMINDER");
    remainderToAdd -= size;
    countCurrentXP(0, size);
    moveBar(1, false);
    Handle<GameOverUIAnimations> self(this);
    Invoker::InvokeDelayed(
        [self] {
          if (self) self->afterLevelUp();
        },
        kStepSeconds);
  } else {
    countCurrentXP(0, remainderToAdd);
    moveBar(size > 0 ? static_cast<float>(remainderToAdd) / static_cast<float>(size) : 0, false);
  }
}

LevelUpCanvas* GameOverUIAnimations::makePopup(int reachedLevel, const LevelUpReward& row, bool later) {
  // A row without fish gets the template made for that case, if the variant tells them apart.
  const Handle<GameObject>& tpl = variant_.templateByFish && row.fish == 0 ? levelUpCanvasNoFish : levelUpCanvas;
  if (!tpl) {
    spdlog::error("[results] no level-up popup template; level {} rewards not shown", reachedLevel);
    return nullptr;
  }
  spdlog::debug("Fish Number {}", row.fish);
  GameObject& copy = Engine::current().instantiate(*tpl, popupParent.get());
  // Named by its level, so each popup of a chain has a path of its own.
  copy.setName(tpl->name() + " " + std::to_string(reachedLevel));
  LevelUpCanvas* popup = copy.getComponent<LevelUpCanvas>();
  if (!popup) {
    spdlog::error("[results] the level-up popup template has no popup component");
    Engine::current().destroy(copy);
    return nullptr;
  }
  if (later && variant_.laterPopupsCloseOnlyThemselves) popup->SetReceiveToOnlyRemovePopup();
  // Filled before it is activated, so the popup does not appear with the template's contents, and
  // before GetRewards, which needs the row.
  popup->fill(reachedLevel, row);
  copy.setAsLastSibling();
  copy.setActive(true);
  if (variant_.creditPopups) popup->GetRewards();
  return popup;
}

void GameOverUIAnimations::CanvasLevelRewards(int) {
  LevelingSystem* ls = lS.get();
  if (!ls) return;
  const int L = readInt(ls->level);
  if (L >= kTopLevel || L < 1) return;

  PlayerController* pc = PlayerController::playerController.get();
  if (variant_.hideAllScreensOnLevelUp) {
    if (pc) {
      hide(pc->gameoverUICanvas);
      hide(pc->gameOverUICanvasNoSkin);
      hide(pc->gameoverUICanvasCampaign);
      hide(pc->gameOverUICanvasNoSkinCampaign);
    }
    if (auto* gm = GameManager::gameManager.get()) hide(gm->campaignMenu);
  } else if (pc) {
    hide(pc->gameoverUICanvas);
  }

  auto rowFor = [ls](int reachedLevel) -> const LevelUpReward* {
    // The first row belongs to level 2, as nobody is rewarded for level 1: level 5 uses index 3. A
    // level without a row gets no popup but still counts as reached.
    const int r = reachedLevel - 2;
    if (r < 0 || r >= static_cast<int>(ls->rewards.size())) return nullptr;
    return &ls->rewards[static_cast<size_t>(r)];
  };

  if (variant_.milestones) AchievementsNewLevel(L + 1);
  if (const LevelUpReward* row = rowFor(L + 1)) makePopup(L + 1, *row, false);

  // Works on a copy, because afterLevelUp still needs the full remainder for the bar.
  int leftover = remainderToAdd;
  int reached = L + 1;
  // Starting from level 4 with 130 left and sizes of 100 and 150, the popup for level 6 opens, 30
  // remain and the loop stops. Together with the one above, that makes two popups.
  for (int k = 1; L + k < kTopLevel; ++k) {
    const int lower =
        variant_.firstLowerBoundIs100 && L + k - 2 == 0 ? LevelTable::kFirstThreshold : tableEntry(L + k - 2);
    const int size = tableEntry(L + k - 1) - lower;
    if (leftover < size) break;
    if (variant_.milestones) AchievementsNewLevel(L + k + 1);
    if (const LevelUpReward* row = rowFor(L + k + 1)) makePopup(L + k + 1, *row, true);
    leftover -= size;
    reached = L + k + 1;
  }
  if (reached >= kTopLevel) topLevel();
}

void GameOverUIAnimations::AchievementsNewLevel(int level) {
  // Runs once per level gained, so a chain reports every level it passes, not just the last.
  if (SoundManager* sound = SoundManager::soundManager.get()) sound->PlayLevelUp();
  AchievementReports::levelReached(level);
  if (ReviewsManager::asksForReview(level)) {
    spdlog::debug("[results] level {} reached with the game not rated: a review is asked for", level);
    if (ReviewsManager* reviews = ReviewsManager::reviewsManager.get()) reviews->RequestAppReviews();
  }
}

bool GameOverUIAnimations::CheckIfWillLevelUp() const {
  const LevelingSystem* ls = lS.get();
  if (!ls) return false;
  float progress = 0, needed = 0;
  // Labels that are not plain numbers, such as "Max", mean no level-up.
  if (!readNumber(ls->levelProgress, progress) || !readNumber(ls->levelNeededXP, needed)) return false;
  // Uses the same rule as run(), where an exact hit counts, but takes the XP from the score label
  // and changes nothing.
  return progress + static_cast<float>(readInt(score)) >= needed;
}

}  // namespace marevo
