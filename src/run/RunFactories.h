// Puts the run's own components on content objects (the revive's TimeBody).
#pragma once

namespace marevo {

void registerRunFactories();

}  // namespace marevo
