// Builders for interface test scenes: canvases, and elements placed by their canvas rectangle.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace marevo::uitest {

inline GameObject& makeCanvas(Engine& engine, std::string name, int sortOrder = 0) {
  GameObject& g = engine.createObject(std::move(name));
  g.addComponent<Canvas>().setSortOrder(sortOrder);
  return g;
}

// Lower-left corner and size in the parent's rectangle (anchored and pivoted at its lower left).
inline RectTransform& place(GameObject& g, float x, float y, float w, float h) {
  RectTransform& rt = RectTransform::ensure(g);
  rt.setAnchors({0, 0}, {0, 0});
  rt.setPivot({0, 0});
  rt.setSizeDelta({w, h});
  rt.setAnchoredPosition({x, y});
  return rt;
}

inline GameObject& makeImage(Engine& engine, GameObject& parent, std::string name, float x, float y, float w, float h) {
  GameObject& g = engine.createObject(std::move(name), &parent);
  place(g, x, y, w, h);
  g.addComponent<Image>();
  return g;
}

// A button whose clicks are written into 'clicks' by name.
inline Button& makeButton(Engine& engine, GameObject& parent, std::string name, float x, float y, float w, float h,
                          std::vector<std::string>* clicks = nullptr) {
  GameObject& g = makeImage(engine, parent, name, x, y, w, h);
  Button& b = g.addComponent<Button>();
  if (clicks) b.onClick().addListener([clicks, name] { clicks->push_back(name); });
  return b;
}

}  // namespace marevo::uitest
