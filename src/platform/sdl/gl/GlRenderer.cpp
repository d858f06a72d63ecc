// Per frame: one draw list per camera, one instance buffer refilled for it, then opaque batches,
// the far-plane blocker (the first camera's clear colour), see-through batches, particles and
// trails; post effects last.
#include "platform/sdl/gl/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Projector.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailEffect.h"
#include "platform/sdl/SdlBackend.h"

namespace marevo {

namespace {

// Bend and fog, shared by every world-space shader; the bend is WorldBend's formula.
const char* kCommon = R"(
uniform mat4 u_viewProj;
uniform vec3 u_camPos;
uniform vec2 u_bendAmount;
uniform vec3 u_bendOrigin;
uniform float u_bendFalloff;
uniform vec3 u_curvature;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
vec3 bendWorld(vec3 p) {
  float e = max(0.0, p.z - u_bendOrigin.z - u_bendFalloff);
  return p + (vec3(u_bendAmount * 1e-5, 0.0) - u_curvature) * (e * e);
}
float fogLinear(float d) { return clamp((u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0); }
float fogExp(float d) { return clamp(exp(-u_fogParams.z * d), 0.0, 1.0); }
float fogExp2(float d) { float k = u_fogParams.z * d; return clamp(exp(-k * k), 0.0, 1.0); }
#if defined(FOG_MODE)
float fogKeep(float d) {
#if FOG_MODE == 1
  return fogLinear(d);
#elif FOG_MODE == 2
  return fogExp(d);
#elif FOG_MODE == 3
  return fogExp2(d);
#else
  return 1.0;
#endif
}
#else
float fogKeep(float d) {
  if (u_fogMode == 1) return fogLinear(d);
  if (u_fogMode == 2) return fogExp(d);
  if (u_fogMode == 3) return fogExp2(d);
  return 1.0;
}
#endif
)";

// The software rasteriser pays for every fragment instruction, so what is linear across a
// triangle (the light of flat faces, the projector's coordinates) is worked out per vertex. It also
// runs both sides of every branch, so the world's shader is compiled per combination of what a
// batch needs (FOG_MODE, LIT, TEXTURED, CAUSTICS) instead of switching parts off by uniforms.
const char* kWorldVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_swim;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform mat4 u_projector;
uniform vec3 u_projDir;
out vec2 v_uv;
out vec4 v_color;
#ifdef LIT
out vec3 v_light;
#endif
#ifdef CAUSTICS
out vec4 v_proj;
#endif
#if FOG_MODE != 0
out float v_dist;
#endif
void main() {
  vec3 p = a_pos;
  if (i_swim.y != 0.0) {
    // The mesh's swim channel: u along the body from the nose, w the swim weight (0 on the head,
    // 1 at the tail tip); the wave runs from head to tail.
    float w = clamp(a_uv.y, 0.0, 1.0);
    p.x += i_swim.y * w * sin(6.2831853 * (i_swim.x - 0.5 * a_uv.x));
  }
  vec4 world = i_model * vec4(p, 1.0);
  vec3 bent = bendWorld(world.xyz);
  vec3 normal = mat3(i_model) * a_normal;
  float nl = length(normal);
  vec3 n = nl > 1e-4 ? normal / nl : vec3(0.0);
#ifdef LIT
  v_light = u_ambient + u_lightColor * (nl > 1e-4 ? max(dot(n, u_toLight), 0.0) : 1.0);
#endif
#ifdef CAUSTICS
  v_proj.xyz = (u_projector * world).xyz;
  v_proj.w = nl > 1e-4 ? max(dot(n, -u_projDir), 0.0) : 1.0;
#endif
  v_uv = a_uv;
  v_color = a_color;
#if FOG_MODE != 0
  v_dist = length(bent - u_camPos);
#endif
  gl_Position = u_viewProj * vec4(bent, 1.0);
}
)";

// The order matters: light and caustics scale with the surface's own colour, emission is added
// unlit, the u_refr tint goes over all of that, and fog comes last so that everything fades with
// distance. The box maps to 0..1 by its half sizes: with u_projBox.x = 10 and .y = 20, a
// projector-space x of 10 gives 10 / 20 * 0.5 + 0.5 = 0.75.
const char* kWorldFs = R"(
in vec2 v_uv;
in vec4 v_color;
#ifdef LIT
in vec3 v_light;
#endif
#ifdef CAUSTICS
in vec4 v_proj;
#endif
#if FOG_MODE != 0
in float v_dist;
#endif
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec4 u_refr;
uniform vec3 u_emissionColor;
uniform float u_emission;
uniform sampler2D u_causticTex;
uniform vec4 u_projBox;
uniform vec3 u_causticColor;
out vec4 o;
void main() {
  vec4 base = u_color * v_color;
#ifdef TEXTURED
  base *= texture(u_mainTex, v_uv);
#endif
#ifdef LIT
  vec3 rgb = base.rgb * v_light;
#else
  vec3 rgb = base.rgb;
#endif
#ifdef CAUSTICS
  vec2 uv = vec2(v_proj.x / u_projBox.y, v_proj.y / u_projBox.x) * 0.5 + 0.5;
  // Inside the projector's box only; the tile repeats across it, so ripples stay small next to a rock.
  float inside = step(u_projBox.z, v_proj.z) * step(v_proj.z, u_projBox.w) * step(0.0, uv.x) * step(uv.x, 1.0) *
                 step(0.0, uv.y) * step(uv.y, 1.0);
  rgb += base.rgb * u_causticColor * (texture(u_causticTex, uv * 3.0).r * v_proj.w * inside);
#endif
  rgb += u_emissionColor * u_emission;
  rgb = mix(rgb, rgb * u_refr.rgb, u_refr.a);
#if FOG_MODE != 0
  rgb = mix(u_fogColor, rgb, fogKeep(v_dist));
#endif
  o = vec4(rgb, base.a);
}
)";

