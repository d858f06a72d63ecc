// A HUD-like picture to look at (/tmp/uidraw.png): score, coin and gem counters with icons, a
// pause button, a power-up bar, the controls, every icon and a line in each language.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/sdl/ui/IconAtlas.h"
#include "platform/sdl/ui/LanguageSamples.h"
#include "platform/sdl/ui/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestScene.h"
#include "platform/uidraw/UiFrame.h"

namespace marevo {
namespace {

// The first n code points (a byte cut could split a letter).
std::string firstLetters(std::string_view text, int n) {
  // A byte offset that Utf8::next moves on by a whole code point at a time. For "Größe" and n = 3
  // it goes 1, 2, 4, because ö takes two bytes, and the result is "Grö". A text shorter than n
  // ends the loop early and is returned whole.
  size_t i = 0;
  for (int k = 0; k < n && i < text.size(); ++k) Utf8::next(text, i);
  return std::string(text.substr(0, i));
}

// Adds short builders for tinted sprites and text to the rendering fixture. Both return the new
// component by reference, so a caller can go on adjusting it, as the power-up bars do with
// setFillAmount.
class DemoScene : public test::UiFrame {
 protected:
  Image& image(GameObject& parent, const std::string& name, float x, float y, float w, float h, const Color& color,
               std::string sprite) {
    Image& img = *uitest::makeImage(engine, parent, name, x, y, w, h).getComponent<Image>();
    img.setColor(color);
    img.setSprite(std::move(sprite));
    return img;
  }
  // Makes an object that carries text and no Image, so the label has no background of its own. Its
  // box counts from the parent's lower left corner, and a caption therefore follows the pill,
  // button or panel it sits in.
  Text& label(GameObject& parent, const std::string& name, float x, float y, float w, float h, std::string text,
              int size, TextAlignment alignment, const Color& color = Color::white()) {
    GameObject& g = engine.createObject(name, &parent);
    uitest::place(g, x, y, w, h);
    Text& t = g.addComponent<Text>();
    t.setText(std::move(text));
    t.setFontSize(size);
    t.setAlignment(alignment);
    t.setColor(color);
    return t;
  }
};

// Composes the HUD on one canvas, writes the picture, then measures the cost of drawing it. Few
// things are asserted: a ready renderer, a written file, a minimum of quads and two points on the
// pause button. The rest is for the eye, so a layout slip elsewhere does not fail the test.
TEST_F(DemoScene, WritesAHudPicture) {
  GameObject& hud = uitest::makeCanvas(engine, "Hud");
  const Color glass{0, 0, 0, 0.35f};
  // Top bar: coins, score, pause.
  GameObject& coins = uitest::makeImage(engine, hud, "Coins", 40, 1760, 300, 110);
  coins.getComponent<Image>()->setColor(glass);
  coins.getComponent<Image>()->setSprite("pill");
  image(coins, "Icon", 10, 10, 90, 90, Color::white(), "coin");
  label(coins, "Count", 110, 0, 170, 110, "1 250", 56, TextAlignment::MiddleLeft);
  GameObject& gems = uitest::makeImage(engine, hud, "Gems", 40, 1630, 300, 110);
  gems.getComponent<Image>()->setColor(glass);
  gems.getComponent<Image>()->setSprite("pill");
  image(gems, "Icon", 10, 10, 90, 90, Color::white(), "gem");
  label(gems, "Count", 110, 0, 170, 110, "37", 56, TextAlignment::MiddleLeft);
  label(hud, "Score", 340, 1720, 400, 160, "48 210", 96, TextAlignment::MiddleCenter);
  label(hud, "Best", 340, 1660, 400, 60, "Best 52 000", 40, TextAlignment::UpperCenter, {1, 0.9f, 0.5f, 1});
  Button& pause = uitest::makeButton(engine, hud, "Pause", 920, 1740, 130, 130);
  pause.getComponent<Image>()->setSprite("circle");
  pause.getComponent<Image>()->setColor({0.1f, 0.55f, 0.9f, 1});
  image(pause.gameObject(), "Icon", 30, 30, 70, 70, Color::white(), "pause");

  // Power-up timers.
  const char* powers[] = {"magnet", "shield", "headstart"};
  // Rows go down from y 1480 in steps of 100. The dark track and the green bar share one
  // rectangle, and the bar's fill amount falls from 0.8 to 0.55 to 0.3, so the picture shows three
  // different cuts of the same sprite.
  for (int i = 0; i < 3; ++i) {
    const float y = 1480 - i * 100.0f;
    image(hud, std::string("Power") + powers[i], 40, y, 80, 80, Color::white(), powers[i]);
    image(hud, std::string("Track") + powers[i], 140, y + 25, 300, 30, {0, 0, 0, 0.4f}, "pill");
    image(hud, std::string("Bar") + powers[i], 140, y + 25, 300, 30, {0.3f, 0.9f, 0.5f, 1}, "pill")
        .setFillAmount(0.8f - 0.25f * static_cast<float>(i));
  }

  // Panel with controls.
  GameObject& panel = uitest::makeImage(engine, hud, "Options", 90, 500, 900, 680);
  // Children of the panel are placed from its corner at (90, 500): the slider track at (380, 495)
  // lands at canvas (470, 995).
  panel.getComponent<Image>()->setSprite("frame");
  panel.getComponent<Image>()->setColor({0.08f, 0.25f, 0.45f, 0.92f});
  label(panel, "Title", 0, 580, 900, 90, "Opções — Настройки", 60, TextAlignment::MiddleCenter);
  label(panel, "MusicLabel", 50, 470, 300, 80, "Música", 44, TextAlignment::MiddleLeft);
  GameObject& sliderObject = uitest::makeImage(engine, panel, "Music", 380, 495, 460, 30);
  sliderObject.getComponent<Image>()->setSprite("pill");
  sliderObject.getComponent<Image>()->setColor({0, 0, 0, 0.45f});
  Slider& slider = sliderObject.addComponent<Slider>();
  GameObject& fill = engine.createObject("Fill", &sliderObject);
  RectTransform::ensure(fill).stretch();
  fill.addComponent<Image>().setSprite("pill");
  fill.getComponent<Image>()->setColor({1, 0.75f, 0.2f, 1});
  GameObject& handle = engine.createObject("Handle", &sliderObject);
  RectTransform& handleRect = RectTransform::ensure(handle);
  handleRect.setSizeDelta({60, 60});
  handle.addComponent<Image>().setSprite("circle");
  slider.setFillRect(&RectTransform::ensure(fill));
  slider.setHandleRect(&handleRect);
  // Set after the fill and handle are attached. At 0.65 the fill should reach 299 of the track's
  // 460 units.
  slider.setValue(0.65f);
  label(panel, "VibrateLabel", 50, 350, 300, 80, "Vibração", 44, TextAlignment::MiddleLeft);
  GameObject& toggleBox = uitest::makeImage(engine, panel, "Vibrate", 380, 355, 70, 70);
  toggleBox.getComponent<Image>()->setColor({1, 1, 1, 0.9f});
  Toggle& toggle = toggleBox.addComponent<Toggle>();
  toggle.setGraphic(&image(toggleBox, "Check", 5, 5, 60, 60, Color::white(), "check"));
  Button& locked = uitest::makeButton(engine, panel, "Locked", 520, 340, 320, 100);
  // Switched off so that the picture includes a button in its disabled state.
  locked.setInteractable(false);
  image(locked.gameObject(), "Lock", 20, 15, 70, 70, Color::white(), "lock");
  label(locked.gameObject(), "Text", 100, 0, 200, 100, "Jogar", 44, TextAlignment::MiddleCenter, {0.1f, 0.2f, 0.3f, 1});
  // The stars stand at x 280, 400 and 520. The first two get a white tint and the last a dark grey
  // one, so both looks can be compared.
  for (int i = 0; i < 3; ++i)
    image(panel, "Star" + std::to_string(i), 280 + i * 120.0f, 170, 100, 100,
          i < 2 ? Color::white() : Color(0.3f, 0.3f, 0.3f, 1), "star");
  label(panel, "Candy", 50, 40, 800, 100, "Doces: 12  ·  Продолжить?", 44, TextAlignment::MiddleCenter);
  image(panel, "CandyIcon", 40, 60, 60, 60, Color::white(), "candy");
  Button& play = uitest::makeButton(engine, hud, "Play", 390, 380, 300, 100);
  play.getComponent<Image>()->setSprite("button");
  play.getComponent<Image>()->setColor({0.2f, 0.75f, 0.35f, 1});
  image(play.gameObject(), "Icon", 115, 15, 70, 70, Color::white(), "play");
  Image& badge = image(play.gameObject(), "Badge", 230, 60, 120, 50, {0.95f, 0.2f, 0.3f, 1}, "pill");
  // Turning the badge 20 degrees about z brings a rotated sprite with a text child into the
  // picture, where the other elements are upright.
  badge.transform().setLocalEulerAngles({0, 0, 20});
  label(badge.gameObject(), "Text", 0, 0, 120, 50, "NOVO!", 28, TextAlignment::MiddleCenter);

  // A line in each language, wrapped in its box.
  for (int lang = 0; lang < LanguageSamples::kCount; ++lang)
    label(hud, "Lang" + std::to_string(lang), 40, 300 - lang * 42.0f, 1000, 42,
          firstLetters(LanguageSamples::text(lang), 64), 26, TextAlignment::MiddleLeft);

  render();
  // Fatal, because the file and the statistics below mean nothing if the renderer could not start.
  ASSERT_TRUE(renderer->ready());
  EXPECT_TRUE(writePng("/tmp/uidraw.png"));
  // What a HUD costs: a few hundred quads, a handful of draw calls.
  RecordProperty("quads", renderer->lastStats().quads);
  RecordProperty("drawCalls", renderer->lastStats().drawCalls);
  std::printf("[ui] demo: %d items, %d quads, %d draw calls\n", renderer->lastStats().items,
              renderer->lastStats().quads, renderer->lastStats().drawCalls);
  // A low bound that catches a scene which mostly failed to reach the renderer, while leaving room
  // for the layout to change.
  EXPECT_GT(renderer->lastStats().quads, 100);
  // For the record, not asserted: the steady cost of drawing this HUD (atlases already built).
  const auto start = std::chrono::steady_clock::now();
  constexpr int kFrames = 30;
  // glFinish blocks until the GL commands are complete, so this average includes the drawing
  // itself and not just the handing over of commands.
  for (int i = 0; i < kFrames; ++i) {
    renderer->draw(engine.ui(), width, height);
    glFinish();
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  const auto cpuStart = std::chrono::steady_clock::now();
  // The same frames without waiting inside the loop, so the time is mainly what the calling thread
  // spends in draw().
  for (int i = 0; i < kFrames; ++i) renderer->draw(engine.ui(), width, height);
  const double cpuMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cpuStart).count() / kFrames;
  // Waits for the frames still queued, after cpuMs has been taken so that the wait is not counted
  // in it.
  glFinish();
  std::printf("[ui] demo: %.2f ms per interface pass with glFinish, %.2f ms to submit, %d glyph atlases\n", ms, cpuMs,
              renderer->fonts().atlasCount());
  // The pause button is blue with a white mark in the middle.
  EXPECT_TRUE(near(at(955, 1805), rgb({0.1f, 0.55f, 0.9f, 1})));
  EXPECT_TRUE(near(at(974, 1805), rgb(Color::white()), 30));
}

TEST_F(DemoScene, WritesTheIconSheet) {
  GameObject& sheet = uitest::makeCanvas(engine, "Sheet");
  const auto& names = IconAtlas::names();
  // The sheet follows the atlas's own list, so a new icon is drawn and checked without a change
  // here.
  for (size_t i = 0; i < names.size(); ++i) {
    // Three columns at x 40, 380 and 720, with rows 380 apart: icon 4 is in column 1, row 1, at
    // (380, 1180). The fifth row's backdrop starts at y 0, so 15 icons fit and a sixteenth would
    // fall below the canvas.
    const float x = 40 + static_cast<float>(i % 3) * 340, y = 1560 - static_cast<float>(i / 3) * 380;
    image(sheet, "Back" + std::to_string(i), x, y - 40, 320, 360, {0.1f, 0.3f, 0.5f, 1}, "panel");
    image(sheet, std::string(names[i]), x + 10, y + 20, 300, 300, Color::white(), std::string(names[i]));
    label(sheet, "Name" + std::to_string(i), x, y - 40, 320, 60, std::string(names[i]), 36,
          TextAlignment::MiddleCenter);
  }
  render();
  EXPECT_TRUE(writePng("/tmp/uidraw_icons.png"));
  // Each icon shows something other than its backdrop at its centre or just off it.
  for (size_t i = 0; i < names.size(); ++i) {
    // The middle of the 300 unit icon, which sits at (x + 10, y + 20): hence + 160 and + 170.
    // These sums repeat the placement above and must change with it.
    const float cx = 40 + static_cast<float>(i % 3) * 340 + 160, cy = 1560 - static_cast<float>(i / 3) * 380 + 170;
    const bool centre = !near(at(cx, cy), rgb({0.1f, 0.3f, 0.5f, 1}), 20);
    // A second point, 60 left and 30 up, lets an icon with an open centre pass.
    const bool beside = !near(at(cx - 60, cy + 30), rgb({0.1f, 0.3f, 0.5f, 1}), 20);
    EXPECT_TRUE(centre || beside) << names[i];
  }
}

}  // namespace
}  // namespace marevo
