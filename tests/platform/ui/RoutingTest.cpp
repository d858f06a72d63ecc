// Press routing: the topmost raycast target takes the press, blockers stop it, controls that cannot
// be used swallow it; clicks by path press for real and say why they failed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/input/InputState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace marevo {
namespace {

using namespace uitest;
using Names = std::vector<std::string>;

// Taps and clicks by path are sent at overlapping elements, and the names of the buttons that
// fired are compared with a list. Buttons made with a pointer to such a list add their name to it
// when clicked. Pointer input is queued in canvas points turned into window points, and a frame
// then routes it. The table of routing rules builds a separate engine for each case; the other
// tests share the fixture's engine and "Menu" canvas.
class RoutingTest : public ::testing::Test {
 protected:
  void frame() { engine.frame(1.0 / 60); }
  // A left-button press and release at a canvas point, a frame after each.
  void tap(const Vec2& p) {
    engine.input().pointerPress(0, engine.input().canvasToWindow(p));
    frame();
    engine.input().pointerRelease(0, engine.input().canvasToWindow(p));
    frame();
  }
  Engine engine;
  Names clicks;
  GameObject& canvas = makeCanvas(engine, "Menu");
};

struct RouteCase {
  const char* name;
  // Adds the case's elements to an engine that holds nothing but the given canvas. It may also
  // create canvases of its own.
  std::function<void(Engine&, GameObject& canvas, Names& clicks)> build;
  Names expected;  // clicked by a tap at (150, 150)
};

// Written without the fixture because each case needs an engine free of the elements of the case
// before.
TEST(RoutingRulesTest, TheTopmostElementUnderThePointerTakesThePress) {
  const std::vector<RouteCase> cases = {
      {"a later sibling is on top",
       [](Engine& e, GameObject& c, Names& k) {
         // Back covers 100 to 200 on both axes and Front 120 to 220, so the tap at (150, 150) is
         // inside both and the order alone decides.
         makeButton(e, c, "Back", 100, 100, 100, 100, &k);
         makeButton(e, c, "Front", 120, 120, 100, 100, &k);
       },
       {"Front"}},
      {"a child is above its parent",
       [](Engine& e, GameObject& c, Names& k) {
         GameObject& parent = makeButton(e, c, "Parent", 0, 0, 300, 300, &k).gameObject();
         makeButton(e, parent, "Child", 100, 100, 100, 100, &k);
       },
       {"Child"}},
      {"a higher canvas sort order beats a later place in the hierarchy",
       [](Engine& e, GameObject&, Names& k) {
         // High is created first, so by place in the hierarchy Low would win; sort order 3 against
         // 1 must overrule that.
         makeButton(e, makeCanvas(e, "High", 3), "High", 100, 100, 100, 100, &k);
         makeButton(e, makeCanvas(e, "Low", 1), "Low", 100, 100, 100, 100, &k);
       },
       {"High"}},
      {"a label on a button clicks the button",
       [](Engine& e, GameObject& c, Names& k) {
         GameObject& b = makeButton(e, c, "Play", 100, 100, 100, 100, &k).gameObject();
         GameObject& label = e.createObject("Label", &b);
         // Stretched over the whole button, the label is what the tap hits. It has no control, so
         // the press goes up to the button.
         RectTransform::ensure(label).stretch();
         label.addComponent<Text>().setText("PLAY");
       },
       {"Play"}},
      {"a full-screen blocker stops the click beneath",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Play", 100, 100, 100, 100, &k);
         GameObject& blocker = makeImage(e, c, "Blocker", 0, 0, 1080, 1920);
         // Fully transparent, yet it still takes the press: what blocks is being a raycast target,
         // not being visible.
         blocker.getComponent<Image>()->setColor(Color::clear());
       },
       {}},
      {"a blocker that is no raycast target lets the click through",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Play", 100, 100, 100, 100, &k);
         makeImage(e, c, "Shade", 0, 0, 1080, 1920).getComponent<Image>()->setRaycastTarget(false);
       },
       {"Play"}},
      {"a canvas group that does not block raycasts lets the click through",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Play", 100, 100, 100, 100, &k);
         GameObject& overlay = makeImage(e, c, "Overlay", 0, 0, 1080, 1920);
         // The setting reaches the children too, so the button inside the overlay is passed over
         // as well and Play gets the tap.
         overlay.addComponent<CanvasGroup>().setBlocksRaycasts(false);
         makeButton(e, overlay, "Hidden", 100, 100, 100, 100, &k);
       },
       {"Play"}},
      {"a button that is not interactable swallows the click",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Below", 100, 100, 100, 100, &k);
         // Both buttons have the same rectangle. The locked one is still a raycast target, so the
         // press ends there and does not fall through to Below.
         makeButton(e, c, "Locked", 100, 100, 100, 100, &k).setInteractable(false);
       },
       {}},
      {"a disabled button swallows the click",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Below", 100, 100, 100, 100, &k);
         // Disabling the button component leaves its image in place, and the image goes on taking
         // the press.
         makeButton(e, c, "Off", 100, 100, 100, 100, &k).setEnabled(false);
       },
       {}},
      {"a canvas group that is not interactable swallows the click",
       [](Engine& e, GameObject& c, Names& k) {
         GameObject& panel = makeImage(e, c, "Panel", 0, 0, 500, 500);
         panel.addComponent<CanvasGroup>().setInteractable(false);
         makeButton(e, panel, "Grouped", 100, 100, 100, 100, &k);
       },
       {}},
      {"an inactive element is not hit",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Below", 100, 100, 100, 100, &k);
         // An inactive object takes its image out of hit testing as well, unlike a disabled
         // button, so the tap reaches Below.
         makeButton(e, c, "Gone", 100, 100, 100, 100, &k).gameObject().setActive(false);
       },
       {"Below"}},
      {"a disabled canvas is not hit",
       [](Engine& e, GameObject& c, Names& k) {
         makeButton(e, c, "Below", 100, 100, 100, 100, &k);
         GameObject& top = makeCanvas(e, "Top", 5);
         makeButton(e, top, "Hidden", 100, 100, 100, 100, &k);
         // Order 5 would put this canvas in front, but disabling it takes its whole content out of
         // hit testing.
         top.getComponent<Canvas>()->setEnabled(false);
       },
       {"Below"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Names k;
    GameObject& root = makeCanvas(e, "Menu");
    c.build(e, root, k);
    e.input().pointerPress(0, e.input().canvasToWindow({150, 150}));
    e.frame(1.0 / 60);
    e.input().pointerRelease(0, e.input().canvasToWindow({150, 150}));
    e.frame(1.0 / 60);
    EXPECT_EQ(k, c.expected);
  }
}

