// The parametric fish of the skins: budgets, the swim channel, and that every skin looks its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailEffect.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "world/art/ArtLibrary.h"
#include "world/art/FishBuilder.h"
#include "world/art/MeshChecks.h"

namespace marevo::test {
namespace {

// Builds the art library once from the catalogue in the data directory and checks the generated
// fish, models and trails against the entries they came from. Two lazily built statics feed the
// tests, so the catalogue is loaded and the library generated a single time and then shared as
// const. The mesh tests walk the skins by number and measure vertices and colours directly. The
// ArtModels tests instantiate a template into the fixture's engine and, where behaviour over time
// matters, step frames before reading the copy.
const Catalogue& catalogue() {
  static const Catalogue c = Catalogue::load(MAREVO_DATA_DIR);
  return c;
}
// Calling catalogue() inside the initialiser forces the catalogue to exist first. Statics are
// destroyed in reverse order of construction, so the library also goes before the catalogue it was
// built from.
const ArtLibrary& library() {
  static const ArtLibrary lib = ArtLibrary::build(catalogue());
  return lib;
}

TEST(FishArt, OneValidFishOfThreeToSixHundredTrianglesPerSkin) {
  // The lower bound also stops an empty catalogue from passing: the loop below would then check
  // nothing.
  ASSERT_GE(library().fishCount(), 36);
  EXPECT_EQ(library().fishCount(), static_cast<int>(catalogue().skins.size()));
  for (int n = 0; n < library().fishCount(); ++n) {
    auto m = library().fishMesh(n);
    ASSERT_TRUE(m);
    EXPECT_TRUE(validMesh(*m)) << "skin " << n;
    RecordProperty("skin" + std::to_string(n), m->triangleCount());
    RecordProperty("skinLow" + std::to_string(n), library().fishMeshLow(n)->triangleCount());
    EXPECT_GE(m->triangleCount(), 300) << "skin " << n;
    EXPECT_LE(m->triangleCount(), 600) << "skin " << n;
    // Facing +z, as long as the skin says (within the fins' reach).
    const float length = catalogue().skins[static_cast<size_t>(n)].look.length;
    const std::string& shape = catalogue().skins[static_cast<size_t>(n)].look.shape;
    // The seahorse shape is exempt from both length checks. For the others a look length of 2
    // allows a z size from 1.5 to 2.5 and needs the front beyond z = 0.8, so a fish built facing
    // backwards or far off its origin fails.
    if (shape != "seahorse") {
      EXPECT_NEAR(m->bounds().size().z, length, 0.25f * length) << "skin " << n;
      EXPECT_GT(m->bounds().max().z, 0.4f * length) << "skin " << n << ": the nose leads";
    }
  }
}

// Size of the model and the spread of its face colours: two skins that read alike at speed would
// have nearly the same signature.
struct Signature {
  // Bounding-box extents in model units, compared with the colour values without any scaling.
  Vec3 size{0, 0, 0};
  Vec3 meanColor{0, 0, 0};
  // Standard deviation per channel. A half black, half white fish and a plain grey one share the
  // mean 0.5, but their spreads are 0.5 and 0.
  Vec3 colorSpread{0, 0, 0};
};

// Gathers area-weighted sums of the face colour and its square in one pass, then derives mean and
// spread from them. Weighting by area keeps a cluster of tiny triangles, such as an eye, from
// counting as much as a flank. The mesh must have some surface, because the sums are divided by
// its total area.
Signature signature(const Mesh& m) {
  Signature s;
  s.size = m.bounds().size();
  const auto idx = m.indices();
  double area = 0;
  glm::dvec3 sum{0}, sq{0};
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = m.positions()[idx[t]], b = m.positions()[idx[t + 1]], c = m.positions()[idx[t + 2]];
    // The cross product's length is the area of the parallelogram on the two edges, so half of it
    // is the triangle.
    const double w = 0.5 * glm::length(glm::cross(b - a, c - a));
    // The first corner's colour stands for the whole face.
    const Color k = m.colors()[idx[t]];
    const glm::dvec3 v{k.r, k.g, k.b};
    sum += v * w;
    sq += v * v * w;
    area += w;
  }
  const glm::dvec3 mean = sum / area;
  s.meanColor = Vec3(mean);
  // Variance is the mean of the squares minus the square of the mean. Equal areas of 0.2 and 0.8
  // give 0.34 - 0.25 = 0.09, a spread of 0.3. On a uniform channel rounding can leave a tiny
  // negative number, and the clamp keeps the root from turning it into NaN.
  s.colorSpread = Vec3(glm::sqrt(glm::max(sq / area - mean * mean, glm::dvec3(0))));
  return s;
}

// The largest difference among the nine components, not a sum, so one clearly different trait is
// enough to tell two skins apart and many negligible ones never add up to a pass.
float distance(const Signature& a, const Signature& b) {
  const Vec3 d[] = {glm::abs(a.size - b.size), glm::abs(a.meanColor - b.meanColor),
                    glm::abs(a.colorSpread - b.colorSpread)};
  float m = 0;
  for (const Vec3& v : d) m = std::max({m, v.x, v.y, v.z});
  return m;
}

TEST(FishArt, EverySkinLooksDifferentFromEveryOther) {
  const int n = library().fishCount();
  std::vector<Signature> sigs;
  // Each mesh is measured once here, since the pair loop reads every signature many times; 36
  // skins already make 630 pairs.
  for (int i = 0; i < n; ++i) sigs.push_back(signature(*library().fishMesh(i)));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      EXPECT_GT(distance(sigs[i], sigs[j]), 0.04f) << catalogue().skins[static_cast<size_t>(i)].name << " and "
                                                   << catalogue().skins[static_cast<size_t>(j)].name;
}

TEST(FishArt, ThePatternIsPaintedInTheAccentColour) {
  for (const SkinEntry& skin : catalogue().skins) {
    // Skins with these three pattern values are not held to showing the exact accent colour.
    if (skin.look.pattern == "none" || skin.look.pattern == "gradient" || skin.look.pattern == "scales") continue;
    auto m = library().fishMesh(skin.number);
    const Color a = skin.look.accent;
    const bool found = std::any_of(m->colors().begin(), m->colors().end(), [&](const Color& c) {
      // Compared per channel within 0.01, leaving alpha out.
      return std::abs(c.r - a.r) < 0.01f && std::abs(c.g - a.g) < 0.01f && std::abs(c.b - a.b) < 0.01f;
    });
    // A dark back shades some accent faces, but a pattern always shows the accent itself somewhere.
    EXPECT_TRUE(found) << skin.name << " (" << skin.look.pattern << ")";
  }
}

// The first texture coordinate is the place along the body, 0 at the foremost vertex and 1 at the
// rearmost; the second is how strongly that vertex swims. With z running from 1 to -1, a vertex at
// z = 0.6 has uv.x = 0.2 and must not move, while one at z = 0.5 has 0.25 and may.
TEST(FishArt, SwimChannelRunsFromStillHeadToFullTail) {
  for (int n = 0; n < library().fishCount(); ++n) {
    auto m = library().fishMesh(n);
    float zMax = -1e9f, zMin = 1e9f;
    // The extremes need a pass of their own, because the expected uv.x of any vertex depends on
    // the full length of the mesh.
    for (const Vec3& p : m->positions()) {
      zMax = std::max(zMax, p.z);
      zMin = std::min(zMin, p.z);
    }
    float maxWeight = 0;
    for (int i = 0; i < m->vertexCount(); ++i) {
      const Vec3 p = m->positions()[static_cast<size_t>(i)];
      const Vec2 uv = m->uvs()[static_cast<size_t>(i)];
      ASSERT_NEAR(uv.x, (zMax - p.z) / (zMax - zMin), 1e-4f) << "skin " << n;
      ASSERT_GE(uv.y, 0.0f);
      ASSERT_LE(uv.y, 1.0f);
      if (uv.x < 0.25f) {
        // Compared exactly: even a small weight here would make the head sway.
        ASSERT_EQ(uv.y, 0.0f) << "skin " << n << ": the head stays still";
      }
      maxWeight = std::max(maxWeight, uv.y);
    }
    // Only the strongest weight is tested, so a skin may swim gently but not stay rigid.
    EXPECT_GT(maxWeight, 0.2f) << "skin " << n << ": the tail swims";
  }
}

TEST(FishArt, TheLowDetailFishIsTheSameFishForAThirdOfTheCost) {
  for (int n = 0; n < library().fishCount(); ++n) {
    auto full = library().fishMesh(n);
    auto low = library().fishMeshLow(n);
    ASSERT_TRUE(low);
    EXPECT_TRUE(validMesh(*low)) << "skin " << n;
    // Both limits apply, and the tighter one depends on the full mesh: 300 triangles allow at most
    // 150 in the low one, while 600 would allow 300 and the fixed cap of 220 takes over.
    EXPECT_LE(low->triangleCount(), 220) << "skin " << n;
    EXPECT_LE(low->triangleCount() * 2, full->triangleCount()) << "skin " << n;
    const Vec3 a = full->bounds().size(), b = low->bounds().size();
    // The constant 0.02 gives thin axes some room. A width of 0.1 may differ by 0.04, a length of
    // 2 by 0.42.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], a[i], 0.2f * a[i] + 0.02f) << "skin " << n << " axis " << i;
    float maxWeight = 0;
    for (const Vec2& uv : low->uvs()) maxWeight = std::max(maxWeight, uv.y);
    EXPECT_GT(maxWeight, 0.2f) << "skin " << n << ": the low fish swims too";
  }
}

TEST(FishArt, AnUnknownShapeIsLoggedAndDrawnRound) {
  // Must be alive before the build, or the message would be logged with nothing capturing it.
  marevo::testing::LogCapture log;
  FishLook look;
  look.shape = "dragon";
  look.body = {1, 0, 0, 1};
  auto m = FishBuilder::build(look, 1, "odd");
  EXPECT_TRUE(validMesh(*m));
  EXPECT_TRUE(log.any("[art]"));
}

// The templates belong to the library shared by all tests, so these tests change only the copies
// they instantiate.
class ArtModels : public EngineFixture {};

TEST_F(ArtModels, ACopiedFishSwimsDrivenByItsAnimator) {
  const GameObject* tpl = library().fish(3);
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(tpl->isTemplate());
  GameObject& fish = engine.instantiate(*tpl);
  auto* r = fish.getComponent<AnimatedMeshRenderer>();
  ASSERT_TRUE(r);
  // Compares the mesh handles, so the copy has to share the library's mesh rather than carry a
  // duplicate.
  EXPECT_EQ(r->mesh(), library().fishMesh(3));
  ASSERT_TRUE(r->sharedMaterial());
  // The renderer must follow the animator on the copy itself. A reference left pointing at the
  // template's animator would ignore the setSpeed call below.
  EXPECT_EQ(r->animator(), fish.getComponent<Animator>());
  frames(10);
  const float moving = r->phase();
  EXPECT_GT(moving, 0.0f);
  fish.getComponent<Animator>()->setSpeed(0);
  frames(10);
  EXPECT_FLOAT_EQ(r->phase(), moving) << "a stopped animator stops the swim";
}

TEST_F(ArtModels, ChestLidIsItsOwnObjectHingedAtTheBack) {
  GameObject& chest = engine.instantiate(*library().model("Chest"));
  GameObject* lid = chest.find("Lid");
  ASSERT_TRUE(lid);
  ASSERT_TRUE(chest.find("Base"));
  auto* r = lid->getComponent<MeshRenderer>();
  ASSERT_TRUE(r && r->mesh());
  // The lid's mesh starts at about z = 0 and lies in front of and above its origin. Turning the
  // lid object therefore swings it about its lower back edge; with a centred origin it would turn
  // through the base.
  EXPECT_NEAR(r->mesh()->bounds().min().z, -0.01f, 0.02f) << "the hinge is the lid's origin";
  EXPECT_GE(r->mesh()->bounds().min().y, -1e-4f);
}

TEST_F(ArtModels, OctopusInkWaitsUntilAskedThenBursts) {
  GameObject& octopus = engine.instantiate(*library().model("Octopus"));
  auto* ink = octopus.find("Ink")->getComponent<ParticleEffect>();
  ASSERT_TRUE(ink);
  // Letting frames pass before play shows that the effect does not start by itself.
  frames(3);
  EXPECT_EQ(ink->particleCount(), 0);
  ink->play();
  frames(2);
  // More than 20 particles after two frames calls for a burst rather than a slow stream.
  EXPECT_GT(ink->particleCount(), 20);
}

TEST_F(ArtModels, PufferfishHasItsInflatedFormReadyButHidden) {
  GameObject& puffer = engine.instantiate(*library().model("Pufferfish"));
  GameObject* normal = puffer.find("Normal");
  GameObject* inflated = puffer.find("Inflated");
  ASSERT_TRUE(normal && inflated);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(inflated->activeSelf());
  const float small = normal->getComponent<AnimatedMeshRenderer>()->mesh()->bounds().size().x;
  const float big = inflated->getComponent<MeshRenderer>()->mesh()->bounds().size().x;
  // Widths are compared across two kinds of renderer: the normal form is animated, the inflated
  // one is a plain mesh.
  EXPECT_GT(big, 1.4f * small);
}

TEST_F(ArtModels, EveryModelDrawsSomething) {
  for (const std::string& name : library().modelNames()) {
    const GameObject* tpl = library().model(name);
    ASSERT_TRUE(tpl) << name;
    const auto renderers = tpl->getComponentsInChildren<Renderer>(true);
    const auto particles = tpl->getComponentsInChildren<ParticleEffect>(true);
    // A model made only of particles passes, but each renderer that is present must be drawable.
    EXPECT_FALSE(renderers.empty() && particles.empty()) << name;
    for (const Renderer* r : renderers) EXPECT_TRUE(r->drawable()) << name;
  }
}

// A trail exists in two forms, a bare style and a template object with a TrailEffect. Both are
// compared with the same catalogue entry, so they cannot drift apart in time or width.
TEST(TrailArt, EachTrailTakesItsCatalogueLook) {
  ASSERT_EQ(library().trailCount(), static_cast<int>(catalogue().trails.size()));
  for (const TrailEntry& t : catalogue().trails) {
    const TrailStyle* s = library().trail(t.number);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->time, t.look.time);
    EXPECT_FLOAT_EQ(s->startWidth, t.look.width);
    EXPECT_LT(s->endWidth, s->startWidth);
    EXPECT_FLOAT_EQ(s->startColor.r, t.look.color.r);
    EXPECT_FLOAT_EQ(s->endColor.a, 0.0f) << "a trail fades out";
    const GameObject* m = library().trailModel(t.number);
    ASSERT_TRUE(m);
    auto* effect = m->getComponent<TrailEffect>();
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->time(), t.look.time);
    EXPECT_FLOAT_EQ(effect->startWidth(), t.look.width);
    // Tested in both directions: a special trail needs the Extra child and an ordinary one must
    // not have it.
    EXPECT_EQ(m->find("Extra") != nullptr, t.look.special) << t.name;
  }
}

}  // namespace
}  // namespace marevo::test
