// Opening a font once and switching its size for each atlas that draws with it.
#include "platform/sdl/ui/FontFace.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace marevo {

namespace {

bool ttfReady() {
  // TTF_Init() counts its calls, so the library is started here only when nobody has done so yet.
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    spdlog::error("[ui] text is not drawn: SDL_ttf did not start ({})", TTF_GetError());
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize) {
  if (!ttfReady()) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    spdlog::error("[ui] font '{}' cannot be opened ({}); text is not drawn", path, TTF_GetError());
    return nullptr;
  }
  return std::shared_ptr<FontFace>(new FontFace(font, path, pixelSize));
}

FontFace::~FontFace() {
  // A face may be destroyed after SDL_ttf has shut down, and closing a font then is not allowed.
  if (font_ && TTF_WasInit() > 0) TTF_CloseFont(font_);
}

// The font is shared, so the size holds only until another user asks for a different one; ask
// again before each use rather than keeping the pointer.
TTF_Font* FontFace::at(int pixelSize) {
  if (pixelSize != size_) {
    if (TTF_SetFontSize(font_, pixelSize) != 0) {
      spdlog::warn("[ui] font '{}' cannot be set to {} px ({})", path_, pixelSize, TTF_GetError());
      // size_ keeps its old value here, so the next call tries the change again.
      return font_;
    }
    size_ = pixelSize;
  }
  return font_;
}

}  // namespace marevo
