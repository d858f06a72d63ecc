/*
 * The children are listed once in start(), so objects attached later are scaled along with the
 * holder. During a rescale the listed ones wait under the holder's own parent.
 */
#include "world/scenery/ScaleAndParenthood.h"

#include "platform/engine/Transform.h"

namespace marevo {

void ScaleAndParenthood::start() {
  children.clear();
  for (const auto& c : gameObject().children()) children.emplace_back(*c);
}

void ScaleAndParenthood::update() {
  if (s == transform().localScale().x) return;
  GameObject* holderParent = gameObject().parent();
  for (const auto& c : children)
    if (GameObject* g = c.get()) g->setParent(holderParent, true);
  transform().setLocalScale({s, s, s});
  transform().setLocalRotation(Quat(1, 0, 0, 0));
  for (const auto& c : children)
    if (GameObject* g = c.get()) g->setParent(&gameObject(), true);
}

}  // namespace marevo
