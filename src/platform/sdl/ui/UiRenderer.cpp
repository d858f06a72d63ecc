// Interface drawing: one shader (distance-field panels, glyph and icon sampling), one streamed
// vertex buffer, a draw call per run of quads that share the glyph atlas.
#include "platform/sdl/ui/UiRenderer.h"

#include "platform/sdl/gl/GlProgram.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {

// Turns the interface's draw list into quads and sends them to OpenGL in list order. On each drawn
// frame drawItems saves the GL state, places each item in window pixels and hands it to the panel,
// image or text path, which append six vertices per quad to one shared list. That list is flushed
// when the glyph atlas changes and once at the end. The viewport, the current item's turn and the
// bound atlas are members the helpers read, so placeItem has to run before an item's quads are
// made. The mode numbers here must match the branches of the fragment shader.
constexpr float kModePanel = 0;
constexpr float kModeGlyph = 1;
constexpr float kModeIcon = 2;

// Positions arrive in window pixels with the origin at the bottom left and become clip
// coordinates: in a window 1080 wide, x = 540 gives 540 / 1080 * 2 - 1 = 0. The locations must
// agree with the attribute() calls in setUp().
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorder;
layout(location = 6) in vec2 aUv;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vParams;
out vec4 vColor;
out vec4 vBorder;
out vec2 vUv;
void main() {
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
  vLocal = aLocal;
  vHalf = aHalf;
  vParams = aParams;
  vColor = aColor;
  vBorder = aBorder;
  vUv = aUv;
}
)";

// roundedBox is negative inside the shape and positive outside. With a softness of 1, coverage is
// 1 at d = -0.5, one half on the edge and 0 at d = 0.5. The border test shifts the same ramp
// inwards by the border width. Icon texels are divided by their alpha because the blend function
// multiplies by alpha again; the test for zero avoids a division by zero.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vLocal;
in vec2 vHalf;
in vec4 vParams;
in vec4 vColor;
in vec4 vBorder;
in vec2 vUv;
uniform sampler2D uGlyphs;
uniform sampler2D uIcons;
out vec4 outColor;
float roundedBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  int mode = int(vParams.w + 0.5);
  if (mode == 1) {
    outColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    return;
  }
  if (mode == 2) {
    vec4 t = texture(uIcons, vUv);
    vec3 rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    outColor = vec4(rgb * vColor.rgb, t.a * vColor.a);
    return;
  }
  float soft = max(vParams.z, 1.0);
  float d = roundedBox(vLocal, vHalf, vParams.x);
  float cover = clamp(0.5 - d / soft, 0.0, 1.0);
  vec4 c = vColor;
  if (vParams.y > 0.0) c = mix(vBorder, vColor, clamp(0.5 - (d + vParams.y) / soft, 0.0, 1.0));
  outColor = vec4(c.rgb, c.a * cover);
}
)";

Color faded(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// GL state the interface changes, put back afterwards so the 3-D pass finds what it left.
struct SavedState {
  GLboolean depthTest = GL_FALSE, cull = GL_FALSE, blend = GL_FALSE, scissor = GL_FALSE, depthMask = GL_TRUE;
  GLint srcRgb = GL_ONE, dstRgb = GL_ZERO, srcAlpha = GL_ONE, dstAlpha = GL_ZERO;
  GLint program = 0, vao = 0, activeTexture = GL_TEXTURE0;
  // Must run before drawItems changes anything. A further capability or mask changed there needs a
  // field here and a line in both save() and restore().
  void save() {
    depthTest = glIsEnabled(GL_DEPTH_TEST);
    cull = glIsEnabled(GL_CULL_FACE);
    blend = glIsEnabled(GL_BLEND);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
  }
  static void set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  void restore() const {
    set(GL_DEPTH_TEST, depthTest);
    set(GL_CULL_FACE, cull);
    set(GL_BLEND, blend);
    set(GL_SCISSOR_TEST, scissor);
    glDepthMask(depthMask);
    glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcAlpha),
                        static_cast<GLenum>(dstAlpha));
    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vao));
    glActiveTexture(static_cast<GLenum>(activeTexture));
  }
};

}  // namespace

