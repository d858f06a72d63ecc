// The one sound-effect player of the game: every effect but music and whooshes goes through it,
// and starting one replaces the one playing.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace marevo {

class AudioClip;
class AudioSource;
class SoundLibrary;

class SoundManager : public Behaviour<SoundManager> {
 public:
  static inline Handle<SoundManager> soundManager;

  std::shared_ptr<const AudioClip> buttonClick, coinCollected, skinCollected, toggle, levelUp, death, nextSkin;
  Handle<AudioSource> audioSource;

  void awake() override;

  // Takes the clips of the game's sound library.
  void useClips(const SoundLibrary& library);

  void PlayButtonClick();
  void PlayCoinCollected();
  void PlaySkinCollected();
  void PlayToggle();
  void PlayLevelUp();
  void PlayDeath();
  void PlayWooshNextSkin();

 private:
  void playFromStart(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace marevo
