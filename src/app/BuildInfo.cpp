// Version and data location of this build.
#include "app/BuildInfo.h"

#include <cstdlib>

namespace marevo {
std::string versionString() { return MAREVO_VERSION; }
std::string dataDirectory() {
  if (const char* d = std::getenv("MAREVO_DATA"); d && *d) return d;
  return MAREVO_DATA_DIR;
}
}  // namespace marevo
