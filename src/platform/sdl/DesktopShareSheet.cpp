// Writing the shared picture and putting the text on the clipboard.
#include "platform/sdl/DesktopShareSheet.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <ctime>

#include "platform/services/ServiceFiles.h"

namespace marevo {

namespace fs = std::filesystem;

namespace {

fs::path home() {
  const char* h = std::getenv("HOME");
  // An unset and an empty HOME both give an empty path, which defaultCache() passes on.
  return h && *h ? fs::path(h) : fs::path();
}

fs::path defaultCache() {
  const char* x = std::getenv("XDG_CACHE_HOME");
  // Only an absolute path is accepted; a relative one falls through to the folder under HOME.
  if (x && *x == '/') return fs::path(x) / "marevo";
  return home().empty() ? fs::path() : home() / ".cache" / "marevo";
}

// Write callback for stb: context is the string encodePng() is filling.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(fs::path cacheDir, fs::path picturesDir)
    : cacheDir_(cacheDir.empty() ? defaultCache() : std::move(cacheDir)),
      picturesDir_(picturesDir.empty() ? home() / "Pictures" : std::move(picturesDir)) {}

std::string DesktopShareSheet::encodePng(const RgbImage& image) {
  std::string png;
  if (image.empty()) return png;
  // Three bytes per pixel with no padding between rows: a picture 100 pixels wide has a stride of
  // 300.
  stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 3, image.pixels.data(), image.width * 3);
  return png;
}

ShareResult DesktopShareSheet::share(const RgbImage& image, const std::string& subject, const std::string& text) {
  ShareResult result;
  const std::string png = encodePng(image);
  if (png.empty() || cacheDir_.empty()) {
    spdlog::warn("[share] nothing to share: no picture of the screen");
    return result;
  }
  const fs::path cached = cacheDir_ / "shared img.png";
  // A failed write returns before ok is set, leaving the clipboard untouched.
  if (!ServiceFiles::writeAtomically(cached, png, "share")) return result;
  result.ok = true;
  result.picture = cached.string();
  std::error_code ec;
  // The error_code form does not throw; without the folder the extra copy is just skipped.
  if (fs::is_directory(picturesDir_, ec)) {
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Uses dots in the time, since some file systems refuse colons in names.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &tm);
    fs::path copy = picturesDir_ / (std::string("Marevo ") + stamp + ".png");
    // A second share within the same second finds the name taken and gets " 2" added, then " 3".
    for (int n = 2; fs::exists(copy, ec); ++n) copy = picturesDir_ / (std::string("Marevo ") + stamp + " " + std::to_string(n) + ".png");
    // The result names the copy only once it is written; otherwise it keeps the cached path, and
    // the share still counts as done.
    if (ServiceFiles::writeAtomically(copy, png, "share")) result.picture = copy.string();
  }
  // A clipboard failure is only logged, because the picture has already been saved.
  if (SDL_SetClipboardText(text.c_str()) != 0)
    spdlog::warn("[share] the text could not be put on the clipboard: {}", SDL_GetError());
  spdlog::info("[share] {}: picture at {}", subject, result.picture);
  return result;
}

}  // namespace marevo
