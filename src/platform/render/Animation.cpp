// Legacy states advance by game time; wrap modes decide what happens at a clip's end.
#include "platform/render/Animation.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace marevo {

namespace {
// Plays named clips on game time. update() hands the frame's step to advance(), which moves a
// playing state, fires the events it passes, applies the wrap mode and then calls the sample
// callback. play() leaves one state playing and rewinds the rest. Clips are looked up by name
// through index(), and default_ keeps such a position; it stays valid because clips are only ever
// appended.
const std::string kNone;
}

int Animation::index(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animation::addClip(std::string_view name, float length, AnimationWrap wrap) {
  // Adding to the vector can move its elements while advance() still holds a reference to one and
  // runs a callback stored in it.
  if (sampling_) {
    spdlog::warn("[animation] cannot add clip '{}' from inside a sample callback", name);
    return false;
  }
  if (name.empty() || index(name) >= 0) {
    spdlog::warn("[animation] clip needs a new, non-empty name ('{}' refused)", name);
    return false;
  }
  // Written as a negated test so that NaN is refused too. Loop wrapping takes fmod by the length,
  // which needs it above 0.
  if (!(length > 0) || !std::isfinite(length)) {
    spdlog::warn("[animation] clip '{}' needs a length above 0 (got {}); refused", name, length);
    return false;
  }
  AnimationState s;
  s.name = std::string(name);
  s.length = length;
  s.wrap = wrap;
  states_.push_back(std::move(s));
  if (default_ < 0) default_ = static_cast<int>(states_.size()) - 1;
  return true;
}

// The pointer leads into states_, so a later addClip() can leave it dangling; fetch it again
// instead of keeping it.
AnimationState* Animation::state(std::string_view name) {
  return const_cast<AnimationState*>(static_cast<const Animation*>(this)->state(name));
}

const AnimationState* Animation::state(std::string_view name) const {
  const int i = index(name);
  if (i < 0) {
    spdlog::warn("[animation] no animation state '{}'", name);
    return nullptr;
  }
  return &states_[static_cast<std::size_t>(i)];
}

void Animation::setSpeed(std::string_view name, float speed) {
  if (!std::isfinite(speed)) {
    spdlog::warn("[animation] speed of '{}' must be a number (got {}); kept", name, speed);
    return;
  }
  if (AnimationState* s = state(name)) s->speed = speed;
}

const std::string& Animation::defaultClip() const {
  // The result is a reference, so the no-clip case needs a string that outlives the call.
  return default_ >= 0 ? states_[static_cast<std::size_t>(default_)].name : kNone;
}

void Animation::setDefaultClip(std::string_view name) {
  const int i = index(name);
  if (i < 0) {
    spdlog::warn("[animation] no clip '{}' to make the default", name);
    return;
  }
  default_ = i;
}

bool Animation::play() {
  if (default_ < 0) {
    spdlog::warn("[animation] nothing to play: add a clip first");
    return false;
  }
  return play(states_[static_cast<std::size_t>(default_)].name);
}

bool Animation::play(std::string_view name) {
  const int i = index(name);
  if (i < 0) {
    spdlog::warn("[animation] no clip '{}' to play; nothing changed", name);
    return false;
  }
  // The named state keeps its time, so playing it again does not restart it; call stop() first for
  // that.
  for (std::size_t k = 0; k < states_.size(); ++k) {
    AnimationState& s = states_[k];
    if (static_cast<int>(k) == i) {
      s.playing = true;
    } else {
      s.playing = false;
      s.time = 0;
    }
  }
  return true;
}

void Animation::stop() {
  for (auto& s : states_) {
    s.playing = false;
    s.time = 0;
  }
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = state(name)) {
    s->playing = false;
    s->time = 0;
  }
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s.playing) return true;
  return false;
}

bool Animation::isPlaying(std::string_view name) const {
  const int i = index(name);
  return i >= 0 && states_[static_cast<std::size_t>(i)].playing;
}

void Animation::fireEvents(AnimationState& s, float from, float to, bool includeEnd) {
  for (const AnimationEvent& e : s.events)
    if (e.function && e.time >= from && (e.time < to || (includeEnd && e.time <= to))) e.function(*this);
}

void Animation::advance(float dt) {
  for (std::size_t k = 0; k < states_.size(); ++k) {
    AnimationState& s = states_[k];
    if (!s.playing) continue;
    const float before = s.time;
    const float step = dt * s.speed;
    s.time += step;
    // Set before the events fire, so their callbacks are barred from adding clips as well.
    sampling_ = true;
    switch (s.wrap) {
      case AnimationWrap::Loop: {
        if (step > 0 && !s.events.empty()) {
          // Every loop the step passes through fires its events again.
          float from = before, left = step;
          // With length 1, a step of 1.5 from 0.75 gives the windows 0.75 to 1, 0 to 1 and 0 to
          // 0.25. The cap bounds the work when a step is huge compared with the clip.
          for (int loops = 0; left > 0 && loops < 1000; ++loops) {
            const float to = std::fmin(from + left, s.length);
            fireEvents(s, from, to, false);
            left -= to - from;
            from = 0;
          }
        }
        s.time = std::fmod(s.time, s.length);
        // fmod keeps the sign, so backward play from 0.1 by 0.3 in a clip of length 1 gives -0.2,
        // which becomes 0.8.
        if (s.time < 0) s.time += s.length;
        break;
      }
      case AnimationWrap::Once:
        if (step > 0) fireEvents(s, before, std::fmin(s.time, s.length), s.time >= s.length);
        if (s.time >= s.length || s.time < 0) {
          s.playing = false;
          s.time = 0;
        }
        break;
      case AnimationWrap::ClampForever:
        // The test on before lets end events fire only on the step that arrives there; a held clip
        // would otherwise fire them on each later update.
        if (step > 0) fireEvents(s, before, std::fmin(s.time, s.length), s.time >= s.length && before < s.length);
        s.time = std::fmax(0.0f, std::fmin(s.time, s.length));
        break;
    }
    if (s.sample) {
      // A finished once-clip shows its end, not its rewound start.
      const float shown = s.playing ? s.normalizedTime() : 1.0f;
      s.sample(*this, shown);
    }
    sampling_ = false;
  }
}

void Animation::autoPlay() {
  // Checking default_ here keeps a component without clips from logging the warning in play().
  if (playAutomatically_ && !isPlaying() && default_ >= 0) play();
}

// At start rather than enable: scene code adds the clips after adding the component.
void Animation::start() { autoPlay(); }

void Animation::onEnable() {
  // The first enable comes before start(), which then does the job; later enables are handled
  // here.
  if (started()) autoPlay();
}

void Animation::update() { advance(Time::deltaTime()); }

}  // namespace marevo
