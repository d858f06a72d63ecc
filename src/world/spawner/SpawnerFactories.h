// Puts the section markers and the clean-up helpers on content objects, by class name.
#pragma once

namespace marevo {

void registerSpawnerFactories();

}  // namespace marevo
