// The fish showcase of the menu through the real game scene: the carousel's wrapping and the
// trailer's sequence.
#include <gtest/gtest.h>

#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/GameObject.h"
#include "run/GameManager.h"
#include "support/GameSceneFixture.h"

namespace marevo {
namespace {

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
  for (const Case& c : {Case{last, true, 0}, Case{0, false, last}, Case{3, true, 4}, Case{3, false, 2}}) {
    SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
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

}  // namespace
}  // namespace marevo
