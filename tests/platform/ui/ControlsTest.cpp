// Sliders, toggles, drop-downs and scroll bars: value rules, set without notify, and pointer use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "UiTestScene.h"
#include "platform/input/InputState.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace marevo {
namespace {

using namespace uitest;

// Slider, toggle, drop-down and scroll bar are tested through their setters, through pointer input
// and through clicks by path. Each test runs on its own engine with one canvas named "Menu".
// Pointer calls put events into the engine's input, and a frame then lets the UI act on them, so
// those tests run a frame between an input call and its check. Setters and clicks by path are
// checked at once, with no frame in between. Listeners write what they hear into local variables,
// which shows how often a control notified and with what value.
class ControlsTest : public ::testing::Test {
 protected:
  void frame() { engine.frame(1.0 / 60); }
  // Pointer input takes window coordinates while the tests think in canvas pixels, so each point
  // passes through here first.
  Vec2 window(const Vec2& canvasPoint) { return engine.input().canvasToWindow(canvasPoint); }
  Engine engine;
  // Declared after the engine because members are built in order of declaration and the canvas is
  // created inside that engine.
  GameObject& canvas = makeCanvas(engine, "Menu");
};

// Each control, reduced to: set with notify, set without, read back; events are written to 'heard'.
struct ValueControl {
  const char* name;
  // The listener keeps a reference to the string, so the string must outlive the control's last
  // change. The loop below changes a control only within the pass that owns its string.
  std::function<void(std::string& heard)> listen;
  std::function<void(int which)> set;     // which: 0 or 1 picks one of two distinct values
  std::function<void(int which)> silent;  // the same, without notify
  std::function<std::string()> read;
  // Indexed by the same 0 or 1 that the setters take, and written just as read() formats the
  // value.
  std::string values[2];
};

// One table of lambdas puts four controls with different value types through the same steps, by
// comparing their values as text.
TEST_F(ControlsTest, SetWithoutNotifyChangesTheValueSilently) {
  GameObject& g = makeImage(engine, canvas, "Controls", 0, 0, 100, 100);
  Slider& slider = g.addComponent<Slider>();
  Toggle& toggle = engine.createObject("Toggle", &g).addComponent<Toggle>();
  Dropdown& dropdown = engine.createObject("Dropdown", &g).addComponent<Dropdown>();
  // The options come first because an index outside them is refused, and the table uses indexes 1
  // and 2.
  dropdown.setOptions({"Low", "Medium", "High"});
  Scrollbar& scrollbar = engine.createObject("Scrollbar", &g).addComponent<Scrollbar>();

  // Neither drop-down entry is its starting index 0, and the toggle's first entry is false because
  // a toggle starts on, so the first silent set is a real change. The formatter prints the
  // shortest text that gives the same float back, so 0.3f reads "0.3" and text can be compared
  // exactly.
  const std::vector<ValueControl> controls = {
      {"slider",
       [&](std::string& h) { slider.onValueChanged().addListener([&h](float v) { h += fmt::format("{} ", v); }); },
       [&](int w) { slider.setValue(w ? 0.75f : 0.25f); },
       [&](int w) { slider.setValueWithoutNotify(w ? 0.75f : 0.25f); },
       [&] { return fmt::format("{}", slider.value()); },
       {"0.25", "0.75"}},
      {"toggle",
       [&](std::string& h) { toggle.onValueChanged().addListener([&h](bool v) { h += fmt::format("{} ", v); }); },
       [&](int w) { toggle.setIsOn(w == 1); },
       [&](int w) { toggle.setIsOnWithoutNotify(w == 1); },
       [&] { return fmt::format("{}", toggle.isOn()); },
       {"false", "true"}},
      {"drop-down",
       [&](std::string& h) { dropdown.onValueChanged().addListener([&h](int v) { h += fmt::format("{} ", v); }); },
       [&](int w) { dropdown.setValue(w ? 2 : 1); },
       [&](int w) { dropdown.setValueWithoutNotify(w ? 2 : 1); },
       [&] { return fmt::format("{}", dropdown.value()); },
       {"1", "2"}},
      {"scroll bar",
       [&](std::string& h) { scrollbar.onValueChanged().addListener([&h](float v) { h += fmt::format("{} ", v); }); },
       [&](int w) { scrollbar.setValue(w ? 0.6f : 0.3f); },
       [&](int w) { scrollbar.setValueWithoutNotify(w ? 0.6f : 0.3f); },
       [&] { return fmt::format("{}", scrollbar.value()); },
       {"0.3", "0.6"}},
  };
  // For the slider, the silent 0.25 leaves the record empty, setting 0.75 makes it "0.75 ", and
  // the later steps must leave it at that.
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    std::string heard;
    c.listen(heard);
    c.silent(0);
    EXPECT_EQ(c.read(), c.values[0]);
    EXPECT_EQ(heard, "") << "without notify";
    c.set(1);
    EXPECT_EQ(c.read(), c.values[1]);
    EXPECT_EQ(heard, c.values[1] + " ") << "with notify, once, with the new value";
    c.set(1);
    EXPECT_EQ(heard, c.values[1] + " ") << "setting the same value again is no change";
    // The silent set moves the value back to entry 0, so the notifying set that follows finds the
    // value already there and has no change to report.
    c.silent(0);
    c.set(0);
    EXPECT_EQ(heard, c.values[1] + " ") << "a silent set to the value leaves nothing to notify";
  }
}

