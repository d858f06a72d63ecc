// Puts the coin choosers, gems, chests and the magnet on content objects: one ComponentRegistry
// factory per class name.
#pragma once

namespace marevo {

void registerCollectibleFactories();

}  // namespace marevo