// A triangle covering the view at the far plane (depth just inside 1).
const char* kBlockerVs = R"(#version 330 core
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.99999, 1.0);
}
)";
const char* kBlockerFs = R"(#version 330 core
uniform vec3 u_color;
out vec4 o;
void main() { o = vec4(u_color, 1.0); }
)";

// The centre is bent first and the corner added afterwards along the camera's axes, so the quad
// stays flat and faces the view. Corners are at +-0.5, which makes i_posSize.w the full width;
// doubled, they let the fragment shader measure a radius that is 1 at the middle of each side. Fog
// uses the centre's distance, the same for the whole quad.
const char* kParticleVs = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_posSize;
layout(location = 2) in vec4 i_color;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
out vec2 v_corner;
out vec4 v_color;
out float v_dist;
void main() {
  vec3 c = bendWorld(i_posSize.xyz);
  vec3 p = c + (u_camRight * a_corner.x + u_camUp * a_corner.y) * i_posSize.w;
  v_corner = a_corner * 2.0;
  v_color = i_color;
  v_dist = length(c - u_camPos);
  gl_Position = u_viewProj * vec4(p, 1.0);
}
)";
// A round spot with a soft rim: full alpha up to radius 0.6, half at 0.8, nothing from 1 on, which
// drops the quad's corners (radius up to 1.41).
const char* kParticleFs = R"(
in vec2 v_corner;
in vec4 v_color;
in float v_dist;
out vec4 o;
void main() {
  float r = length(v_corner);
  float a = v_color.a * (1.0 - smoothstep(0.6, 1.0, r));
  if (a <= 0.002) discard;
  o = vec4(mix(u_fogColor, v_color.rgb, fogKeep(v_dist)), a);
}
)";

// Ribbon vertices are already in world space, so there is no model matrix, only the bend.
const char* kTrailVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec4 a_color;
out vec4 v_color;
out float v_dist;
void main() {
  vec3 p = bendWorld(a_pos);
  v_color = a_color;
  v_dist = length(p - u_camPos);
  gl_Position = u_viewProj * vec4(p, 1.0);
}
)";
const char* kTrailFs = R"(
in vec4 v_color;
in float v_dist;
out vec4 o;
void main() { o = vec4(mix(u_fogColor, v_color.rgb, fogKeep(v_dist)), v_color.a); }
)";

