// The tutorial panels of a run: the steering hint on the HUD, the five in-run panels shown with
// the tutorial camera, and the three power-up panels; and the tutorial manager that drives them.
#pragma once

namespace marevo {

class GameManager;
class Scene;

struct TutorialScreens {
  static void build(Scene& s, GameManager& gm);
};

}  // namespace marevo
