// Factories of the scenery motion helpers and the section turner, by class name.
#pragma once

namespace marevo {

void registerSceneryFactories();

}  // namespace marevo
