// Rectangle layout: anchors, pivots, sizes, scale, the link with the transform, and draw order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "UiTestScene.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace marevo {
namespace {

using namespace uitest;

// Rectangles are built from anchors, pivot, size and scale, and their place on the canvas is
// compared with numbers worked out by hand, within a thousandth of a pixel. The layout tests share
// a canvas of 1080 x 1920 and a panel on it that acts as the parent. Some change the rectangle and
// read the result, others move the transform and check that the anchored position follows. The
// last test flattens the draw list into a string of names to check order and alpha.
void expectRect(const UiRect& got, const UiRect& want) {
  EXPECT_NEAR(got.min.x, want.min.x, 1e-3);
  EXPECT_NEAR(got.min.y, want.min.y, 1e-3);
  EXPECT_NEAR(got.size.x, want.size.x, 1e-3);
  EXPECT_NEAR(got.size.y, want.size.y, 1e-3);
}

class LayoutTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& canvas = makeCanvas(engine, "Canvas");
  // A 400 x 600 panel whose lower-left corner is at (100, 200) of the canvas.
  GameObject& panel = makeImage(engine, canvas, "Panel", 100, 200, 400, 600);
};

TEST_F(LayoutTest, RootCanvasFillsTheReferenceCanvas) {
  RectTransform& rt = *canvas.getComponent<RectTransform>();
  expectRect(rt.canvasRect(), {{0, 0}, {1080, 1920}});
  // The root's pivot is in its middle, so its position is half of 1080 x 1920 although its
  // rectangle starts at (0, 0).
  EXPECT_EQ(canvas.transform().position(), Vec3(540, 960, 0)) << "the transform's position is in canvas pixels";
  EXPECT_EQ(Canvas::referenceResolution(), Vec2(1080, 1920));
  engine.input().setScreenSize(540, 960);
  EXPECT_FLOAT_EQ(Canvas::scaleFactor(), 0.5f);
  // The width would allow a scale of 2160 / 1080 = 2, the height only 1920 / 1920 = 1. The smaller
  // one wins, so the whole canvas fits in the window.
  engine.input().setScreenSize(2160, 1920);
  EXPECT_FLOAT_EQ(Canvas::scaleFactor(), 1.0f) << "the side that fills first sets the scale";
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float scale;
  UiRect expected;  // in canvas coordinates
};

