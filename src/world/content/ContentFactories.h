// Factories of the engine components that content sets directly ("TweenAnimation": authored
// motions such as a rockfall or an urchin's spikes).
#pragma once

namespace marevo {

void registerContentFactories();

}  // namespace marevo
