// Files of a profile or of the cloud directory, written so that a crash, a planted link or a
// curious user on the same machine can neither damage nor read them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace marevo {

class SafeFile {
 public:
  // Creates a new file next to `file` under an unpredictable name, exclusively (O_EXCL) and
  // without following links, mode 0600. Returns the open descriptor (-1 on failure) and its path.
  static int createTemporary(const std::filesystem::path& file, std::filesystem::path& temp);

  // Writes to a fresh temporary file, flushes it to disk, then renames it over `file`. Nothing
  // is left behind when any step fails.
  static bool writeAtomically(const std::filesystem::path& file, std::string_view data);

  // The bytes of a regular file of at most `limit` bytes; a link, a larger file or an unreadable
  // one gives nothing (logged).
  static std::optional<std::string> readSmall(const std::filesystem::path& file, size_t limit);

  // Creates the folder when absent and makes it private to the user (0700); false when it
  // cannot be made or is not a folder.
  static bool makePrivateDirectory(const std::filesystem::path& dir, std::string* error);

  // Creates `file` empty with mode 0600 when absent, or takes group and other rights from it.
  static void makePrivateFile(const std::filesystem::path& file);

  // True when a new file can be made in `dir` and `file` (when present) can be written.
  static bool writable(const std::filesystem::path& dir, const std::filesystem::path& file);
};

}  // namespace marevo