struct SliderCase {
  float min, max;
  bool whole;
  float set, expected;
};

// Covers clamping at both ends, rounding to the nearest whole number (3.4 to 3, 3.6 to 4), a value
// kept as it is, and a NaN that must not get in.
TEST_F(ControlsTest, SliderClampsAndRoundsItsValue) {
  const std::vector<SliderCase> cases = {
      {0, 1, false, 1.5f, 1}, {0, 1, false, -2, 0},        {0, 10, true, 3.4f, 3},   {0, 10, true, 3.6f, 4},
      {-5, 5, false, -7, -5}, {2, 4, false, 3.25f, 3.25f}, {0, 1, false, NAN, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("[{}, {}] whole {} set {}", c.min, c.max, c.whole, c.set));
    // A new slider for each case keeps the limits and value of the last case out of this one.
    Slider& s = engine.createObject("S", &canvas).addComponent<Slider>();
    s.setMinValue(c.min);
    s.setMaxValue(c.max);
    s.setWholeNumbers(c.whole);
    // Starting from the midpoint gives a rejected NaN a known value to fall back on: for [0, 1]
    // the slider holds 0.5 before the NaN is set and must still hold it after.
    s.setValue((c.min + c.max) / 2);
    s.setValue(c.set);
    // NaN is not equal to anything, itself included, so that row is found with isnan and compared
    // with the midpoint. Its expected field is not read.
    EXPECT_FLOAT_EQ(s.value(), std::isnan(c.set) ? (c.min + c.max) / 2 : c.expected);
  }

  Slider& s = engine.createObject("Volume", &canvas).addComponent<Slider>();
  s.setMaxValue(10);
  s.setValue(8);
  // Lies outside the slider's range, so it would still show if lowering the maximum sent no event.
  // The listener is added after the value 8 is set, which leaves the pull down to 5 as the one
  // change it can hear.
  float heard = -1;
  s.onValueChanged().addListener([&](float v) { heard = v; });
  s.setMaxValue(5);
  EXPECT_EQ(s.value(), 5) << "a lower maximum pulls the value down";
  EXPECT_EQ(heard, 5);
}

