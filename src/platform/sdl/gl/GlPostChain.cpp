// Full-screen passes draw one big triangle from gl_VertexID, so they need no vertex buffer.
#include "platform/sdl/gl/GlPostChain.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

namespace marevo {

namespace {

const char* kFullscreenVs = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

// The bloom: the bright parts of a picture blurred, at a quarter of each side, in one pass over a
// 5 x 5 grid of taps (each tap filtered between texels) within the used part of the source. One
// pass, because on the software rasteriser every pass that reads the one before waits for it.
const char* kBloomFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_src;
uniform vec2 u_scale;
uniform vec2 u_step;
uniform vec2 u_min;
uniform vec2 u_max;
uniform float u_threshold;
out vec4 o;
vec3 bright(vec2 uv) {
  vec3 c = texture(u_src, clamp(uv, u_min, u_max)).rgb;
  return c * smoothstep(u_threshold, 1.0, max(c.r, max(c.g, c.b)));
}
void main() {
  const float w[5] = float[](0.086, 0.243, 0.342, 0.243, 0.086);
  vec2 uv = v_uv * u_scale;
  vec3 c = vec3(0.0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) c += bright(uv + u_step * vec2(float(x - 2), float(y - 2))) * (w[x] * w[y]);
  o = vec4(c, 1.0);
})";

// The composite: the scene (stretched over the window), its edges smoothed, the bloom added and
// the contrast stretched. The smoothing looks at the luma of the picture around each pixel: where
// it changes sharply it blends a few taps along the edge, elsewhere the pixel is left as it is.
// It costs one pass the composite makes anyway, where multisampled targets cost the software
// rasteriser every triangle's samples and a resolve of the whole picture.
// Each effect is compiled in or out (SMOOTH, BLOOM, STRETCH): the software rasteriser runs both
// sides of a branch for every pixel, so an effect switched off by a uniform would still be paid for.
const char* kCompositeFs = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform float u_bloomIntensity;
uniform vec2 u_levels;
uniform vec2 u_sceneScale;
uniform vec2 u_sceneMax;
uniform vec2 u_sceneTexel;
uniform vec2 u_bloomScale;
uniform vec2 u_bloomMax;
out vec4 o;
vec3 sceneAt(vec2 uv) { return texture(u_scene, min(uv, u_sceneMax)).rgb; }
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 smoothed(vec2 uv, vec3 centre) {
  // Each diagonal tap falls between four texels, so the filter averages them for free.
  float nw = luma(sceneAt(uv + vec2(-0.5, -0.5) * u_sceneTexel));
  float ne = luma(sceneAt(uv + vec2(0.5, -0.5) * u_sceneTexel));
  float sw = luma(sceneAt(uv + vec2(-0.5, 0.5) * u_sceneTexel));
  float se = luma(sceneAt(uv + vec2(0.5, 0.5) * u_sceneTexel));
  float m = luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.05, hi * 0.125)) return centre;
  // Across the steepest change; the edge runs at right angles to it.
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + damp), -4.0, 4.0) * u_sceneTexel;
  vec3 inner = 0.5 * (sceneAt(uv - dir * (1.0 / 6.0)) + sceneAt(uv + dir * (1.0 / 6.0)));
  vec3 outer = 0.5 * inner + 0.25 * (sceneAt(uv - dir * 0.5) + sceneAt(uv + dir * 0.5));
  float l = luma(outer);
  // The wide blend reached past the edge into something else: keep the narrow one.
  return (l < lo || l > hi) ? inner : outer;
}
void main() {
  vec2 uv = v_uv * u_sceneScale;
  vec3 c = sceneAt(uv);
#ifdef SMOOTH
  c = smoothed(uv, c);
#endif
#ifdef BLOOM
  c += texture(u_bloom, min(v_uv * u_bloomScale, u_bloomMax)).rgb * u_bloomIntensity;
#endif
#ifdef STRETCH
  c = (c - u_levels.x) / (u_levels.y - u_levels.x);
#endif
  o = vec4(clamp(c, 0.0, 1.0), 1.0);
})";

// The used part of a target as texture coordinates, and the last texel centre inside it, so that
// filtering never reaches what an earlier, larger picture left beyond it.
float usedPart(int used, int capacity) { return static_cast<float>(used) / static_cast<float>(capacity); }
float lastTexel(int used, int capacity) { return (static_cast<float>(used) - 0.5f) / static_cast<float>(capacity); }

