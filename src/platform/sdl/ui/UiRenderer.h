// Draws the interface model over the 3-D picture with OpenGL 3.3: rounded panels from a distance
// field, code-painted icons, text from glyph atlases. The integrator calls draw() after the 3-D
// renderer each frame, with the drawable's size in pixels.
#pragma once

#include "platform/sdl/gl/GlProgram.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/ui/FontCache.h"
#include "platform/sdl/ui/IconAtlas.h"
#include "platform/sdl/ui/PanelStyle.h"
#include "platform/sdl/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace marevo {

class Image;
class RectTransform;
class Text;

// The reference canvas fitted into the window, centred (window pixels, origin bottom-left).
struct UiViewport {
  float scale = 1;
  Vec2 offset{0, 0};
  Vec2 toWindow(const Vec2& canvas) const { return offset + canvas * scale; }
};

class UiRenderer {
 public:
  // Glyph atlases not drawn with for this many frames are freed with their textures.
  static constexpr std::uint64_t kAtlasIdleFrames = 600;
  // Atlases only tried while fitting a label (too big, never drawn with) go after this many.
  static constexpr std::uint64_t kProbeIdleFrames = 60;

  struct Stats {
    int items = 0;  // draw-list entries drawn (not skipped as invisible)
    int quads = 0;
    int drawCalls = 0;
    int uploads = 0;  // texture uploads this frame (atlases are uploaded only when they grow)
  };

  UiRenderer();
  // Frees the GL objects; the context they were made in must still be current.
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Refreshes the interface's draw list (the frame's destroys are flushed by now) and draws it.
  void draw(UiSystem& ui, int width, int height);
  // Draws the draw list as it stands (call from the engine's render callback, inside the frame).
  void drawItems(const UiSystem& ui, int width, int height);

  static UiViewport fit(int width, int height);

  // Panel look per sprite name; names without a style of their own use the default one. The empty
  // sprite (fades, blockers, plain backdrops) is square-cornered by default.
  void setPanelStyle(std::string sprite, const PanelStyle& style) { styles_[std::move(sprite)] = style; }
  void setDefaultPanelStyle(const PanelStyle& style) { defaultStyle_ = style; }
  const PanelStyle& panelStyle(std::string_view sprite) const;
  // Labels at this font size (canvas pixels) or above are set in the bold face.
  void setBoldFromSize(int fontSize) { boldFrom_ = fontSize; }
  FontStyle fontStyleFor(int fontSize) const { return fontSize >= boldFrom_ ? FontStyle::Bold : FontStyle::Regular; }

  // False when there is no GL context or the shader did not build (logged once); draw() then does nothing.
  bool ready() const { return ready_; }
  const Stats& lastStats() const { return stats_; }
  FontCache& fonts() { return fonts_; }
  const IconAtlas& icons() const { return icons_; }

 private:
  struct Vertex {
    float pos[2];
    float local[2];
    float half[2];
    float params[4];  // radius, border, softness, mode
    float color[4];
    float border[4];
    float uv[2];
  };
  // A label's glyph quads, kept while nothing that shapes them changes.
  struct CachedText {
    std::string text;
    int designedSize = 0;  // pixels the label asks for
    int pixelSize = 0;     // pixels it is drawn at, shrunk to fit its box
    const GlyphAtlas* atlas = nullptr;
    int glyphCount = 0;  // a grown atlas moves the texture coordinates
    Vec2 box{0, 0};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::vector<PlacedGlyph> glyphs;
    std::uint64_t frame = 0;
  };
  struct AtlasTexture {
    unsigned texture = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;  // of the storage
    std::uint64_t lastUsed = 0;  // frame
  };

  bool setUp();
  // Paints and uploads the icons at the cell this canvas scale needs, when it changes.
  void paintIcons(float canvasScale);
  // The item's upright rectangle in window pixels; a turned item also sets the turn for its vertices.
  bool placeItem(const RectTransform& rect, UiRect& window);
  Vec2 turned(const Vec2& p) const;
  void drawImage(const Image& image, const UiRect& window, float alpha);
  void drawText(const Text& text, const UiRect& window, float alpha);
  void drawFocus(const UiSystem& ui);
  static bool coversCanvas(const RectTransform& rect);
  void panel(const UiRect& window, const Color& color, float radius, float border, const Color& borderColor,
             float softness);
  void textured(const UiRect& window, Vec2 uvMin, Vec2 uvMax, const Color& color, float mode);
  void useGlyphs(GlyphAtlas* atlas);
  void flush();
  void releaseIdleAtlases();

  bool triedSetUp_ = false;  // a context was there: a failure then is final
  bool warnedNoContext_ = false;
  bool ready_ = false;
  GlProgram program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned iconTexture_ = 0;
  int viewportLocation_ = -1;
  size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;
  GlyphAtlas* boundGlyphs_ = nullptr;
  std::map<const GlyphAtlas*, AtlasTexture> glyphTextures_;
  std::map<const GlyphAtlas*, std::uint64_t> probed_;  // frame each was last tried
  std::map<const Text*, CachedText> textCache_;
  std::uint64_t frame_ = 0;
  FontCache fonts_;
  IconAtlas icons_;
  std::map<std::string, PanelStyle, std::less<>> styles_;
  PanelStyle defaultStyle_;
  int boldFrom_ = 64;
  UiViewport viewport_;
  bool rotated_ = false;
  Vec2 turnCentre_{0, 0};
  float turnCos_ = 1;
  float turnSin_ = 0;
  Stats stats_;
};

}  // namespace marevo
