// Files the platform services keep in the profile and the cloud directory, through the profile's
// safe-file helpers: written through an exclusive temporary file (0600) that is flushed and
// renamed over the old one, in folders made 0700; read with a size limit and a nesting limit,
// because a user or a sync tool can put anything there. A file that cannot be used is moved
// aside, never over another.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace marevo {

struct ServiceFiles {
  static constexpr std::size_t kMaxDepth = 16;

  // Makes the folder (and its parents) with mode 0700 where they are new; false when it cannot.
  static bool makePrivateFolder(const std::filesystem::path& dir);
  // Whole-or-nothing write of a 0600 file; false (logged under `tag`) when it failed.
  static bool writeAtomically(const std::filesystem::path& file, std::string_view data, std::string_view tag);
  // The file's bytes; nullopt when absent, unreadable or larger than `limit` (logged).
  static std::optional<std::string> readLimited(const std::filesystem::path& file, std::size_t limit,
                                                std::string_view tag);
  // JSON text that nests no deeper than kMaxDepth, parsed; nullopt when it is not JSON or too deep.
  static std::optional<nlohmann::json> parseLimited(std::string_view text);
  // Renames the file to FILE.bad, or FILE.bad-TIMESTAMP when that is taken (never over another
  // file); returns the new name.
  static std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view tag);
};

}  // namespace marevo
