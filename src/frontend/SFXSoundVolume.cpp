// Own player, shared volume.
#include "frontend/SFXSoundVolume.h"

#include "frontend/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace marevo {

// Copies the sound player's current volume to the audio source on the same object at each enable;
// later changes wait for the next enable.
void SFXSoundVolume::onEnable() {
  AudioSource* own = gameObject().getComponent<AudioSource>();
  SoundManager* sm = SoundManager::soundManager.get();
  if (!own || !sm || !sm->audioSource) return;
  own->setVolume(sm->audioSource->volume());
}

}  // namespace marevo