// Sizes are in canvas pixels and are multiplied by the viewport scale when drawn, so a radius of
// 30 is 15 window pixels at scale 0.5. Setting a style again under the same name replaces the one
// given here.
UiRenderer::UiRenderer() {
  // Full-screen fills and blockers are square; bars are round-ended; buttons sit slightly lifted.
  setPanelStyle("", PanelStyle{.radius = 0});
  setPanelStyle("plain", PanelStyle{.radius = 0});
  setPanelStyle("bar", PanelStyle{.pill = true});
  // Window y runs up, so the negative offset puts the shadow below the button.
  setPanelStyle("button",
                PanelStyle{.radius = 30, .shadowColor = {0, 0, 0, 0.3f}, .shadowOffset = {0, -8}, .shadowBlur = 14});
  setPanelStyle("circle", PanelStyle{.pill = true});
  setPanelStyle("pill", PanelStyle{.pill = true});
  setPanelStyle("frame", PanelStyle{.radius = 28, .border = 6, .borderColor = {1, 1, 1, 0.85f}});
  setPanelStyle("card", PanelStyle{.radius = 32, .shadowColor = {0, 0, 0, 0.45f}});
}

UiRenderer::~UiRenderer() {
  if (!ready_ || !SDL_GL_GetCurrentContext()) return;
  // An atlas whose label produced no glyphs can have an entry with texture 0, which
  // glDeleteTextures ignores.
  for (auto& [atlas, t] : glyphTextures_) glDeleteTextures(1, &t.texture);
  glDeleteTextures(1, &iconTexture_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// The smaller ratio wins, so the whole canvas fits and the spare room is split evenly. With a 1080
// by 1920 reference, a 1920 by 1080 window gives scale 0.5625, a canvas 607.5 wide and an offset
// of (656.25, 0). An empty window keeps scale 1 and no offset.
UiViewport UiRenderer::fit(int width, int height) {
  UiViewport v;
  const Vec2 reference = Canvas::referenceResolution();
  if (width <= 0 || height <= 0) return v;
  v.scale = std::min(static_cast<float>(width) / reference.x, static_cast<float>(height) / reference.y);
  v.offset = (Vec2(static_cast<float>(width), static_cast<float>(height)) - reference * v.scale) * 0.5f;
  return v;
}

const PanelStyle& UiRenderer::panelStyle(std::string_view sprite) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  const auto it = styles_.find(sprite);
  return it == styles_.end() ? defaultStyle_ : it->second;
}

// Returns false in two different ways: without a context triedSetUp_ stays false and drawItems
// calls again next frame, while a shader or GL failure comes after the flag is set and is not
// retried.
bool UiRenderer::setUp() {
  if (!SDL_GL_GetCurrentContext()) {
    // Tried again next frame: the window may simply not be open yet.
    if (!warnedNoContext_) spdlog::warn("[render] no GL context is current: the interface is not drawn");
    warnedNoContext_ = true;
    return false;
  }
  triedSetUp_ = true;
  if (!program_.build("interface", kVertexShader, kFragmentShader)) return false;
  program_.use();
  viewportLocation_ = program_.location("uViewport");
  // Samplers hold texture unit numbers: 0 is the unit flush() binds glyph atlases to, 1 the unit
  // that holds the icons.
  program_.set("uGlyphs", 0);
  program_.set("uIcons", 1);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
  // both binds above have to come first. Afterwards binding the vertex array alone brings back the
  // whole layout.
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, pos));
  attribute(1, 2, offsetof(Vertex, local));
  attribute(2, 2, offsetof(Vertex, half));
  attribute(3, 4, offsetof(Vertex, params));
  attribute(4, 4, offsetof(Vertex, color));
  attribute(5, 4, offsetof(Vertex, border));
  attribute(6, 2, offsetof(Vertex, uv));

  glGenTextures(1, &iconTexture_);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    spdlog::error("[render] interface resources failed (GL error 0x{:x}); the interface is not drawn", e);
    return false;
  }
  return true;
}

void UiRenderer::paintIcons(float canvasScale) {
  // With a picture built at cell size 128, wanted sizes from 65 to 128 keep it, while 129 or 64
  // paint it again.
  const int wanted = IconAtlas::cellFor(canvasScale);
  // A window grown past the picture gets a finer one; a smaller one only once it is half the size,
  // so a window dragged back and forth does not repaint at every step.
  if (icons_.built() && wanted <= icons_.cellSize() && wanted * 2 > icons_.cellSize()) return;
  icons_.build(wanted);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, icons_.width(), icons_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               icons_.pixels().data());
  // Has to follow the upload of level 0, from which the smaller levels are made; the minifying
  // filter set below reads them.
  glGenerateMipmap(GL_TEXTURE_2D);
  icons_.releasePixels();  // the texture holds the picture now
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++stats_.uploads;
}

