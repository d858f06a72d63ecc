// The collected look of a map button.
#include "run/CampaignButton.h"

#include "persistence/CloudVariables.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/CampaignManager.h"

namespace marevo {

// Only the first child is considered. With another name, image stays empty and onEnable leaves the
// button as the scene made it.
void CampaignButton::awake() {
  const auto& kids = gameObject().children();
  if (kids.empty()) return;
  const std::string& n = kids.front()->name();
  if (n == "coins" || n == "skin" || n == "gems") image = Handle<GameObject>(*kids.front());
}

void CampaignButton::onEnable() {
  if (!image) return;
  // The object's name carries the map number, so a copy named "12(Clone)" still looks up map 12.
  const int n = CampaignManager::mapNumberOf(gameObject().name());
  if (!CloudVariables::campaignRewards.get().empty() && CampaignManager::rewardCollected(n)) {
    if (GameObject* c = check.get()) c->setActive(true);
    // The part named "Image (4)" is tinted black instead of white, at the same alpha of 130/255,
    // about half.
    if (Image* i = objectToPutTransparent.get())
      i->setColor(i->gameObject().name().find("Image (4)") != std::string::npos ? transparentColorBlack
                                                                                 : transparentColor);
    if (Text* t = text.get()) t->setColor(transparentColor);
  } else {
    if (GameObject* c = check.get()) c->setActive(false);
    image->setActive(true);
  }
}

}  // namespace marevo