// GLSL wants #version first, and the defines have to precede kCommon because it picks fogKeep by
// FOG_MODE. Without that define, as for particles and trails, the fog is chosen at run time by
// u_fogMode.
std::string withCommon(const char* body, const std::string& defines = {}) {
  return "#version 330 core\n" + defines + kCommon + body;
}

// These numbers are the ones kCommon tests, both as FOG_MODE and as u_fogMode, and
// WorldVariant::index() packs them into two bits. Change them together; 0 means no fog, whatever
// mode is set.
int fogModeOf() {
  if (!RenderSettings::fog()) return 0;
  switch (RenderSettings::fogMode()) {
    case FogMode::Linear:
      return 1;
    case FogMode::Exponential:
      return 2;
    case FogMode::ExponentialSquared:
      return 3;
  }
  return 0;
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

GlRenderer::GlRenderer(Engine& engine) : engine_(engine) {}

// The GL objects below are made only on the way to a successful init(), so without ready_ there is
// nothing to delete. With it, the context has to be current still.
GlRenderer::~GlRenderer() {
  if (!ready_) return;
  for (unsigned b : {instanceVbo_, quadVbo_, particleVbo_, trailVbo_})
    if (b) glDeleteBuffers(1, &b);
  for (unsigned a : {quadVao_, trailVao_, emptyVao_})
    if (a) glDeleteVertexArrays(1, &a);
}

// Needs a current context. A repeated call after success does nothing; after a failure it tries
// again, and until it succeeds draw() only clears the window to black.
bool GlRenderer::init() {
  if (ready_) return true;
  if (!SDL_GL_GetCurrentContext() || epoxy_gl_version() < 33) {
    spdlog::error("[render] no current OpenGL 3.3 context; nothing will be drawn");
    return false;
  }
  // The plainest variant: if it does not build, no other will.
  bool ok = worldProgram(WorldVariant{}) != nullptr;
  // The build stands left of && so that it runs even when an earlier one failed, and the log shows
  // every broken shader at once.
  ok = blocker_.build("blocker", kBlockerVs, kBlockerFs) && ok;
  ok = particles_.build("particles", withCommon(kParticleVs).c_str(), withCommon(kParticleFs).c_str()) && ok;
  ok = trails_.build("trails", withCommon(kTrailVs).c_str(), withCommon(kTrailFs).c_str()) && ok;
  // Not counted in ok: when post_.begin() fails later, draw() goes straight to the window.
  if (!post_.init()) spdlog::warn("[render] post effects unavailable; drawing without them");
  if (!ok) {
    spdlog::error("[render] the world shaders could not be built; nothing will be drawn");
    return false;
  }
  glGenBuffers(1, &instanceVbo_);
  // A core profile context draws nothing without a vertex array bound, even when the shader reads
  // no attributes, as the blocker's does not.
  glGenVertexArrays(1, &emptyVao_);

  // Particles: a unit quad of corners, and per-particle centre, size and colour.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // Each particle is 8 floats, 32 bytes: centre and size at byte 0 for attribute 1, colour at byte
  // 16 for attribute 2. The divisor of 1 moves them on once per particle, while the corner in
  // attribute 0 moves on per vertex. drawParticles() has to fill the buffer in this order.
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>((a - 1) * 4 * sizeof(float))));
    glVertexAttribDivisor(a, 1);
  }

  glGenVertexArrays(1, &trailVao_);
  glBindVertexArray(trailVao_);
  glGenBuffers(1, &trailVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  glEnableVertexAttribArray(0);
  // Reads the position from byte 0, so it must stay the first member of RibbonVertex.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

// The callback keeps a bare pointer to this renderer, which therefore has to outlive the backend's
// use of it.
void GlRenderer::attachTo(SdlBackend& backend) {
  backend.setDraw([this](int w, int h) { draw(w, h); });
}

// An enabled CameraEffects component replaces the quality level's choice as a whole; the two are
// not mixed field by field. Without one, or with it disabled, the level decides.
PostEffects GlRenderer::effectsFor(const Camera& camera) const {
  PostEffects fx;
  if (const auto* ce = camera.gameObject().getComponent<CameraEffects>(); ce && ce->enabled()) {
    fx.antiAlias = ce->antiAliasing() > 0;
    fx.bloom = ce->bloom();
    fx.bloomIntensity = ce->bloomIntensity();
    fx.contrastStretch = ce->contrastStretch();
  } else {
    const QualityLevel& q = QualitySettings::current();
    fx.antiAlias = q.antiAliasing > 0;
    fx.bloom = q.bloom;
    fx.bloomIntensity = q.bloomIntensity;
    fx.contrastStretch = q.contrastStretch;
  }
  return fx;
}

// Draws the active cameras, lowest depth first, into one shared target that post_.end() then
// writes to the window. It sets the size, effects and bend that hold for the whole frame, and
// drawCamera() does the rest. With no size it returns at once; before init() has succeeded, or
// with no camera, the window is cleared to black.
void GlRenderer::draw(int width, int height) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  if (!ready_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  ++frame_;
  RenderRegistry& registry = RenderRegistry::of(engine_);
  std::vector<Camera*> cameras;
  for (Camera* c : registry.cameras())
    if (c && c->isActiveAndEnabled()) cameras.push_back(c);
  // Stable, so that cameras of equal depth keep the registry's order: the first one clears the
  // colour and decides the effects, and a swap would change the picture.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // All cameras share the one target, so the effects of the first apply to the whole picture.
  const PostEffects fx = effectsFor(*cameras.front());
  const int budget = QualitySettings::current().renderPixels;
  // Rounds to whole pixels, with at least 1 left. A scale of 0.999 or more keeps the exact size,
  // so a tiny rounding difference does not cause a pointless stretch.
  const auto scaled = [](int pixels, float scale) {
    return scale < 0.999f ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale))) : pixels;
  };
  // The targets are made at the level's own scale; frames that run long draw into part of them.
  const float levelScale = std::min(1.0f, RenderScale::forBudget(width, height, budget));
  // The cap keeps the picture within the size the targets are made for. In a window 1000 wide, a
  // level scale of 0.8 makes them 800 wide; if long frames bring the scale down to 0.6, the
  // picture uses 600 of those, and nothing is made anew.
  const float scale = std::min(levelScale, scale_.scale(width, height, budget));
  int rw = scaled(width, scale), rh = scaled(height, scale);
  // Always through the offscreen target: it holds the depth the window has none of.
  const bool post = post_.begin(width, height, rw, rh, scaled(width, levelScale), scaled(height, levelScale), fx);
  // Without the target the window itself is drawn into, and that has to be filled at its full
  // size.
  if (!post) rw = width, rh = height;
  stats_.renderScale = static_cast<float>(rw) / static_cast<float>(width);
  stats_.renderWidth = rw;
  stats_.renderHeight = rh;
  if (post) {
    stats_.antiAliased = post_.smoothsEdges();
    stats_.bloom = fx.bloom && fx.bloomIntensity > 0;
    stats_.contrastStretch = fx.contrastStretch;
  }
  // Read once per frame, so the draw lists and the shaders of all cameras bend the world alike.
  bend_ = WorldBend::fromGlobals();
  for (std::size_t i = 0; i < cameras.size(); ++i) drawCamera(*cameras[i], i == 0, width, height, rw, rh);
  if (post) post_.end();
  // The same for the picture in the window while the interface is laid out over it.
  glFlush();
  // What the interface drawn next expects: no depth, culling or blending, unit 0 active.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  // At 60 frames a second this runs about every ten seconds. The frame number is the same one
  // drawBatches() passes to meshes_.get().
  if (frame_ % 600 == 0) meshes_.evictUnused(frame_);
  stats_.meshUploads = meshes_.uploads();
  stats_.targetAllocations = post_.allocations();
  // Once is enough to point at a bad state; a log line per frame would bury everything else.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
    reportedGlError_ = true;
    spdlog::warn("[render] OpenGL error 0x{:x} in frame {}; later ones are not reported", error, frame_);
  }
}

