// The sensitivity slider, store paging by swipes and the gyroscope read-out.
#include <gtest/gtest.h>

#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "world/player/GyroManager.h"
#include "world/player/SwipeMechanic.h"
#include "world/player/SwipeMechanicTrails.h"
#include "world/player/onValueChangedSensibility.h"

namespace marevo::test {
namespace {

// Feeds slider changes, touches and gyroscope readings into small input components and reads what
// they store, call or expose. The backend is built on the engine declared before it, and
// backend.step() runs the frames in which input is noticed. The gyroscope read-out keeps a static
// instance, which is cleared after each test so that the next one starts without it.
class SteeringInput : public ::testing::Test {
 protected:
  void TearDown() override { GyroManager::instance.reset(); }
  Engine engine;
  HeadlessBackend backend{engine};
};

TEST_F(SteeringInput, TheSliderShowsTheStoredSensitivityAndStoresEveryChange) {
  GameObject& panel = engine.createObject("Options");
  // The panel stays inactive until its slider is assigned, because the component fills the slider
  // in when it is shown.
  panel.setActive(false);
  Slider& slider = panel.createChild("Slider").addComponent<Slider>();
  slider.setMaxValue(0.02f);
  panel.addComponent<onValueChangedSensibility>().slider = slider;
  panel.setActive(true);
  backend.step(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.0055f) << "first launch";
  EXPECT_FALSE(PrefKeys::sensibility.exists()) << "showing is not storing";
  slider.setValue(0.012f);
  EXPECT_FLOAT_EQ(PrefKeys::sensibility.get(), 0.012f);
  panel.setActive(false);
  // The slider is moved without a notification while hidden, so 0.001 is not stored. Seeing 0.012
  // again proves that showing the panel reads the preference anew.
  slider.setValueWithoutNotify(0.001f);
  panel.setActive(true);
  EXPECT_FLOAT_EQ(slider.value(), 0.012f) << "shown again with the stored value";
}

template <class Swipe>
class StorePaging : public SteeringInput {};
using SwipeKinds = ::testing::Types<SwipeMechanic, SwipeMechanicTrails>;
// Runs the tests below once for each of the two swipe components, which must behave alike.
TYPED_TEST_SUITE(StorePaging, SwipeKinds);

TYPED_TEST(StorePaging, OneFingerPastNinetyPixelsTurnsThePage) {
  struct Case {
    const char* name;
    float travel;
    int next, previous;
  };
  // The limit is exclusive: 90 px does nothing, 91 px turns one page. Dragging left calls
  // rightSwipeClick and leads to the next page; dragging right calls leftSwipeClick.
  const Case cases[] = {
      {"exactly 90 left", -90, 0, 0}, {"91 left", -91, 1, 0}, {"91 right", 91, 0, 1}, {"90 right", 90, 0, 0}};
  for (const Case& c : cases) {
    int next = 0, previous = 0;
    GameObject& store = this->engine.createObject("Store");
    auto& swipe = store.addComponent<TypeParam>();
    swipe.rightSwipeClick = [&next] { ++next; };
    swipe.leftSwipeClick = [&previous] { ++previous; };
    this->backend.touchDown(1, {500, 800});
    // The finger needs a frame at its starting point, or there would be no position to measure the
    // travel from.
    this->backend.step(1);
    this->backend.touchMove(1, {500 + c.travel, 800});
    this->backend.step(1);
    this->backend.touchUp(1, {500 + c.travel, 800});
    this->backend.step(2);
    EXPECT_EQ(next, c.next) << c.name;
    EXPECT_EQ(previous, c.previous) << c.name;
    // A store left alive would react to the next case's swipe through counters that no longer
    // exist.
    this->engine.destroy(store);
    this->backend.step(1);
  }
}

TYPED_TEST(StorePaging, TwoFingersDoNotPage) {
  Input::setMultiTouchEnabled(true);
  int pages = 0;
  auto& swipe = this->engine.createObject("Store").template addComponent<TypeParam>();
  swipe.rightSwipeClick = [&pages] { ++pages; };
  swipe.leftSwipeClick = [&pages] { ++pages; };
  // Both fingers travel 200 px to the left, more than twice the limit, so only their number can
  // keep the page from turning.
  this->backend.touchDown(1, {500, 800});
  this->backend.touchDown(2, {600, 800});
  this->backend.step(1);
  this->backend.touchMove(1, {300, 800});
  this->backend.touchMove(2, {400, 800});
  this->backend.step(1);
  EXPECT_EQ(pages, 0);
}

// The newcomer destroys the object already registered but does not take its place, so the static
// instance ends up empty while the newer component goes on reading the gyroscope.
TEST_F(SteeringInput, ASecondGyroReadOutRemovesTheFirstAndReadsTheAttitude) {
  GameObject& first = engine.createObject("Gyro");
  first.addComponent<GyroManager>();
  Handle<GameObject> older(first);
  GameObject& second = engine.createObject("Gyro");
  auto& newer = second.addComponent<GyroManager>();
  backend.step(1);
  EXPECT_FALSE(older);
  EXPECT_FALSE(GyroManager::instance) << "the newer one does not register";
  EXPECT_TRUE(newer.gyroActive);
  // The attitude is set as a rotation of 10 and 20 degrees; the 20 about y must come back
  // unchanged after one frame.
  Input::gyro().setReading(math::euler({10, 20, 0}), {0, 0, 0});
  backend.step(1);
  EXPECT_NEAR(math::eulerDegrees(newer.rotation).y, 20, 1e-3f);
}

}  // namespace
}  // namespace marevo::test
