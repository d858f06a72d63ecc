// Reading a content file whole; one that cannot be read stops start-up like a bad one.
#pragma once

#include <string>

namespace marevo {

// The file's bytes; throws ContentError ("a readable file") when it cannot be opened.
std::string readContentFile(const std::string& file);

}  // namespace marevo