void UiRenderer::draw(UiSystem& ui, int width, int height) {
  ui.refresh();
  drawItems(ui, width, height);
}

void UiRenderer::drawItems(const UiSystem& ui, int width, int height) {
  // Cleared before the early returns, so a frame that draws nothing reports zeros.
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  if (!triedSetUp_) ready_ = setUp();
  if (!ready_) return;
  // Set-up may have succeeded in an earlier frame, so the context is checked again before any GL
  // call.
  if (!SDL_GL_GetCurrentContext()) return;

  SavedState saved;
  saved.save();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one. A half-transparent quad over alpha 0 then leaves 0.5,
  // where multiplying by source alpha would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(viewportLocation_, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  // Binding the vertex array does not restore the array buffer binding, and flush() uploads
  // through it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Comes before the icons and the items, which all use this frame's scale.
  viewport_ = fit(width, height);
  paintIcons(viewport_.scale);
  // paintIcons returns without binding when the picture is still good, and other drawing may have
  // used this unit since the last frame.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  // No atlas is chosen yet, so panels and icons queued before the first label are flushed without
  // touching a glyph texture.
  boundGlyphs_ = nullptr;
  vertices_.clear();

  for (const UiSystem::DrawItem& item : ui.drawList()) {
    if (!item.graphic || !item.rect) continue;
    const float alpha = std::clamp(item.alpha, 0.0f, 1.0f);
    // Skips what would be invisible before paying for placement or text layout.
    if (alpha * item.graphic->tintedColor().a <= 0.001f) continue;
    UiRect window;
    // Also sets or clears the turn that the quads of this item go through.
    if (!placeItem(*item.rect, window)) continue;
    // A plain shade over the whole canvas (fades, dimmers, blockers) covers the whole window, so a
    // landscape window has no bright bands beside it.
    if (!rotated_ && !dynamic_cast<const Text*>(item.graphic) && coversCanvas(*item.rect)) {
      // Text is already ruled out here. A graphic that is no image is widened too, but an image
      // only when it has no sprite or the plain one, so pictures and styled panels keep their
      // place.
      const auto* image = dynamic_cast<const Image*>(item.graphic);
      if (!image || image->sprite().empty() || image->sprite() == "plain")
        window = {Vec2(0), Vec2(static_cast<float>(width), static_cast<float>(height))};
    }
    if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      drawText(*text, window, alpha);
    } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      drawImage(*image, window, alpha);
    } else {
      const PanelStyle& s = defaultStyle_;
      panel(window, faded(item.graphic->tintedColor(), alpha), s.radius * viewport_.scale, s.border * viewport_.scale,
            faded(s.borderColor, alpha), s.softness * viewport_.scale);
    }
    ++stats_.items;
  }
  // The ring is queued last to lie over every item, and it must be flushed before the saved
  // program and vertex array come back.
  drawFocus(ui);
  flush();
  saved.restore();
  // Labels not drawn this frame drop their layouts (their objects may be gone).
  std::erase_if(textCache_, [this](const auto& entry) { return entry.second.frame != frame_; });
  // Runs after the cache is trimmed: labels laid out this frame have marked their atlas as used,
  // so it is not released under them. The counter moves only on frames that get this far, so idle
  // times count drawn frames.
  if (frame_ % 60 == 0) releaseIdleAtlases();
  ++frame_;
}

bool UiRenderer::coversCanvas(const RectTransform& rect) {
  const UiRect r = rect.canvasRectSynced();
  // The canvas is taken as 1080 by 1920, with half a pixel of tolerance on each side for rounding.
  // A rectangle reaching beyond the canvas counts as well.
  return r.min.x <= 0.5f && r.min.y <= 0.5f && r.min.x + r.size.x >= 1079.5f && r.min.y + r.size.y >= 1919.5f;
}

