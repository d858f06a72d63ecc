// Budgets and validity of every generated model, the tunnel's seamless tiling and the mesh kinds
// content can name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "world/art/ArtLibrary.h"
#include "world/art/MeshChecks.h"
#include "world/art/PropMeshes.h"
#include "world/content/ProceduralMesh.h"

namespace marevo::test {
namespace {

// Built on first use and shared by the tests that only look things up. Tests that cache shapes
// with meshFor() make their own library, so that the byte count of this one stays that of its
// named meshes.
const ArtLibrary& library() {
  static const ArtLibrary lib = ArtLibrary::build(Catalogue::load(MAREVO_DATA_DIR));
  return lib;
}

// Both triangle limits are inclusive. With `closed` false, the checks for a closed surface and its
// facing are simply left out.
struct Budget {
  const char* mesh;
  int min, max;
  bool closed;
};

// What a frame on the software rasteriser can afford per model.
const Budget kBudgets[] = {
    {"tunnel", 200, 400, false},     {"rock", 100, 200, true},
    {"boulder", 100, 260, true},     {"pillar", 60, 200, true},
    {"coin", 40, 80, true},          {"gem", 16, 64, true},
    {"chestBase", 12, 80, true},     {"chestLid", 12, 80, true},
    {"bubble", 40, 100, true},       {"coral", 60, 250, false},
    {"seaweed", 30, 120, false},     {"net", 60, 300, true},
    {"mine", 60, 200, false},        {"urchin", 60, 200, false},
    {"marker", 100, 250, true},      {"shark", 300, 700, false},
    {"sharkBoss", 300, 900, false},  {"octopus", 200, 600, false},
    {"pufferfish", 300, 600, false}, {"pufferfishInflated", 300, 700, false},
    {"penguin", 100, 350, false},    {"rock1", 100, 200, true},
    {"rock2", 100, 200, true},       {"coral1", 60, 250, false},
    {"coral2", 60, 250, false},      {"kelp", 30, 120, false},
    {"tunnel1", 200, 400, false},    {"ink", 40, 400, false},
    {"jellyfish", 50, 200, false},
};

class ModelBudget : public ::testing::TestWithParam<Budget> {};

TEST_P(ModelBudget, StaysInItsTriangleBudgetAndIsValid) {
  const Budget& b = GetParam();
  auto mesh = library().mesh(b.mesh);
  ASSERT_TRUE(mesh) << b.mesh;
  RecordProperty("triangles", mesh->triangleCount());
  EXPECT_GE(mesh->triangleCount(), b.min) << b.mesh;
  EXPECT_LE(mesh->triangleCount(), b.max) << b.mesh;
  EXPECT_TRUE(validMesh(*mesh));
  // A signed volume has a meaning only for a closed surface; there a positive value says that the
  // triangles are wound to face outwards.
  if (b.closed) {
    EXPECT_TRUE(closedMesh(*mesh));
    EXPECT_GT(signedVolume(*mesh), 0.0f) << b.mesh << " faces inwards";
  }
}

// The mesh name becomes the end of the test's name, so each name in the table must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Art, ModelBudget, ::testing::ValuesIn(kBudgets),
                         [](const auto& info) { return std::string(info.param.mesh); });

TEST(Tunnel, IsATubeOfAboutTheRunRadiusFacingTheAxis) {
  for (const char* name : {"tunnel", "tunnel1", "tunnel2"}) {
    auto m = library().mesh(name);
    ASSERT_TRUE(m);
    int inward = 0;
    for (int i = 0; i < m->vertexCount(); ++i) {
      const Vec3 p = m->positions()[static_cast<size_t>(i)];
      const float r = std::hypot(p.x, p.y);
      EXPECT_GT(r, 3.0f);
      EXPECT_LT(r, 4.2f);
      EXPECT_GE(p.z, -1e-4f);
      EXPECT_LE(p.z, PropMeshes::kTunnelLength + 1e-4f);
      // The vector (-x, -y, 0) points from the vertex to the axis. At (3.5, 0) a normal of (-1, 0,
      // 0) gives 3.5, so it counts as inward; an outward one gives -3.5.
      if (glm::dot(m->normals()[static_cast<size_t>(i)], Vec3{-p.x, -p.y, 0}) > 0) ++inward;
    }
    EXPECT_EQ(inward, m->vertexCount()) << name << ": every face is seen from inside";
  }
}

// Collects the points that lie at depth z, moved by `shift` along the axis. Being a set of
// quantised positions, it ignores vertex order, repeated vertices and tiny rounding differences,
// so rings of two meshes can be compared directly.
std::set<Key> ring(const Mesh& m, float z, float shift) {
  std::set<Key> out;
  for (const Vec3& p : m.positions())
    if (std::abs(p.z - z) < 1e-4f) out.insert(quantise({p.x, p.y, p.z + shift}));
  return out;
}

TEST(Tunnel, EndRingsMatchSoSectionsOfAnySeedFollowEachOther) {
  const float L = PropMeshes::kTunnelLength;
  std::vector<std::shared_ptr<const Mesh>> sections;
  for (int seed : {0, 1, 2, 9}) sections.push_back(PropMeshes::tunnel(seed).build("t"));
  for (const auto& a : sections) {
    // The far ring is moved back by one length to depth 0, where the near rings lie. Comparing
    // every section with every other, itself included, covers all 16 ways in which the four seeds
    // can follow each other.
    const std::set<Key> end = ring(*a, L, -L);
    EXPECT_EQ(end.size(), static_cast<size_t>(PropMeshes::kTunnelSegments));
    for (const auto& b : sections) EXPECT_EQ(end, ring(*b, 0, 0));
  }
  // The middle is where the seeds make each section its own.
  EXPECT_NE(ring(*sections[0], L / 2, 0), ring(*sections[1], L / 2, 0));
}

// The fish swims up to 3.4 from the axis and is about 0.5 across: no part of the rock, its flat
// faces included, may come nearer the axis than that, or a fish held at the wall is covered.
TEST(Tunnel, NoRockComesInsideTheFishsReach) {
  // The reach is 3.4 plus half the fish's width of 0.5, so 3.65 from the axis.
  constexpr float kReach = 3.4f + 0.25f;
  for (int seed : {0, 1, 2, 9}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto mesh = PropMeshes::tunnel(seed).build("t");
    const auto p = mesh->positions();
    const auto idx = mesh->indices();
    float nearest = 1e9f;
    // Corners alone would not do, as the middle of a flat face lies nearer the axis than its
    // corners. Each triangle is sampled at 45 points: u and v count eighths along two edges from
    // the first corner, and u + v <= 8 keeps the point inside.
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      for (int u = 0; u <= 8; ++u)
        for (int v = 0; u + v <= 8; ++v) {
          const Vec3 q = p[idx[i]] + (p[idx[i + 1]] - p[idx[i]]) * (u / 8.0f) + (p[idx[i + 2]] - p[idx[i]]) * (v / 8.0f);
          nearest = std::min(nearest, std::hypot(q.x, q.y));
        }
    EXPECT_GE(nearest, kReach);
    // The upper limit, 3.85, keeps the narrowest place close to the lane; a tunnel that was merely
    // made wide would pass the check above.
    EXPECT_LE(nearest, kReach + 0.2f) << "the rock still closes in on the fish's lane";
  }
}

TEST(MeshKinds, EveryKindContentMayNameBuildsAValidMeshWithoutComplaint) {
  marevo::testing::LogCapture log;
  for (const std::string& kind : ProceduralMesh::kinds()) {
    auto m = ArtLibrary::meshForKind(kind);
    ASSERT_TRUE(m) << kind;
    EXPECT_TRUE(validMesh(*m)) << kind;
    EXPECT_LE(m->triangleCount(), 1000) << kind;
    EXPECT_NE(std::find(ArtLibrary::kinds().begin(), ArtLibrary::kinds().end(), kind), ArtLibrary::kinds().end())
        << kind << " is not one of the factory's kinds";
  }
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(MeshKinds, ParametersShapeTheMesh) {
  auto small = ArtLibrary::meshForKind("rock", {{"size", 1.0f}, {"seed", 3}});
  auto big = ArtLibrary::meshForKind("rock", {{"size", 3.0f}, {"seed", 3}});
  // The seed is the same for both, so the shape is too and only the scale differs; the widths must
  // then stand as 3 to 1.
  EXPECT_NEAR(big->bounds().size().x / small->bounds().size().x, 3.0f, 0.01f);
  auto other = ArtLibrary::meshForKind("rock", {{"size", 1.0f}, {"seed", 4}});
  EXPECT_NE(small->bounds(), other->bounds()) << "the seed picks another rock";
  auto coin = ArtLibrary::meshForKind("coin", {{"radius", 0.5f}});
  // Extents are half the size of the bounds, so for a disc they equal its radius.
  EXPECT_NEAR(coin->bounds().extents.x, 0.5f, 1e-3f);
  EXPECT_LT(coin->bounds().extents.z, 0.1f) << "a disc facing the run";
}

TEST(MeshKinds, AColourTintsKindsThatHaveTheirOwnColours) {
  const Color red{1, 0, 0, 1};
  for (const char* kind : {"rock", "box", "boulder", "pillar"}) {
    auto m = ArtLibrary::meshForKind(kind, {}, &red);
    for (const Color& c : m->colors()) {
      // Red itself is not checked, so a kind may still vary its brightness from vertex to vertex.
      // Any green or blue left over would show that its own colour came through the tint.
      ASSERT_FLOAT_EQ(c.g, 0.0f) << kind;
      ASSERT_FLOAT_EQ(c.b, 0.0f) << kind;
    }
  }
}

TEST(MeshKinds, AnUnknownKindIsLoggedAndDrawnAsABox) {
  marevo::testing::LogCapture log;
  auto m = ArtLibrary::meshForKind("teapot");
  ASSERT_TRUE(m);
  // Six faces of two triangles each mark the fallback box.
  EXPECT_EQ(m->triangleCount(), 12);
  EXPECT_TRUE(log.any("[art]"));
  EXPECT_TRUE(log.any("teapot"));
}

TEST(MeshKinds, EqualDescriptionsShareOneMesh) {
  ArtLibrary lib;
  ProceduralMesh a, b, c;
  a.kind = b.kind = c.kind = "rock";
  a.params = b.params = {{"size", 1.5f}};
  c.params = {{"size", 2.0f}};
  // What is compared is the returned pointers, not the contents: two equal meshes built separately
  // would fail here.
  EXPECT_EQ(lib.meshFor(a), lib.meshFor(b));
  EXPECT_NE(lib.meshFor(a), lib.meshFor(c));
}

TEST(Library, ItsByteCountHoldsEachCachedShapeOnce) {
  ArtLibrary lib;
  EXPECT_EQ(lib.bytes(), 0u);
  ProceduralMesh a, c;
  a.kind = c.kind = "rock";
  a.params = {{"size", 1.5f}};
  c.params = {{"size", 2.0f}};
  const std::size_t first = lib.meshFor(a)->bytes();
  // The repeated request must be met from the cache and leave the count as it was.
  lib.meshFor(a);
  EXPECT_EQ(lib.bytes(), first) << "a shared shape is counted once";
  const std::size_t second = lib.meshFor(c)->bytes();
  EXPECT_EQ(lib.bytes(), first + second);
}

TEST(Library, ShapesNothingHoldsAreLetGoAndHeldOnesKept) {
  ArtLibrary lib;
  ProceduralMesh a, c;
  a.kind = c.kind = "rock";
  a.params = {{"size", 1.5f}};
  c.params = {{"size", 2.0f}};
  // `held` keeps the first shape in use, while the result for `c` is dropped at once. That leaves
  // exactly one shape for dropUnusedShapes() to let go, and none on the second call.
  const auto held = lib.meshFor(a);
  lib.meshFor(c);
  EXPECT_EQ(lib.dropUnusedShapes(), 1);
  EXPECT_EQ(lib.bytes(), held->bytes());
  EXPECT_EQ(lib.meshFor(a), held) << "a held shape is still shared";
  EXPECT_EQ(lib.dropUnusedShapes(), 0);
}

TEST(Library, ItsByteCountHoldsEveryFishOnce) {
  std::size_t named = 0;
  for (const std::string& name : library().meshNames()) named += library().mesh(name)->bytes();
  // The fish are among the named meshes; counting them again would double them.
  EXPECT_EQ(library().bytes(), named);
}

TEST(MeshKinds, NonsenseParametersStillGiveASaneMesh) {
  const float nan = std::nanf("");
  for (const std::string& kind : ArtLibrary::kinds()) {
    // Each kind gets three sets of values: zero or negative, not a number, and far too large. The
    // limits below then require clamping: a size or count of 1e5 may not give a half-width above
    // 1000 or more than 2000 triangles.
    for (const std::map<std::string, float>& p : std::vector<std::map<std::string, float>>{
             {{"size", -4.0f}, {"radius", -1.0f}, {"height", 0.0f}, {"count", -3.0f}},
             {{"size", nan}, {"radius", nan}, {"seed", nan}, {"length", nan}},
             {{"size", 1e5f}, {"count", 1e5f}, {"seed", -1e5f}}}) {
      auto m = ArtLibrary::meshForKind(kind, p);
      ASSERT_TRUE(m) << kind;
      EXPECT_TRUE(validMesh(*m)) << kind;
      EXPECT_LE(m->triangleCount(), 2000) << kind;
      EXPECT_LE(m->bounds().extents.x, 1000.0f) << kind;
    }
  }
}

TEST(Library, MaterialsCarryTheWorldShadersProperties) {
  for (const char* name : {"World", "Tunnel", "Fish", "Glow", "Clear", "Ink", "Bubble", "Trail"}) {
    auto m = library().material(name);
    ASSERT_TRUE(m) << name;
    EXPECT_TRUE(m->hasColor("_RefrColor")) << name << ": the stage tints it";
    EXPECT_TRUE(m->hasFloat("_EmissionMultiplayer")) << name;
  }
  EXPECT_GT(library().material("Glow")->getFloat("_EmissionMultiplayer"), 0.0f);
  EXPECT_LT(library().material("Clear")->color().a, 1.0f) << "bubbles are see-through";
  EXPECT_EQ(ArtLibrary::materialForKind("coin"), "Glow");
  EXPECT_EQ(ArtLibrary::materialForKind("rock"), "World");
}

TEST(MeshKinds, DressingAContentTemplateGivesEachDescribedObjectARenderer) {
  ArtLibrary lib = ArtLibrary::build(Catalogue{});
  GameObject section("Section");
  auto& rock = section.createChild("Rock").addComponent<ProceduralMesh>();
  rock.kind = "rock";
  rock.params = {{"size", 2.0f}};
  auto& coin = section.createChild("Coins").createChild("Coin").addComponent<ProceduralMesh>();
  coin.kind = "coin";
  section.createChild("Empty");
  EXPECT_EQ(lib.dress(section), 2);
  // A second pass must find nothing left to do, so dressing the same template again adds no
  // further renderers.
  EXPECT_EQ(lib.dress(section), 0) << "dressed once only";
  auto* r = section.find("Coins/Coin")->getComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->drawable());
  EXPECT_EQ(r->sharedMaterial(), lib.material("Glow"));
  EXPECT_EQ(r->mesh()->name(), "coin");
  EXPECT_FALSE(section.find("Empty")->getComponent<MeshRenderer>());
  // The rock's surface is uneven, so its width need only be near the requested 2.0: from 1.4 to
  // 2.6 passes.
  EXPECT_NEAR(section.find("Rock")->getComponent<MeshRenderer>()->mesh()->bounds().size().x, 2.0f, 0.6f);
}

TEST(Library, UnknownNamesAreLoggedNotFatal) {
  marevo::testing::LogCapture log;
  EXPECT_FALSE(library().mesh("nothing"));
  EXPECT_FALSE(library().model("Nothing"));
  EXPECT_FALSE(library().fish(999));
  EXPECT_FALSE(library().trail(-1));
  // Each of the four lookups must log exactly one warning. When this test runs alone, the shared
  // library is also built while the capture is on, so building it must log none.
  EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
}  // namespace marevo::test
