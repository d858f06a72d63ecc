// Power-ups in the run: the head start's ramps, jump and end by best score, the shield and magnet
// with and without stock, the starting panel's 10-s window and its buttons coming back.
#include <gtest/gtest.h>

#include "ReviveScene.h"
#include "platform/ui/Button.h"
#include "run/PowerUpCanvas.h"
#include "run/ResetPowerUpInteractivity.h"

namespace marevo::test {
namespace {

// Drives the run's power-ups through the game manager's calls and reads the outcome off the stock
// counters, the time scale, the music and the objects' active flags. Tests of a run set the stock
// and the best score first, then call buildPowerUps, loadGame and a few frames before a power-up
// is used. The buttons and popups made by the fixture are the same objects the game manager and
// the utilities get, so a test can check them directly. Ramps are waited for in real time, since
// they change the speed of game time itself; the panel's window and the pause button are waited
// for in game time.
class PowerUps : public ReviveScene {
 protected:
  Button* shieldButton = nullptr;
  Button* magnetButton = nullptr;
  Button* headStartButton = nullptr;
  GameObject* noShields = nullptr;
  GameObject* noMagnets = nullptr;
  GameObject* noHeadstarts = nullptr;

  // The buttons hang under startingPanel, so buildRevive has to run first. With withSpawner false,
  // spawner stays null and pointZ must not be called.
  void buildPowerUps(bool withSpawner = true) {
    buildRevive(withSpawner);
    shieldButton = &engine.createObject("ShieldButton", startingPanel).addComponent<Button>();
    magnetButton = &engine.createObject("MagnetButton", startingPanel).addComponent<Button>();
    headStartButton = &engine.createObject("HeadStartButton", startingPanel).addComponent<Button>();
    // The loop goes over the addresses of the three fields so that it can fill them. Each popup
    // starts hidden, so one found active later was opened by the call under test.
    for (auto** popup : {&noShields, &noMagnets, &noHeadstarts}) {
      *popup = &engine.createObject("NotEnough");
      (*popup)->setActive(false);
    }
    utils->notEnoughShields = *noShields;
    utils->notEnoughMagnets = *noMagnets;
    utils->notEnoughHeadstarts = *noHeadstarts;
  }
  float pointZ() { return spawner->pointToSpawn->transform().position().z; }
  // The z where the nearest placed section ahead of `z` begins.
  float firstSectionFrom(float z) {
    // If no section begins at or past z, this huge value is returned and the test's upper bound
    // fails, while its lower bound alone would pass.
    float best = 1e9f;
    // Only root objects are looked at, because a section carries its ObstacleStartEnd on its root,
    // as the templates of buildSpawner do.
    for (const auto& r : engine.activeScene().roots()) {
      GameObject* root = r.get();
      auto* ends = root->getComponent<ObstacleStartEnd>();
      if (!ends || !root->activeInHierarchy() || !ends->beggining) continue;
      const float start = ends->beggining->transform().position().z;
      // The slack lets a section that begins a rounding error before z count: for z = 100, a start
      // at 99.995 is accepted and one at 99.9 is not.
      if (start >= z - 0.01f) best = std::min(best, start);
    }
    return best;
  }
};

struct HeadStartCase {
  int best;
  float scale;        // the time scale it ramps to
  float rampSeconds;  // real seconds of the ramp
  int stage;          // the stage it jumps to
  float musicAt;      // the music position at its end
};

// GoogleTest finds this by argument-dependent lookup and prints the best score in a failure
// instead of the raw bytes of the struct.
void PrintTo(const HeadStartCase& c, std::ostream* os) { *os << "best " << c.best; }

class HeadStart : public PowerUps, public ::testing::WithParamInterface<HeadStartCase> {};

TEST_P(HeadStart, RampsJumpsToItsStageAndWindsDownTenUnitsBefore) {
  const HeadStartCase c = GetParam();
  CloudVariables::HighScore.set(c.best);
  CloudVariables::Headstarts.add(1);
  buildPowerUps();
  gm->loadGame();
  frames(5);
  gm->playMusic = AudioClip::silent("play", 120);
  const float stageZ = c.stage == 2 ? spawner->stage2distance : spawner->stage3distance;

  // Collected before the use, because cleared obstacles are expected to be inactive afterwards.
  // The assertion keeps the loop below from passing on an empty list.
  const std::vector<GameObject*> ahead = engine.findGameObjectsWithTag("obstacleToDestroy");
  ASSERT_FALSE(ahead.empty());
  gm->UseHeadStart(*headStartButton);
  EXPECT_EQ(CloudVariables::Headstarts.get(), 0);
  EXPECT_TRUE(pc->IsHeadstarting);
  EXPECT_FALSE(headStartButton->gameObject().activeSelf());
  EXPECT_FALSE(pause->interactable());
  // buildRevive paints the icon dark grey, so a match with initialColor can only come from the
  // use.
  EXPECT_TRUE(near(gm->headStart->color(), gm->initialColor));
  for (GameObject* o : ahead) EXPECT_FALSE(o->activeInHierarchy()) << o->path() << " is left";
  // Together with the next check this pins the first section to between 0.01 before the stage's
  // start and 0.011 after it.
  EXPECT_LT(firstSectionFrom(stageZ), stageZ + 0.01f + 1e-3f) << "new sections are placed from the stage's start";
  EXPECT_GE(firstSectionFrom(stageZ), stageZ - 0.01f);

  // For a best of 150 this is 1.5 s into a 3-s ramp, where the scale has to lie between 1.5 and 3:
  // a jump straight to the end value would fail.
  realSeconds(c.rampSeconds / 2);
  EXPECT_GT(engine.timeScale(), 1.5f);
  EXPECT_LT(engine.timeScale(), c.scale);
  realSeconds(c.rampSeconds / 2 + 0.05);
  EXPECT_FLOAT_EQ(engine.timeScale(), c.scale);

  while (pc->IsHeadstarting && pc->transform().position().z < stageZ) frames(1);
  // The loop above also stops when the fish reaches the stage, so a head start that fails to end
  // shows up here.
  ASSERT_FALSE(pc->IsHeadstarting);
  // The fish moves by whole frames and may overshoot the mark, so it is allowed to be anywhere
  // from 10 to 8 units before the stage.
  EXPECT_GT(pc->transform().position().z, stageZ - 10);
  EXPECT_LT(pc->transform().position().z, stageZ - 10 + 2);
  EXPECT_LT(engine.timeScale(), 0.05f) << "the game freezes at the end (the ramp has had one frame)";
  EXPECT_NEAR(music->time(), c.musicAt, 0.05f);

  realSeconds(1);
  EXPECT_GT(engine.timeScale(), 0.2f);
  EXPECT_LT(engine.timeScale(), 1);
  realSeconds(1.05);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  // The scale was below 1 through the two real seconds, so game time lags behind: a straight ramp
  // would give it only about 1 s. The 1.5 s that follow carry it past 2.
  EXPECT_FALSE(pause->interactable()) << "2 s of game time have not passed yet";
  runUntil(engine.gameTimeExact() + 1.5);
  EXPECT_TRUE(pause->interactable());
}

INSTANTIATE_TEST_SUITE_P(ByBestScore, HeadStart,
                         ::testing::Values(HeadStartCase{150, 3, 3, 2, 31.3f}, HeadStartCase{250, 5, 5, 3, 61.3f}));

TEST_F(PowerUps, AHeadStartBelowABestOf100OnlySpendsTheUnit) {
  CloudVariables::HighScore.set(60);
  CloudVariables::Headstarts.add(2);
  buildPowerUps();
  gm->loadGame();
  frames(5);
  gm->UseHeadStart(*headStartButton);
  EXPECT_EQ(CloudVariables::Headstarts.get(), 1);
  EXPECT_TRUE(pc->IsHeadstarting);
  // As long as the whole ramp of the 150 case, so a ramp would have shown by now.
  realSeconds(3);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_LT(pointZ(), spawner->stage2distance) << "no jump ahead";
  EXPECT_LT(pc->transform().position().z, 40);
}

// A captureless lambda converts to the plain function pointer in use. The index picks from the
// button and popup arrays in the test body, so their order has to match it.
struct EmptyStockCase {
  const char* name;
  void (*use)(GameManager&, Button&);
  int which;  // 0 shield, 1 magnet, 2 head start
};

void PrintTo(const EmptyStockCase& c, std::ostream* os) { *os << c.name; }

class EmptyStock : public PowerUps, public ::testing::WithParamInterface<EmptyStockCase> {};

TEST_P(EmptyStock, PausesTheGameBehindItsPopup) {
  const EmptyStockCase c = GetParam();
  // A best of 150 is one that ramps and jumps when a unit is in stock, so here only the empty
  // stock can hold the head start back.
  CloudVariables::HighScore.set(150);
  buildPowerUps();
  gm->loadGame();
  runUntil(2);
  // Without music playing beforehand, the pause checked below would prove nothing.
  ASSERT_TRUE(music->isPlaying());
  Button* buttons[] = {shieldButton, magnetButton, headStartButton};
  GameObject* popups[] = {noShields, noMagnets, noHeadstarts};
  c.use(*gm, *buttons[c.which]);
  EXPECT_TRUE(popups[c.which]->activeSelf());
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(music->isPaused());
  EXPECT_TRUE(buttons[c.which]->gameObject().activeSelf()) << "nothing was used";
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_FALSE(magnetFx->activeSelf());
  EXPECT_FALSE(pc->IsHeadstarting);
  for (int n = 0; n < 3; ++n)
    if (n != c.which) {
      EXPECT_FALSE(popups[n]->activeSelf());
    }
}

// The last argument names each case, giving a test that ends in "/shield". GoogleTest takes only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(EachPowerUp, EmptyStock,
                         ::testing::Values(
                             EmptyStockCase{"shield", [](GameManager& g, Button& b) { g.UseShield(b); }, 0},
                             EmptyStockCase{"magnet", [](GameManager& g, Button& b) { g.UseMagnet(b); }, 1},
                             EmptyStockCase{"headstart", [](GameManager& g, Button& b) { g.UseHeadStart(b); }, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUps, ShieldAndMagnetInStockAreShownAndSpent) {
  // Unequal stocks reveal a mix-up of the counters: 1 and 3 must become 0 and 2.
  CloudVariables::Shields.add(1);
  CloudVariables::Magnets.add(3);
  buildPowerUps(false);
  gm->loadGame();
  frames(3);
  gm->UseShield(*shieldButton);
  gm->UseMagnet(*magnetButton);
  EXPECT_TRUE(shield->activeSelf());
  EXPECT_TRUE(magnetFx->activeSelf());
  EXPECT_FALSE(shieldButton->gameObject().activeSelf());
  EXPECT_FALSE(magnetButton->gameObject().activeSelf());
  EXPECT_EQ(CloudVariables::Shields.get(), 0);
  EXPECT_EQ(CloudVariables::Magnets.get(), 2);
  EXPECT_TRUE(near(gm->magnet->color(), gm->initialColor));
  EXPECT_TRUE(near(gm->shield->color(), gm->initialColor));

  // The next start hides both and the panel shows every button again.
  ResetPowerUpInteractivity& reset = startingPanel->addComponent<ResetPowerUpInteractivity>();
  reset.shield = *shieldButton;
  reset.magnet = *magnetButton;
  reset.headstart = *headStartButton;
  // Switched off by hand, so that finding the panel active below is the work of the restart and
  // not a leftover of the first run.
  startingPanel->setActive(false);
  gm->mainMenu(false);
  gm->loadGame();
  frames(1);
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_FALSE(magnetFx->activeSelf());
  EXPECT_TRUE(startingPanel->activeSelf());
  EXPECT_TRUE(shieldButton->gameObject().activeSelf());
  EXPECT_TRUE(magnetButton->gameObject().activeSelf());
}

struct WindowCase {
  int scoreAt10s;
  bool panelStays;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << "score " << c.scoreAt10s; }

class StartingWindow : public PowerUps, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StartingWindow, ThePanelGoesAtTenSecondsOnlyPastTwenty) {
  buildPowerUps(false);
  gm->loadGame();
  // Stops 0.1 s short of the limit; the 0.2 s further down then cross it, from 9.9 to 10.1.
  runUntil(engine.gameTimeExact() + 9.9);
  score->started = false;  // the score holds where the case puts it
  // Only the label is changed, not score->score, so the outcome has to follow the label's text.
  pc->ScoreText->setText(std::to_string(GetParam().scoreAt10s));
  ASSERT_TRUE(startingPanel->activeSelf());
  runUntil(engine.gameTimeExact() + 0.2);
  EXPECT_EQ(startingPanel->activeSelf(), GetParam().panelStays);
  if (!GetParam().panelStays) return;
  // Checked once: it stays until the fatal contact.
  pc->ScoreText->setText("40");
  // The label now reads 40, which would have closed the panel at the first check, so a repeated
  // check within these 10 s would be noticed.
  runUntil(engine.gameTimeExact() + 10);
  EXPECT_TRUE(startingPanel->activeSelf());
  die();
  EXPECT_FALSE(startingPanel->activeSelf());
}

// 20 and 21 sit on either side of the limit: the panel stays at exactly 20 and goes from 21 on.
INSTANTIATE_TEST_SUITE_P(ScoreAtTenSeconds, StartingWindow,
                         ::testing::Values(WindowCase{19, true}, WindowCase{20, true}, WindowCase{21, false},
                                           WindowCase{28, false}));

TEST_F(PowerUps, BuyingInThePopupPaysCoinsAndUsesTheUnitAtOnce) {
  CloudVariables::Coins.add(100);
  buildPowerUps(false);
  utils->magnetPrice = 40;
  GameObject& popupRoot = *noMagnets;
  // The popup is still inactive here, so all of the canvas's references are set before it first
  // opens.
  PowerUpCanvas& sale = popupRoot.addComponent<PowerUpCanvas>();
  sale.magnet = engine.createObject("Magnet", &popupRoot);
  sale.headStart = engine.createObject("HeadStart", &popupRoot);
  sale.shield = engine.createObject("Shield", &popupRoot);
  // Hiding these two leaves the magnet as the shown child, and that decides what is sold and at
  // which price.
  sale.headStart->setActive(false);
  sale.shield->setActive(false);
  sale.price = engine.createObject("Price", &popupRoot).addComponent<Text>();
  Button& buy = engine.createObject("Buy", &popupRoot).addComponent<Button>();
  sale.buy = buy;
  // Has to come before the next listener, which applies the magnet only once the popup has closed.
  // A purchase that leaves the popup open therefore uses nothing.
  buy.onClick().addPersistentListener(*utils, [](UtilsSingleton& u) { u.AddMagnets(1); });
  Handle<Button> used(*magnetButton);
  Handle<GameObject> popup(popupRoot);
  buy.onClick().addPersistentListener(*gm, [used, popup](GameManager& g) {
    if (popup && !popup->activeSelf() && used) g.applyMagnet(*used);
  });

  gm->loadGame();
  frames(3);
  gm->UseMagnet(*magnetButton);
  ASSERT_TRUE(popupRoot.activeSelf());
  EXPECT_EQ(sale.price->text(), "40");
  buy.invokeClick();
  EXPECT_FALSE(popupRoot.activeSelf());
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_EQ(CloudVariables::Coins.get(), 60);
  EXPECT_EQ(CloudVariables::Magnets.get(), 0) << "bought and used";
  EXPECT_TRUE(magnetFx->activeSelf());
  EXPECT_FALSE(magnetButton->gameObject().activeSelf());
}

TEST_F(PowerUps, TheBuyPopupSellsWhatItsShownChildSays) {
  buildPowerUps(false);
  // Three different prices, so the text alone tells which item the popup offers.
  utils->magnetPrice = 40;
  utils->headstartPrice = 90;
  utils->shieldPrice = 60;
  GameObject& root = engine.createObject("PowerUpPopup");
  root.setActive(false);
  PowerUpCanvas& sale = root.addComponent<PowerUpCanvas>();
  sale.magnet = engine.createObject("Magnet", &root);
  sale.headStart = engine.createObject("HeadStart", &root);
  sale.shield = engine.createObject("Shield", &root);
  sale.price = engine.createObject("Price", &root).addComponent<Text>();
  Button& buy = engine.createObject("Buy", &root).addComponent<Button>();
  sale.buy = buy;
  const std::pair<void (PowerUpCanvas::*)(), const char*> cases[] = {
      {&PowerUpCanvas::SetMagnet, "40"}, {&PowerUpCanvas::SetHeadStart, "90"}, {&PowerUpCanvas::SetShield, "60"}};
  for (const auto& [set, price] : cases) {
    (sale.*set)();
    root.setActive(true);
    EXPECT_EQ(sale.price->text(), price);
    // If listeners piled up, the third opening would count 3 and a single click would act for
    // earlier items too.
    EXPECT_EQ(buy.onClick().listenerCount(), 1) << "the last opening's listener is replaced";
    root.setActive(false);
  }
  CloudVariables::Shields.add(2);
  sale.SetShield();
  root.setActive(true);
  // This button has no persistent listener that adds a unit, so the fall from 2 to 1 comes from
  // the canvas's own listener alone.
  buy.invokeClick();
  EXPECT_EQ(CloudVariables::Shields.get(), 1) << "the runtime listener spends one";
}

}  // namespace
}  // namespace marevo::test