void UiRenderer::drawFocus(const UiSystem& ui) {
  const FocusRing& focus = ui.focus();
  if (!focus.visible()) return;
  // focused() is dereferenced only after visible() has said there is a ring to show.
  const auto* rect = focus.focused()->gameObject().getComponent<RectTransform>();
  UiRect window;
  if (!rect || !placeItem(*rect, window)) return;
  // A bright ring just outside the control, clear of its own border.
  const float gap = 10 * viewport_.scale;
  // The window grows by the gap on all sides, and the border of the same width runs inwards from
  // the new edge, so the ring fills just the band around the control. At scale 1 a 200 by 100
  // control gives a 220 by 120 ring with radius 24. The fill has alpha 0 and leaves the control
  // visible.
  window = {window.min - Vec2(gap), window.size + Vec2(2 * gap)};
  const float radius = std::min(window.size.x, window.size.y) * 0.2f;
  panel(window, Color(1, 1, 1, 0), radius, 10 * viewport_.scale, Color(1, 1, 1, 1), viewport_.scale);
}

// Sends three corners of the local rectangle through the transform and takes the size from the two
// edge vectors and the angle from the x edge. Returns false, leaving nothing to draw, for an empty
// or non-finite size.
bool UiRenderer::placeItem(const RectTransform& rect, UiRect& window) {
  // Reset first, so an item that is upright or rejected does not inherit the turn of the one
  // before.
  rotated_ = false;
  const UiRect local = rect.localRect();
  const Transform& t = rect.transform();
  const Vec2 origin(t.transformPoint(Vec3(local.min, 0)));
  const Vec2 axisX = Vec2(t.transformPoint(Vec3(local.min.x + local.size.x, local.min.y, 0))) - origin;
  const Vec2 axisY = Vec2(t.transformPoint(Vec3(local.min.x, local.min.y + local.size.y, 0))) - origin;
  const float w = glm::length(axisX), h = glm::length(axisY);
  // Written as a negated comparison so that NaN is rejected along with zero.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
  const float angle = std::atan2(axisX.y, axisX.x);
  // Below this angle the far end of a 1080 pixel edge is off by only about 0.1 pixel, so the item
  // is drawn upright.
  if (std::abs(angle) < 1e-4f) {
    const UiRect canvas = rect.canvasRectSynced();
    window = {viewport_.toWindow(canvas.min), canvas.size * viewport_.scale};
    return true;
  }
  // Turned: drawn upright around its centre, then every vertex turns with it.
  const Vec2 centre = viewport_.toWindow(origin + (axisX + axisY) * 0.5f);
  const Vec2 size = Vec2(w, h) * viewport_.scale;
  window = {centre - size * 0.5f, size};
  rotated_ = true;
  turnCentre_ = centre;
  turnCos_ = std::cos(angle);
  turnSin_ = std::sin(angle);
  return true;
}

// A plain rotation about the item's centre, counter-clockwise for a positive angle. With a quarter
// turn, a point 10 to the right of the centre lands 10 above it.
Vec2 UiRenderer::turned(const Vec2& p) const {
  if (!rotated_) return p;
  const Vec2 d = p - turnCentre_;
  return turnCentre_ + Vec2(d.x * turnCos_ - d.y * turnSin_, d.x * turnSin_ + d.y * turnCos_);
}

void UiRenderer::drawImage(const Image& image, const UiRect& window, float alpha) {
  const Color color = faded(image.tintedColor(), alpha);
  const float fill = image.fillAmount();
  // An empty bar or icon draws nothing, not even its shadow or border.
  if (fill <= 0) return;
  Vec2 uvMin, uvMax;
  if (icons_.cell(image.sprite(), uvMin, uvMax)) {
    // Icons keep their shape: the fill cuts them from the right.
    UiRect r = window;
    r.size.x *= fill;
    // The texture range shrinks with the rectangle, so the icon is cut and not squeezed: a range
    // from 0.5 to 0.7 at a quarter fill ends at 0.55.
    uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
    textured(r, uvMin, uvMax, color, kModeIcon);
    return;
  }
  const PanelStyle& s = panelStyle(image.sprite());
  // Measured on the unfilled window, so a draining bar keeps its radius until panel() has to clamp
  // it. A 200 by 40 pill has radius 20; filled to a tenth it is 20 wide and the radius becomes 10.
  const float shorter = std::min(window.size.x, window.size.y);
  const float radius = s.pill ? shorter * 0.5f : s.radius * viewport_.scale;
  // Bars fill from the left and keep their rounded ends.
  UiRect r = window;
  r.size.x *= fill;
  if (s.shadowColor.a > 0) {
    // The shadow fades with the panel; the border with fades and tints but not the fill's own alpha.
    const float blur = s.shadowBlur * viewport_.scale;
    // Queued before the panel so that it lies underneath. The blur width serves as the softness of
    // the edge.
    panel({r.min + s.shadowOffset * viewport_.scale, r.size}, faded(s.shadowColor, color.a), radius + blur * 0.5f, 0,
          Color::clear(), blur);
  }
  panel(r, color, radius, s.border * viewport_.scale, faded(s.borderColor, alpha * image.tint().a),
        s.softness * viewport_.scale);
}

