// Input over frames: touch phases, keys and buttons, multi-touch, the pointer as the first touch,
// window-to-canvas mapping and the gyroscope stand-in, read through Input inside real frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace marevo {
namespace {

// Injects touches, keys and pointer events between frames and compares what a component reads
// through Input during the next frame. A test sets the probe's read function, injects events, then
// runs a frame; the probe's update stores the result as text, which the frame helper returns. Most
// expectations are therefore short strings, one per frame. Events are given in window pixels while
// touches are read in canvas pixels, so the tests convert canvas points before injecting them.
const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// What the game sees during a frame, written down by a component's frame update.
class Probe : public Behaviour<Probe> {
 public:
  // Called inside the frame, when the per-frame down, up and touch states are current. Left empty,
  // it makes the frame read as an empty string.
  std::function<std::string()> read;
  std::string seen;
  void update() override { seen = read ? read() : ""; }
};

// Lists the touches in index order, separated by spaces, as finger:phase(position)+(travel):
// "7:Moved(110,195)+(10,-5)". Rounding to whole numbers hides the small float errors of the trip
// from canvas to window and back, and also keeps a tiny negative travel from printing as -0.
std::string touchesSeen() {
  std::string out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::getTouch(i);
    if (!out.empty()) out += " ";
    out += fmt::format("{}:{}({},{})+({},{})", t.fingerId, phaseName(t.phase), std::lround(t.position.x),
                       std::lround(t.position.y), std::lround(t.deltaPosition.x), std::lround(t.deltaPosition.y));
  }
  return out;
}

// The members are public because the case tables reach them through an InputTest reference. A test
// body belongs to a derived class, which could not use protected members that way.
class InputTest : public ::testing::Test {
 public:
  InputState& in() { return engine.input(); }
  // Injects at a reference-canvas point (the window is 1080 x 1920 unless a test resizes it).
  Vec2 at(float x, float y) { return in().canvasToWindow({x, y}); }
  // Shows the events injected since the last call; the returned text was written during this
  // frame's update.
  std::string frame() {
    engine.frame(1.0 / 60);
    return probe.seen;
  }
  // Must stay above the probe, whose initialiser creates an object in this engine.
  Engine engine;
  Probe& probe = engine.createObject("Probe").addComponent<Probe>();
};

struct Step {
  std::function<void(InputTest&)> inject;
  std::string expected;  // what the next frame shows
};
struct PhaseCase {
  const char* name;
  std::vector<Step> steps;
};

