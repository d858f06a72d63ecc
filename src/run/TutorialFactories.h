// Puts the in-run tutorial triggers on content objects: the ComponentRegistry factory of
// CheckIfCloseTutorial (flags "coins", "chest", "shark", "octopus", "skin").
#pragma once

namespace marevo {

void registerTutorialFactories();

}  // namespace marevo
