// The ears of the scene: its object's pose is the listener pose of the audio backend. One should be
// live at a time; a second one is reported, and the last to move wins.
#pragma once

#include "platform/engine/Component.h"

namespace marevo {

class AudioListener : public Behaviour<AudioListener> {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Behaviour(other) {}
  ~AudioListener() override;

  static int liveCount();

  void onEnable() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void pushPose();
  bool counted_ = false;
};

}  // namespace marevo
