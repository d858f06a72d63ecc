// Opening the link.
#include "progression/LaunchURL.h"

#include <spdlog/spdlog.h>

#include "platform/services/SystemBrowser.h"

namespace marevo {

// The caller gets no result: a failed open leaves only an info line in the log.
void LaunchURL::urlLinkOrWeb() {
  if (!SystemBrowser::open(URL)) spdlog::info("[social] the page {} could not be opened here", URL);
}

}  // namespace marevo
