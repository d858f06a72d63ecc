// Controls drawn from their parts: slider fill and handle, scroll bar handle, an open drop-down
// list above every canvas; and glyphs drawn the right way up.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "platform/uidraw/UiFrame.h"

namespace marevo {
namespace {

// Builds small scenes out of control parts, renders them and reads single points back, so a
// control is judged by the colours on screen and not by its own state. The three flat colours are
// far apart, which lets one probe tell which part lies on top at that point. The fixture supplies
// a Menu canvas and image() adds coloured parts beneath it. A test renders again after it changes
// a control and before it probes. Positions are in canvas units with y growing upward.
const Color kTrack{0.2f, 0.2f, 0.2f, 1};
const Color kFill{1, 0.6f, 0.1f, 1};
const Color kHandle{0.9f, 0.1f, 0.5f, 1};

class ControlsDrawTest : public test::UiFrame {
 protected:
  GameObject* canvas = nullptr;
  void SetUp() override {
    UiFrame::SetUp();
    // A skip raised in the base SetUp returns only from that function, so this one has to stop by
    // itself. The canvas then stays null, which is harmless because a skipped test's body does not
    // run.
    if (IsSkipped()) return;
    canvas = &uitest::makeCanvas(engine, "Menu");
  }
  Image& image(GameObject& parent, const std::string& name, float x, float y, float w, float h, const Color& color,
               std::string sprite = "") {
    Image& img = *uitest::makeImage(engine, parent, name, x, y, w, h).getComponent<Image>();
    img.setColor(color);
    img.setSprite(std::move(sprite));
    return img;
  }
};

TEST_F(ControlsDrawTest, ASliderDrawsItsFillUpToTheValueAndItsHandleOnIt) {
  Image& track = image(*canvas, "Volume", 100, 1000, 800, 60, kTrack);
  Slider& slider = track.gameObject().addComponent<Slider>();
  Image& fill = image(track.gameObject(), "Fill", 0, 0, 0, 0, kFill);
  Image& handle = image(track.gameObject(), "Handle", 0, 0, 0, 0, kHandle);
  RectTransform& handleRect = *handle.getComponent<RectTransform>();
  // Both span the track's height; the slider sets their horizontal anchors.
  fill.getComponent<RectTransform>()->stretch();
  handleRect.setAnchors({0, 0}, {0, 1});
  handleRect.setPivot({0.5f, 0.5f});
  // The anchors give the handle the track's 60 units of height and the size delta adds 40, so it
  // spans y 980 to 1080. With both horizontal anchors at the value, its width is just the 40.
  handleRect.setSizeDelta({40, 40});
  slider.setFillRect(fill.getComponent<RectTransform>());
  slider.setHandleRect(&handleRect);
  struct Case {
    float value;
  };
  for (const Case c : {Case{0.25f}, Case{0.75f}}) {
    SCOPED_TRACE(c.value);
    slider.setValue(c.value);
    render();
    // For 0.25 this is 100 + 200 = 300: the handle covers x 280 to 320, so 240 must show fill and
    // 360 bare track. For 0.75 the point moves to 700.
    const float at_x = 100 + 800 * c.value;
    EXPECT_TRUE(near(at(at_x - 60, 1030), rgb(kFill)));
    EXPECT_TRUE(near(at(at_x + 60, 1030), rgb(kTrack)));
    EXPECT_TRUE(near(at(at_x, 1030), rgb(kHandle)));
    // The track ends at y 1060 and the handle at 1080, so 1074 can only be the handle.
    EXPECT_TRUE(near(at(at_x, 1074), rgb(kHandle))) << "the handle stands out of the track";
  }
}

TEST_F(ControlsDrawTest, AScrollBarDrawsItsHandleAtItsValue) {
  Image& track = image(*canvas, "Scroll", 1000, 100, 40, 1000, kTrack);
  Scrollbar& bar = track.gameObject().addComponent<Scrollbar>();
  bar.setDirection(SlideDirection::BottomToTop);
  Image& handle = image(track.gameObject(), "Handle", 0, 0, 0, 0, kHandle);
  handle.getComponent<RectTransform>()->stretch();
  bar.setHandleRect(handle.getComponent<RectTransform>());
  // A fifth of the 1000 unit track is a 200 unit handle: y 900 to 1100 at value 1, and 100 to 300
  // at value 0.
  bar.setSize(0.2f);
  bar.setValue(1);
  render();
  EXPECT_TRUE(near(at(1020, 1000), rgb(kHandle)));
  EXPECT_TRUE(near(at(1020, 300), rgb(kTrack)));
  bar.setValue(0);
  render();
  EXPECT_TRUE(near(at(1020, 1000), rgb(kTrack)));
  EXPECT_TRUE(near(at(1020, 200), rgb(kHandle)));
}

TEST_F(ControlsDrawTest, AnOpenDropDownListDrawsAboveEveryCanvas) {
  GameObject& g = uitest::makeImage(engine, *canvas, "Quality", 100, 1000, 400, 80);
  Dropdown& d = g.addComponent<Dropdown>();
  GameObject& caption = uitest::makeImage(engine, g, "Caption", 0, 0, 400, 80);
  d.setCaptionText(&caption.addComponent<Text>());
  // The list hangs below the control at canvas y 700 to 1000, and the overlay's cover spans 500 to
  // 900, so the probes at 800 and 750 fall where both compete.
  GameObject& list = uitest::makeImage(engine, g, "List", 0, -300, 400, 300);
  list.getComponent<Image>()->setColor(kTrack);
  GameObject& item = uitest::makeImage(engine, list, "Template", 0, 220, 400, 80);
  item.getComponent<Image>()->setColor(kFill);
  item.addComponent<Button>();
  GameObject& label = engine.createObject("Label", &item);
  RectTransform::ensure(label).stretch();
  label.addComponent<Text>();
  d.setList(&list, &item);
  d.setOptions({"Low", "Medium", "High"});
  GameObject& overlay = uitest::makeCanvas(engine, "Overlay", 100);
  image(overlay, "Cover", 0, 500, 1080, 400, kHandle);
  render();
  EXPECT_TRUE(near(at(150, 800), rgb(kHandle))) << "closed: the overlay covers where the list would be";
  ASSERT_TRUE(engine.ui().clickPath("Menu/Quality"));
  render();
  EXPECT_TRUE(near(at(150, 800), rgb(kFill))) << "open: item 0 is drawn over the overlay";
  EXPECT_TRUE(near(at(150, 750), rgb(kTrack)));
  // The list ends at x 500, so the cover must still show at 600: opening lifts the list, not the
  // whole Menu canvas.
  EXPECT_TRUE(near(at(600, 800), rgb(kHandle)));
}

TEST_F(ControlsDrawTest, GlyphsAreDrawnTheRightWayUp) {
  GameObject& g = engine.createObject("T", canvas);
  uitest::place(g, 200, 800, 600, 400);
  Text& t = g.addComponent<Text>();
  t.setText("T");
  t.setFontSize(300);
  render();
  // Find the ink, then compare its widest row near the top with one near the bottom.
  int top = -1, bottom = 100000;
  for (float y = 800; y < 1200; y += 2)
    for (float x = 200; x < 800; x += 2)
      if (near(at(x, y), rgb(Color::white()), 60)) {
        top = std::max(top, static_cast<int>(y));
        bottom = std::min(bottom, static_cast<int>(y));
      }
  // With no ink found, top is still -1 and bottom 100000, so this also stops the test on an empty
  // picture.
  ASSERT_GT(top, bottom);
  const auto inkWidth = [&](float y) {
    int n = 0;
    for (float x = 200; x < 800; x += 2) n += near(at(x, y), rgb(Color::white()), 60) ? 1 : 0;
    return n;
  };
  const float span = static_cast<float>(top - bottom);
  // For a span of 200 the rows lie 10 below the top and 40 above the bottom. Upside down, both
  // rows would cut the stem and come out about equally wide, which the factor of 3 rejects.
  EXPECT_GT(inkWidth(static_cast<float>(top) - span * 0.05f), 3 * inkWidth(static_cast<float>(bottom) + span * 0.2f))
      << "the bar of the T must be at the top";
}

}  // namespace
}  // namespace marevo