// Works in two cached steps: first the largest pixel size that fits the box, then the glyph layout
// at that size. An unchanged label only repeats the comparisons and queues its quads.
void UiRenderer::drawText(const Text& text, const UiRect& window, float alpha) {
  if (text.text().empty()) return;
  const int designed = static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * viewport_.scale));
  // Chosen from the canvas size and not the scaled one, so resizing the window does not switch a
  // label between faces.
  const FontStyle style = fontStyleFor(text.fontSize());
  // Entries are keyed by the label's address, so the stored text, box and size decide whether an
  // entry still holds.
  CachedText& cached = textCache_[&text];
  cached.frame = frame_;
  if (cached.designedSize != designed || cached.box != window.size || cached.text != text.text()) {
    cached.designedSize = designed;
    cached.pixelSize = TextLayout::fittingSize(
        [this, style](int px) {
          GlyphAtlas* a = fonts_.atlas(px, style);
          // Every size tried is noted with its frame, so that releaseIdleAtlases can free those
          // that no label ends up using.
          if (a) probed_[a] = frame_;
          return a;
        },
        text.text(), window.size, designed);
    cached.atlas = nullptr;  // lay out again below
  }
  GlyphAtlas* atlas = fonts_.atlas(cached.pixelSize, style);
  if (!atlas) return;
  // Marks the atlas as in use on each drawn frame, even when the cached layout is reused; this
  // keeps it from being released.
  glyphTextures_[atlas].lastUsed = frame_;
  // Whole pixels keep the glyphs sharp: the atlas is drawn one texel per pixel.
  const Vec2 origin{std::round(window.min.x), std::round(window.min.y)};
  if (cached.atlas != atlas || cached.glyphCount != atlas->glyphCount() || cached.box != window.size ||
      cached.alignment != text.alignment() || cached.text != text.text()) {
    cached.glyphs = TextLayout::layout(*atlas, text.text(), window.size, text.alignment());
    cached.atlas = atlas;
    cached.glyphCount = atlas->glyphCount();  // after layout: it may have added glyphs
    cached.box = window.size;
    cached.alignment = text.alignment();
    cached.text = text.text();
  }
  const std::vector<PlacedGlyph>& glyphs = cached.glyphs;
  if (glyphs.empty()) return;
  // Must precede the quads below, since a change of atlas flushes what is queued with the old one.
  useGlyphs(atlas);
  const Color color = faded(text.tintedColor(), alpha);
  for (const PlacedGlyph& g : glyphs) {
    // Cached glyph positions are relative to the label's box, so a label that only moves needs no
    // new layout.
    textured({origin + g.min, g.size}, g.uvMin, g.uvMax, color, kModeGlyph);
  }
}

void UiRenderer::panel(const UiRect& r, const Color& color, float radius, float border, const Color& borderColor,
                       float softness) {
  const Vec2 half = r.size * 0.5f;
  const Vec2 centre = r.min + half;
  // A radius above half the shorter side would break the distance formula, so any large value
  // gives round ends.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const float grow = std::max(softness, 1.0f);  // room for the soft edge outside the rectangle
  const Vec2 lo = r.min - Vec2(grow), hi = r.max() + Vec2(grow);
  // Two triangles that share the diagonal from lo to hi.
  const Vec2 corners[6] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (const Vec2& p : corners) {
    Vertex v{};
    const Vec2 at = turned(p);
    v.pos[0] = at.x;
    v.pos[1] = at.y;
    // Local coordinates come from the unturned corner, so the shader always measures an upright
    // box. With a half width of 50 and a grow of 14 they run from -64 to 64, and the part beyond
    // 50 carries the soft edge.
    v.local[0] = p.x - centre.x;
    v.local[1] = p.y - centre.y;
    v.half[0] = half.x;
    v.half[1] = half.y;
    v.params[0] = radius;
    v.params[1] = border;
    v.params[2] = softness;
    v.params[3] = kModePanel;
    v.color[0] = color.r, v.color[1] = color.g, v.color[2] = color.b, v.color[3] = color.a;
    v.border[0] = borderColor.r, v.border[1] = borderColor.g, v.border[2] = borderColor.b;
    v.border[3] = borderColor.a;
    vertices_.push_back(v);
  }
  ++stats_.quads;
}

