// The whole game with the keyboard alone: the terms, every screen the menu opens and back, the
// options' slider, switch and drop-down, a run steered by the arrows, and the screens after it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>

#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"
#include "world/player/PlayerController.h"

namespace marevo {
namespace {

struct KeyboardPlay : test::GameSceneFixture {
  FocusRing& focus() { return engine.ui().focus(); }
  std::string focused() {
    Selectable* s = focus().focused();
    return s ? s->gameObject().path() : "";
  }
  Vec2 centre(const GameObject& g) { return g.getComponent<RectTransform>()->canvasRectSynced().center(); }
  void key(KeyCode k) { backend.pressKey(k); }

  // Walks the focus to the control at `path` with the arrow keys only, as a player would: always
  // the arrow that points most towards it, the other one when that leads nowhere.
  bool reach(const std::string& path) {
    GameObject* target = engine.find(path);
    if (!target) target = engine.ui().resolvePath(path);
    if (!target) return false;
    if (!focus().visible()) key(KeyCode::ArrowDown);  // the first key shows the ring
    for (int i = 0; i < 40; ++i) {
      if (focused() == path) return true;
      Selectable* from = focus().focused();
      if (!from) return false;
      const Vec2 d = centre(*target) - centre(from->gameObject());
      // Across the way counts double when the focus moves, so a player leans on Up and Down.
      const bool wide = std::abs(d.x) > 2 * std::abs(d.y);
      const KeyCode first = wide ? (d.x > 0 ? KeyCode::ArrowRight : KeyCode::ArrowLeft)
                                 : (d.y > 0 ? KeyCode::ArrowUp : KeyCode::ArrowDown);
      const KeyCode second = wide ? (d.y > 0 ? KeyCode::ArrowUp : KeyCode::ArrowDown)
                                  : (d.x > 0 ? KeyCode::ArrowRight : KeyCode::ArrowLeft);
      key(first);
      if (focus().focused() == from && (wide ? d.y : d.x) != 0) key(second);
    }
    return focused() == path;
  }
  void choose(const std::string& path) {
    ASSERT_TRUE(reach(path)) << "the keys never reached " << path << " (stuck on " << focused() << ")";
    key(KeyCode::Return);
  }
  std::set<std::string> frontControls() {
    std::set<std::string> out;
    for (Selectable* s : focus().candidates(engine.ui())) out.insert(s->gameObject().path());
    return out;
  }
};

TEST_F(KeyboardPlay, EveryScreenWorksWithTheKeyboardAlone) {
  startGame();
  ASSERT_TRUE(waitFor([&] { return activeAt("TermsCanvas"); }, 3));
  choose("TermsCanvas/Card/TermsOfService/Toggle");
  choose("TermsCanvas/Card/Privacy/Toggle");
  choose("TermsCanvas/Card/Accept");
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 3)) << "the terms were not accepted";
  EXPECT_EQ(PrefKeys::termsNConditions2.get(), 1);

  // A new player's menu offers the campaign alone; map 1 starts with the keys, on the steering panel.
  EXPECT_EQ(frontControls(), std::set<std::string>{"MenuCanvas/CampaignButton"});
  choose("MenuCanvas/CampaignButton");
  ASSERT_TRUE(waitFor([&] { return activeAt("CampaignCanvas"); }, 2));
  backend.step(80);
  choose("CampaignCanvas/StripHolder/CampaignButtons/1");
  ASSERT_TRUE(waitFor([&] { return activeAt("BasicTutorialCanvas"); }, 3));
  choose("BasicTutorialCanvas/Card/GotIt");
  passOnboarding();  // the rest of map 1 and the steps after it

  // Every control of the menu that opens a screen: each opens with Return, has controls the
  // focus can reach, and Escape brings the menu back.
  const std::set<std::string> menu = frontControls();
  ASSERT_GE(menu.size(), 5u);
  int opened = 0;
  for (const std::string& entry : menu) {
    if (entry == "MenuCanvas/Play") continue;
    // The follow buttons open a web page, and thank the player 3 s later over whatever is up.
    if (entry.rfind("MenuCanvas/Social/", 0) == 0) continue;
    SCOPED_TRACE(entry);
    choose(entry);
    backend.step(30);
    const std::set<std::string> front = frontControls();
    if (front == menu) continue;  // a switch of the menu itself (the power-up toggles)
    ++opened;
    EXPECT_FALSE(front.empty()) << "nothing on the new screen takes the focus";
    for (const std::string& c : front) EXPECT_EQ(c.rfind("MenuCanvas/", 0), std::string::npos) << c << " shows through";
    key(KeyCode::Escape);
    backend.step(30);
    EXPECT_EQ(frontControls(), menu) << "Escape did not bring the menu back";
    EXPECT_FALSE(activeAt("QuitCanvas")) << "Escape went through to the menu behind";
  }
  EXPECT_GE(opened, 4) << "options, quests, skins and the store";