// Sets what kCommon declares, and leaves the program in use so the caller can go on with its own
// uniforms. World variants have their fog compiled in and do not read u_fogMode; particles and
// trails do.
void GlRenderer::setFrameUniforms(GlProgram& p, const Camera& camera) {
  p.use();
  p.set("u_viewProj", camera.viewProjectionMatrix());
  p.set("u_camPos", camera.transform().position());
  p.set("u_bendAmount", bend_.amount);
  p.set("u_bendOrigin", bend_.origin);
  p.set("u_bendFalloff", bend_.falloff);
  p.set("u_curvature", bend_.curvature);
  p.set("u_fogMode", fogModeOf());
  p.set("u_fogColor", rgb(RenderSettings::fogColor()));
  // Linear fog reads x and y, the exponential ones z. With start 10 and end 50, a point at
  // distance 30 keeps (50 - 30) / 40 = half of its colour.
  p.set("u_fogParams",
        Vec3(RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(), RenderSettings::fogDensity()));
}

// One camera's pass: clear, fill the instance buffer, gather light and caustics into
// worldUniforms_, then opaque batches, blocker and see-through things. The batches read drawList_,
// instanceVbo_, worldUniforms_, pass_ and passCamera_, so all of these have to be set before the
// first drawBatches().
void GlRenderer::drawCamera(Camera& camera, bool first, int width, int height, int targetWidth, int targetHeight) {
  ++stats_.cameras;
  // The game reads screen points in window pixels whatever size the view is drawn at.
  camera.setPixelSize(width, height);
  glViewport(0, 0, targetWidth, targetHeight);
  // The far-plane blocker covers whatever nothing else covers in the fog's colour: for the camera
  // that clears the picture, clearing it to that colour is the same picture without a pass.
  const bool blocker = farPlaneBlocker_ && RenderSettings::fog();
  const Color bg = blocker && first ? RenderSettings::fogColor() : camera.backgroundColor();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  // glClear obeys the depth mask; with writes off, the depth would not be cleared.
  glDepthMask(GL_TRUE);
  // Later cameras draw over the colour already there and start only with fresh depth.
  glClear(first ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_DEPTH_BUFFER_BIT);

  drawList_.build(RenderRegistry::of(engine_), camera, bend_);
  stats_.culled += drawList_.culled();
  stats_.triangles += drawList_.triangles();
  const auto& inst = drawList_.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // New storage for each camera, so the driver need not wait for draws that still read the
  // previous contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inst.size() * sizeof(InstanceData)), inst.data(),
               GL_STREAM_DRAW);
  stats_.instances += static_cast<int>(inst.size());

  // A new pass number makes every stamp in worldPass_ out of date, so useWorld() sends each
  // variant this camera's values on its first use.
  ++pass_;
  passCamera_ = &camera;
  WorldUniforms& u = worldUniforms_;
  u.fogMode = fogModeOf();
  // The strongest live directional light lights the world.
  const Light* sun = nullptr;
  // The comparison is strict, so of equally strong lights the first in the registry wins.
  for (const Light* l : RenderRegistry::of(engine_).lights())
    if (l && l->type() == LightType::Directional && l->isActiveAndEnabled() &&
        (!sun || l->intensity() > sun->intensity()))
      sun = l;
  // The shader wants the direction towards the light, hence the minus. Without a sun the light
  // colour is black, so the upward vector has no effect and only the ambient light remains.
  u.toLight = sun ? -glm::normalize(sun->direction()) : Vec3(0, 1, 0);
  u.lightColor = sun ? rgb(sun->color()) * sun->intensity() : Vec3(0);
  u.ambient = rgb(RenderSettings::ambientLight());

  // Caustics from the first live projector that has frames to show.
  const Projector* proj = nullptr;
  for (const Projector* p : RenderRegistry::of(engine_).projectors())
    if (p && p->isActiveAndEnabled() && p->material()) {
      proj = p;
      break;
    }
  if (proj) {
    const Transform& t = proj->transform();
    // Built from position and rotation alone. Leaving the transform's scale out keeps projector
    // space in world units, which the box below is measured in.
    const Mat4 toProj = glm::inverse(glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
    u.projector = toProj;
    // Half height, half width, near and far. Size 4 with aspect 1.5 covers y from -4 to 4 and x
    // from -6 to 6.
    u.projBox = Vec4(proj->size(), proj->size() * proj->aspect(), proj->nearClipPlane(), proj->farClipPlane());
    u.projDir = t.rotation() * Vec3(0, 0, 1);
    const Color c = proj->material()->color();
    // Alpha acts as the strength: at 0.5 the caustics add half as much light.
    u.causticColor = rgb(c) * c.a;
    const std::string& frame = proj->material()->getTexture(proj->textureProperty());
    // Unit 1 is where useWorld() points u_causticTex. Unit 0 is made active again for the material
    // textures.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures_.caustic(frame, std::max<int>(1, static_cast<int>(proj->frames().size()))));
    glActiveTexture(GL_TEXTURE0);
  }
  const bool caustics = proj != nullptr;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // front faces wind clockwise as seen from the front
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Opaque batches go first and write depth. The blocker then fills only what they left open, and
  // the see-through draws blend over both.
  drawBatches(false, caustics);
  // The first camera needs no blocker, as its clear already used the fog's colour.
  if (blocker && !first) drawBlocker(camera);
  // The software rasteriser's threads start on the opaque part now, while this thread shades the
  // see-through draws' vertices, instead of all of it waiting for the post effects.
  glFlush();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through things are still hidden by opaque ones in front, but leave no depth, so they do
  // not cut each other out.
  glDepthMask(GL_FALSE);
  drawBatches(true, caustics);
  drawParticles(camera);
  drawTrails(camera);
  // Depth writes have to be on again for whatever clears or draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the opaque or the see-through batches in list order. Program and material are set only
// when they differ from the previous batch's, so neighbours that share them cost less.
void GlRenderer::drawBatches(bool transparent, bool caustics) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const Material* current = nullptr;
  GlProgram* program = nullptr;
  int programIndex = -1;
  for (const DrawBatch& b : drawList_.batches()) {
    if (b.transparent != transparent) continue;
    const Material& m = *b.material;
    WorldVariant v;
    v.fogMode = worldUniforms_.fogMode;
    v.lit = DrawList::isLit(m);
    // An untextured material samples nothing: white would change no colour.
    v.textured = m.hasTexture("_MainTex");
    // Only opaque batches marked as receivers pay for the caustics variant, and only while a
    // projector is live.
    v.caustics = caustics && b.receivesCaustics && !transparent;
    if (v.index() != programIndex) {
      programIndex = v.index();
      program = useWorld(v);
      current = nullptr;  // a new program has none of the material's values
    }
    // The variant did not build. Its index is remembered all the same, so following batches of
    // that kind are skipped without another lookup.
    if (!program) continue;
    if (&m != current) {
      current = &m;
      program->set("u_color", m.color().vec());
      // A material without this colour gets alpha 0, which turns the tint in kWorldFs off:
      // mix(rgb, ..., 0) is rgb.
      program->set("u_refr", m.hasColor("_RefrColor") ? m.getColor("_RefrColor").vec() : Vec4(1, 1, 1, 0));
      // No emission value means no glow; without an emission colour the material glows in its own.
      const float emission = m.hasFloat("_EmissionMultiplayer") ? m.getFloat("_EmissionMultiplayer") : 0.0f;
      const Color ec = m.hasColor("_EmissionColor") ? m.getColor("_EmissionColor") : m.color();
      program->set("u_emission", emission);
      program->set("u_emissionColor", rgb(ec));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, v.textured ? textures_.get(m.getTexture("_MainTex")) : textures_.white());
      // "_Cull" 0 draws both sides (a tube seen from inside and out).
      if (m.hasFloat("_Cull") && m.getFloat("_Cull") == 0.0f) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      }
    }
    // The frame number goes along with each use, for the eviction in draw().
    const GlMeshCache::Entry& e = meshes_.get(b.mesh, frame_);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // OpenGL 3.3 cannot start an instanced draw at a given instance, so the attributes are pointed
    // at the batch's first one instead. A mat4 attribute takes four locations: columns 0 to 3 go
    // to 4 to 7, at bytes 0, 16, 32 and 48 of the instance. The matrix must therefore stay first
    // in InstanceData.
    const std::uintptr_t base = static_cast<std::uintptr_t>(b.firstInstance) * sizeof(InstanceData);
    for (GLuint col = 0; col < 4; ++col) {
      glEnableVertexAttribArray(4 + col);
      glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<const void*>(base + col * sizeof(Vec4)));
      glVertexAttribDivisor(4 + col, 1);
    }
    // Location 8 is i_swim in kWorldVs, where x is the phase of the wave and y its width; at y = 0
    // the mesh keeps its shape.
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, swim)));
    glVertexAttribDivisor(8, 1);
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, b.instanceCount);
    ++stats_.drawCalls;
    ++stats_.batches;
  }
  // The last material may have switched culling off; what follows expects it on.
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void GlRenderer::drawBlocker(const Camera&) {
  blocker_.use();
  blocker_.set("u_color", rgb(RenderSettings::fogColor()));
  // The triangle winds counter-clockwise while front faces wind clockwise, so culling would remove
  // it.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  // No buffer is read: kBlockerVs turns vertex numbers 0, 1 and 2 into (-1,-1), (3,-1) and (-1,3),
  // a triangle whose middle covers the whole view.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
}

