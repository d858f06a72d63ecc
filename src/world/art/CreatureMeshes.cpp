// Creature geometry; sharks and pufferfish come from the fish shapes, the rest is put together
// from the primitive shapes.
#include "world/art/CreatureMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "world/art/FishBuilder.h"

namespace marevo {

namespace {
// Builds the triangle meshes of the hazard creatures, each in a fresh MeshBuilder returned by
// value, with no state kept between calls. Sharks and pufferfish start from fish geometry made
// from a look and a fixed seed; the others are assembled from ellipsoids, tubes, cones and fans.
// Order matters inside a method: recolouring and stretching act on the triangles present so far,
// and where the swim channel is written here, that comes last so it covers the added parts too.
constexpr float kPi = 3.14159265359f;
using B = MeshBuilder;

FishLook look(const char* shape, std::uint32_t body, std::uint32_t accent, std::uint32_t fins, float length,
              const char* pattern = "none") {
  FishLook l;
  l.shape = shape;
  l.pattern = pattern;
  l.body = B::rgb(body);
  l.accent = B::rgb(accent);
  l.fins = B::rgb(fins);
  l.length = length;
  return l;
}

// Teeth along the lower jaw: white points that read as a mouth at speed.
void teeth(B& b, float length, float width, float z, int count) {
  for (int i = 0; i < count; ++i) {
    // Spreads the teeth evenly over an arc from 27 to 153 degrees; six teeth are about 25 degrees
    // apart. The count must be at least two, because the step divides by count - 1.
    const float a = kPi * (0.15f + 0.7f * static_cast<float>(i) / static_cast<float>(count - 1));
    const Vec3 p{width * std::cos(a), -0.03f * length, z - 0.06f * length * std::sin(a)};
    b.cone(p, p + Vec3{0, -0.04f * length, 0.01f * length}, 0.012f * length, 3, Color{1, 1, 1, 1});
  }
}
}  // namespace

MeshBuilder CreatureMeshes::shark() {
  B b = FishBuilder::geometry(look("shark", 0x6a7a8a, 0xdde6ee, 0x56667a, 2.4f), 101);
  teeth(b, 2.4f, 0.12f, 1.05f, 6);
  FishBuilder::writeSwimChannel(b, 1.0f);
  return b;
}

MeshBuilder CreatureMeshes::sharkBoss() {
  B b = FishBuilder::geometry(look("shark", 0x2e3a4e, 0xb8c4d0, 0x1a2230, 4.5f, "bands"), 202);
  // The smaller shark's mouth scaled by 4.5 / 2.4 = 1.875: width 0.12 becomes about 0.22 and z
  // 1.05 about 1.95.
  teeth(b, 4.5f, 0.22f, 1.95f, 10);
  // Red eyes over the fish eyes: the boss must read as a different animal.
  for (float side : {1.0f, -1.0f}) {
    const Vec3 e{side * 0.38f, 0.17f, 1.66f};             // where the fish eye sits on a body this long
    b.ellipsoid(e, Vec3{0.13f}, 6, 4, B::rgb(0xff2a1a));  // big enough to hide the white eye
  }
  FishBuilder::writeSwimChannel(b, 1.0f);
  return b;
}

MeshBuilder CreatureMeshes::octopus() {
  B b;
  const Color skin = B::rgb(0xc8456a), dark = B::rgb(0x8a2a4a), pale = B::rgb(0xf0a0b4);
  const int headFaces = b.triangleCount();
  b.ellipsoid({0, 0.55f, -0.1f}, {0.45f, 0.55f, 0.5f}, 8, 6, skin);
  // Runs before the arms and eyes are added, since it recolours everything up to the current last
  // face. Hashing the face index keeps the pattern the same on each build.
  for (int f = headFaces; f < b.triangleCount(); ++f)
    if (B::hash(f, 7, 3) < 0.25f) b.face(f).color = dark;  // spots
  for (int i = 0; i < 8; ++i) {
    // The half step puts the arms at 22.5, 67.5, 112.5 degrees and so on, which leaves a gap
    // straight ahead at 90.
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 8.0f;
    const Vec3 d{std::cos(a), 0, std::sin(a)};
    std::vector<B::Ring> rings;
    for (int k = 0; k < 4; ++k) {
      const float t = static_cast<float>(k) / 3.0f;
      B::Ring r;
      // From root to tip the arm reaches from 0.25 out to 0.8 and drops from 0.15 to 0; the
      // squared term levels it off near the end.
      r.center = d * (0.25f + 0.55f * t) + Vec3{0, 0.15f - 0.35f * t + 0.2f * t * t, 0};
      r.x = {0, 1, 0};
      r.y = glm::cross(glm::normalize(d + Vec3{0, -0.4f + 0.5f * t, 0}), r.x);
      r.rx = r.ry = 0.12f * (1.0f - 0.75f * t);
      r.color = k % 2 ? skin : pale;
      rings.push_back(r);
    }
    b.tube(rings, 5, false, true, 0.03f);
  }
  for (float side : {1.0f, -1.0f}) {
    b.ellipsoid({side * 0.2f, 0.55f, 0.33f}, Vec3{0.11f}, 6, 4, Color{1, 1, 1, 1});
    // The pupil's front lies at z 0.47, just ahead of the white's at 0.44, so it shows through.
    b.ellipsoid({side * 0.2f, 0.55f, 0.42f}, Vec3{0.05f}, 4, 3, Color{0.05f, 0.05f, 0.08f, 1});
  }
  return b;
}

MeshBuilder CreatureMeshes::inkCloud(int seed) {
  B b;
  for (int i = 0; i < 5; ++i) {
    const Vec3 p = Vec3{B::hash(i, 1, seed) - 0.5f, B::hash(i, 2, seed) - 0.5f, B::hash(i, 3, seed) - 0.5f} * 0.6f;
    b.ellipsoid(p, Vec3{0.2f + 0.15f * B::hash(i, 4, seed)}, 6, 4, Color{0.08f, 0.06f, 0.12f, 0.8f});
  }
  return b;
}

MeshBuilder CreatureMeshes::pufferfish() {
  // Look and seed must stay equal to those in pufferfishInflated, or the fish would change its
  // appearance as it puffs up.
  return FishBuilder::geometry(look("puffer", 0xe8c84a, 0xfff2c0, 0x8a6a2a, 0.9f, "spots"), 303);
}

MeshBuilder CreatureMeshes::pufferfishInflated() {
  return FishBuilder::inflated(look("puffer", 0xe8c84a, 0xfff2c0, 0x8a6a2a, 0.9f, "spots"), 303);
}

MeshBuilder CreatureMeshes::penguin() {
  // Swimming flat out: the body along z, the white belly down.
  B b;
  const Color black = B::rgb(0x1a1e28), white = B::rgb(0xf4f4f0), orange = B::rgb(0xff9a1a);
  const int bodyFaces = b.triangleCount();
  b.ellipsoid({0, 0, 0}, {0.3f, 0.28f, 0.3f}, 8, 6, black);
  // Stretches the body to a half length of 0.6 while it is still alone in the builder, so the head
  // and beak keep their proportions.
  b.transform(glm::scale(Mat4(1.0f), Vec3{1, 1, 2.0f}), 0);
  for (int f = bodyFaces; f < b.triangleCount(); ++f)
    if (b.faceCenter(f).y < -0.05f) b.face(f).color = white;
  b.ellipsoid({0, 0.08f, 0.62f}, Vec3{0.2f}, 6, 4, black);
  b.cone({0, 0.06f, 0.78f}, {0, 0.03f, 0.98f}, 0.06f, 4, orange);
  for (float side : {1.0f, -1.0f}) {
    b.fan({{side * 0.28f, 0, 0.25f}, {side * 0.7f, -0.08f, -0.05f}, {side * 0.28f, 0, -0.05f}}, black, true);
    b.fan({{side * 0.08f, -0.1f, -0.58f}, {side * 0.16f, -0.12f, -0.8f}, {0, -0.1f, -0.78f}}, orange, true);
    b.ellipsoid({side * 0.12f, 0.15f, 0.72f}, Vec3{0.04f}, 4, 3, Color{1, 1, 1, 1});
  }
  FishBuilder::writeSwimChannel(b, 0.4f);
  return b;
}

MeshBuilder CreatureMeshes::jellyfish(const Color& c) {
  B b;
  b.ellipsoid({0, 0, 0}, {0.45f, 0.3f, 0.45f}, 10, 5, Color{c.r, c.g, c.b, 0.7f});
  for (int i = 0; i < 6; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 6.0f;
    const Vec3 top{0.3f * std::cos(a), -0.05f, 0.3f * std::sin(a)};
    const int firstFace = b.triangleCount();
    b.fan({top, top + Vec3{0.05f, 0, 0}, top + Vec3{0.1f * std::cos(a), -0.9f, 0}}, B::shade(c, 1.2f), false);
    // Starts at this tentacle's first face, so the flat strip is visible from both sides and the
    // bell is left as it is.
    b.doubleSide(firstFace);
  }
  return b;
}

}  // namespace marevo
