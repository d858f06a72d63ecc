// Materials: shared between renderers until one asks for its own instance; typed properties; the
// global shader values and the atmosphere settings.
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderProperty.h"

namespace marevo {
namespace {

// Builds materials, renderers and global shader values directly and checks who sees a change.
// Renderers hold a material by shared pointer until material() gives one its own instance, so the
// sharing tests write through one renderer and read through the other. The property tests rely on
// a name keeping the kind it was first set with. Global shader and render settings belong to the
// process, not to the engine; the base fixture resets them before each test.
const Color kWater{0.1f, 0.4f, 0.6f, 1.0f};
const Color kRed{1, 0, 0, 1};

class MaterialTest : public testing::RenderFixture {};

TEST_F(MaterialTest, RenderersShareAMaterialUntilOneAsksForItsOwn) {
  auto water = Material::create("World", "Water");
  water->setColor("_RefrColor", kWater);
  auto& a = engine.createObject("a").addComponent<MeshRenderer>();
  auto& b = engine.createObject("b").addComponent<MeshRenderer>();
  a.setSharedMaterial(water);
  b.setSharedMaterial(water);

  // A change to the shared material shows on both.
  b.sharedMaterial()->setFloat("_EmissionMultiplayer", 2.0f);
  EXPECT_FLOAT_EQ(a.sharedMaterial()->getFloat("_EmissionMultiplayer"), 2.0f);

  // The first call to material() copies the shared one and switches this renderer over to the
  // copy. Code that merely wants to read should use sharedMaterial(), or it splits the renderer
  // off from the others.
  Material& own = a.material();
  own.setColor("_RefrColor", kRed);
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_EQ(a.sharedMaterial().get(), &own) << "after the copy the renderer's material is its instance";
  EXPECT_EQ(&a.material(), &own) << "asking again gives the same instance";
  EXPECT_EQ(own.name(), "Water (Instance)");
  EXPECT_FLOAT_EQ(own.getFloat("_EmissionMultiplayer"), 2.0f) << "the instance starts as a copy";
  EXPECT_EQ(water->getColor("_RefrColor"), kWater) << "the shared one is untouched";
  EXPECT_EQ(b.sharedMaterial()->getColor("_RefrColor"), kWater);

  // Assigning a shared material drops the instance, along with the red set on it.
  a.setSharedMaterial(water);
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.sharedMaterial()->getColor("_RefrColor"), kWater);
}

// Copying an object copies the pointer to the source's instance but not the claim to own it. That
// is why material() on the copy clones again instead of writing into the source's material.
TEST_F(MaterialTest, ACopiedObjectSharesTheSourcesInstanceUntilItAsksForItsOwn) {
  auto& src = engine.createObject("coin").addComponent<MeshRenderer>();
  src.setSharedMaterial(Material::create());
  src.material().setColor(kRed);
  GameObject& copyObject = engine.instantiate(src.gameObject());
  auto& copy = *copyObject.getComponent<MeshRenderer>();
  EXPECT_EQ(copy.sharedMaterial(), src.sharedMaterial());
  EXPECT_FALSE(copy.hasOwnMaterial());
  copy.material().setColor(Color::white());
  EXPECT_EQ(src.sharedMaterial()->color(), kRed) << "the copy's own instance leaves the source alone";
}

// material() has to return a reference, so with nothing assigned it logs a message and creates a
// material, which then also shows up as the shared one.
TEST_F(MaterialTest, ARendererWithNoMaterialGetsADefaultOwnOne) {
  auto& r = engine.createObject("bare").addComponent<MeshRenderer>();
  testing::LogCapture log;
  r.material().setColor(kRed);
  EXPECT_TRUE(log.any("no material"));
  EXPECT_EQ(r.sharedMaterial()->color(), kRed);
}

TEST_F(MaterialTest, PropertiesKeepTheirKind) {
  Material m("World", "rock");
  m.setColor("_RefrColor", kWater);
  m.setFloat("_EmissionMultiplayer", 1.5f);
  m.setVector("_Offset", {1, 2, 3, 4});
  m.setTexture("_ShadowTex", "caustic_03");
  EXPECT_TRUE(m.hasColor("_RefrColor"));
  EXPECT_TRUE(m.hasFloat("_EmissionMultiplayer"));
  EXPECT_TRUE(m.hasVector("_Offset"));
  EXPECT_TRUE(m.hasTexture("_ShadowTex"));
  // Asking with a has call is the quiet way to test for a property; the typed getters log when the
  // name is missing.
  EXPECT_FALSE(m.hasProperty("_Missing"));
  EXPECT_EQ(m.getTexture("_ShadowTex"), "caustic_03");
  EXPECT_EQ(m.getVector(ShaderProperty::id("_Offset")), Vec4(1, 2, 3, 4)) << "by id and by name agree";

  // The version tells whether the contents changed. A refused write must leave it alone, while the
  // accepted one at the end must raise it.
  const auto before = m.version();
  testing::LogCapture log;
  m.setFloat("_RefrColor", 3.0f);
  EXPECT_EQ(m.getColor("_RefrColor"), kWater) << "a colour is not overwritten as a float";
  EXPECT_EQ(m.version(), before);
  EXPECT_FLOAT_EQ(m.getFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.getColor("_Missing"), Color::black());
  // One line comes from the float write to a colour and one from each of the two reads of a
  // missing name, which return 0 and black.
  EXPECT_EQ(log.lines().size(), 3u);
  m.setFloat("_EmissionMultiplayer", 2.0f);
  EXPECT_GT(m.version(), before);
}

TEST_F(MaterialTest, GlobalShaderValuesByNameAndId) {
  // An id stays the same for a name, so it can be looked up once and reused. The values below are
  // set by id and read by name, and the other way round, to show that both reach the same slot.
  const int bend = ShaderProperty::id("_BendAmount");
  EXPECT_EQ(ShaderProperty::id("_BendAmount"), bend);
  EXPECT_EQ(ShaderProperty::name(bend), "_BendAmount");
  ShaderGlobals::setVector(bend, {50, -50, 0, 0});
  ShaderGlobals::setVector("_BendOrigin", {0, 0, 12, 0});
  ShaderGlobals::setFloat("_BendFalloff", 0.25f);
  ShaderGlobals::setVector("_Curvature", {0, 0.0005f, 0, 0});
  EXPECT_EQ(ShaderGlobals::getVector("_BendAmount"), Vec4(50, -50, 0, 0));
  EXPECT_EQ(ShaderGlobals::getVector(ShaderProperty::id("_BendOrigin")), Vec4(0, 0, 12, 0));
  EXPECT_FLOAT_EQ(ShaderGlobals::getFloat("_BendFalloff"), 0.25f);
  EXPECT_FLOAT_EQ(ShaderGlobals::getVector("_Curvature").y, 0.0005f);
  EXPECT_FALSE(ShaderGlobals::hasFloat("_BendAmount")) << "a vector is not a float";

  testing::LogCapture log;
  ShaderGlobals::setFloat("_BendAmount", 1.0f);
  // An id that was never handed out for a name is refused with a log line, just like a write of
  // the wrong kind.
  ShaderGlobals::setFloat(9999999, 1.0f);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(ShaderGlobals::getVector("_BendAmount"), Vec4(50, -50, 0, 0));

  // After clearing, a missing vector reads as zero, so has is needed to tell "not set" from "set
  // to zero".
  ShaderGlobals::clear();
  EXPECT_FALSE(ShaderGlobals::hasVector("_BendAmount"));
  EXPECT_EQ(ShaderGlobals::getVector("_BendAmount"), Vec4(0));
}

TEST_F(MaterialTest, FogAndAmbientSettings) {
  RenderSettings::setFog(true);
  RenderSettings::setFogColor(kWater);
  RenderSettings::setFogStartDistance(5);
  RenderSettings::setFogEndDistance(60);
  RenderSettings::setAmbientLight(kRed);
  testing::LogCapture log;
  RenderSettings::setFogDensity(-1);
  // NaN fails every ordered comparison, so a plain "less than zero" test would let it through; it
  // needs a check of its own.
  RenderSettings::setFogEndDistance(std::nanf(""));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), kWater);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 5);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 60);
  // The refused -1 leaves the density at its default, as this test never sets a valid one.
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.01f);
  EXPECT_EQ(RenderSettings::ambientLight(), kRed);
  RenderSettings::resetToDefaults();
  EXPECT_FALSE(RenderSettings::fog());
}

}  // namespace
}  // namespace marevo