// Gathers the particles of all live effects into one buffer and draws them with a single instanced
// call. Depth testing, blending and the depth mask are as drawCamera() left them.
void GlRenderer::drawParticles(const Camera& camera) {
  particleData_.clear();
  for (const ParticleEffect* fx : RenderRegistry::of(engine_).particleEffects()) {
    if (!fx || !fx->isActiveAndEnabled() || fx->particleCount() == 0) continue;
    const bool local = fx->settings().space == SimulationSpace::Local;
    const Mat4& toWorld = fx->transform().localToWorld();
    for (const Particle& p : fx->particles()) {
      // Local particles move with their effect's transform; the others already hold world
      // positions.
      const Vec3 w = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
      const Color c = fx->colorOf(p);
      const float s = fx->sizeOf(p);
      particleData_.insert(particleData_.end(), {w.x, w.y, w.z, s, c.r, c.g, c.b, c.a});
    }
  }
  // Eight floats per particle, in the layout init() gave attributes 1 and 2.
  const int count = static_cast<int>(particleData_.size() / 8);
  if (count == 0) return;
  setFrameUniforms(particles_, camera);
  const Quat r = camera.transform().rotation();
  // The camera's own right and up axes, along which kParticleVs spreads the corners.
  particles_.set("u_camRight", r * Vec3(1, 0, 0));
  particles_.set("u_camUp", r * Vec3(0, 1, 0));
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data(),
               GL_STREAM_DRAW);
  // The corners run counter-clockwise along the camera's axes, which culling with clockwise fronts
  // would take for back faces.
  glDisable(GL_CULL_FACE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
  stats_.particles += count;
  glBindVertexArray(0);
}