// The track runs from x = 100 to x = 900 on the canvas, so x = 300 is (300 - 100) / 800 = 0.25 of
// the way, or 25 with a maximum of 100, and x = 700 gives 75.
TEST_F(ControlsTest, DraggingASliderSetsItsValueAndMovesFillAndHandle) {
  GameObject& g = makeImage(engine, canvas, "Volume", 100, 100, 800, 50);
  Slider& s = g.addComponent<Slider>();
  GameObject& fill = makeImage(engine, g, "Fill", 0, 0, 0, 0);
  GameObject& handle = makeImage(engine, g, "Handle", 0, 0, 20, 20);
  // With the pivot in its middle, the 20-pixel handle is centred on the value's position, so its
  // centre can be compared with the pointer: 100 + 0.75 * 800 = 700.
  handle.getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
  s.setFillRect(fill.getComponent<RectTransform>());
  s.setHandleRect(handle.getComponent<RectTransform>());
  s.setMaxValue(100);
  std::vector<float> heard;
  s.onValueChanged().addListener([&](float v) { heard.push_back(v); });
  InputState& in = engine.input();

  in.pointerPress(0, window({300, 120}));
  frame();
  EXPECT_FLOAT_EQ(s.value(), 25) << "a press on the track jumps to it";
  in.pointerMove(window({700, 120}));
  frame();
  EXPECT_FLOAT_EQ(s.value(), 75);
  // The fill shows the value through its anchors, as a fraction of its parent: 75 of 100 puts the
  // right anchor at 0.75.
  EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax().x, 0.75f);
  EXPECT_FLOAT_EQ(handle.getComponent<RectTransform>()->canvasRect().center().x, 700);
  // This point is off the slider in both directions. The press began on the slider, so the drag
  // still belongs to it, and the fraction is clamped to 1.
  in.pointerMove(window({2000, 900}));
  frame();
  EXPECT_FLOAT_EQ(s.value(), 100) << "the drag goes on outside the slider, clamped";
  in.pointerRelease(0, window({2000, 900}));
  frame();
  // One event for each change. The release happens at the value already held and adds none.
  EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));

  // The point pressed here gave 25 before, so an accepted press would show as a move away from
  // 100.
  s.setInteractable(false);
  in.pointerPress(0, window({300, 120}));
  frame();
  in.pointerRelease(0, window({300, 120}));
  frame();
  EXPECT_FLOAT_EQ(s.value(), 100) << "a slider that is not interactable ignores the pointer";
}

