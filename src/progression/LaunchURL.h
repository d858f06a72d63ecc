// A plain link button: opens its address in the system browser.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace marevo {

class LaunchURL : public Behaviour<LaunchURL> {
 public:
  std::string URL;

  void urlLinkOrWeb();
};

}  // namespace marevo
