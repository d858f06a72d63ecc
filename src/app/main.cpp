// Entry point of the marevo executable.
#include <spdlog/spdlog.h>

#include <malloc.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  // Every thread (the rasteriser's, the music composers') would otherwise keep a malloc arena of
  // its own: tens of megabytes held for the whole session and never shared.
  mallopt(M_ARENA_MAX, 2);
  spdlog::set_level(std::getenv("MAREVO_LOG") ? spdlog::level::debug : spdlog::level::warn);
  marevo::ParseResult parsed = marevo::parseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  marevo::GameApp app(*parsed.options);
  return app.run();
}
