// Content files are read in binary, so a file reads the same on every platform.
#include "world/content/ContentFile.h"

#include <fstream>
#include <sstream>

#include "world/content/ContentError.h"

namespace marevo {

std::string readContentFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file, "", "a readable file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace marevo
