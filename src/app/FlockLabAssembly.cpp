// Templates of one small fish each, steered by an Entity or a Boid.
#include "app/FlockLabAssembly.h"

#include "frontend/UiBuild.h"
#include "platform/engine/Engine.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "world/art/ArtLibrary.h"
#include "world/flocks/App.h"
#include "world/flocks/Boid.h"
#include "world/flocks/BoidsController.h"
#include "world/flocks/Entity.h"
#include "world/flocks/FlockLab.h"
#include "world/flocks/UISlidersWidget.h"

namespace marevo {

namespace {

// A template (inactive, so its copies are what swim) of the first fish of a school model.
GameObject& fishTemplate(Scene& s, GameObject& lab, const ArtLibrary& art, int school, const char* name) {
  // The template is an empty object with the fish as its child, so steering moves the parent while
  // the child keeps its own scale. If the school or its first fish is missing, the template is
  // still returned, without a visible fish.
  GameObject& tpl = s.createObject(name, &lab);
  if (const GameObject* model = art.school(school); model && !model->children().empty()) {
    GameObject& fish = Engine::current().instantiate(*model->children().front(), &tpl);
    // Clears the place the fish had within its school; otherwise it would swim beside the point
    // that is being steered.
    fish.transform().setLocalPosition({0, 0, 0});
    fish.transform().setLocalScale(Vec3(1.6f));
  }
  return tpl;
}

}  // namespace

void FlockLabAssembly::build(Scene& s, const ArtLibrary& art, Camera& gameCamera) {
  GameObject& lab = s.createObject("FlockLab");
  lab.transform().setPosition({0, 0, kLabZ});

  GameObject& entityTpl = fishTemplate(s, lab, art, 0, "EntityFish");
  entityTpl.addComponent<Entity>();
  // Switched off once its component is attached, so the template itself does not swim.
  entityTpl.setActive(false);
  GameObject& appObject = s.createObject("App", &lab);
  App& app = appObject.addComponent<App>();
  app.entityTemplate = Handle<GameObject>(&entityTpl);

  GameObject& boidTpl = fishTemplate(s, lab, art, 4, "BoidFish");
  Boid& boid = boidTpl.addComponent<Boid>();
  boid.boidType = Boid::BoidType::Managed;
  boid.moveSpeed = 3.5f;
  boid.rotationPercentage = 0.6f;
  boid.separationProximity = 0.9f;
  boid.neighbourDetectRadius = 3.0f;
  boidTpl.setActive(false);
  GameObject& goal = s.createObject("BoidGoal", &lab);
  goal.transform().setLocalPosition({-8, 6, 6});
  // The goal swings without end from (-8, 6, 6) to (8, 2, -4) and back, 4 seconds each way, so a
  // full round takes 8. The start position must be set before the tween is made.
  Tweens::moveLocal(goal.transform(), Vec3(8, 2, -4), 4.0f).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine);
  GameObject& controllerObject = s.createObject("BoidsController", &lab);
  // Kept inactive while its template, numbers and goal are filled in; the last line of this
  // function switches it on.
  controllerObject.setActive(false);
  controllerObject.transform().setLocalPosition({0, 5, 0});
  BoidsController& controller = controllerObject.addComponent<BoidsController>();
  controller.boidTemplate = Handle<GameObject>(&boidTpl);
  controller.numBoids = 24;
  controller.spawnRadius = 3;
  controller.goalObject = goal;

  GameObject& camObject = s.createObject("LabCamera", &lab);
  // Positions here are relative to the lab, so the camera stands 30 in front of the lab's own
  // origin wherever kLabZ puts it.
  camObject.transform().setLocalPosition({0, 2, -30});
  Camera& cam = camObject.addComponent<Camera>();
  cam.setFieldOfView(62);
  cam.setClipPlanes(0.1f, 90.0f);
  cam.setBackgroundColor(Color{0.05f, 0.18f, 0.3f, 1});
  camObject.setActive(false);

  GameObject& canvas = UiBuild::canvas(s.createObject("FlockLabCanvas"), 60);
  UISlidersWidget& widget = canvas.addComponent<UISlidersWidget>();
  // The two arrays run in parallel: the key at index n names the slider stored through the slot at
  // index n, so they must be reordered together.
  const char* keys[] = {"lab.separation", "lab.alignment", "lab.cohesion"};
  Handle<Slider>* slots[] = {&widget.separationSlider, &widget.alignmentSlider, &widget.cohesionSlider};
  for (int n = 0; n < 3; ++n) {
    // The rows lie at 260, 150 and 40 above the bottom edge.
    const float y = 260.0f - 110.0f * static_cast<float>(n);
    UiBuild::localize(UiBuild::label(canvas, std::string(keys[n]) + "Label", {{0.5f, 0}, {-250, y}, {360, 60}}, "", 38,
                                     Color::white(), TextAlignment::MiddleLeft),
                      keys[n]);
    Slider& slider = UiBuild::slider(canvas, std::string(keys[n]) + "Slider", {{0.5f, 0}, {200, y}, {440, 50}},
                                     Color{0.3f, 0.8f, 1.0f, 1});
    slider.setMaxValue(2);
    *slots[n] = slider;
  }
  canvas.setActive(false);

  // The lab's camera and sliders both start switched off; this component holds them together with
  // the game's camera, so it has both sides of the switch.
  FlockLab& toggle = lab.addComponent<FlockLab>();
  toggle.labCamera = cam;
  toggle.gameCamera = gameCamera;
  toggle.sliders = canvas;
  // Activated last, when the goal, the template and the sliders all exist.
  controllerObject.setActive(true);
}

}  // namespace marevo
