// The small interface components: the self-closing panel, the consent switches, the scroll limit,
// the reload trigger and the new-things marker.
#include <gtest/gtest.h>

#include "frontend/ClampValue.h"
#include "frontend/FadeCanvasScript.h"
#include "frontend/NewThingsEffect.h"
#include "frontend/Restart.h"
#include "frontend/ToggleSwapBackground.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Body.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "run/GameManager.h"
#include "support/EngineFixture.h"

namespace marevo::test {
namespace {

// Tries small interface components on objects made by hand, without building the game scene. A
// test creates just the objects its component refers to, then drives it by calling its method,
// hiding and showing its object or letting frames pass. The order matters in several places:
// components that act when shown have to be hidden and shown again to act afresh, and those that
// act per frame need a frame before the result can be read.
class HelpersTest : public EngineFixture {};

TEST_F(HelpersTest, AFadePanelShownTwiceClosesTwoSecondsAfterTheSecondShowing) {
  GameObject& panel = engine.createObject("Fade");
  panel.addComponent<FadeCanvasScript>();
  seconds(1.5);
  EXPECT_TRUE(panel.activeSelf());
  // The first close would come at 2.0 s. Hiding and showing again at 1.5 s moves it to 3.5 s, so
  // the panel must still be up at 2.5 s and 3.4 s and be gone at 3.6 s.
  panel.setActive(false);
  panel.setActive(true);  // shown again at 1.5 s
  seconds(1.0);
  EXPECT_TRUE(panel.activeSelf()) << "the first showing's close was cancelled";
  seconds(0.9);
  EXPECT_TRUE(panel.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(HelpersTest, TheAcceptButtonWorksOnlyWithBothSwitchesOn) {
  GameObject& g = engine.createObject("Consent");
  ToggleSwapBackground& swap = g.addComponent<ToggleSwapBackground>();
  Toggle& own = engine.createObject("Own").addComponent<Toggle>();
  Toggle& other = engine.createObject("Other").addComponent<Toggle>();
  swap.toggle = own;
  swap.otherToggle = other;
  Button& accept = engine.createObject("Accept").addComponent<Button>();
  struct Case {
    bool own, other, before, after;
  };
  // The columns are own switch, other switch, button before and button after. The starting state
  // varies too, so the rows show that the button is both enabled and disabled by the call and does
  // not merely keep its state.
  const Case cases[] = {{false, true, true, false},
                        {false, false, true, false},
                        {true, true, false, true},
                        {true, false, false, false},
                        {true, false, true, true}};
  for (const Case& c : cases) {
    // Setting the switches without notifying keeps listeners out of it, so the change in the
    // button can only come from the call to changeIacceptButton.
    own.setIsOnWithoutNotify(c.own);
    other.setIsOnWithoutNotify(c.other);
    accept.setInteractable(c.before);
    swap.changeIacceptButton(accept);
    EXPECT_EQ(accept.interactable(), c.after) << c.own << c.other << c.before;
  }
}

TEST_F(HelpersTest, TheWarningShowsWhenTheSwitchIsOn) {
  ToggleSwapBackground& swap = engine.createObject("Consent").addComponent<ToggleSwapBackground>();
  Toggle& own = engine.createObject("Own").addComponent<Toggle>();
  GameObject& warning = engine.createObject("Warning");
  // Hidden first, so that the call with the switch off can be seen to leave it hidden.
  warning.setActive(false);
  swap.toggle = own;
  swap.batterySaverWarning = warning;
  own.setIsOnWithoutNotify(false);
  swap.backgroundTogChange();
  EXPECT_FALSE(warning.activeSelf());
  own.setIsOnWithoutNotify(true);
  swap.backgroundTogChange();
  EXPECT_TRUE(warning.activeSelf());
}

TEST_F(HelpersTest, TheScrollLimitKeepsXAtZeroAndYBetween550And2000) {
  GameObject& g = engine.createObject("Content");
  RectTransform& rt = RectTransform::ensure(g);
  g.addComponent<ClampValue>();
  struct Case {
    Vec2 in;
    Vec2 out;
  };
  // The cases cover below the range, inside it, above it and exactly on the lower limit, which
  // must stay as it is. A sideways offset of either sign returns to zero.
  for (const Case c :
       {Case{{40, 100}, {0, 550}}, Case{{-5, 1200}, {0, 1200}}, Case{{0, 2600}, {0, 2000}}, Case{{0, 550}, {0, 550}}}) {
    rt.setAnchoredPosition(c.in);
    // The limit is applied as frames pass, so reading the position before this step would give
    // back the value just set.
    frames(1);
    EXPECT_EQ(rt.anchoredPosition(), c.out);
  }
}

TEST_F(HelpersTest, TheNewThingsMarkerShowsUntilSeen) {
  GameObject& marker = engine.createObject("Marker");
  // Kept inactive while it is put together, so that the effect is already assigned when the marker
  // is first shown.
  marker.setActive(false);
  GameObject& fx = engine.createObject("Glow", &marker);
  marker.addComponent<NewThingsEffect>().effect = fx;
  marker.setActive(true);
  EXPECT_TRUE(fx.activeSelf());
  GameManager& gm = engine.createObject("GM").addComponent<GameManager>();
  gm.SetWhatsNew();
  EXPECT_EQ(PrefKeys::whatsNew.get(), 1);
  // The saved value is looked at when the marker is shown, so it has to be hidden and shown again
  // before the effect reflects SetWhatsNew.
  marker.setActive(false);
  marker.setActive(true);
  EXPECT_FALSE(fx.activeSelf());
}

TEST_F(HelpersTest, ATriggerContactLoadsTheLevelAgain) {
  int builds = 0;
  // The counter sits inside the build step and not in the registration, so it goes up once for
  // each time the scene is really built.
  engine.scenes().add("Level", [&builds](SceneBuild& b) {
    b.step([&builds](Scene& s) {
      ++builds;
      GameObject& trigger = s.createObject("Restart");
      trigger.addComponent<SphereCollider>().setIsTrigger(true);
      trigger.addComponent<Restart>();
    });
  });
  engine.scenes().loadScene(0);
  frames(1);
  ASSERT_EQ(builds, 1);
  GameObject& ball = engine.createObject("Ball");
  ball.transform().setPosition({0, 0, 5});
  ball.addComponent<SphereCollider>().setRadius(0.5f);
  Body& body = ball.addComponent<Body>();
  // Kinematic and without gravity, the ball stays where the test puts it: five units away, clear
  // of the trigger, until it is moved onto it.
  body.setKinematic(true);
  body.setUseGravity(false);
  frames(3);
  EXPECT_EQ(builds, 1) << "nothing has touched it";
  ball.transform().setPosition({0, 0, 0});
  frames(3);
  // The exact count also catches a contact that would load the level more than once.
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace marevo::test
