// Version and data location of this build.
#pragma once

#include <string>

namespace marevo {
std::string versionString();
// The directory of the game's content tables, overridable with MAREVO_DATA.
std::string dataDirectory();
}  // namespace marevo
