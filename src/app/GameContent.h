// The game's tables and content, loaded and checked once at start-up: stage looks and speeds,
// the obstacle-section library, the skin and trail catalogues. A bad file stops start-up.
#pragma once

#include <memory>
#include <string>

#include "frontend/StringTable.h"
#include "frontend/audio/SoundLibrary.h"
#include "persistence/EventCalendar.h"
#include "progression/CooldownTable.h"
#include "progression/LevelTable.h"
#include "progression/QuestCatalogue.h"
#include "progression/SocialPages.h"
#include "run/StageTable.h"
#include "services/ServiceLinks.h"
#include "store/Catalogue.h"
#include "store/StoreTable.h"
#include "world/art/ArtLibrary.h"
#include "world/spawner/MapLibrary.h"
#include "world/spawner/SectionLibrary.h"

namespace marevo {

struct GameContent {
  StageTable stages;
  SectionLibrary sections;
  MapLibrary campaign;  // the 60 campaign maps
  MapLibrary event;     // the seasonal event's six maps
  EventCalendar eventCalendar;  // when the event runs
  Catalogue catalogue;
  StoreTable store;     // the store front's prices
  LevelTable levels;    // XP thresholds and level-up rewards
  ArtLibrary art;       // meshes, materials and models, generated at start-up
  SoundLibrary sound;   // music and sound effects, synthesised at start-up
  StringTable strings;  // the interface's texts in the seven languages
  QuestCatalogue quests;    // the five quest pools
  CooldownTable cooldowns;  // of the wheel and quest timers
  ServiceLinks links;       // the web addresses the game opens
  SocialPages social;       // the maker's pages the menu opens

  // Throws ContentError naming the file, the JSON path and what was expected.
  static std::unique_ptr<GameContent> load(const std::string& dataDir);
};

}  // namespace marevo
