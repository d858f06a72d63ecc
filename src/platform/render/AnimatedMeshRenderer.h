// The renderer of a swimming fish: a mesh that the world shader bends along a swim wave, and the
// wave's phase, which this component advances. The phase follows the fish's Animator (its speed
// and clock) when one is bound, else a playing legacy "swim" state, else game time.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"

namespace marevo {

class AnimatedMeshRenderer : public Behaviour<AnimatedMeshRenderer, Renderer> {
 public:
  // Swim strokes per second at speed 1.
  float cyclesPerSecond() const { return cyclesPerSecond_; }
  void setCyclesPerSecond(float v);
  // Side-to-side bend at the tail, in mesh units; read by the shader.
  float amplitude() const { return amplitude_; }
  void setAmplitude(float v) { amplitude_ = v; }
  // Phase of the swim wave in [0, 1).
  float phase() const { return phase_; }
  void setPhase(float p);

  // When no driver is bound, the Animator or Animation on the same object is bound at creation.
  void setDriver(Animator* animator) { animator_ = animator; }
  void setDriver(Animation* animation, std::string state = "swim");
  Animator* animator() const { return animator_.get(); }
  Animation* animation() const { return animation_.get(); }

  void advance(float dt);

  void awake() override;
  void update() override;

 private:
  float cyclesPerSecond_ = 1.0f;
  float amplitude_ = 0.1f;
  float phase_ = 0;
  Handle<Animator> animator_;
  Handle<Animation> animation_;
  std::string swimState_ = "swim";
};

}  // namespace marevo
