// One opened font file, shared by the glyph atlases of every pixel size it is drawn at: one set of
// font tables and one glyph cache instead of one per size. Each use sets the size it needs.
#pragma once

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace marevo {

class FontFace {
 public:
  // nullptr (logged) when SDL_ttf does not start or the file cannot be opened.
  static std::shared_ptr<FontFace> open(const std::string& path, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The font set to this size (changing it lets go of the glyphs SDL_ttf cached at the last one).
  TTF_Font* at(int pixelSize);
  const std::string& path() const { return path_; }

 private:
  FontFace(TTF_Font* font, std::string path, int size) : font_(font), path_(std::move(path)), size_(size) {}

  TTF_Font* font_ = nullptr;
  std::string path_;
  int size_ = 0;
};

}  // namespace marevo
