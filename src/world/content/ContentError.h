// A refusal of a content file: names the file, the JSON path and what was expected.
#pragma once

#include <stdexcept>
#include <string>

namespace marevo {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& jsonPath, const std::string& expected)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + expected),
        file_(file),
        path_(jsonPath) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return path_; }

 private:
  std::string file_;
  std::string path_;
};

}  // namespace marevo
