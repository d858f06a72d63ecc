// Loading scene layout.
#include "frontend/LoadingScreen.h"

#include "frontend/SceneLoader.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffects.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
using T = UiTheme;
// Builds the loading scene in one pass: a camera with effects, a canvas with the title, bar and
// labels, and last an object carrying the SceneLoader. The loader is handed the bar, the
// percentage label and the effects, so those are created before it.
constexpr auto kCenter = TextAlignment::MiddleCenter;
}  // namespace

void LoadingScreen::build(Scene& s, int sceneToLoad) {
  GameObject& cam = s.createObject("Main Camera");
  Camera& camera = cam.addComponent<Camera>();
  // The same colour as the opaque backdrop, so any part of the view the canvas leaves uncovered
  // does not stand out.
  camera.setBackgroundColor(Color(0.02f, 0.09f, 0.17f));
  CameraEffects& effects = cam.addComponent<CameraEffects>();

  GameObject& canvas = UiBuild::canvas(s.createObject("LoadingCanvas"), 10);
  UiBuild::fill(canvas, "Backdrop", Color(0.02f, 0.09f, 0.17f, 1));
  // Created with empty text, because the wording comes from the key given to localize.
  UiBuild::localize(UiBuild::label(canvas, "Title", {{0.5f, 0.5f}, {0, 330}, {1040, 220}}, "", 170, T::text, kCenter),
                    "menu.title");
  UiBuild::icon(canvas, "Fish", {{0.5f, 0.5f}, {0, 120}, {150, 150}}, "play", T::accent);
  Slider& bar =
      UiBuild::bar(canvas, "LoadingBar", {{0.5f, 0.5f}, {0, -120}, {760, 44}}, Color(1, 1, 1, 0.16f), T::accent);
  bar.setMaxValue(1);
  Text& percent = UiBuild::label(canvas, "Percent", {{0.5f, 0.5f}, {0, -210}, {400, 80}}, "0%", 52, T::text, kCenter);
  UiBuild::localize(UiBuild::label(canvas, "Loading", {{0.5f, 0.5f}, {0, -40}, {760, 80}}, "", 48, T::soft, kCenter),
                    "loading.loading");
  UiBuild::localize(UiBuild::label(canvas, "Tip", {{0.5f, 0}, {0, 260}, {920, 200}}, "", T::small, T::soft, kCenter),
                    "loading.tip");

  // Filled in as a local first, so addComponent receives a loader whose references and target
  // scene are already set.
  SceneLoader loader;
  loader.loadingSlider = bar;
  loader.progressLabel = percent;
  loader.scene = sceneToLoad;
  // The three graphics settings share the one CameraEffects on the camera.
  loader.antialiasingGraphic = effects;
  loader.bloomGraphic = effects;
  loader.contrastGraphic = effects;
  s.createObject("SceneLoader").addComponent<SceneLoader>(loader);
}

}  // namespace marevo
