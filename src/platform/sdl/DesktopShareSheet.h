// Sharing on the desktop: the PNG is written as "shared img.png" in the user's private cache
// folder ($XDG_CACHE_HOME/marevo, 0700, through a temporary file that is renamed), a copy is
// kept where the user keeps pictures ($HOME/Pictures when it exists, under a name of its own),
// and the text goes on the clipboard through SDL.
#pragma once

#include <filesystem>

#include "platform/services/ShareSheet.h"

namespace marevo {

class DesktopShareSheet : public ShareSheet {
 public:
  // Empty folders: the defaults above.
  DesktopShareSheet(std::filesystem::path cacheDir = {}, std::filesystem::path picturesDir = {});
  ShareResult share(const RgbImage& image, const std::string& subject, const std::string& text) override;
  static std::string encodePng(const RgbImage& image);

 private:
  std::filesystem::path cacheDir_, picturesDir_;
};

}  // namespace marevo
