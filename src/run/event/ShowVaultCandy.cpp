// The vault's label.
#include "run/event/ShowVaultCandy.h"

#include <string>

#include "persistence/CloudVariables.h"
#include "platform/ui/Text.h"

namespace marevo {

// Writes the current CandiesOnVault into the Text on the same object at each enable; without a
// Text nothing happens.
void ShowVaultCandy::onEnable() {
  if (Text* t = gameObject().getComponent<Text>()) t->setText(std::to_string(CloudVariables::CandiesOnVault.get()));
}

}  // namespace marevo
