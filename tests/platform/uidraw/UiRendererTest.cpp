// A drawn frame under a real GL context: panels with rounded corners, an icon, a label, control
// tints, fill amounts and fades land on the pixels they should.
#include <gtest/gtest.h>

#include "platform/sdl/ui/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestScene.h"
#include "platform/uidraw/UiFrame.h"
#include "support/LogCapture.h"

namespace marevo {
namespace {

using test::Rgba;

// As bytes about (26, 77, 204) against a background of (5, 41, 66), so the two are told apart
// easily, most of all by blue.
const Color kBlue{0.1f, 0.3f, 0.8f, 1};

class UiRendererTest : public test::UiFrame {
 protected:
  GameObject* canvas = nullptr;

  void SetUp() override {
    UiFrame::SetUp();
    // A skip in the base SetUp has only returned from that function, so without this line the
    // scene would be built for a test that will not run.
    if (IsSkipped()) return;
    canvas = &uitest::makeCanvas(engine, "Canvas");
  }
  // x and y place the lower left corner relative to the parent's: an image at (40, 50) in a panel
  // at (100, 1400) starts at canvas point (140, 1450).
  Image& image(GameObject& parent, const std::string& name, float x, float y, float w, float h, const Color& color,
               std::string sprite = "panel") {
    Image& img = *uitest::makeImage(engine, parent, name, x, y, w, h).getComponent<Image>();
    img.setColor(color);
    img.setSprite(std::move(sprite));
    return img;
  }
  Text& label(GameObject& parent, const std::string& name, float x, float y, float w, float h, std::string text,
              int size, TextAlignment alignment) {
    GameObject& g = engine.createObject(name, &parent);
    uitest::place(g, x, y, w, h);
    Text& t = g.addComponent<Text>();
    t.setText(std::move(text));
    t.setFontSize(size);
    t.setAlignment(alignment);
    return t;
  }
  // Window pixels inside a canvas rectangle that are close to this colour.
  int count(float x0, float y0, float x1, float y1, const Rgba& want, int tolerance = 40) const {
    // Steps of 2 canvas pixels match one window pixel at half scale, so n is a number of window
    // pixels there. At another drawable size the same area would give the same n but not the same
    // meaning.
    int n = 0;
    for (float y = y0; y < y1; y += 2)
      for (float x = x0; x < x1; x += 2)
        if (near(at(x, y), want, tolerance)) ++n;
    return n;
  }
};

TEST_F(UiRendererTest, PanelIconAndLabelLandOnTheirPixels) {
  // The panel covers x 100 to 980 and y 1400 to 1700. Inside it the coin covers x 140 to 340, the
  // label x 400 to 960, and both y 1450 to 1650. The points probed below follow from these ranges.
  GameObject& panelObject = uitest::makeImage(engine, *canvas, "Panel", 100, 1400, 880, 300);
  Image& panel = *panelObject.getComponent<Image>();
  panel.setColor(kBlue);
  panel.setSprite("panel");
  image(panelObject, "Coin", 40, 50, 200, 200, Color::white(), "coin");
  label(panelObject, "Score", 300, 50, 560, 200, "Счёт 123", 80, TextAlignment::MiddleLeft);
  render();
  ASSERT_TRUE(renderer->ready());
  // Panel, coin and label. The canvas object itself adds no item.
  EXPECT_EQ(renderer->lastStats().items, 3);

  // Inside the panel, away from icon and text: the panel colour.
  EXPECT_TRUE(near(at(960, 1680), rgb(kBlue)));
  EXPECT_TRUE(near(at(120, 1420), rgb(kBlue)));
  // Outside it: the background.
  EXPECT_TRUE(near(at(60, 1550), background()));
  EXPECT_TRUE(near(at(540, 1740), background()));
  // The corners are rounded: the very corner is background, a little further in is panel.
  EXPECT_TRUE(near(at(102, 1402), background()));
  EXPECT_TRUE(near(at(977, 1697), background()));
  // 12 canvas pixels in is only 6 window pixels from both edges, so the tolerance is wider than
  // usual here.
  EXPECT_TRUE(near(at(112, 1412), rgb(kBlue), 20));

  // The coin: gold in the middle, the panel showing in the corners of its square.
  // Half the reference size: the icons are painted at half the cell, drawn as crisp.
  EXPECT_EQ(renderer->icons().cellSize(), IconAtlas::kCell / 2);
  // The coin's square starts at (140, 1450) and is 200 wide, so this is the point (0.2, 0.5) of
  // the icon.
  const Rgba coin = at(140 + 40, 1450 + 100);  // left of centre, clear of the embossed bar
  EXPECT_GT(coin.r, 200);
  EXPECT_GT(coin.g, 150);
  EXPECT_LT(coin.b, 90);
  EXPECT_TRUE(near(at(145, 1455), rgb(kBlue)));

  // The label: white ink from its left edge, vertically centred, none past its measured end.
  int inkLeft = 10000, inkRight = -1, inkTop = -1, inkBottom = 10000;
  // The four extremes start beyond any value the loop can give, so the first ink found replaces
  // them. Steps of 1 visit a window pixel more than once, which does not matter for a minimum or
  // maximum. The top is the largest y because y grows upwards.
  for (float y = 1450; y < 1650; y += 1)
    for (float x = 400; x < 960; x += 1)
      if (near(at(x, y), rgb(Color::white()), 60)) {
        inkLeft = std::min(inkLeft, static_cast<int>(x));
        inkRight = std::max(inkRight, static_cast<int>(x));
        inkTop = std::max(inkTop, static_cast<int>(y));
        inkBottom = std::min(inkBottom, static_cast<int>(y));
      }
  // Without ink the extremes still hold their starting values and the checks below would compare
  // nonsense.
  ASSERT_GE(inkRight, 0) << "no text drawn";
  EXPECT_NEAR(inkLeft, 400, 14);
  EXPECT_NEAR((inkTop + inkBottom) * 0.5f, 1550, 20);
  EXPECT_GT(inkTop - inkBottom, 40);
  // The atlas is asked for by its size in window pixels, 80 x 0.5 = 40, but the font style is
  // chosen by the size on the canvas, 80.
  GlyphAtlas* atlas = renderer->fonts().atlas(40, renderer->fontStyleFor(80));  // 80 canvas px at half scale
  ASSERT_NE(atlas, nullptr);
  // measure() answers in window pixels, so the width is doubled to compare it with canvas
  // positions.
  EXPECT_NEAR(inkRight - 400, atlas->measure("Счёт 123").x * 2, 16);
  // From just past the last ink to the end of the label's box there must be no white left.
  EXPECT_EQ(count(inkRight + 8, 1450, 960, 1650, rgb(Color::white()), 60), 0);
}

TEST_F(UiRendererTest, AnyOtherSpriteNameIsAPlainRoundedPanel) {
  image(*canvas, "Unknown", 200, 200, 400, 400, kBlue, "no-such-icon");
  image(*canvas, "Square", 700, 200, 300, 300, kBlue, "");
  render();
  EXPECT_TRUE(near(at(400, 400), rgb(kBlue)));
  EXPECT_TRUE(near(at(202, 202), background()));  // rounded
  EXPECT_TRUE(near(at(702, 202), rgb(kBlue)));    // the empty sprite is square-cornered
}

TEST_F(UiRendererTest, AStyledPanelDrawsItsBorderInsideItsEdge) {
  PanelStyle card;
  // A radius of 0 keeps the corners square, so the distances below are measured from straight
  // edges. The card covers x 200 to 800 and y 200 to 600, and its border ends 20 inside that, at x
  // 220 on the left.
  card.radius = 0;
  card.border = 20;
  card.borderColor = {1, 0, 0, 1};
  renderer->setPanelStyle("card", card);
  image(*canvas, "Card", 200, 200, 600, 400, kBlue, "card");
  render();
  EXPECT_TRUE(near(at(210, 400), rgb({1, 0, 0, 1})));  // 10 in from the left edge
  EXPECT_TRUE(near(at(500, 590), rgb({1, 0, 0, 1})));  // and from the top
  EXPECT_TRUE(near(at(240, 400), rgb(kBlue)));         // past the border
  EXPECT_TRUE(near(at(500, 400), rgb(kBlue)));
  EXPECT_TRUE(near(at(190, 400), background()));
}

TEST_F(UiRendererTest, AShadowDarkensBelowThePanelAndFadesOut) {
  PanelStyle lifted;
  // The panel covers y 800 to 1100, and the shadow, moved down by 30, covers 770 to 1070. The
  // point at 785 is 15 inside the shadow's lower edge, the one at 740 is 30 outside it, more than
  // the blur of 20, and 1140 is above both.
  lifted.radius = 0;
  lifted.shadowColor = {0, 0, 0, 1};
  lifted.shadowOffset = {0, -30};
  lifted.shadowBlur = 20;
  renderer->setPanelStyle("lifted", lifted);
  image(*canvas, "Lifted", 200, 800, 600, 300, kBlue, "lifted");
  render();
  EXPECT_TRUE(near(at(500, 950), rgb(kBlue)));
  const Rgba under = at(500, 785);  // in the offset shadow, clear of its soft edge
  // Blue is compared because it is the background's brightest channel, 66, and has room to fall
  // below 41. Red starts at 5 and could hardly show a shadow.
  EXPECT_LT(under.b, background().b - 25);
  EXPECT_TRUE(near(at(500, 740), background(), 3)) << "past the blur the shadow is gone";
  EXPECT_TRUE(near(at(500, 1140), background(), 3)) << "the shadow is offset downwards";
}

struct TintCase {
  const char* name;
  bool interactable;
  bool groupAllows;
  Color expected;  // drawn colour over the background, alpha included
};

// Adds the parameter interface alone to the existing fixture. TestWithParam would bring in a
// second copy of the Test base class.
class ButtonTintTest : public UiRendererTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ButtonTintTest, ButtonsShowTheirStateTint) {
  const TintCase c = GetParam();
  GameObject& holder = engine.createObject("Holder", canvas);
  // Stretched over the canvas, the holder leaves the button's coordinates equal to canvas
  // coordinates.
  RectTransform::ensure(holder).stretch();
  CanvasGroup& group = holder.addComponent<CanvasGroup>();
  // The button has to be allowed by its group as well as by its own flag. The last case leaves the
  // button's flag on and still expects the disabled tint.
  group.setInteractable(c.groupAllows);
  Button& b = uitest::makeButton(engine, holder, "Button", 300, 800, 480, 200);
  b.setInteractable(c.interactable);
  render();
  // The disabled tint, 0.78 at alpha 0.5, comes out as (102, 120, 132) over this background.
  EXPECT_TRUE(near(at(540, 900), over(c.expected, c.expected.a))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(States, ButtonTintTest,
                         ::testing::Values(TintCase{"normal", true, true, {1, 1, 1, 1}},
                                           TintCase{"disabled", false, true, {0.78f, 0.78f, 0.78f, 0.5f}},
                                           TintCase{"group off", true, false, {0.78f, 0.78f, 0.78f, 0.5f}}),
                         [](const auto& info) {
                           // Test names cannot hold a space, so this one is respelled. Making a
                           // std::string of one side compares the characters and not the two
                           // pointers.
                           return std::string(info.param.name == std::string("group off") ? "groupOff"
                                                                                          : info.param.name);
                         });

TEST_F(UiRendererTest, APressedButtonDrawsInItsPressedColour) {
  uitest::makeButton(engine, *canvas, "Button", 300, 800, 480, 200);
  // The touch goes in before render(), whose engine step has to deliver it to the button. That one
  // step must also bring the full pressed tint, since the pixels are read right after it.
  headless.touchDown(0, {540, 900});
  render();
  EXPECT_TRUE(near(at(540, 880), rgb({0.78f, 0.78f, 0.78f, 1})));
  headless.touchUp(0, {540, 900});
  render();
  EXPECT_TRUE(near(at(540, 880), rgb(Color::white())));
}

TEST_F(UiRendererTest, FillAmountShowsPartOfABarAndOfAnIcon) {
  // The fill runs from the left. Half of a bar from 100 to 900 ends at 500, so 300 is blue and 700
  // is not. The star, from 100 to 400, is cut at 250, between the probes at 230 and 300.
  image(*canvas, "Bar", 100, 1000, 800, 100, kBlue, "panel").setFillAmount(0.5f);
  image(*canvas, "Star", 100, 600, 300, 300, Color::white(), "star").setFillAmount(0.5f);
  render();
  EXPECT_TRUE(near(at(300, 1050), rgb(kBlue)));
  EXPECT_TRUE(near(at(700, 1050), background()));
  // The star's left half is there, the right half cut off.
  EXPECT_GT(at(230, 750).r, 200);
  EXPECT_TRUE(near(at(300, 750), background()));
}

TEST_F(UiRendererTest, FadesBlendWithWhatIsBehind) {
  GameObject& fader = engine.createObject("Fader", canvas);
  RectTransform::ensure(fader).stretch();
  CanvasGroup& group = fader.addComponent<CanvasGroup>();
  // The group's alpha multiplies the image's own, here 0.5 x 1. The second image has no such group
  // and gets its 0.25 from its own colour, so the two ways to fade are checked apart.
  group.setAlpha(0.5f);
  image(fader, "Panel", 200, 200, 600, 600, kBlue, "");
  Image& half = image(*canvas, "HalfAlpha", 200, 1000, 600, 300, Color(1, 1, 1, 0.25f), "");
  render();
  EXPECT_TRUE(near(at(500, 500), over(kBlue, 0.5f), 4));
  EXPECT_TRUE(near(at(500, 1150), over(Color::white(), 0.25f), 4));
  // One image is hidden through its group and the other through its own alpha. Both must drop out
  // of the item count, not merely draw as clear.
  group.setAlpha(0);
  half.setAlpha(0);
  render();
  EXPECT_TRUE(near(at(500, 500), background(), 2));
  EXPECT_TRUE(near(at(500, 1150), background(), 2));
  EXPECT_EQ(renderer->lastStats().items, 0) << "invisible items are skipped";
}

TEST_F(UiRendererTest, AToggleThatIsOffHidesItsCheck) {
  GameObject& box = uitest::makeImage(engine, *canvas, "Toggle", 400, 800, 200, 200);
  box.getComponent<Image>()->setColor(kBlue);
  Toggle& toggle = box.addComponent<Toggle>();
  // Covers its parent box exactly, so where the check has no ink the blue of the box shows
  // through.
  Image& check = image(box, "Check", 0, 0, 200, 200, Color::white(), "check");
  toggle.setGraphic(&check);
  // Nothing has switched the toggle on, so this frame counts on a new one starting in the on
  // state.
  render();
  const Rgba on = at(500, 880);  // on the long stroke of the check
  EXPECT_GT(on.g, 150);
  // The tolerance is wide because the test wants a clear difference: a pixel only slightly off the
  // blue would fail.
  EXPECT_FALSE(near(on, rgb(kBlue), 30));
  toggle.setIsOn(false);
  render();
  EXPECT_TRUE(near(at(500, 880), rgb(kBlue)));
}

TEST_F(UiRendererTest, TurnedAndScaledElementsDrawTurnedAndScaled) {
  // Pivots at the centres, so both turn and grow about them.
  Image& diamond = image(*canvas, "Diamond", 0, 0, 400, 400, kBlue, "");
  // With the pivot moved to the middle, the anchored position gives the centre and replaces the 0,
  // 0 passed above. Turned by 45 degrees, the square of 400 reaches 200 x 1.414 = 283 along the
  // axes, so 260 is inside, while (185, 185) adds up to 370 and is outside.
  diamond.getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
  diamond.getComponent<RectTransform>()->setAnchoredPosition({540, 760});
  diamond.transform().setLocalEulerAngles({0, 0, 45});
  Image& big = image(*canvas, "Big", 0, 0, 200, 200, kBlue, "");
  big.getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
  big.getComponent<RectTransform>()->setAnchoredPosition({540, 1460});
  // 200 x 1.5 is 300, or 150 to either side of the centre, which lies between the probes at 140
  // and 160.
  big.transform().setLocalScale({1.5f, 1.5f, 1});
  render();
  // A square turned on its corner: its tips reach past the upright square, its old corners are empty.
  EXPECT_TRUE(near(at(540, 760 + 260), rgb(kBlue)));
  EXPECT_TRUE(near(at(540 + 260, 760), rgb(kBlue)));
  EXPECT_TRUE(near(at(540 + 185, 760 + 185), background()));
  EXPECT_TRUE(near(at(540 - 185, 760 - 185), background()));
  // Scaled about its centre.
  EXPECT_TRUE(near(at(540 + 140, 1460), rgb(kBlue)));
  EXPECT_TRUE(near(at(540 + 160, 1460), background()));
}

TEST_F(UiRendererTest, LaterCanvasesDrawOnTop) {
  GameObject& top = uitest::makeCanvas(engine, "Top", 5);
  image(top, "Over", 300, 300, 400, 400, Color(1, 0, 0, 1), "");
  // Added after the red image, so the order in which images are made would put this one on top.
  // The canvas has to decide.
  image(*canvas, "Under", 200, 200, 600, 600, kBlue, "");
  render();
  EXPECT_TRUE(near(at(500, 500), rgb({1, 0, 0, 1})));
  // Outside the red image, which starts at 300, so the lower canvas is seen to be drawn too.
  EXPECT_TRUE(near(at(250, 250), rgb(kBlue)));
}

TEST_F(UiRendererTest, GlStateIsPutBackAndAtlasesAreNotUploadedEveryFrame) {
  label(*canvas, "Label", 100, 100, 800, 200, "Größe · Straße", 60, TextAlignment::MiddleCenter);
  // Drawing flat, blended quads calls for different settings from these, so finding them unchanged
  // afterwards shows that the renderer restores what it sets.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  render();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // The first frame has new glyphs, so at least one texture must be sent.
  EXPECT_GE(renderer->lastStats().uploads, 1);
  GlyphAtlas* atlas = renderer->fonts().atlas(30, renderer->fontStyleFor(60));
  ASSERT_NE(atlas, nullptr);
  // Taken after the first frame, when the label's glyphs are already in the atlas. The count
  // staying the same later shows that none was rendered twice.
  const int rendered = atlas->renderedGlyphs();
  render();
  render();
  // The statistics are those of the last draw alone, so the upload of the first frame no longer
  // counts.
  EXPECT_EQ(renderer->lastStats().uploads, 0);
  EXPECT_EQ(atlas->renderedGlyphs(), rendered);
  // OpenGL keeps an error until it is asked for, so this single read also covers the calls made in
  // the earlier frames.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(UiRendererTest, GlyphsAddedToAnUploadedAtlasAreDrawn) {
  Text& text = label(*canvas, "Label", 100, 100, 880, 200, "Moedas", 60, TextAlignment::MiddleCenter);
  render();
  GlyphAtlas* atlas = renderer->fonts().atlas(30, renderer->fontStyleFor(60));
  ASSERT_NE(atlas, nullptr);
  const int height = atlas->height();
  // New letters in the rows the texture already has: they go into its storage as it is.
  text.setText("WXYZ WXYZ WXYZ");
  render();
  // A guard on the test's own premise: a taller atlas would need new texture storage, and the case
  // meant here would go untested.
  ASSERT_EQ(atlas->height(), height) << "the atlas grew; this is meant to draw into the same image";
  EXPECT_GE(renderer->lastStats().uploads, 1);
  const Rgba white = rgb(Color::white());
  // If the new glyphs were missing from the texture, their quads would be drawn without ink.
  // Counting the two halves separately also catches a label that is only partly drawn.
  EXPECT_GT(count(120, 150, 500, 250, white, 60), 20) << "no ink on the left half";
  EXPECT_GT(count(500, 150, 960, 250, white, 60), 20) << "no ink on the right half";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(UiRendererTest, AtlasesOfASizeNoLongerDrawnAreFreed) {
  label(*canvas, "Label", 100, 100, 800, 200, "Moedas", 60, TextAlignment::MiddleCenter);
  render();
  EXPECT_EQ(renderer->fonts().atlasCount(), 1);
  // The window shrinks: the label needs another pixel size from now on.
  for (int i = 0; i < static_cast<int>(UiRenderer::kAtlasIdleFrames) + 120; ++i) renderer->draw(engine.ui(), 270, 480);
  // At 270 x 480 the scale is 0.25 and the label needs 15-pixel glyphs where it had 30. One atlas
  // left means that the old one went and the new one stayed. The loop calls draw() without
  // stepping the engine, so idle time has to be counted in draws.
  EXPECT_EQ(renderer->fonts().atlasCount(), 1);
  EXPECT_EQ(renderer->lastStats().items, 1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(UiViewportTest, TheReferenceCanvasFitsTheWindowCentred) {
  // The scale is the smaller of w / 1080 and h / 1920, and the rest is split evenly. For 1280 x
  // 1024 that is 0.533, a picture 576 wide and 352 left on either side. For 540 x 2000 it is 0.5,
  // a picture 960 high and 520 above and below.
  struct Case {
    int w, h;
    float scale;
    Vec2 offset;
  };
  for (const Case& c :
       {Case{540, 960, 0.5f, {0, 0}}, Case{1080, 1920, 1, {0, 0}},
        Case{1280, 1024, 1024.0f / 1920, {(1280 - 1080 * 1024.0f / 1920) / 2, 0}}, Case{540, 2000, 0.5f, {0, 520}}}) {
    const UiViewport v = UiRenderer::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(v.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(v.offset.y, c.offset.y, 1e-3f);
  }
}

TEST(UiRendererNoContextTest, WithoutAGlContextItLogsOnceAndDrawsNothing) {
  testing::LogCapture log;
  Engine engine;
  // No window is opened in this test, so the renderer finds no current context and has to notice
  // that by itself.
  UiRenderer renderer;
  renderer.draw(engine.ui(), 540, 960);
  renderer.draw(engine.ui(), 540, 960);
  EXPECT_FALSE(renderer.ready());
  EXPECT_EQ(renderer.lastStats().items, 0);
  // Two draws but one line: the failure is remembered, so a program without a context does not
  // fill its log.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.any("[render] no GL context"));
}

}  // namespace
}  // namespace marevo
