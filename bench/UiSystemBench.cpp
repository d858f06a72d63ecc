// The interface system's frame work for a menu-sized interface: 8 canvases, each with 12 panels of
// 4 buttons with a label (about 500 graphics); the layout pass and draw list, a tap routed through
// it, and the input bookkeeping of a frame with a finger down.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace marevo;

// Makes a child with an image, placed by its corner: anchors and pivot all sit at (0, 0), so x and
// y are the offset from the parent's corner and w and h the full size.
GameObject& element(Engine& engine, GameObject& parent, std::string name, float x, float y, float w, float h) {
  GameObject& g = engine.createObject(std::move(name), &parent);
  RectTransform& rt = g.addComponent<RectTransform>();
  rt.setAnchors({0, 0}, {0, 0});
  rt.setPivot({0, 0});
  rt.setSizeDelta({w, h});
  rt.setAnchoredPosition({x, y});
  g.addComponent<Image>();
  return g;
}

// Builds 8 x 12 = 96 panels, 384 buttons and 384 labels. Every canvas has the same layout, so they
// lie on top of one another and differ in sort order.
void buildMenu(Engine& engine) {
  for (int c = 0; c < 8; ++c) {
    GameObject& canvas = engine.createObject("Canvas" + std::to_string(c));
    canvas.addComponent<Canvas>().setSortOrder(c);
    canvas.addComponent<CanvasGroup>();
    for (int p = 0; p < 12; ++p) {
      // Panels stand edge to edge: the first covers x 40 to 120, the last 920 to 1000.
      GameObject& panel = element(engine, canvas, "Panel" + std::to_string(p), 40.0f + 80 * p, 100, 80, 1600);
      for (int b = 0; b < 4; ++b) {
        // Buttons start every 400 and are 300 tall, leaving gaps of 100; the last ends at 1500,
        // inside the panel's 1600.
        GameObject& button = element(engine, panel, "Button" + std::to_string(b), 0, 400.0f * b, 80, 300);
        // The empty listener gives a click something to call without adding work of its own.
        button.addComponent<Button>().onClick().addListener([] {});
        GameObject& label = engine.createObject("Label", &button);
        RectTransform::ensure(label).stretch();
        label.addComponent<Text>().setText("PLAY");
      }
    }
  }
}

void BM_UiUpdate(benchmark::State& state) {
  Engine engine;
  buildMenu(engine);
  UiSystem& ui = engine.ui();
  // Done before timing, so the first pass over the new objects is not counted.
  ui.refresh();
  for (auto _ : state) {
    ui.update();
    benchmark::DoNotOptimize(ui.drawList().data());
  }
  state.counters["graphics"] = static_cast<double>(ui.drawList().size());
}
BENCHMARK(BM_UiUpdate);

void BM_UiTapRouted(benchmark::State& state) {
  Engine engine;
  buildMenu(engine);
  UiSystem& ui = engine.ui();
  ui.refresh();
  for (auto _ : state) {
    // x = 500 falls in Panel5, which spans 440 to 520. Press and release use the same finger and
    // point, so they form a tap.
    ui.pointerDown(1, {500, 600});
    benchmark::DoNotOptimize(ui.pointerUp(1, {500, 600}).clicked);
  }
}
BENCHMARK(BM_UiTapRouted);

void BM_InputFrameWithAFingerDown(benchmark::State& state) {
  Engine engine;
  InputState& in = engine.input();
  in.touchBegin(1, {100, 100});
  in.endFrame();
  float x = 100;
  for (auto _ : state) {
    // Moves the finger on every pass: 900 goes to 901, then back to 100.
    x = x > 900 ? 100 : x + 1;
    in.touchMove(1, {x, 100});
    in.keyPress(KeyCode::Space);
    // Read before endFrame() closes the frame the move belongs to.
    benchmark::DoNotOptimize(in.touch(0).deltaPosition);
    in.endFrame();
  }
}
BENCHMARK(BM_InputFrameWithAFingerDown);

}  // namespace
