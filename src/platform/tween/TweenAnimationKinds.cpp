// The kind registry and the transform kinds every game object can play.
#include "platform/tween/TweenAnimationKinds.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

namespace marevo {

namespace {

using Kinds = std::vector<std::pair<std::string, TweenAnimationKinds::Factory>>;

// Holds the table of kind names and factories that add(), find() and names() share. It is built on
// the first call, so a kind can be added during static initialisation and the built-in ones are
// still there first. Each built-in factory reads endVector and duration and animates the target's
// transform.
Kinds& registry() {
  static Kinds kinds{
      {"move",
       [](const TweenAnimation& a, GameObject& g) { return Tweens::move(g.transform(), a.endVector, a.duration); }},
      {"localMove", [](const TweenAnimation& a,
                       GameObject& g) { return Tweens::moveLocal(g.transform(), a.endVector, a.duration); }},
      {"rotate", [](const TweenAnimation& a,
                    GameObject& g) { return Tweens::rotateEuler(g.transform(), a.endVector, a.duration); }},
      {"localRotate", [](const TweenAnimation& a,
                         GameObject& g) { return Tweens::rotateLocalEuler(g.transform(), a.endVector, a.duration); }},
      {"scale",
       [](const TweenAnimation& a, GameObject& g) { return Tweens::scale(g.transform(), a.endVector, a.duration); }},
  };
  return kinds;
}

}  // namespace

bool TweenAnimationKinds::add(std::string_view name, Factory factory) {
  if (name.empty() || !factory) {
    spdlog::warn("[tween] an animation kind needs a name and a factory; '{}' not added", name);
    return false;
  }
  // Refusing a taken name keeps the built-in kinds from being replaced, since they are in the
  // table before any add().
  if (find(name)) {
    spdlog::warn("[tween] animation kind '{}' exists already; kept the first one", name);
    return false;
  }
  registry().emplace_back(std::string(name), factory);
  return true;
}

TweenAnimationKinds::Factory TweenAnimationKinds::find(std::string_view name) {
  // A linear scan with an exact, case-sensitive match. The function pointer is returned by value,
  // so it stays good when a later add() reallocates the table.
  for (const auto& [kind, factory] : registry())
    if (kind == name) return factory;
  return nullptr;
}

std::vector<std::string> TweenAnimationKinds::names() {
  std::vector<std::string> out;
  // Names come out in registration order, built-in kinds first.
  for (const auto& entry : registry()) out.push_back(entry.first);
  return out;
}

}  // namespace marevo
