// Private, atomic, bounded files for the platform services, over the profile's safe-file helpers.
#include "platform/services/ServiceFiles.h"

#include <spdlog/spdlog.h>

#include <ctime>

#include "platform/cloudsave/CloudDocument.h"
#include "platform/storage/SafeFile.h"

namespace marevo {

namespace fs = std::filesystem;

namespace {

// Wraps the safe-file helpers with logging under the caller's tag, bounds the nesting of JSON and
// gives unusable files a new name. Size and nesting are limited separately: readLimited bounds the
// bytes, and parseLimited checks the depth of whatever text it is given. The UTC timestamp made
// here helps moveAside find a free name.
std::string timestamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

bool ServiceFiles::makePrivateFolder(const fs::path& dir) {
  std::string why;
  if (SafeFile::makePrivateDirectory(dir, &why)) return true;
  spdlog::error("[services] cannot use the folder {}: {}", dir.string(), why);
  return false;
}

bool ServiceFiles::writeAtomically(const fs::path& file, std::string_view data, std::string_view tag) {
  if (!makePrivateFolder(file.parent_path())) return false;
  if (SafeFile::writeAtomically(file, data)) return true;
  spdlog::error("[{}] writing {} failed", tag, file.string());
  return false;
}

std::optional<std::string> ServiceFiles::readLimited(const fs::path& file, std::size_t limit, std::string_view tag) {
  std::error_code ec;
  // An absent file returns quietly; only one that exists but cannot be read is logged as an error.
  if (!fs::exists(file, ec)) return std::nullopt;
  auto text = SafeFile::readSmall(file, limit);
  if (!text) spdlog::error("[{}] {} could not be read within {} bytes; refused", tag, file.string(), limit);
  return text;
}

std::optional<nlohmann::json> ServiceFiles::parseLimited(std::string_view text) {
  // The nesting is measured before the parser sees it, so no file can make it recurse deep.
  if (jsonDepth(text, static_cast<int>(kMaxDepth)) > static_cast<int>(kMaxDepth)) return std::nullopt;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value
  // instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

fs::path ServiceFiles::moveAside(const fs::path& file, std::string_view tag) {
  std::error_code ec;
  fs::path kept = file.string() + ".bad";
  if (fs::exists(kept, ec)) kept = file.string() + ".bad-" + timestamp();
  // Two moves within one second share a timestamp, so a counter is appended until the name is
  // free: first .bad, then .bad-TIME, then .bad-TIME-1.
  for (int n = 1; fs::exists(kept, ec); ++n) kept = file.string() + ".bad-" + timestamp() + "-" + std::to_string(n);
  fs::rename(file, kept, ec);
  if (ec) spdlog::error("[{}] cannot move {} aside: {}", tag, file.string(), ec.message());
  else spdlog::warn("[{}] {} could not be used; kept as {}", tag, file.string(), kept.string());
  return kept;
}

}  // namespace marevo
