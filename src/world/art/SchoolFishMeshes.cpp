// The small fish of the schools: a five-ring faceted body, a forked tail and a dorsal fin.
#include "world/art/SchoolFishMeshes.h"

#include <cmath>

#include "world/art/FishBuilder.h"

namespace marevo {

const std::vector<SchoolFishMeshes::Species>& SchoolFishMeshes::species() {
  using B = MeshBuilder;
  static const std::vector<Species> table = {
      {"Sardine", B::rgb(0x3f6f9a), B::rgb(0xdfeef6), B::rgb(0x8fb3cc), 0.62f, 0.17f, 0.08f, 0, 9},
      {"Tang", B::rgb(0xffd21f), B::rgb(0xfff1a0), B::rgb(0xf2a900), 0.52f, 0.34f, 0.07f, 0, 6},
      {"Clown", B::rgb(0xff6a1a), B::rgb(0xffb070), B::rgb(0x1a1a1a), 0.48f, 0.26f, 0.10f, 2, 6},
      {"Chromis", B::rgb(0x2fb4ff), B::rgb(0x9fe6ff), B::rgb(0x1e7fd0), 0.44f, 0.26f, 0.09f, 0, 8},
      {"Anthias", B::rgb(0xff5fa8), B::rgb(0xffc0dc), B::rgb(0xffd23a), 0.50f, 0.22f, 0.08f, 0, 7},
  };
  return table;
}

MeshBuilder SchoolFishMeshes::fish(const Species& s, Detail detail) {
  const bool far = detail == Detail::Far;
  MeshBuilder b;
  const float L = s.length;
  const float body = L * 0.78f;  // the rest is the tail fin
  // Ring profile along the body from the nose (t = 0) to the tail stem (t = 1).
  constexpr float kT[] = {0.0f, 0.18f, 0.45f, 0.75f, 1.0f};
  constexpr float kR[] = {0.15f, 0.85f, 1.0f, 0.6f, 0.18f};
  constexpr int kFarRings[] = {0, 2, 4};
  const int segments = far ? 4 : 5;
  std::vector<MeshBuilder::Ring> rings;
  for (int k = 0; k < (far ? 3 : 5); ++k) {
    const int i = far ? kFarRings[k] : k;
    MeshBuilder::Ring r;
    r.center = {0, 0, L * 0.5f - kT[i] * body};
    // cross(x, y) must point the way later rings go (-z): x = -right, y = up.
    r.x = {-1, 0, 0};
    r.y = {0, 1, 0};
    r.rx = s.width * L * kR[i];
    r.ry = s.height * L * kR[i];
    bool band = s.stripes > 0 && (i == 1 || (s.stripes > 1 && i == 3));
    r.color = band ? Color::white() : MeshBuilder::mix(s.back, s.belly, 0.35f);
    rings.push_back(r);
  }
  const int first = b.vertexCount();
  b.tube(rings, segments, !far, !far, L * 0.04f);
  // Countershading: the back darker than the belly.
  for (int v = first; v < b.vertexCount(); ++v) {
    const float up = b.position(v).y / std::max(1e-4f, s.height * L);
    const Color c = b.color(v);
    if (c.r > 0.99f && c.g > 0.99f && c.b > 0.99f) continue;  // a white band stays white
    b.color(v) = up >= 0 ? MeshBuilder::mix(c, s.back, std::min(1.0f, up * 1.3f))
                         : MeshBuilder::mix(c, s.belly, std::min(1.0f, -up * 1.3f));
  }
  // Forked tail: two triangles from the stem, double-sided.
  const float stem = L * 0.5f - body;
  const float tip = -L * 0.5f;
  const float spread = s.height * L * 1.1f;
  int f = b.triangleCount();
  {
    const int a = b.vertex({0, 0, stem + L * 0.02f}, s.fin);
    const int up = b.vertex({0, spread, tip}, s.fin);
    const int mid = b.vertex({0, 0, tip + L * 0.08f}, s.fin);
    const int dn = b.vertex({0, -spread, tip}, s.fin);
    b.triangle(a, mid, up);
    b.triangle(a, dn, mid);
  }
  // Dorsal fin.
  if (!far) {
    const float top = s.height * L * 0.9f;
    const int a = b.vertex({0, top, L * 0.18f}, s.fin);
    const int c = b.vertex({0, top, -L * 0.12f}, s.fin);
    const int peak = b.vertex({0, top + s.height * L * 0.7f, -L * 0.05f}, s.fin);
    b.triangle(a, c, peak);
  }
  b.doubleSide(f);
  FishBuilder::writeSwimChannel(b, 1.0f);
  return b;
}

std::vector<Vec3> SchoolFishMeshes::schoolOffsets(int n, int seed, float spacing) {
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>(std::max(0, n)));
  // A loose lens of fish: a golden-angle spiral seen from the front, staggered along z.
  for (int i = 0; i < n; ++i) {
    const float r = spacing * std::sqrt(static_cast<float>(i) + 0.3f);
    const float a = static_cast<float>(i) * 2.39996f + static_cast<float>(seed);
    const float jitter = MeshBuilder::hash(i, 3, seed) - 0.5f;
    out.push_back({r * std::cos(a), r * 0.7f * std::sin(a), jitter * spacing * 2.5f});
  }
  return out;
}

}  // namespace marevo
