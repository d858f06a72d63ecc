// Tutorial panels and the tutorial manager's wiring.
#include "frontend/TutorialScreens.h"

#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/engine/Scene.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/TutorialManager.h"

namespace marevo {

namespace {

using T = UiTheme;
constexpr auto kCenter = TextAlignment::MiddleCenter;

// An in-run panel at the bottom of the screen, so the object stays in view above it.
GameObject& inRunPanel(GameObject& canvas, const char* name, const std::string& topic, TutorialManager* tm) {
  GameObject& panel = UiBuild::panel(canvas, name, {{0.5f, 0}, {0, 400}, {960, 640}}, T::card, "card");
  UiBuild::text(panel, "Title", {{0.5f, 1}, {0, -90}, {880, 110}}, "tutorials." + topic + "Title", T::heading,
                T::accent);
  UiBuild::text(panel, "Body", {{0.5f, 0.5f}, {0, 20}, {860, 240}}, "tutorials." + topic + "Body", T::body);
  UiBuild::textButton(panel, "Continue", {{0.5f, 0}, {0, 110}, {560, 150}}, "tutorials.continue", T::go,
                      [tm] { tm->ContinueGame(); });
  panel.setActive(false);
  return panel;
}

GameObject& powerUpPanel(GameObject& canvas, const char* name, const char* topic, const char* sprite, int powerup,
                         TutorialManager* tm) {
  GameObject& panel = UiBuild::panel(canvas, name, {{0.5f, 0.5f}, {0, 200}, {940, 760}}, T::card, "card");
  UiBuild::icon(panel, "Icon", {{0.5f, 1}, {0, -140}, {170, 170}}, sprite);
  UiBuild::text(panel, "Body", {{0.5f, 0.5f}, {0, 20}, {840, 280}}, std::string("tutorials.") + topic + "Body",
                T::body);
  // Also closes it where the power-up buttons are not on screen.
  UiBuild::textButton(panel, "GotIt", {{0.5f, 0}, {0, 110}, {520, 150}}, "tutorials.gotIt", T::go,
                      [tm, powerup] { tm->TutorialPowerUpUsed(powerup); });
  panel.setActive(false);
  return panel;
}

}  // namespace

void TutorialScreens::build(Scene& s, GameManager& gm) {
  GameObject& managerObject = s.createObject("TutorialManager");
  TutorialManager& tm = managerObject.addComponent<TutorialManager>();

  GameObject& camObject = s.createObject("TutorialCamera");
  VirtualCamera& cam = camObject.addComponent<VirtualCamera>();
  cam.setPriority(100);
  cam.setBlendInTime(0);
  // Back to the fish at once: a blend from the object it showed would sweep past the fish.
  cam.setBlendOutTime(0);
  camObject.setActive(false);
  tm.tutorialCamera = cam;

  GameObject& canvas = UiBuild::canvas(s.createObject("TutorialCanvas"), 52);
  tm.coinsTutorial = inRunPanel(canvas, "CoinsTutorial", "coins", &tm);
  tm.chestTutorial = inRunPanel(canvas, "ChestTutorial", "chest", &tm);
  tm.sharkTutorial = inRunPanel(canvas, "SharkTutorial", "shark", &tm);
  tm.octopusTutorial = inRunPanel(canvas, "OctopusTutorial", "octopus", &tm);
  tm.skinTutorial = inRunPanel(canvas, "SkinTutorial", "skin", &tm);
  tm.shieldTutorial = powerUpPanel(canvas, "ShieldTutorial", "shield", "shield", 0, &tm);
  tm.magnetTutorial = powerUpPanel(canvas, "MagnetTutorial", "magnet", "magnet", 1, &tm);
  tm.headStartTutorial = powerUpPanel(canvas, "HeadStartTutorial", "headStart", "headstart", 2, &tm);
  GameObject& blocker = UiBuild::fill(canvas, "BlockEverything", T::shade);
  blocker.setActive(false);
  tm.blockEverything = blocker;

  // The steering hint: a line on the HUD for the first runs; it does not stop the run.
  if (GameObject* hud = gm.gameUICanvas.get()) {
    GameObject& hint = UiBuild::panel(*hud, "MovementTutorial", {{0.5f, 0}, {0, 470}, {900, 170}}, T::ink, "pill");
    UiBuild::text(hint, "Text", {{0.5f, 0.5f}, {0, 0}, {840, 150}}, "tutorials.steer", 48);
    hint.setActive(false);
    tm.movementTutorial = hint;
    tm.previousParent = *hud;
  }
}

}  // namespace marevo