// Texture rows run down while window y runs up: the bottom edge takes uvMax.y.
void UiRenderer::textured(const UiRect& r, Vec2 uvMin, Vec2 uvMax, const Color& color, float mode) {
  const Vec2 lo = r.min, hi = r.max();
  struct Corner {
    Vec2 p, uv;
  };
  const Corner corners[6] = {{{lo.x, lo.y}, {uvMin.x, uvMax.y}}, {{hi.x, lo.y}, {uvMax.x, uvMax.y}},
                             {{hi.x, hi.y}, {uvMax.x, uvMin.y}}, {{lo.x, lo.y}, {uvMin.x, uvMax.y}},
                             {{hi.x, hi.y}, {uvMax.x, uvMin.y}}, {{lo.x, hi.y}, {uvMin.x, uvMin.y}}};
  for (const Corner& c : corners) {
    // Zeroed because the glyph and icon branches do not read the local, half and border values.
    Vertex v{};
    const Vec2 at = turned(c.p);
    v.pos[0] = at.x;
    v.pos[1] = at.y;
    v.params[3] = mode;
    v.color[0] = color.r, v.color[1] = color.g, v.color[2] = color.b, v.color[3] = color.a;
    v.uv[0] = c.uv.x;
    v.uv[1] = c.uv.y;
    vertices_.push_back(v);
  }
  ++stats_.quads;
}

void UiRenderer::releaseIdleAtlases() {
  for (auto it = glyphTextures_.begin(); it != glyphTextures_.end();) {
    // Checked every 60 frames, so release comes a little after the limit: an atlas last used at
    // frame 5 survives the check at 600 (595 idle) and goes at 660 (655 idle).
    if (frame_ - it->second.lastUsed > kAtlasIdleFrames) {
      glDeleteTextures(1, &it->second.texture);
      // Forgotten here before the atlas is released, or the second loop could release the same
      // pointer again.
      probed_.erase(it->first);
      fonts_.release(it->first);
      it = glyphTextures_.erase(it);
    } else {
      ++it;
    }
  }
  // A full atlas built only to learn that the label does not fit at that size: at a large window
  // these add up to tens of megabytes.
  for (auto it = probed_.begin(); it != probed_.end();) {
    // An atlas that was drawn with follows the longer limit of the first loop, so it leaves this
    // list without being freed.
    if (glyphTextures_.contains(it->first)) {
      it = probed_.erase(it);
    } else if (frame_ - it->second > kProbeIdleFrames) {
      fonts_.release(it->first);
      it = probed_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiRenderer::useGlyphs(GlyphAtlas* atlas) {
  if (atlas == boundGlyphs_) return;
  // The queued quads belong to the old atlas and must go out before the pointer changes. Panels
  // and icons do not sample it and never force a flush: a panel, a label, an icon and a label of
  // the same atlas take two draws.
  flush();
  boundGlyphs_ = atlas;
}

void UiRenderer::flush() {
  if (vertices_.empty()) return;
  if (GlyphAtlas* atlas = boundGlyphs_) {
    AtlasTexture& t = glyphTextures_[atlas];
    glActiveTexture(GL_TEXTURE0);
    if (!t.texture) {
      glGenTextures(1, &t.texture);
      glBindTexture(GL_TEXTURE_2D, t.texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
      glBindTexture(GL_TEXTURE_2D, t.texture);
    }
    // Only when the atlas gained glyphs since the last upload.
    if (t.version != atlas->version()) {
      // Glyph rows are one byte per pixel; the default alignment of four would shear an atlas
      // whose width is not a multiple of four.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // New glyphs in an image of the same size go into the storage there is; only a grown image
      // gets new storage (the driver may hold the old one until the frames using it are drawn).
      if (t.width == atlas->width() && t.height == atlas->height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas->width(), atlas->height(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas->pixels().data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width(), atlas->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas->pixels().data());
        t.width = atlas->width();
        t.height = atlas->height();
      }
      t.version = atlas->version();
      ++stats_.uploads;
    }
  }
  const size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grows at least twofold and never shrinks: from 1000 bytes, a need of 1200 gives 2000 and a
  // need of 5000 gives 5000.
  if (bytes > vboCapacity_) vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
  // A fresh store each flush, so the driver never waits on the previous draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats_.drawCalls;
  vertices_.clear();
}

}  // namespace marevo
