// The store's "Owned: N" line under a power-up: kept in step with the record and the language.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

struct CloudCurrency;
class Text;

class PowerUpStock : public Behaviour<PowerUpStock> {
 public:
  const CloudCurrency* stock = nullptr;
  Handle<Text> label;

  void onEnable() override;
  void update() override;

 private:
  void refresh(bool force);
  std::int64_t shown_ = -1;
  int language_ = -1;
};

}  // namespace marevo