// Each case is a script: a step injects its events, runs one frame and compares the touches seen.
// The pointer case shows that moving without a press makes no touch, that button 0 acts as finger
// 0, and that button 1 makes none.
TEST_F(InputTest, TouchPhasesOverFrames) {
  auto none = [](InputTest&) {};
  const std::vector<PhaseCase> cases = {
      {"began once, stationary, moved, ended once then gone",
       {{[](InputTest& t) { t.in().touchBegin(7, t.at(100, 200)); }, "7:Began(100,200)+(0,0)"},
        {none, "7:Stationary(100,200)+(0,0)"},
        {[](InputTest& t) { t.in().touchMove(7, t.at(110, 195)); }, "7:Moved(110,195)+(10,-5)"},
        {none, "7:Stationary(110,195)+(0,0)"},
        {[](InputTest& t) { t.in().touchEnd(7, t.at(120, 195)); }, "7:Ended(120,195)+(10,0)"},
        {none, ""},
        {none, ""}}},
      {"a press and release between two frames shows began, then ended",
       {{[](InputTest& t) {
           // The first frame already has the moved position 60 but no travel. The release waits
           // for the next frame, which reports the 10 from 60 to 70, so a quick tap is never lost.
           t.in().touchBegin(3, t.at(50, 60));
           t.in().touchMove(3, t.at(60, 60));
           t.in().touchEnd(3, t.at(70, 60));
         },
         "3:Began(60,60)+(0,0)"},
        {none, "3:Ended(70,60)+(10,0)"},
        {none, ""}}},
      {"moves between two frames add up",
       {{[](InputTest& t) { t.in().touchBegin(1, t.at(100, 200)); }, "1:Began(100,200)+(0,0)"},
        {[](InputTest& t) {
           // Travel is measured from the position shown in the previous frame: 100 to 120 and 200
           // to 210 give (20,10).
           t.in().touchMove(1, t.at(110, 200));
           t.in().touchMove(1, t.at(120, 210));
         },
         "1:Moved(120,210)+(20,10)"},
        {[](InputTest& t) {
           // The end wins over the move in the same frame, but its travel still covers both: 120
           // to 130.
           t.in().touchMove(1, t.at(125, 210));
           t.in().touchEnd(1, t.at(130, 210));
         },
         "1:Ended(130,210)+(10,0)"}}},
      {"cancel is shown once then gone",
       {{[](InputTest& t) { t.in().touchBegin(2, t.at(10, 10)); }, "2:Began(10,10)+(0,0)"},
        {[](InputTest& t) { t.in().touchCancel(2); }, "2:Canceled(10,10)+(0,0)"},
        {none, ""}}},
      {"fingers keep the order they came down in",
       {{[](InputTest& t) {
           // A finger that ended keeps its place for that frame, so finger 9 moves up to index 0
           // only in the next one.
           t.in().touchBegin(4, t.at(10, 10));
           t.in().touchBegin(9, t.at(20, 20));
         },
         "4:Began(10,10)+(0,0) 9:Began(20,20)+(0,0)"},
        {[](InputTest& t) { t.in().touchEnd(4, t.at(10, 10)); }, "4:Ended(10,10)+(0,0) 9:Stationary(20,20)+(0,0)"},
        {none, "9:Stationary(20,20)+(0,0)"}}},
      {"the held left pointer button is the first touch",
       {{[](InputTest& t) { t.in().pointerMove(t.at(300, 400)); }, ""},
        {[](InputTest& t) { t.in().pointerPress(0, t.at(300, 400)); }, "0:Began(300,400)+(0,0)"},
        {[](InputTest& t) { t.in().pointerMove(t.at(330, 380)); }, "0:Moved(330,380)+(30,-20)"},
        {[](InputTest& t) { t.in().pointerRelease(0, t.at(330, 380)); }, "0:Ended(330,380)+(0,0)"},
        {[](InputTest& t) { t.in().pointerMove(t.at(500, 500)); }, ""},
        {[](InputTest& t) { t.in().pointerPress(1, t.at(500, 500)); }, ""}}},
  };
  probe.read = touchesSeen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i].inject(*this);
      EXPECT_EQ(frame(), c.steps[i].expected) << "frame " << i;
    }
    // The cases share one engine, and some stop with a button held or a touch just ended. One
    // frame shows whatever is ending and a second drops it, so the next case starts without
    // touches.
    in().releaseAll();
    frame();
    frame();
  }
}

// Keys and pointer buttons follow one rule: down and up each seen for exactly one frame, held between.
struct SwitchCase {
  const char* name;
  std::vector<std::vector<bool>> presses;  // per frame, the presses (true) and releases (false) before it
  std::vector<std::string> expected;       // "down held up" per frame, '-' where false
};

// Runs each press pattern on both devices, since they must behave alike. The down and up marks
// record what happened since the last frame, while the held mark gives the state now: a press and
// release in one gap reads "D - U", and a release followed by a new press reads "D H U".
TEST_F(InputTest, KeysAndButtonsShowDownAndUpForOneFrame) {
  const std::vector<SwitchCase> cases = {
      {"held across frames", {{true}, {}, {}, {false}, {}}, {"D H -", "- H -", "- H -", "- - U", "- - -"}},
      {"press and release between two frames", {{true, false}, {}}, {"D - U", "- - -"}},
      {"release and press again between two frames", {{true}, {false, true}, {}}, {"D H -", "D H U", "- H -"}},
      {"a repeated press while held is not a new down", {{true}, {true}, {false, false}}, {"D H -", "- H -", "- - U"}},
  };
  struct Device {
    const char* name;
    std::function<void(InputTest&, bool)> press;
    std::function<std::string()> read;
  };
  // Turns the three flags into the notation of the tables, such as "D H -" for a fresh press.
  auto show = [](bool d, bool h, bool u) { return std::string(d ? "D" : "-") + (h ? " H" : " -") + (u ? " U" : " -"); };
  const std::vector<Device> devices = {
      {"back key",
       [](InputTest& t, bool down) { down ? t.in().keyPress(KeyCode::Escape) : t.in().keyRelease(KeyCode::Escape); },
       [show] {
         return show(Input::getKeyDown(KeyCode::Escape), Input::getKey(KeyCode::Escape),
                     Input::getKeyUp(KeyCode::Escape));
       }},
      {"right pointer button",
       [](InputTest& t, bool down) {
         down ? t.in().pointerPress(1, t.at(5, 5)) : t.in().pointerRelease(1, t.at(5, 5));
       },
       [show] {
         return show(Input::getPointerButtonDown(1), Input::getPointerButton(1), Input::getPointerButtonUp(1));
       }},
  };
  for (const auto& d : devices) {
    probe.read = d.read;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(d.name) + ": " + c.name);
      for (size_t f = 0; f < c.expected.size(); ++f) {
        // The events go in listed order before the frame. The loop counts by the expected strings,
        // so each case needs a list of presses for every one of them, even an empty one.
        for (bool p : c.presses[f]) d.press(*this, p);
        EXPECT_EQ(frame(), c.expected[f]) << "frame " << f;
      }
      in().releaseAll();
      frame();
    }
  }
}

