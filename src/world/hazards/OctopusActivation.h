// An octopus that, once its trap is sprung (`move`), rises along world up and spreads its two
// ink clouds, each shown once and grown to full size over 6 s.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class OctopusActivation : public Behaviour<OctopusActivation> {
 public:
  bool move = false;
  Handle<GameObject> cloud1;
  Handle<GameObject> cloud2;
  Handle<GameObject> Octopus;
  Handle<GameObject> player;

  void start() override;
  void update() override;

 protected:
  // Units per second the body rises.
  virtual float riseSpeed() const { return 1.0f; }

 private:
  void spread(GameObject* cloud);
};

}  // namespace marevo
