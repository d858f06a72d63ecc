// The results' copy of the final score label, taken each time it is shown.
#include "run/FinalScore.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace marevo {

void FinalScore::onEnable() {
  Text* own = getComponent<Text>();
  if (own && finalScore) own->setText(finalScore->text());
}

}  // namespace marevo
