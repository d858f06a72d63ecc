// Shows the banner past the last map's progress.
#include "frontend/CheckIfEnded.h"

#include "persistence/CloudVariables.h"

namespace marevo {

void CheckIfEnded::onEnable() {
  if (GameObject* c = congrats.get()) c->setActive(CloudVariables::campaign.get() > 58);
}

}  // namespace marevo