// A click needs both halves on one control; where the pointer went in between does not matter.
TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameControl) {
  Button& a = makeButton(engine, canvas, "A", 100, 100, 100, 100, &clicks);
  makeButton(engine, canvas, "B", 300, 100, 100, 100, &clicks);
  InputState& in = engine.input();

  in.pointerPress(0, in.canvasToWindow({150, 150}));
  frame();
  EXPECT_TRUE(a.isPressed());
  EXPECT_EQ(a.targetGraphic()->tint(), a.pressedColor()) << "held: pressed colour";
  in.pointerMove(in.canvasToWindow({350, 150}));
  frame();
  in.pointerRelease(0, in.canvasToWindow({350, 150}));
  frame();
  // A got the press without the release and B the release without the press, so neither has a
  // complete click.
  EXPECT_TRUE(clicks.empty()) << "released over another button: neither clicks";
  EXPECT_EQ(a.targetGraphic()->tint(), a.normalColor());

  in.pointerPress(0, in.canvasToWindow({150, 150}));
  frame();
  in.pointerMove(in.canvasToWindow({600, 600}));
  frame();
  // Back inside A, which covers 100 to 200, though not at the point first pressed.
  in.pointerMove(in.canvasToWindow({160, 160}));
  frame();
  in.pointerRelease(0, in.canvasToWindow({160, 160}));
  frame();
  EXPECT_EQ(clicks, Names{"A"}) << "dragged off and back: the release is over the pressed button";

  in.touchBegin(1, in.canvasToWindow({150, 150}));
  frame();
  // A cancel ends the touch without a release, although the touch is still over the button.
  in.touchCancel(1);
  frame();
  EXPECT_EQ(clicks, Names{"A"}) << "a canceled touch does not click";
}

