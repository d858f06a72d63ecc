// The menu onboarding's steps.
#include "run/FirstTimeTutorial.h"

#include <spdlog/spdlog.h>

#include "persistence/CloudVariables.h"
#include "platform/ui/Button.h"

namespace marevo {

// Guides a new player through the menu by showing one blocker at a time. Each enable clears the
// old state and picks a step from saved progress: the campaign step at campaign 0, the skins step
// at 1 while the tutorial flag is unset, nothing from 2 on. The step methods all go through
// showStep, and SetTutorialMade ends the sequence by saving the flag.
void FirstTimeTutorial::onEnable() {
  hideAllBlockers();
  setAllInteractable();
  if (CloudVariables::campaign.get() == 0) {
    SetCampaignTutorial();
  } else if (CloudVariables::campaign.get() == 1 && !CloudVariables::tutorial.get()) {
    SetSkinTutorial();
  }
}

void FirstTimeTutorial::onDisable() { hideAllBlockers(); }

void FirstTimeTutorial::hideAllBlockers() {
  for (Handle<GameObject>* b : {&blockerCampaign, &blockerSkins, &blockerQuests, &blockerStore, &blockerInfinite})
    if (GameObject* g = b->get()) g->setActive(false);
}

void FirstTimeTutorial::setAllInteractable() {
  for (Handle<Button>* b : {&campaignButton, &skinsButton, &questsButton, &storeButton, &infiniteButton})
    if (Button* button = b->get()) button->setInteractable(true);
}

// Hides every blocker and frees every button before showing its own, so the steps can come in any
// order. Without a blocker it returns before touching the button, which leaves the menu usable.
void FirstTimeTutorial::showStep(Handle<GameObject>& blocker, Handle<Button>& button, bool buttonInteractable) {
  hideAllBlockers();
  setAllInteractable();
  GameObject* b = blocker.get();
  if (!b) {
    spdlog::warn("[tutorial] an onboarding step has no blocker; the menu stays open");
    return;
  }
  b->setActive(true);
  if (Button* target = button.get()) target->setInteractable(buttonInteractable);
}

// The player's only way on is the campaign button itself.
void FirstTimeTutorial::SetCampaignTutorial() { showStep(blockerCampaign, campaignButton, true); }
// In this step and the ones below, the uncovered button can be seen but not pressed.
void FirstTimeTutorial::SetSkinTutorial() { showStep(blockerSkins, skinsButton, false); }
void FirstTimeTutorial::SetQuestsTutorial() { showStep(blockerQuests, questsButton, false); }
void FirstTimeTutorial::SetStoreTutorial() { showStep(blockerStore, storeButton, false); }
void FirstTimeTutorial::SetInfiniteTutorial() { showStep(blockerInfinite, infiniteButton, false); }

void FirstTimeTutorial::SetTutorialMade() {
  setAllInteractable();
  hideAllBlockers();
  // Once this is saved, enabling the menu at campaign 1 no longer opens the skins step.
  CloudVariables::tutorial.set(true);
  CloudVariables::Save();
}

// Reads the step from the first active blocker, so there is no separate step counter to keep in
// line with the screen.
const char* FirstTimeTutorial::currentStep() const {
  const std::pair<const Handle<GameObject>*, const char*> steps[] = {{&blockerCampaign, "campaign"},
                                                                     {&blockerSkins, "skins"},
                                                                     {&blockerQuests, "quests"},
                                                                     {&blockerStore, "store"},
                                                                     {&blockerInfinite, "infinite"}};
  for (const auto& [blocker, name] : steps)
    if (const GameObject* g = blocker->get(); g && g->activeSelf()) return name;
  return "";
}

}  // namespace marevo