  // The options: a slider by Left and Right, a switch by Return, a drop-down opened and chosen.
  choose("MenuCanvas/OptionsButton");
  ASSERT_TRUE(waitFor([&] { return activeAt("OptionsCanvas"); }, 2));
  ASSERT_TRUE(reach("OptionsCanvas/Card/MusicRow/MusicSlider"));
  const float music = engine.find("OptionsCanvas/Card/MusicRow/MusicSlider")->getComponent<Slider>()->value();
  key(KeyCode::ArrowLeft);
  key(KeyCode::ArrowLeft);
  EXPECT_LT(PrefKeys::optionsMusic.get(), music);
  const int vibration = PrefKeys::vibration.get();
  choose("OptionsCanvas/Card/VibrationRow/Vibration");
  EXPECT_NE(PrefKeys::vibration.get(), vibration);
  const int quality = PrefKeys::graphicsQuality.get();
  choose("OptionsCanvas/Card/GraphicsRow/Quality");
  auto* dropdown = engine.find("OptionsCanvas/Card/GraphicsRow/Quality")->getComponent<Dropdown>();
  ASSERT_TRUE(dropdown->isShown()) << "Return did not open the drop-down";
  key(quality == 0 ? KeyCode::ArrowDown : KeyCode::ArrowUp);
  key(KeyCode::Return);
  backend.step(5);
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_NE(PrefKeys::graphicsQuality.get(), quality) << "the drop-down kept its level";
  key(KeyCode::Escape);
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas/Play"); }, 2));

  // Escape on the menu asks before leaving; Escape again stays.
  key(KeyCode::Escape);
  EXPECT_TRUE(activeAt("QuitCanvas"));
  key(KeyCode::Escape);
  EXPECT_FALSE(activeAt("QuitCanvas"));

  // A run: Return on play, the steering panel, then the arrows steer and the focus stays away.
  choose("MenuCanvas/Play");
  ASSERT_TRUE(waitFor([&] { return GameManager::gameManager->pC->started; }, 3));
  // Map 1 brought level 2: the shield's own panel comes first, closed with the keys.
  if (waitFor([&] { return activeAt("TutorialCanvas/ShieldTutorial"); }, 1)) choose("TutorialCanvas/ShieldTutorial/GotIt");
  PlayerController& fish = *GameManager::gameManager->pC;
  ASSERT_TRUE(waitFor([&] { return fish.started && Time::timeScale() > 0.99f; }, 5));
  const float x = fish.transform().position().x;
  engine.input().keyPress(KeyCode::ArrowRight);
  backend.step(20);
  engine.input().keyRelease(KeyCode::ArrowRight);
  EXPECT_GT(fish.transform().position().x, x + 0.5f) << "the arrow did not steer";
  EXPECT_FALSE(focus().visible()) << "the ring showed up over the run";

  // Pause with Escape and resume with the keys.
  key(KeyCode::Escape);
  ASSERT_TRUE(waitFor([&] { return activeAt("PauseCanvas"); }, 1)) << "Escape did not pause";
  choose("PauseCanvas/Card/Resume");
  EXPECT_FALSE(activeAt("PauseCanvas"));

  // The end of the run, answered with the keys: keep the rewards, receive any level, then menu.
  // Swim on to the run's end; the in-run tutorials that freeze it on the way are answered with
  // the keys too.
  auto answerTutorials = [&] {
    const std::pair<const char*, const char*> panels[] = {
        {"CoinsTutorial", "Continue"},    {"ChestTutorial", "Continue"},  {"SharkTutorial", "Continue"},
        {"OctopusTutorial", "Continue"},  {"SkinTutorial", "Continue"},   {"ShieldTutorial", "GotIt"},
        {"MagnetTutorial", "GotIt"},      {"HeadStartTutorial", "GotIt"}};
    for (const auto& [panel, button] : panels) {
      const std::string path = std::string("TutorialCanvas/") + panel;
      if (!activeAt(path)) continue;
      backend.step(90);  // read it first, as a player does, while the run slows to its freeze
      choose(path + "/" + button);
    }
  };
  ASSERT_TRUE(waitFor(
      [&] {
        answerTutorials();
        return fish.died;
      },
      120));
  for (int i = 0; i < 40 && !activeAt("MenuCanvas/Play"); ++i) {
    backend.step(30);
    if (activeAt("ReviveCanvas")) choose("ReviveCanvas/Card/NoThanks");
    for (const char* popup : {"RewardsCanvas", "RewardsCanvasNoSkin"})
      if (activeAt(popup)) choose(fmt::format("{}/Card/Keep", popup));
    if (GameObject* levels = engine.find("LevelUpCanvas"))
      for (const auto& child : levels->children())
        if (child->activeInHierarchy() && engine.ui().resolvePath(child->path() + "/Card/Receive"))
          choose(child->path() + "/Card/Receive");
    for (const char* results : {"ResultsCanvas", "ResultsSkinCanvas"})
      if (activeAt(results)) {
        backend.step(240);  // the count and the bar
        choose(fmt::format("{}/Card/Menu", results));
      }
  }
  EXPECT_TRUE(activeAt("MenuCanvas/Play")) << "the keys did not bring the player back to the menu";
}

}  // namespace
}  // namespace marevo
