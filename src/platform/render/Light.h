// A light: directional (the sun through the water) or point, with colour, intensity and range.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderRegistry.h"

namespace marevo {

enum class LightType { Directional, Point };

class Light : public Behaviour<Light> {
 public:
  LightType type() const { return type_; }
  void setType(LightType t) { type_ = t; }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void setIntensity(float i);  // 0 or more
  // Reach of a point light.
  float range() const { return range_; }
  void setRange(float r);  // above 0
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool v) { castShadows_ = v; }

  // The way a directional light shines: its object's forward.
  Vec3 direction() const;

  void onEnable() override;
  void onDisable() override;

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  bool castShadows_ = false;
  RenderRegistry::Entry entry_;
};

}  // namespace marevo
