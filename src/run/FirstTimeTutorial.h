// The main menu's onboarding: a new player is shown the campaign first (everything else waits
// behind a blocker until map 1 is swum), then, once, the fish, the quests, the store and the
// endless run, one step at a time. Each blocker leaves its own button uncovered, so that button
// is the one thing drawn above the shade.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class Button;

class FirstTimeTutorial : public Behaviour<FirstTimeTutorial> {
 public:
  Handle<GameObject> blockerCampaign, blockerSkins, blockerQuests, blockerStore, blockerInfinite;
  Handle<Button> campaignButton, skinsButton, questsButton, storeButton, infiniteButton;

  void onEnable() override;
  // The blockers stand over the menu: they go when it goes.
  void onDisable() override;

  void SetCampaignTutorial();
  void SetSkinTutorial();
  void SetQuestsTutorial();
  void SetStoreTutorial();
  void SetInfiniteTutorial();
  void SetTutorialMade();

  // The step showing now: "campaign", "skins", "quests", "store", "infinite" or empty.
  const char* currentStep() const;

 private:
  void hideAllBlockers();
  void setAllInteractable();
  // Hides the others, shows this one over everything with its button left uncovered.
  void showStep(Handle<GameObject>& blocker, Handle<Button>& button, bool buttonInteractable);
};

}  // namespace marevo