// The check is hidden by an alpha of 0 and not by making it inactive, so it still takes a click
// while the toggle is off.
TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckOnlyWhileOn) {
  GameObject& g = makeImage(engine, canvas, "Music", 100, 100, 80, 80);
  Toggle& t = g.addComponent<Toggle>();
  GameObject& check = makeImage(engine, g, "Check", 0, 0, 80, 80);
  t.setGraphic(check.getComponent<Image>());
  std::vector<bool> heard;
  t.onValueChanged().addListener([&](bool v) { heard.push_back(v); });
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(engine.ui().clickPath("Menu/Music"));
  EXPECT_FALSE(t.isOn());
  EXPECT_EQ(check.getComponent<Image>()->tintedColor().a, 0);
  // The check has no control of its own; the click on it is passed up to the toggle on its parent.
  EXPECT_TRUE(engine.ui().clickPath("Menu/Music/Check")) << "the check mark is part of the toggle";
  EXPECT_TRUE(t.isOn());
  EXPECT_EQ(check.getComponent<Image>()->tintedColor().a, 1);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ControlsTest, DropdownOpensItsListAndAChosenItemSetsTheValue) {
  GameObject& g = makeImage(engine, canvas, "Quality", 100, 1000, 400, 80);
  Dropdown& d = g.addComponent<Dropdown>();
  GameObject& caption = makeImage(engine, g, "Caption", 0, 0, 400, 80);
  d.setCaptionText(&caption.addComponent<Text>());
  // The list lies directly below the drop-down, 300 pixels high, and the template at y = 220 with
  // height 80 touches its upper edge.
  GameObject& list = makeImage(engine, g, "List", 0, -300, 400, 300);
  GameObject& item = makeImage(engine, list, "Template", 0, 220, 400, 80);
  item.addComponent<Button>();
  GameObject& label = engine.createObject("Label", &item);
  RectTransform::ensure(label).stretch();
  label.addComponent<Text>();
  d.setList(&list, &item);
  d.setOptions({"Low", "Medium", "High"});
  int heard = -1;
  d.onValueChanged().addListener([&](int v) { heard = v; });
  UiSystem& ui = engine.ui();
  EXPECT_EQ(caption.getComponent<Text>()->text(), "Low");

  // Three options make 0 to 2 the valid indexes. The refused 3 leaves the value at 0, neither
  // clamped nor cleared.
  d.setValue(3);
  EXPECT_EQ(d.value(), 0) << "an index outside the options is refused";

  EXPECT_FALSE(ui.clickPath("Menu/Quality/List/Item 0")) << "the list is closed";
  EXPECT_TRUE(ui.clickPath("Menu/Quality"));
  EXPECT_TRUE(d.isShown());
  // Items are made from the template when the list opens and are named by index, so this path did
  // not resolve before the click.
  ASSERT_NE(ui.resolvePath("Menu/Quality/List/Item 2"), nullptr);
  EXPECT_EQ(ui.resolvePath("Menu/Quality/List/Item 2/Label")->getComponent<Text>()->text(), "High");
  // Item 0 sits where the template does, at y = 1000 - 300 + 220 = 920, and each later item is one
  // height of 80 lower, which puts item 2 at 760.
  EXPECT_EQ(ui.resolvePath("Menu/Quality/List/Item 2")->getComponent<RectTransform>()->canvasRect().min,
            Vec2(100, 1000 - 300 + 220 - 160));
  EXPECT_TRUE(ui.clickPath("Menu/Quality/List/Item 2"));
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(caption.getComponent<Text>()->text(), "High");
  EXPECT_FALSE(d.isShown());
  // The closed state can be read at once, but the removal of the items is checked after a frame
  // has run.
  frame();
  EXPECT_EQ(ui.resolvePath("Menu/Quality/List/Item 0"), nullptr) << "items are gone once closed";
  EXPECT_FALSE(list.activeSelf());

  EXPECT_TRUE(ui.clickPath("Menu/Quality"));
  // Lies clear of both the drop-down and its list, so nothing but the blocker can keep the press
  // from it.
  GameObject& other = makeImage(engine, canvas, "Other", 700, 100, 100, 100);
  other.addComponent<Button>();
  EXPECT_FALSE(ui.clickPath("Menu/Other")) << "while open, a press elsewhere lands on the blocker";
  EXPECT_FALSE(d.isShown()) << "and closes the list";
  EXPECT_EQ(d.value(), 2);
}

// The handle takes 0.2 of the 1000-pixel bar, which leaves its centre 800 pixels of travel, from y
// = 200 to y = 1000. A press at y = 800 gives (800 - 200) / 800 = 0.75, and one at y = 150 is
// below the travel and clamps to 0.
TEST_F(ControlsTest, DraggingAScrollbarCentresItsHandleOnThePointer) {
  GameObject& g = makeImage(engine, canvas, "Scroll", 1000, 100, 40, 1000);
  Scrollbar& s = g.addComponent<Scrollbar>();
  s.setDirection(SlideDirection::BottomToTop);
  GameObject& handle = makeImage(engine, g, "Handle", 0, 0, 0, 0);
  s.setHandleRect(handle.getComponent<RectTransform>());
  s.setSize(0.2f);
  InputState& in = engine.input();
  struct Drag {
    float y, value;
  };
  for (const Drag& d : {Drag{600, 0.5f}, Drag{150, 0}, Drag{1000, 1}, Drag{800, 0.75f}}) {
    SCOPED_TRACE(d.y);
    in.pointerPress(0, window({1020, d.y}));
    frame();
    in.pointerRelease(0, window({1020, d.y}));
    frame();
    EXPECT_NEAR(s.value(), d.value, 1e-5);
    const RectTransform& h = *handle.getComponent<RectTransform>();
    // The handle's anchors span its size, and its lower edge moves over the remaining 0.8: a value
    // of 0.75 puts them at 0.6 and 0.8.
    EXPECT_NEAR(h.anchorMin().y, d.value * 0.8f, 1e-5);
    EXPECT_NEAR(h.anchorMax().y, d.value * 0.8f + 0.2f, 1e-5);
  }
}

}  // namespace
}  // namespace marevo
