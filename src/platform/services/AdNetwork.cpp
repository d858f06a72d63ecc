// Listener registration and the installed network.
#include "platform/services/AdNetwork.h"

#include <algorithm>

namespace marevo {

namespace {
// Keeps a list of distinct listeners and one process-wide pointer to the network in use; neither
// is owned or deleted here.
AdNetwork* installed = nullptr;
}

void AdNetwork::addListener(AdListener* listener) {
  if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void AdNetwork::removeListener(AdListener* listener) {
  // A pointer that is not registered changes nothing.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

AdNetwork* AdNetwork::current() { return installed; }

void AdNetwork::install(AdNetwork* network) { installed = network; }

void AdNetwork::uninstall(AdNetwork* network) {
  // A network replaced earlier leaves its successor in place.
  if (installed == network) installed = nullptr;
}

}  // namespace marevo
