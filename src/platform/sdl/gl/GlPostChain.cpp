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

const char* kBrightFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_scene;
uniform float u_threshold;
out vec4 o;
void main() {
  vec3 c = texture(u_scene, v_uv).rgb;
  float l = max(c.r, max(c.g, c.b));
  float k = smoothstep(u_threshold, 1.0, l);
  o = vec4(c * k, 1.0);
})";

const char* kBlurFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_src;
uniform vec2 u_step;
out vec4 o;
void main() {
  const float w[5] = float[](0.227, 0.194, 0.121, 0.054, 0.016);
  vec3 c = texture(u_src, v_uv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    c += texture(u_src, v_uv + u_step * float(i)).rgb * w[i];
    c += texture(u_src, v_uv - u_step * float(i)).rgb * w[i];
  }
  o = vec4(c, 1.0);
})";

const char* kCompositeFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform float u_bloomIntensity;
uniform int u_stretch;
uniform vec2 u_levels;
out vec4 o;
void main() {
  vec3 c = texture(u_scene, v_uv).rgb;
  if (u_bloomIntensity > 0.0) c += texture(u_bloom, v_uv).rgb * u_bloomIntensity;
  if (u_stretch != 0) c = (c - u_levels.x) / (u_levels.y - u_levels.x);
  o = vec4(clamp(c, 0.0, 1.0), 1.0);
})";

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
  const bool built = brightProgram_.build("bright", kFullscreenVs, kBrightFs) &&
                     blurProgram_.build("blur", kFullscreenVs, kBlurFs) &&
                     compositeProgram_.build("composite", kFullscreenVs, kCompositeFs);
  glGenVertexArrays(1, &emptyVao_);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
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
  fbos(resolveFbo_);
  fbos(bloomFbo_[0]);
  fbos(bloomFbo_[1]);
  texs(sceneTex_);
  texs(resolveTex_);
  texs(bloomTex_[0]);
  texs(bloomTex_[1]);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneColor_ = sceneDepth_ = 0;
  width_ = height_ = 0;
  samples_ = -1;
}

bool GlPostChain::allocate(int w, int h, int samples) {
  release();
  glGenFramebuffers(1, &sceneFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    sceneTex_ = colorTexture(w, h);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (samples > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    resolveTex_ = colorTexture(w, h);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  const int bw = std::max(1, w / 4), bh = std::max(1, h / 4);
  for (int i = 0; i < 2; ++i) {
    glGenFramebuffers(1, &bloomFbo_[i]);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[i]);
    bloomTex_[i] = colorTexture(bw, bh);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bloomTex_[i], 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    spdlog::warn("[render] offscreen target {}x{} with {} samples is not complete; drawing without effects", w, h,
                 samples);
    release();
    return false;
  }
  width_ = w;
  height_ = h;
  samples_ = samples;
  return true;
}

std::size_t GlPostChain::bytes() const {
  if (width_ <= 0) return 0;
  const std::size_t px = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  const std::size_t samples = static_cast<std::size_t>(std::max(samples_, 1));
  std::size_t total = px * samples * 8;    // colour and depth
  if (samples_ > 0) total += px * 4;       // the resolved picture
  total += 2 * (px / 16) * 4;              // bloom at a quarter of each side
  return total;
}

bool GlPostChain::begin(int windowWidth, int windowHeight, int width, int height, const PostEffects& fx) {
  if (!compositeProgram_.valid() || width <= 0 || height <= 0) return false;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  const int samples = fx.samples > 0 ? std::min(fx.samples, std::max(maxSamples_, 1)) : 0;
  if (width != width_ || height != height_ || samples != samples_) {
    if (!allocate(width, height, samples)) return false;
  }
  fx_ = fx;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, width, height);
  if (samples > 0) glEnable(GL_MULTISAMPLE);
  return true;
}

void GlPostChain::end() {
  unsigned picture = sceneTex_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    picture = resolveTex_;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(emptyVao_);
  glActiveTexture(GL_TEXTURE0);
  const bool bloom = fx_.bloom && fx_.bloomIntensity > 0;
  if (bloom) {
    const int bw = std::max(1, width_ / 4), bh = std::max(1, height_ / 4);
    glViewport(0, 0, bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
    brightProgram_.use();
    glUniform1i(brightProgram_.location("u_scene"), 0);
    glUniform1f(brightProgram_.location("u_threshold"), kBloomThreshold);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    blurProgram_.use();
    glUniform1i(blurProgram_.location("u_src"), 0);
    const GLint step = blurProgram_.location("u_step");
    for (int pass = 0; pass < 2; ++pass) {
      glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[1 - pass]);
      glBindTexture(GL_TEXTURE_2D, bloomTex_[pass]);
      glUniform2f(step, pass == 0 ? 1.0f / static_cast<float>(bw) : 0.0f,
                  pass == 1 ? 1.0f / static_cast<float>(bh) : 0.0f);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  compositeProgram_.use();
  glUniform1i(compositeProgram_.location("u_scene"), 0);
  glUniform1i(compositeProgram_.location("u_bloom"), 1);
  glUniform1f(compositeProgram_.location("u_bloomIntensity"), bloom ? fx_.bloomIntensity : 0.0f);
  glUniform1i(compositeProgram_.location("u_stretch"), fx_.contrastStretch ? 1 : 0);
  glUniform2f(compositeProgram_.location("u_levels"), kStretchLow, kStretchHigh);
  glBindTexture(GL_TEXTURE_2D, picture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloomTex_[0]);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

}  // namespace marevo
