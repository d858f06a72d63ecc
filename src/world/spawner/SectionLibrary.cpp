// Loading and checking of the section library.
#include "world/spawner/SectionLibrary.h"

#include <fstream>
#include <sstream>

#include "world/content/ContentError.h"
#include "world/content/TemplateLoader.h"
#include "world/spawner/ObstacleSpawner.h"
#include "world/spawner/ObstacleStartEnd.h"

namespace marevo {

namespace {

// Opened in binary so the text arrives byte for byte, without line-end conversion.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "a readable file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Tests g itself and then its children depth first, stopping at the first match.
bool hasTag(const GameObject& g, const std::string& tag) {
  if (g.compareTag(tag)) return true;
  for (const auto& c : g.children())
    if (hasTag(*c, tag)) return true;
  return false;
}

}  // namespace

// Asks for two separate things: the component with both marker handles set, and an object tagged
// "ending" somewhere in the tree. Either alone is refused.
void SectionLibrary::checkSection(const GameObject& section, const std::string& file, const std::string& jsonPath) {
  const auto* ends = section.getComponent<ObstacleStartEnd>();
  if (!ends || !ends->beggining || !ends->ending)
    throw ContentError(file, jsonPath + "/components", "an ObstacleStartEnd with its beggining and ending markers");
  const float from = ends->beggining->transform().position().z;
  const float to = ends->ending->transform().position().z;
  // The spawner continues from the ending marker, so a section must have real length or the next
  // would land on top of it. Markers at 10 and 40 pass; 10 and 10.5 do not.
  if (to - from < 1) throw ContentError(file, jsonPath, "an ending marker at least 1 unit beyond the beggining marker");
  if (!hasTag(section, "ending")) throw ContentError(file, jsonPath, "an object tagged \"ending\" near the end");
}

std::vector<std::unique_ptr<GameObject>> SectionLibrary::parseStage(const std::string& text, const std::string& file) {
  auto sections = TemplateLoader::parse(text, file, "sections");
  // The index goes into the error's path, so a fault in the third section is reported under
  // /sections/2.
  for (size_t i = 0; i < sections.size(); ++i) checkSection(*sections[i], file, "/sections/" + std::to_string(i));
  return sections;
}

// Reads every stage and then the markers. Any error leaves by exception, so the caller gets a
// complete library or none.
SectionLibrary SectionLibrary::load(const std::string& dataDir) {
  SectionLibrary lib;
  for (int k = 0; k < kStages; ++k) {
    const std::string file = dataDir + "/sections/stage" + std::to_string(k + 1) + ".json";
    lib.stages[static_cast<size_t>(k)] = parseStage(readFile(file), file);
  }
  const std::string file = dataDir + "/sections/markers.json";
  lib.markers = TemplateLoader::parse(readFile(file), file, "markers");
  // Checked by name here because assign() skips a missing marker without a word.
  for (const char* name : {"maxScoreIndicator", "fishCollider", "commonEffect", "uncommonEffect", "rareEffect",
                           "epicEffect", "legendaryEffect"})
    if (!lib.marker(name)) throw ContentError(file, "/markers", std::string("a marker named \"") + name + "\"");
  return lib;
}

// The first marker of that name wins; the library keeps ownership of the result.
const GameObject* SectionLibrary::marker(const std::string& name) const {
  for (const auto& m : markers)
    if (m->name() == name) return m.get();
  return nullptr;
}

// Gives the spawner handles to this library's own trees and not copies, so the library must live
// as long as the spawner instantiates from them. Call it before the spawner's awake(), which fills
// the pools from these lists.
void SectionLibrary::assign(ObstacleSpawner& spawner) const {
  for (int k = 0; k < kStages; ++k) {
    auto& list = spawner.templates(k + 1);
    // Cleared first, so assigning again replaces the templates and does not double them.
    list.clear();
    for (const auto& s : stages[static_cast<size_t>(k)]) list.emplace_back(*s);
  }
  auto set = [this](Handle<GameObject>& slot, const char* name) {
    // The handle type needs a non-const object, but the spawner only reads these as templates to
    // copy. A missing marker leaves the slot as it was.
    if (const GameObject* m = marker(name)) slot = Handle<GameObject>(const_cast<GameObject*>(m));
  };
  set(spawner.fishCollider, "fishCollider");
  set(spawner.commonEffect, "commonEffect");
  set(spawner.uncommonEffect, "uncommonEffect");
  set(spawner.rareEffect, "rareEffect");
  set(spawner.epicEffect, "epicEffect");
  set(spawner.legendaryEffect, "legendaryEffect");
}

}  // namespace marevo
