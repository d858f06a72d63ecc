// The post effects of a camera: anti-aliasing (its strength as a sample count), bloom (on/off,
// intensity) and contrast stretch. By default they follow the current quality level; a caller can
// set them itself. The window's renderer smooths the edges in its post chain for any count above 0.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace marevo {

class CameraEffects : public Behaviour<CameraEffects> {
 public:
  // While true, the effects take the current quality level's values whenever the level changes.
  bool followQuality() const { return followQuality_; }
  void setFollowQuality(bool v);

  int antiAliasing() const { return antiAliasing_; }
  void setAntiAliasing(int samples);  // 0, 2, 4 or 8
  bool bloom() const { return bloom_; }
  void setBloom(bool on) { bloom_ = on; }
  float bloomIntensity() const { return bloomIntensity_; }
  void setBloomIntensity(float intensity);  // 0 or more
  bool contrastStretch() const { return contrastStretch_; }
  void setContrastStretch(bool on) { contrastStretch_ = on; }

  // Takes the current quality level's values now.
  void applyQuality();

  void onEnable() override;
  void lateUpdate() override;

 private:
  void refresh();

  bool followQuality_ = true;
  int antiAliasing_ = 0;
  bool bloom_ = false;
  float bloomIntensity_ = 0;
  bool contrastStretch_ = false;
  std::uint64_t seenVersion_ = ~std::uint64_t{0};
};

}  // namespace marevo