// Puts every trail's strip into one vertex buffer, one after the other, and remembers the length
// of each. The strips are built per camera because they depend on where the eye is.
void GlRenderer::drawTrails(const Camera& camera) {
  ribbon_.clear();
  ribbonCounts_.clear();
  const Vec3 eye = camera.transform().position();
  for (const TrailEffect* t : RenderRegistry::of(engine_).trails()) {
    if (!t || !t->isActiveAndEnabled()) continue;
    const int n = TrailRibbon::build(*t, eye, ribbon_);
    if (n > 0) ribbonCounts_.push_back(n);
  }
  if (ribbon_.empty()) return;
  setFrameUniforms(trails_, camera);
  glBindVertexArray(trailVao_);
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbon_.size() * sizeof(RibbonVertex)), ribbon_.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // Each strip starts where the one before ended: counts of 6 and 4 draw vertices 0 to 5 and 6 to
  // 9. Separate calls keep one trail from being joined to the next.
  int first = 0;
  for (int n : ribbonCounts_) {
    glDrawArrays(GL_TRIANGLE_STRIP, first, n);
    first += n;
    ++stats_.drawCalls;
  }
  glEnable(GL_CULL_FACE);
  stats_.trailVertices += static_cast<int>(ribbon_.size());
  glBindVertexArray(0);
}