TEST_F(InputTest, OtherKeysAreIndependentAndAnyKeySeesThem) {
  // Four marks in order: Space held, A held, any key newly down, any key held. A is never pressed,
  // so its mark must stay '-'.
  probe.read = [] {
    return fmt::format("{}{}{}{}", Input::getKey(KeyCode::Space) ? "S" : "-", Input::getKey(KeyCode::A) ? "A" : "-",
                       Input::anyKeyDown() ? "d" : "-", Input::anyKey() ? "h" : "-");
  };
  in().keyPress(KeyCode::Space);
  EXPECT_EQ(frame(), "S-dh");
  EXPECT_EQ(frame(), "S--h");
  // A release is not a new down, so all four marks clear at once.
  in().keyRelease(KeyCode::Space);
  EXPECT_EQ(frame(), "----");
  in().pointerPress(0, at(1, 1));
  EXPECT_EQ(frame(), "--dh") << "a pointer button counts as a key for 'any key'";
}

TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
  probe.read = touchesSeen;
  in().touchBegin(1, at(100, 100));
  in().touchBegin(2, at(200, 200));
  EXPECT_EQ(frame(), "1:Began(100,100)+(0,0) 2:Began(200,200)+(0,0)") << "multi-touch is on by default";

  // Finger 2 is still down and its move is taken in, but from here on only finger 1 is reported.
  in().setMultiTouchEnabled(false);
  EXPECT_FALSE(Input::multiTouchEnabled());
  in().touchMove(2, at(210, 200));
  EXPECT_EQ(frame(), "1:Stationary(100,100)+(0,0)");
  in().touchEnd(1, at(100, 100));
  EXPECT_EQ(frame(), "1:Ended(100,100)+(0,0)");
  EXPECT_EQ(frame(), "") << "the second finger is not promoted to first when the first lifts";

  in().touchBegin(3, at(50, 50));
  EXPECT_EQ(frame(), "") << "a finger that lands while another is down stays unreported";
  // Fingers 2 and 3 must both lift before a new finger can count as the first. The two frames let
  // their ends pass, and then finger 5 is reported.
  in().touchEnd(2, at(210, 200));
  in().touchEnd(3, at(50, 50));
  frame();
  frame();
  in().touchBegin(5, at(60, 60));
  EXPECT_EQ(frame(), "5:Began(60,60)+(0,0)");

  in().setMultiTouchEnabled(true);
  in().touchBegin(6, at(70, 70));
  EXPECT_EQ(frame(), "5:Stationary(60,60)+(0,0) 6:Began(70,70)+(0,0)");
}

struct FitCase {
  int width, height;
  Vec2 window;  // window pixels, origin top-left, y down
  Vec2 canvas;  // expected reference-canvas point, origin bottom-left, y up
};

