/*
 * Mirrors the level system's labels and slider into a menu's own, copying the finished texts
 * instead of computing a level.
 */
#include "progression/MenuLevelDisplay.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelingSystem.h"

namespace marevo {

// Takes the texts as they stand, without asking for a recount.
void MenuLevelDisplay::awake() { copy(); }

void MenuLevelDisplay::onEnable() { RefreshValue(); }

void MenuLevelDisplay::RefreshValue() {
  // Must come before copy, or the menu would show the values from before the latest XP.
  if (auto* ls = levelingSystem.get()) ls->setUserLevel();
  copy();
}

void MenuLevelDisplay::copy() {
  LevelingSystem* ls = levelingSystem.get();
  if (!ls) return;
  if (level && ls->level) level->setText(ls->level->text());
  if (levelProgress && ls->levelProgress && ls->levelNeededXP)
    levelProgress->setText(ls->levelProgress->text() + "/" + ls->levelNeededXP->text());
  if (levelSlider && ls->slider) levelSlider->setValue(ls->slider->value());
}

}  // namespace marevo