// The size is the parent's size times the anchor span, plus sizeDelta. The pivot lands at the
// anchor point plus the anchored position. For the upper-right case that is x = 100 + 400 - 10 =
// 490, less the width of 100 gives 390, and y = 200 + 600 - 20 - 50 = 730. The stretched case has
// the size 400 - 20 by 600 - 40, or 380 x 560, centred in the panel.
TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  const std::vector<LayoutCase> cases = {
      {"centred in the parent",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       1,
       {{250, 475}, {100, 50}}},
      {"lower-left corner with offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, {{110, 220}, {100, 50}}},
      {"upper-right corner, pulled in", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 1, {{390, 730}, {100, 50}}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, 1, {{110, 220}, {380, 560}}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, 1, {{100, 210}, {400, 80}}},
      {"pivot on the right edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, 1, {{200, 500}, {100, 50}}},
      {"scaled about its pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, 2, {{300, 500}, {200, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = engine.createObject(c.name, &panel);
    RectTransform& rt = g.addComponent<RectTransform>();
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSizeDelta(c.sizeDelta);
    rt.setAnchoredPosition(c.anchoredPosition);
    // Scale belongs to the transform. It grows the rectangle from the pivot: with the pivot at the
    // lower-left corner, 100 x 50 becomes 200 x 100 and the corner stays at (300, 500).
    g.transform().setLocalScale(Vec3(c.scale, c.scale, 1));
    expectRect(rt.canvasRect(), c.expected);
    EXPECT_TRUE(rt.containsCanvasPoint(c.expected.center()));
    // One pixel past the upper-right corner, so a hit area that is too large would be noticed.
    EXPECT_FALSE(rt.containsCanvasPoint(c.expected.max() + Vec2(1, 1)));
    // Scale, anchors and pivot must not change the anchored position that is read back.
    EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(LayoutTest, ChildrenFollowWhenTheParentIsResized) {
  GameObject& fill = engine.createObject("Fill", &panel);
  RectTransform& fillRt = fill.addComponent<RectTransform>();
  fillRt.stretch();
  GameObject& corner = engine.createObject("Corner", &panel);
  RectTransform& cornerRt = corner.addComponent<RectTransform>();
  cornerRt.setAnchors({1, 1}, {1, 1});
  cornerRt.setPivot({1, 1});
  cornerRt.setSizeDelta({50, 50});
  cornerRt.setAnchoredPosition({-5, -5});

  // The panel keeps its lower-left corner at (100, 200) while its size halves. The corner element
  // then ends at x = 100 + 200 - 5 = 295, and less its width of 50 it starts at 245; in y it
  // starts at 200 + 300 - 5 - 50 = 445.
  panel.getComponent<RectTransform>()->setSizeDelta({200, 300});
  expectRect(fillRt.canvasRect(), {{100, 200}, {200, 300}});
  expectRect(cornerRt.canvasRect(), {{245, 445}, {50, 50}});
  EXPECT_EQ(cornerRt.anchoredPosition(), Vec2(-5, -5)) << "the anchored position is kept, not the local position";
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rt = *panel.getComponent<RectTransform>();
  // What a position tween does: it writes the transform.
  panel.transform().setLocalPosition(panel.transform().localPosition() + Vec3(30, -10, 0));
  // The panel began at (100, 200), and the shift by (30, -10) shows up unchanged in the anchored
  // position.
  EXPECT_EQ(rt.anchoredPosition(), Vec2(130, 190));
  expectRect(rt.canvasRect(), {{130, 190}, {400, 600}});
  // The panel's pivot is its lower-left corner, so world position (0, 0, 0) puts that corner on
  // the canvas origin.
  panel.transform().setPosition(Vec3(0, 0, 0));
  // World position is canvas position.
  expectRect(rt.canvasRect(), {{0, 0}, {400, 600}});

  // Re-parenting keeps the world position, so the element stays where it is on screen.
  GameObject& other = makeImage(engine, canvas, "Other", 500, 500, 100, 100);
  panel.setParent(&other);
  engine.frame(1.0 / 60);
  expectRect(rt.canvasRect(), {{0, 0}, {400, 600}});
  // The new parent starts at (500, 500), so staying at the canvas origin takes an offset of -500
  // on both axes.
  EXPECT_EQ(rt.anchoredPosition(), Vec2(-500, -500));
}

TEST_F(LayoutTest, ACopyIsLaidOutInItsNewParentByTheNextFrame) {
  // A badge anchored 10 pixels inside the upper-right corner of whatever holds it.
  GameObject tpl("Badge");
  RectTransform& tplRt = tpl.addComponent<RectTransform>();
  tplRt.setAnchors({1, 1}, {1, 1});
  tplRt.setPivot({1, 1});
  tplRt.setSizeDelta({100, 100});
  tplRt.setAnchoredPosition({-10, -10});
  tpl.addComponent<Image>();
  int clicks = 0;
  GameObject& copy = engine.instantiate(tpl, &panel);
  copy.addComponent<Button>().onClick().addListener([&clicks] { ++clicks; });
  engine.frame(1.0 / 60);
  // The position is that of the pivot, here the badge's upper-right corner: 100 + 400 - 10 = 490
  // and 200 + 600 - 10 = 790.
  EXPECT_EQ(copy.transform().position(), Vec3(490, 790, 0)) << "the panel's upper-right corner, pulled in";

  // The badge covers x from 390 to 490 and y from 690 to 790, so this is its centre. A hit proves
  // that input uses the new layout too.
  engine.input().pointerPress(0, engine.input().canvasToWindow({440, 740}));
  engine.input().pointerRelease(0, engine.input().canvasToWindow({440, 740}));
  engine.frame(1.0 / 60);
  engine.frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

// Names of the graphics in draw order (back to front), with their alpha when not 1.
std::string drawOrder(UiSystem& ui) {
  std::string out;
  for (const auto& item : ui.drawList()) {
    if (!out.empty()) out += " ";
    out += item.graphic->gameObject().name();
    // The alphas used here, 0.5 and 0.25, are exact in binary, so both the comparison with 1 and
    // the printed text are exact.
    if (item.alpha != 1) out += fmt::format("@{}", item.alpha);
  }
  return out;
}

// The canvases are created in the order A, B, C with sort orders 5, 0 and 9, so creation order
// alone would give the wrong list. The canvases have no graphic and do not appear by name.
TEST(DrawOrderTest, CanvasSortOrderThenHierarchyLaterSiblingsOnTop) {
  Engine engine;
  GameObject& a = makeCanvas(engine, "A", 5);
  makeImage(engine, a, "A1", 0, 0, 10, 10);
  GameObject& a2 = makeImage(engine, a, "A2", 0, 0, 10, 10);
  GameObject& a2a = engine.createObject("A2a", &a2);
  place(a2a, 0, 0, 10, 10);
  a2a.addComponent<Text>();
  a2a.addComponent<Image>();  // refused: an element draws one graphic
  GameObject& b = makeCanvas(engine, "B", 0);
  makeImage(engine, b, "B1", 0, 0, 10, 10);
  GameObject& nested = makeImage(engine, b, "N", 0, 0, 10, 10);
  Canvas& nestedCanvas = nested.addComponent<Canvas>();
  makeImage(engine, nested, "N1", 0, 0, 10, 10);
  makeImage(engine, b, "B2", 0, 0, 10, 10);
  GameObject& c = makeCanvas(engine, "C", 9);
  makeImage(engine, c, "C1", 0, 0, 10, 10);
  // C has the highest order but is missing from the first two lists, because a disabled canvas
  // draws nothing.
  c.getComponent<Canvas>()->setEnabled(false);

  UiSystem& ui = engine.ui();
  engine.frame(1.0 / 60);
  EXPECT_EQ(drawOrder(ui), "B1 N N1 B2 A1 A2 A2a") << "a nested canvas is part of its parent's batch";
  // A2a comes last and still draws its text, which shows that the image added after it did not
  // take its place.
  EXPECT_NE(dynamic_cast<Text*>(ui.drawList().back().graphic), nullptr);

  // With its own sort order of 10, the nested canvas leaves B's batch and takes N, the graphic on
  // the same object, along with N1.
  nestedCanvas.setOverrideSorting(true);
  nestedCanvas.setSortOrder(10);
  // Moves A1 behind A2 in the child list, so A1 is now drawn later.
  a.child(0).setAsLastSibling();
  a2.child(0).setActive(false);
  a.addComponent<CanvasGroup>().setAlpha(0.5f);
  // Group alphas multiply down the tree: A2 sits under both groups and gets 0.5 * 0.5 = 0.25,
  // while A1 is under the outer one alone and gets 0.5.
  a2.addComponent<CanvasGroup>().setAlpha(0.5f);
  engine.frame(1.0 / 60);
  EXPECT_EQ(drawOrder(ui), "B1 B2 A2@0.25 A1@0.5 N N1") << "override sorting, sibling order, inactive, group alpha";

  c.getComponent<Canvas>()->setEnabled(true);
  engine.frame(1.0 / 60);
  // Enabled again, C takes its place by order 9, after A at 5 and before the nested canvas at 10.
  EXPECT_EQ(drawOrder(ui), "B1 B2 A2@0.25 A1@0.5 C1 N N1");
}

}  // namespace
}  // namespace marevo
