// A small run scene for the run-core tests: manager, fish, score bar, banner, bend, camera,
// light and materials, with the stage table from data/stages.json applied.
#pragma once

#include <gtest/gtest.h>

#include "app/BuildInfo.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/CurveController.h"
#include "run/GameManager.h"
#include "run/PlayTextAnimation.h"
#include "run/Score.h"
#include "run/StageTable.h"
#include "support/EngineFixture.h"
#include "world/player/PlayerController.h"

namespace marevo::test {

inline std::string dataDir() { return dataDirectory(); }

inline ::testing::AssertionResult near(const Color& a, const Color& b, float eps = 0.01f) {
  const bool ok = std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                       << ", " << b.b << ")";
}

// SetUp() prepares the shared static state and loads the table, build() creates the objects and
// wires them to the manager, and a test then drives the run through gm and steps frames. The raw
// pointers are null until build() has run and are overwritten if it runs again. The fixture does
// not delete what they point to.
class RunScene : public EngineFixture {
 protected:
  CloudSaveService cloud;
  StageTable table;
  GameManager* gm = nullptr;
  PlayerController* pc = nullptr;
  Score* score = nullptr;
  CurveController* curve = nullptr;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  Button* pause = nullptr;
  Text* banner = nullptr;
  Text* left = nullptr;
  Text* right = nullptr;
  Slider* bar = nullptr;
  Slider* marker = nullptr;
  Text* markerLabel = nullptr;
  Text* notice = nullptr;
  GameObject* gameUI = nullptr;
  GameObject* menuUI = nullptr;
  GameObject* loop = nullptr;
  // The fixture keeps its own share of both materials. build() hands water to the manager, and
  // sceneLook() reads the colour back from this same object.
  std::shared_ptr<Material> water = Material::create("Water", "Water");
  std::shared_ptr<Material> blocker = Material::create("Unlit", "Blocker");

  // Cloud variables, shader globals and render settings are reached through static calls, so they
  // are set up afresh here and values from an earlier test do not carry over. The scene is not
  // built here, which leaves a test room to set its record first.
  void SetUp() override {
    CloudVariables::registerAll(cloud);
    ShaderGlobals::clear();
    RenderSettings::resetToDefaults();
    // Loading throws a ContentError when the file is missing, so a wrong data directory fails the
    // test before its body runs.
    table = StageTable::load(dataDir());
  }