TEST_F(RoutingTest, PressAndReleaseBetweenTwoFramesClicksOnceInAnyWindowSize) {
  makeButton(engine, canvas, "Play", 100, 100, 100, 100, &clicks);
  InputState& in = engine.input();
  // The scales are 1, 0.5 and, for the wide window, the smaller of 1920 / 1080 and 1080 / 1920,
  // which is 0.5625. The shape of that last window differs from the canvas, so it also tests any
  // offset in the conversion.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    clicks.clear();
    in.setScreenSize(w, h);
    // Ten pixels from the button's right edge and five from its lower edge, so a small error in
    // the conversion would miss it. The conversion has to come after setScreenSize because it
    // depends on the window size.
    in.pointerPress(0, in.canvasToWindow({190, 105}));
    in.pointerRelease(0, in.canvasToWindow({190, 105}));
    // Press and release wait together for the first frame; the extra frames would show a click
    // that is repeated.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(clicks, Names{"Play"});
  }
}

TEST_F(RoutingTest, ControlsReadDisabledColourWhenTheyCannotBeUsed) {
  Button& b = makeButton(engine, canvas, "Play", 100, 100, 100, 100);
  frame();
  EXPECT_EQ(b.targetGraphic()->tint(), b.normalColor());
  CanvasGroup& group = canvas.addComponent<CanvasGroup>();
  group.setInteractable(false);
  frame();
  EXPECT_EQ(b.targetGraphic()->tint(), b.disabledColor());
  group.setInteractable(true);
  // The group is usable again at this point, so the disabled colour now comes from the button's
  // own flag. It is checked without a frame in between.
  b.setInteractable(false);
  EXPECT_EQ(b.targetGraphic()->tint(), b.disabledColor());
}

TEST_F(RoutingTest, ClickPathPressesForRealAndSaysWhyItFailed) {
  Button& play = makeButton(engine, canvas, "Play", 100, 100, 100, 100, &clicks);
  GameObject& panel = makeImage(engine, canvas, "Panel", 500, 500, 300, 300);
  makeButton(engine, panel, "Close", 10, 10, 50, 50, &clicks);
  GameObject& kept = makeCanvas(engine, "Overlay", 2);
  makeButton(engine, kept, "Ok", 400, 1000, 200, 100, &clicks);
  // Moves the overlay to the objects kept across scene loads, so the path lookup has to search
  // there as well.
  engine.dontDestroyOnLoad(kept);
  UiSystem& ui = engine.ui();

  EXPECT_TRUE(ui.clickPath("Menu/Play"));
  EXPECT_TRUE(ui.clickPath("Menu/Panel/Close"));
  EXPECT_TRUE(ui.clickPath("Overlay/Ok")) << "kept objects are reached too";
  EXPECT_EQ(clicks, (Names{"Play", "Close", "Ok"}));

  clicks.clear();
  EXPECT_FALSE(ui.clickPath("Menu/Missing"));
  EXPECT_FALSE(ui.clickPath("Nowhere/Play"));
  panel.setActive(false);
  EXPECT_FALSE(ui.clickPath("Menu/Panel/Close")) << "inside an inactive panel";
  panel.setActive(true);
  play.setInteractable(false);
  EXPECT_FALSE(ui.clickPath("Menu/Play"));
  play.setInteractable(true);
  // Created last, so it lies over the rest of the Menu canvas. It stays there to the end, which is
  // what makes the direct invokes below meaningful.
  GameObject& blocker = makeImage(engine, canvas, "Blocker", 0, 0, 1080, 1920);
  EXPECT_FALSE(ui.clickPath("Menu/Play")) << "a blocker covers it";
  EXPECT_FALSE(ui.clickPath("Menu/Panel")) << "an element with no control";
  EXPECT_TRUE(clicks.empty());

  EXPECT_TRUE(ui.invokePath("Menu/Play")) << "a direct invoke ignores what covers the button";
  play.setInteractable(false);
  EXPECT_TRUE(ui.invokePath("Menu/Play")) << "and whether it is interactable";
  // One entry for each of the two invokes, the first with the button covered, the second with it
  // covered and not interactable.
  EXPECT_EQ(clicks, (Names{"Play", "Play"}));
  // A direct invoke skips the pointer rules, but the path must still lead to an object.
  EXPECT_FALSE(ui.invokePath("Menu/Nope"));
  (void)blocker;
}

}  // namespace
}  // namespace marevo