// Fog takes the low two bits, the switches one bit each: fog 2, lit and textured without caustics
// is 2 + 4 + 8 = 14. The result runs from 0 to 31, and worlds_ and worldPass_ are indexed by it,
// so a new switch needs twice the slots.
int GlRenderer::WorldVariant::index() const {
  return (fogMode & 3) | (lit ? 4 : 0) | (textured ? 8 : 0) | (caustics ? 16 : 0);
}

// Compiles a variant the first time it is needed and keeps it. A failed one stays in its slot as
// an invalid program, so it gives null from then on without being compiled or logged again.
GlProgram* GlRenderer::worldProgram(const WorldVariant& v) {
  const int i = v.index();
  std::unique_ptr<GlProgram>& p = worlds_[static_cast<std::size_t>(i)];
  if (p) return p->valid() ? p.get() : nullptr;
  std::string defines = "#define FOG_MODE " + std::to_string(v.fogMode) + "\n";
  if (v.lit) defines += "#define LIT\n";
  if (v.textured) defines += "#define TEXTURED\n";
  if (v.caustics) defines += "#define CAUSTICS\n";
  p = std::make_unique<GlProgram>();
  // The temporary strings live until the call has returned, long enough for build() to hand them
  // to GL.
  if (!p->build("world", withCommon(kWorldVs, defines).c_str(), withCommon(kWorldFs, defines).c_str())) {
    spdlog::error("[render] the world shader with {}does not build; what needs it is not drawn", defines);
    return nullptr;
  }
  return p.get();
}