  // Builds the scene; call after setting preferences and record values the creation reads.
  void build() {
    GameObject& root = engine.createObject("Run");
    gm = &root.addComponent<GameManager>();
    // The manager gets the same table object that tests compare against, so expected colours and
    // speeds come from the data file and not from copies in the tests.
    gm->applyStages(table);
    // The basic tutorial is done in these scenes unless a test says otherwise.
    if (!PrefKeys::basicTutorial.exists()) PrefKeys::basicTutorial.set(1);

    GameObject& fish = engine.createObject("Player");
    pc = &fish.addComponent<PlayerController>();
    // The fish begins at rest, so it holds its place during the frame at the end of build(), and
    // in tests that position it by hand without loading a game.
    pc->movementSpeed = 0;
    gm->pC = *pc;
    gm->player = fish;

    GameObject& ui = engine.createObject("UI");
    ui.addComponent<RectTransform>();
    menuUI = &engine.createObject("Menu", &ui);
    gameUI = &engine.createObject("Game", &ui);
    // Hidden before the score, banner and pause button are added beneath it, so they start out
    // under an inactive parent. Tests switch this object off and on to make the score refresh its
    // labels and value.
    gameUI->setActive(false);
    gm->menuUICanvas = *menuUI;
    gm->gameUICanvas = *gameUI;
    pause = &engine.createObject("Pause", gameUI).addComponent<Button>();
    gm->pauseButton = *pause;
    pc->ScoreText = engine.createObject("ScoreText", gameUI).addComponent<Text>();

    GameObject& scoreObject = engine.createObject("Score", gameUI);
    score = &scoreObject.addComponent<Score>();
    score->gM = *gm;
    // The score and the fish share one text, so a test can read through pc->ScoreText what the
    // score has written.
    score->ScoreText = pc->ScoreText;
    bar = &engine.createObject("Bar", &scoreObject).addComponent<Slider>();
    // The bar covers one stage of 100 points. The marker gets the same range, so a best of 150
    // sits at 50 during stage 2.
    bar->setMaxValue(100);
    score->slider = *bar;
    left = &engine.createObject("Left", &scoreObject).addComponent<Text>();
    right = &engine.createObject("Right", &scoreObject).addComponent<Text>();
    score->leftStage = *left;
    score->rightStage = *right;
    marker = &engine.createObject("Marker", &scoreObject).addComponent<Slider>();
    marker->setMaxValue(100);
    score->highScoreSlider = *marker;
    markerLabel = &engine.createObject("MarkerLabel", &scoreObject).addComponent<Text>();
    score->highScore = *markerLabel;
    GameObject& noticeObject = engine.createObject("NewBest", &scoreObject);
    notice = &noticeObject.addComponent<Text>();
    // Starts hidden, so an active notice in a test means that the score has raised it.
    noticeObject.setActive(false);
    score->newHighScore = *notice;
    loop = &engine.createObject("Loop", &scoreObject);
    score->stage5Loop = *loop;
    gm->score = scoreObject;

    GameObject& bannerObject = engine.createObject("Stages", gameUI);
    banner = &bannerObject.addComponent<Text>();
    bannerObject.addComponent<PlayTextAnimation>();
    gm->stages = *banner;
    gm->gameOverStage = engine.createObject("GameOverStage", &ui).addComponent<Text>();

    curve = &engine.createObject("Curve").addComponent<CurveController>();
    curve->timeToSwitch = 1;
    gm->cC = *curve;

    camera = &engine.createObject("Camera").addComponent<Camera>();
    sun = &engine.createObject("Sun").addComponent<Light>();
    gm->mainCamara = *camera;
    gm->directionalLight = *sun;
    gm->waterMaterial = water;
    gm->cameraFarPlaneBlocker = blocker;
    // One frame runs with all the references in place, so a test starts with the scene's
    // components past their first frame.
    frames(1);
  }

  // The look in the scene now, in the order of GameManager::Look.
  GameManager::Look sceneLook() const {
    // Filled by position, so the order has to follow the fields of Look. The last slot, the text
    // colour, has no single counterpart in the scene and gets a default colour, which sameLook()
    // does not compare.
    return {camera->backgroundColor(),  water->getColor("_RefrColor"),  sun->color(),
            RenderSettings::fogColor(), RenderSettings::ambientLight(), Color()};
  }

  // Compares the five scene colours and stops at the first pair that differs. The text colour is
  // left out because sceneLook() has no value for it.
  static ::testing::AssertionResult sameLook(const GameManager::Look& a, const GameManager::Look& b) {
    const std::pair<Color, Color> parts[] = {{a.background, b.background},
                                             {a.water, b.water},
                                             {a.directional, b.directional},
                                             {a.fog, b.fog},
                                             {a.ambient, b.ambient}};
    // Runs parallel to parts: entry n names pair n, so a new pair needs a name at the same index
    // and a higher loop limit.
    const char* names[] = {"background", "water", "light", "fog", "ambient"};
    for (int n = 0; n < 5; ++n) {
      auto r = near(parts[n].first, parts[n].second);
      // Adds the part's name to the message from near(), which then reads like "(0, 0, 0) vs (1,
      // 1, 1) in fog".
      if (!r) return r << " in " << names[n];
    }
    return ::testing::AssertionSuccess();
  }

  // Physics steps run per 0.02 s of game time; frames are 1/60 s.
  void runUntil(double gameTime) {
    while (engine.gameTimeExact() + 1e-9 < gameTime) frames(1);
  }
};

}  // namespace marevo::test
