// The small score labels and the two scene effects.
#include "RunScene.h"
#include "platform/render/Projector.h"
#include "run/FinalScore.h"
#include "run/JewelScore.h"
#include "run/LightningEffectToDirectional.h"
#include "run/ScoreIndicator.h"
#include "run/SliderScore.h"
#include "run/WaterEffect.h"

namespace marevo::test {
namespace {

// Checks the labels and effects on small objects made by hand, without building the run scene.
// Components that take their values on waking are added to an inactive object, so that activating
// it, once its neighbours and fields are set, is the step under test. The others are driven by
// frames or by seconds of simulated time.
class DisplaysTest : public RunScene {};

TEST_F(DisplaysTest, LabelsCopyTheirSources) {
  CloudVariables::HighScore.set(321);
  GameObject& best = engine.createObject("Best");
  best.setActive(false);
  Text& bestLabel = best.addComponent<Text>();
  best.addComponent<ScoreIndicator>();
  best.setActive(true);
  EXPECT_EQ(bestLabel.text(), "321");

  Text& source = engine.createObject("Score").addComponent<Text>();
  Text& copy = engine.createObject("BarScore").addComponent<Text>();
  auto& slider = engine.createObject("Slider").addComponent<SliderScore>();
  slider.ScoreText = source;
  slider.sliderScore = copy;
  // The slider label follows its source while running, so the change shows after the next frame.
  source.setText("77");
  frames(1);
  EXPECT_EQ(copy.text(), "77");

  GameObject& final = engine.createObject("Final");
  final.setActive(false);
  Text& finalLabel = final.addComponent<Text>();
  // The source is assigned while the object is still inactive; the label takes its text on
  // activation, with no frame in between.
  final.addComponent<FinalScore>().finalScore = source;
  final.setActive(true);
  EXPECT_EQ(finalLabel.text(), "77");
}

TEST_F(DisplaysTest, JewelsCountThisRunAndKeepTheTotal) {
  PrefKeys::jewelScore.set(10);
  auto& jewels = engine.createObject("Jewels").addComponent<JewelScore>();
  jewels.JewelText = engine.createObject("JewelText").addComponent<Text>();
  frames(1);
  // Two jewels raise the label from nothing to 2 and the stored total from 10 to 12, so the run's
  // count and the saved total are kept apart.
  jewels.addScore();
  jewels.addScore();
  EXPECT_EQ(jewels.JewelText->text(), "2");
  EXPECT_EQ(PrefKeys::jewelScore.get(), 12);
}

TEST_F(DisplaysTest, LightningFlashesAndReturnsToItsIntensity) {
  GameObject& g = engine.createObject("Flash");
  g.setActive(false);
  Light& light = g.addComponent<Light>();
  // The intensity is set before the effect wakes, because this is the value the light has to
  // return to when the lightning stops.
  light.setIntensity(1.5f);
  auto& flash = g.addComponent<LightningEffectToDirectional>();
  g.setActive(true);
  flash.IntensityUp();
  seconds(0.45);
  EXPECT_FLOAT_EQ(light.intensity(), 8);
  flash.StopLightning();
  seconds(0.45);
  EXPECT_FLOAT_EQ(light.intensity(), 1.5f);
}

TEST_F(DisplaysTest, CausticsStepThroughTheirFrames) {
  GameObject& g = engine.createObject("Caustics");
  g.setActive(false);
  Projector& projector = g.addComponent<Projector>();
  projector.setMaterial(Material::create("Projector", "Caustics"));
  auto& water = g.addComponent<WaterEffect>();
  water.frames = {"c0", "c1", "c2"};
  // Ten frames a second gives 0.1 s a frame. Four samples over three textures show the index
  // wrapping, the fourth being c0 again.
  water.fps = 10;
  g.setActive(true);
  frames(1);
  seconds(0.05);
  // Frames change every 0.1 s; sample between the changes.
  for (const char* expected : {"c0", "c1", "c2", "c0"}) {
    EXPECT_EQ(projector.material()->getTexture("_ShadowTex"), expected);
    seconds(0.1);
  }
}

}  // namespace
}  // namespace marevo::test
