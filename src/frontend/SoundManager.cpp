// The sound-effect player.
#include "frontend/SoundManager.h"

#include "frontend/audio/SoundLibrary.h"
#include "persistence/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registration.h"

namespace marevo {

// Registers the shared instance, settles on one audio source and plays every effect through it.
// useClips has to fill the clip fields first; until then the Play methods have nothing to start.
// If registration is refused, awake leaves the source untouched.
void SoundManager::awake() {
  if (!registerInstance(soundManager, *this)) return;
  // A source assigned beforehand is kept; otherwise the object's own is used, and one is added
  // when it has none.
  if (!audioSource) {
    AudioSource* own = gameObject().getComponent<AudioSource>();
    if (!own) own = &gameObject().addComponent<AudioSource>();
    audioSource = Handle<AudioSource>(*own);
  }
  audioSource->setPlayOnAwake(false);
  audioSource->setLoop(false);
  if (PrefKeys::optionsSFX.exists()) audioSource->setVolume(PrefKeys::optionsSFX.get());
}

void SoundManager::useClips(const SoundLibrary& library) {
  buttonClick = library.clip("button");
  coinCollected = library.clip("coin");
  skinCollected = library.clip("skin");
  toggle = library.clip("toggle");
  levelUp = library.clip("level_up");
  death = library.clip("death");
  nextSkin = library.clip("next_skin");
}

// An empty clip returns before the stop, so a sound that was not loaded does not cut off the one
// playing.
void SoundManager::playFromStart(const std::shared_ptr<const AudioClip>& clip) {
  AudioSource* src = audioSource.get();
  if (!src || !clip) return;
  src->stop();
  src->setClip(clip);
  src->play();
}

void SoundManager::PlayButtonClick() { playFromStart(buttonClick); }
void SoundManager::PlayCoinCollected() { playFromStart(coinCollected); }
void SoundManager::PlaySkinCollected() { playFromStart(skinCollected); }
void SoundManager::PlayToggle() { playFromStart(toggle); }
void SoundManager::PlayLevelUp() { playFromStart(levelUp); }
void SoundManager::PlayDeath() { playFromStart(death); }
void SoundManager::PlayWooshNextSkin() { playFromStart(nextSkin); }

}  // namespace marevo
