// Entry point of the marevo executable.
#include <spdlog/spdlog.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  spdlog::set_level(std::getenv("MAREVO_LOG") ? spdlog::level::debug : spdlog::level::warn);
  marevo::ParseResult parsed = marevo::parseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  marevo::GameApp app(*parsed.options);
  return app.run();
}
