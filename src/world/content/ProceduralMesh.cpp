// The mesh kinds content may name.
#include "world/content/ProceduralMesh.h"

namespace marevo {

// Built on the first call and shared from then on. TemplateLoader refuses a kind outside this set
// and lists the set, in sorted order, in its message, so a new kind has to be entered here.
const std::set<std::string>& ProceduralMesh::kinds() {
  static const std::set<std::string> k = {
      "box",       "sphere",  "cylinder", "rock",    "boulder", "pillar",  "arch",          "coral",  "kelp",
      "seaweed",   "shell",   "coin",     "chest",   "gem",     "shark",   "octopus",       "ink",    "pufferfish",
      "urchin",    "penguin", "bubbles",  "current", "marker",  "ring",    "starfish",      "anchor", "wreck",
      "jellyfish", "net",     "mine",     "tunnel",  "candy",   "pumpkin", "carvedPumpkin", "candle", "cobweb"};
  return k;
}

}  // namespace marevo