// Puts the variant in use and, on its first use in this pass, gives it the camera, light and
// projector values. Material values are left to drawBatches().
GlProgram* GlRenderer::useWorld(const WorldVariant& v) {
  GlProgram* p = worldProgram(v);
  if (!p) return nullptr;
  p->use();
  std::uint64_t& stamp = worldPass_[static_cast<std::size_t>(v.index())];
  // A program keeps its uniforms while others are in use, so within one camera's pass they need no
  // second upload.
  if (stamp == pass_) return p;
  stamp = pass_;
  setFrameUniforms(*p, *passCamera_);
  const WorldUniforms& u = worldUniforms_;
  p->set("u_toLight", u.toLight);
  p->set("u_lightColor", u.lightColor);
  p->set("u_ambient", u.ambient);
  // Texture units, not texture names: the material's texture on unit 0, the caustics on unit 1.
  p->set("u_mainTex", 0);
  p->set("u_causticTex", 1);
  if (v.caustics) {
    p->set("u_projector", u.projector);
    p->set("u_projBox", u.projBox);
    p->set("u_projDir", u.projDir);
    p->set("u_causticColor", u.causticColor);
  }
  return p;
}

// Reads the window's framebuffer as RGBA bytes, bottom row first as GL stores it. A picture of 4 x
// 2 gives 32 bytes; a zero or negative side gives an empty vector without a GL call.
std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4);
  if (px.empty()) return px;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows without padding, as the size of px assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

}  // namespace marevo