// The canvas is scaled by the smaller of the two ratios and centred. For 1920x1080 the scale is
// 1080 / 1920 = 0.5625, the canvas is 607.5 wide, and each side bar takes (1920 - 607.5) / 2 =
// 656.25. For 1440x3200 it is 4/3, which leaves bars of 320 above and below.
TEST_F(InputTest, WindowPixelsMapToTheReferenceCanvasFittedAndCentred) {
  const std::vector<FitCase> cases = {
      {1080, 1920, {0, 0}, {0, 1920}},       {1080, 1920, {1080, 1920}, {1080, 0}},
      {540, 960, {270, 480}, {540, 960}},    {540, 960, {0, 960}, {0, 0}},
      {1920, 1080, {656.25f, 0}, {0, 1920}},  // wide window: bars left and right
      {1920, 1080, {960, 540}, {540, 960}},  {1920, 1080, {1263.75f, 1080}, {1080, 0}},
      {1440, 3200, {0, 320}, {0, 1920}},  // tall window: bars above and below
      {1440, 3200, {720, 1600}, {540, 960}},
  };
  // Keeps the touch itself, as the rounded text would be too coarse for the 1e-3 tolerance.
  Touch seen;
  probe.read = [&seen] {
    seen = Input::touchCount() > 0 ? Input::getTouch(0) : Touch{};
    return std::string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}x{} at ({}, {})", c.width, c.height, c.window.x, c.window.y));
    in().setScreenSize(c.width, c.height);
    const Vec2 got = in().windowToCanvas(c.window);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3);
    const Vec2 back = in().canvasToWindow(c.canvas);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);

    // The same finger travel in the window is a larger canvas travel in a smaller window.
    const float s = in().canvasScale();
    in().touchBegin(1, c.window);
    frame();
    // Starting from a corner, this move can leave the canvas; the full travel is still expected,
    // so positions are not clamped. At 540x960 the scale is 0.5, and 10 window pixels become 20 on
    // the canvas.
    in().touchMove(1, c.window + Vec2(10, -10));
    frame();
    const Touch t = seen;
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_NEAR(t.deltaPosition.x, 10 / s, 1e-3);
    EXPECT_NEAR(t.deltaPosition.y, 10 / s, 1e-3) << "window y grows downwards, canvas y upwards";
    // Finger 1 is used again by the next case, and a begin for a finger still down would be
    // ignored.
    in().touchEnd(1, c.window);
    frame();
    frame();
  }
}

TEST_F(InputTest, PointerAxesReadTheFramesTravel) {
  probe.read = [] {
    return fmt::format("{:.1f} {:.1f} {:.0f},{:.0f}", Input::getAxis("Mouse X"), Input::getAxis("Mouse Y"),
                       Input::pointerPosition().x, Input::pointerPosition().y);
  };
  // Sets the starting point in a frame of its own, so that the travel below counts from (100,100).
  in().pointerMove(at(100, 100));
  frame();
  in().pointerMove(at(130, 100));
  in().pointerMove(at(150, 80));
  // The two moves add up to (50,-20) and the axes read a tenth of that. Without a move, the next
  // frame reads 0 while the position stays.
  EXPECT_EQ(frame(), "5.0 -2.0 150,80");
  EXPECT_EQ(frame(), "0.0 0.0 150,80");
  EXPECT_EQ(Input::getAxis("Horizontal"), 0) << "unknown axes read 0";
}

TEST_F(InputTest, BadInputLeavesStateUnchanged) {
  probe.read = touchesSeen;
  // One bad side refuses the whole size: the valid 800 is not taken over either.
  in().setScreenSize(0, 800);
  in().setScreenSize(800, -1);
  EXPECT_EQ(in().screenWidth(), 1080);
  EXPECT_EQ(in().screenHeight(), 1920);

  in().touchMove(4, at(10, 10));
  in().touchEnd(4, at(10, 10));
  EXPECT_EQ(frame(), "") << "a finger that never came down is ignored";
  // Asking for a touch that is not there gives one with finger -1.
  EXPECT_EQ(in().touch(0).fingerId, -1);

  in().touchBegin(4, at(10, 10));
  in().touchBegin(4, at(90, 90));
  EXPECT_EQ(frame(), "4:Began(10,10)+(0,0)") << "a second begin of the same finger is ignored";

  // Finger 4 is still down, so 16 fingers have begun by now, and the count must stop at the limit.
  for (int id = 10; id < 25; ++id) in().touchBegin(id, at(1, 1));
  frame();
  EXPECT_EQ(in().touchCount(), InputState::kMaxTouches);

  in().pointerPress(7, at(1, 1));
  in().keyPress(static_cast<KeyCode>(200));
  EXPECT_FALSE(in().anyKeyDown());
}

TEST_F(InputTest, GyroscopeStandInReadsNeutralUntilEnabled) {
  const Quat tilt = math::euler({20, 0, 0});
  // The reading is stored while the gyroscope is off but shows as no rotation and zero rate.
  // Enabling it reveals the stored reading at once, with no new reading or frame needed.
  in().gyro().setReading(tilt, {0.5f, 0, 0});
  EXPECT_EQ(Input::gyro().attitude(), math::identity());
  EXPECT_EQ(Input::gyro().rotationRate(), Vec3(0, 0, 0));
  Input::gyro().setEnabled(true);
  EXPECT_EQ(Input::gyro().attitude(), tilt);
  EXPECT_EQ(Input::gyro().rotationRate(), Vec3(0.5f, 0, 0));
}

}  // namespace
}  // namespace marevo
