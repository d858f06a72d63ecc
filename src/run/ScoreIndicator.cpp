// The best score in the menu, refreshed each time the label is shown.
#include "run/ScoreIndicator.h"

#include <string>

#include "persistence/CloudVariables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace marevo {

void ScoreIndicator::onEnable() {
  if (Text* t = getComponent<Text>()) t->setText(std::to_string(CloudVariables::HighScore.get()));
}

}  // namespace marevo
