// The fish showcase of the menu through the real game scene: the carousel's wrapping and the
// trailer's sequence.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "run/GameManager.h"
#include "run/GameTrailer.h"
#include "app/SceneAssembly.h"
#include "platform/render/VirtualCamera.h"
#include "world/player/PlayerController.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

// Sets the first preference after the base setup, then lets each test load the game and reach it
// through the GameManager singleton. The carousel test sets an index by hand, turns once and
// compares the index, the saved choice and the fish under the player. The trailer test counts
// frames at 60 to the second, so its checks build on each other: every step starts where the one
// before it stopped.
struct Showcase : test::GameSceneFixture {
  void SetUp() override {
    GameSceneFixture::SetUp();
    PrefKeys::termsNConditions2.set(1);
  }
};

TEST_F(Showcase, TheCarouselWrapsAtBothEndsAndChoosesTheSkin) {
  startGame();
  GameManager& gm = *GameManager::gameManager;
  const int last = static_cast<int>(gm.skins.size()) - 1;
  ASSERT_GT(last, 1);
  struct Case {
    int from;
    bool right;
    int to;
  };
  // Both wraps come first, then a plain turn each way: from the last skin a right turn must give
  // 0, and from 0 a left turn must give the last.
  for (const Case& c : {Case{last, true, 0}, Case{0, false, last}, Case{3, true, 4}, Case{3, false, 2}}) {
    SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
    // Written directly, so no case depends on where the previous one ended.
    gm.i = c.from;
    if (c.right)
      gm.rightSkin();
    else
      gm.leftSkin();
    backend.step();
    EXPECT_EQ(gm.i, c.to);
    EXPECT_EQ(CloudVariables::SkinChosen.get(), c.to);
    ASSERT_TRUE(gm.currentSkin);
    EXPECT_EQ(gm.currentSkin->name(), "Fish" + std::to_string(c.to) + "(Clone)");
    EXPECT_EQ(gm.currentSkin->parent(), gm.player.get());
  }
}

TEST_F(Showcase, TheTrailerSwitchesTheCombinationsInItsOrderThenRacesOn) {
  SceneAssembly::registerScenes(engine, content(), true);  // the trailer is built in developer mode
  engine.scenes().loadScene(SceneAssembly::kLoadingScene);
  ASSERT_TRUE(waitFor([] { return static_cast<bool>(GameManager::gameManager); }, 10));
  ASSERT_TRUE(waitFor([&] { return activeAt("MenuCanvas"); }, 3));
  GameManager& gm = *GameManager::gameManager;
  GameTrailer& t = *GameTrailer::gameTrailer;
  backend.step(30);
  gm.loadGameTrailer();
  backend.step();
  EXPECT_TRUE(gm.pC->isTrailer);
  EXPECT_FLOAT_EQ(gm.pC->movementSpeed, gm.stage1MovementSpeed);
  EXPECT_FALSE(gm.currentSkin->activeSelf()) << "the formation swims instead";
  // Gives the index of the active entry, the highest if several are active, or -1 if none is.
  auto shown = [](const std::vector<Handle<GameObject>>& combos) {
    int k = -1;
    for (size_t i = 0; i < combos.size(); ++i)
      if (combos[i]->activeSelf()) k = static_cast<int>(i);
    return k;
  };
  EXPECT_EQ(shown(t.leftSkinTrailCombo), 0);
  EXPECT_EQ(shown(t.centerSkinTrailCombo), 0);
  // Twelve seconds of frames and two more, so the check falls just past the switch, not on it.
  backend.step(12 * 60 + 2);
  EXPECT_TRUE(t.rotateCamara->gameObject().activeSelf()) << "the skins are shown off after 12 s";
  // The table: 1.5 s, then five steps of 0.66 s, each fish in turn.
  struct Step {
    double after;
    int left, right, centre;
  };
  const Step steps[] = {{1.55, 1, 0, 0}, {0.66, 1, 1, 0}, {0.66, 1, 1, 1},
                        {0.66, 2, 1, 1}, {0.66, 2, 2, 1}, {0.66, 2, 2, 2}};
  for (const Step& st : steps) {
    // The cast drops part frames: 1.55 s is 93 frames, and 0.66 s is 39 rather than 39.6. The five
    // short steps lose 3 frames in all, which the extra 0.05 s of the first step makes up, so the
    // last check comes 288 frames (4.8 s) after the first wait.
    backend.step(static_cast<int>(st.after * 60));
    EXPECT_EQ(shown(t.leftSkinTrailCombo), st.left);
    EXPECT_EQ(shown(t.rightSkinTrailCombo), st.right);
    EXPECT_EQ(shown(t.centerSkinTrailCombo), st.centre);
  }
  backend.step(60);  // stage 3 on its way
  EXPECT_TRUE(gm.playerSpeedTween.isActive());
  backend.step(61);
  EXPECT_EQ(t.leftTrailerSkin->parent(), nullptr) << "the side fish stay behind";
  EXPECT_EQ(t.rightTrailerSkin->parent(), nullptr);
  EXPECT_FALSE(t.rotateCamara->gameObject().activeSelf()) << "back to the play camera after 4 s";
  backend.step(60 * 9);  // stages 4 and 5, then the finale's switch
  EXPECT_NEAR(gm.pC->movementSpeed, gm.stage5MovementSpeed, 1e-3);
  EXPECT_EQ(gm.currentSkin->name(), "Fish24(Clone)");
}

}  // namespace
}  // namespace marevo
