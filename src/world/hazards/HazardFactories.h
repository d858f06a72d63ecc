// Puts the creatures and traps on content objects: one ComponentRegistry factory per class name.
#pragma once

namespace marevo {

void registerHazardFactories();

}  // namespace marevo
