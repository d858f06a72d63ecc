// Entry point of the marevo executable.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <sys/stat.h>
#include <malloc.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  // Standard output carries only what an option promises (a dump, the autopilot's lines).
  spdlog::set_default_logger(spdlog::stderr_color_mt("marevo"));
  // Every thread (the rasteriser's, the music composers') would otherwise keep a malloc arena of
  // its own: tens of megabytes held for the whole session and never shared.
  mallopt(M_ARENA_MAX, 2);
  // Big buffers (composed music, meshes being built, the rasteriser's targets) are mapped on
  // their own and go back to the system when freed; by default the threshold climbs after the
  // first such free and later ones stay in the heap, resident for the whole session.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  spdlog::set_level(std::getenv("MAREVO_LOG") ? spdlog::level::debug : spdlog::level::warn);
  // Everything the game writes (profile, saves, cloud copies) is the player's alone.
  umask(077);
  marevo::ParseResult parsed = marevo::parseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  marevo::GameApp app(*parsed.options);
  return app.run();
}