unsigned colorTexture(int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

GlPostChain::~GlPostChain() {
  release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlPostChain::init() {
  bool built = bloomProgram_.build("bloom", kFullscreenVs, kBloomFs);
  for (int key = 0; key < kCompositeVariants; ++key) {
    std::string fs = "#version 330 core\n";
    if (key & kSmooth) fs += "#define SMOOTH\n";
    if (key & kBloom) fs += "#define BLOOM\n";
    if (key & kStretch) fs += "#define STRETCH\n";
    fs += kCompositeFs;
    built = compositePrograms_[key].build("composite", kFullscreenVs, fs.c_str()) && built;
  }
  glGenVertexArrays(1, &emptyVao_);
  return built;
}

void GlPostChain::release() {
  auto fbos = [](unsigned& f) {
    if (f) glDeleteFramebuffers(1, &f);
    f = 0;
  };
  auto texs = [](unsigned& t) {
    if (t) glDeleteTextures(1, &t);
    t = 0;
  };
  fbos(sceneFbo_);
  fbos(bloomFbo_);
  texs(sceneTex_);
  texs(bloomTex_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneDepth_ = 0;
  capacityWidth_ = capacityHeight_ = 0;
  width_ = height_ = 0;
  pictureWidth_ = pictureHeight_ = 0;
  bloomWidth_ = bloomHeight_ = 0;
}

bool GlPostChain::allocate(int w, int h) {
  release();
  glGenFramebuffers(1, &sceneFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  sceneTex_ = colorTexture(w, h);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glGenFramebuffers(1, &bloomFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_);
  bloomTex_ = colorTexture(std::max(1, w / 4), std::max(1, h / 4));
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bloomTex_, 0);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    spdlog::warn("[render] offscreen target {}x{} is not complete; drawing without effects", w, h);
    release();
    return false;
  }
  capacityWidth_ = w;
  capacityHeight_ = h;
  ++allocations_;
  return true;
}

std::size_t GlPostChain::bytes() const {
  if (capacityWidth_ <= 0) return 0;
  const std::size_t px = static_cast<std::size_t>(capacityWidth_) * static_cast<std::size_t>(capacityHeight_);
  return px * 8                  // colour and depth
         + (px / 16) * 4;        // bloom at a quarter of each side
}

bool GlPostChain::begin(int windowWidth, int windowHeight, int width, int height, int capacityWidth,
                        int capacityHeight, const PostEffects& fx) {
  if (!compositePrograms_[0].valid() || width <= 0 || height <= 0) return false;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  capacityWidth = std::max(capacityWidth, width);
  capacityHeight = std::max(capacityHeight, height);
  // A smaller picture is drawn into part of the targets: the scale's steps reallocate nothing.
  if (capacityWidth != capacityWidth_ || capacityHeight != capacityHeight_) {
    if (!allocate(capacityWidth, capacityHeight)) return false;
  }
  width_ = width;
  height_ = height;
  fx_ = fx;
  // A picture stretched by a third or more over the window has its edges softened by the stretch
  // itself; smoothing it would cost every window pixel eight more taps for nothing to see.
  smooth_ = fx.antiAlias && 4 * width >= 3 * windowWidth;
  // The glow comes from the last frame's picture, drawn before this frame's: the rasteriser makes
  // it while this frame's draws are being sent, and the composite finds it done instead of waiting.
  bloomWidth_ = bloomHeight_ = 0;
  if (fx.bloom && fx.bloomIntensity > 0 && pictureWidth_ > 0) drawBloom();
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, width, height);
  return true;
}

void GlPostChain::drawBloom() {
  const int bw = std::max(1, pictureWidth_ / 4), bh = std::max(1, pictureHeight_ / 4);
  const Vec2 scale(usedPart(pictureWidth_, capacityWidth_), usedPart(pictureHeight_, capacityHeight_));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_);
  glViewport(0, 0, bw, bh);
  bloomProgram_.use();
  bloomProgram_.set("u_src", 0);
  bloomProgram_.set("u_threshold", kBloomThreshold);
  bloomProgram_.set("u_scale", scale);
  // One step is two texels of the bloom, in the scene's texture coordinates.
  bloomProgram_.set("u_step", Vec2(2.0f * scale.x / static_cast<float>(bw), 2.0f * scale.y / static_cast<float>(bh)));
  bloomProgram_.set("u_min", Vec2(0.5f / static_cast<float>(capacityWidth_), 0.5f / static_cast<float>(capacityHeight_)));
  bloomProgram_.set("u_max", Vec2(lastTexel(pictureWidth_, capacityWidth_), lastTexel(pictureHeight_, capacityHeight_)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTex_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  bloomWidth_ = bw;
  bloomHeight_ = bh;
}

void GlPostChain::end() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(emptyVao_);
  glActiveTexture(GL_TEXTURE0);
  const Vec2 sceneScale(usedPart(width_, capacityWidth_), usedPart(height_, capacityHeight_));
  const Vec2 sceneMax(lastTexel(width_, capacityWidth_), lastTexel(height_, capacityHeight_));
  const int bloomCapW = std::max(1, capacityWidth_ / 4), bloomCapH = std::max(1, capacityHeight_ / 4);
  const Vec2 bloomScale(usedPart(bloomWidth_, bloomCapW), usedPart(bloomHeight_, bloomCapH));
  const Vec2 bloomMax(lastTexel(bloomWidth_, bloomCapW), lastTexel(bloomHeight_, bloomCapH));
  const bool bloom = fx_.bloom && fx_.bloomIntensity > 0 && bloomWidth_ > 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  const int key = (smooth_ ? kSmooth : 0) | (bloom ? kBloom : 0) | (fx_.contrastStretch ? kStretch : 0);
  GlProgram& composite = compositePrograms_[compositePrograms_[key].valid() ? key : 0];
  composite.use();
  composite.set("u_scene", 0);
  composite.set("u_bloom", 1);
  composite.set("u_bloomIntensity", fx_.bloomIntensity);
  composite.set("u_sceneTexel", Vec2(1.0f / static_cast<float>(capacityWidth_), 1.0f / static_cast<float>(capacityHeight_)));
  composite.set("u_levels", Vec2(kStretchLow, kStretchHigh));
  composite.set("u_sceneScale", sceneScale);
  composite.set("u_sceneMax", sceneMax);
  composite.set("u_bloomScale", bloomScale);
  composite.set("u_bloomMax", bloomMax);
  glBindTexture(GL_TEXTURE_2D, sceneTex_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloomTex_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  pictureWidth_ = width_;
  pictureHeight_ = height_;
}

}  // namespace marevo
