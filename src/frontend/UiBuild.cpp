// Interface layout helpers.
#include "frontend/UiBuild.h"

#include "frontend/LocalizedText.h"
#include "frontend/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace marevo {

namespace {
// Builds interface objects under a parent from small layers: element creates and places a child,
// panel and label give it an image or a text, and the buttons, sliders, toggle and dropdown are
// put together from those. Child names carry meaning, since caption finds a button's label by the
// name "Text". Localized texts start as plain labels and get their words when localize attaches a
// key.
GameObject& element(GameObject& parent, const std::string& name, const UiPlace& place) {
  GameObject& g = parent.createChild(name);
  RectTransform& rt = RectTransform::ensure(g);
  rt.setAnchors(place.anchor, place.anchor);
  rt.setSize(place.size);
  rt.setAnchoredPosition(place.position);
  return g;
}
}  // namespace

// The given object itself becomes the canvas and is returned; no child is created.
GameObject& UiBuild::canvas(GameObject& root, int sortOrder) {
  root.addComponent<Canvas>().setSortOrder(sortOrder);
  RectTransform::ensure(root);
  return root;
}

GameObject& UiBuild::panel(GameObject& parent, const std::string& name, const UiPlace& place, const Color& color,
                           const std::string& sprite) {
  GameObject& g = element(parent, name, place);
  Image& image = g.addComponent<Image>();
  image.setColor(color);
  image.setSprite(sprite);
  return g;
}

GameObject& UiBuild::fill(GameObject& parent, const std::string& name, const Color& color) {
  GameObject& g = parent.createChild(name);
  RectTransform::ensure(g).stretch();
  Image& image = g.addComponent<Image>();
  image.setColor(color);
  image.setSprite("plain");
  return g;
}

Text& UiBuild::label(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& text,
                     int fontSize, const Color& color, TextAlignment alignment) {
  GameObject& g = element(parent, name, place);
  Text& t = g.addComponent<Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setColor(color);
  t.setAlignment(alignment);
  // Labels take no pointer hits, so a caption lying over a button does not catch the press meant
  // for it.
  t.setRaycastTarget(false);
  return t;
}

Button& UiBuild::button(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& caption,
                        const Color& color, std::function<void()> onClick) {
  GameObject& g = panel(parent, name, place, color, "button");
  Button& b = g.addComponent<Button>();
  b.setTargetGraphic(g.getComponent<Image>());
  b.setPressedColor(Color(0.8f, 0.8f, 0.8f));
  b.setDisabledColor(Color(0.6f, 0.6f, 0.6f, 0.55f));
  // An empty caption creates no "Text" child, and caption() then returns null. The font size
  // follows the height: 160 high gives 67.
  if (!caption.empty()) {
    label(g, "Text", {{0.5f, 0.5f}, {0, 0}, place.size}, caption, static_cast<int>(place.size.y * 0.42f),
          Color::white(), TextAlignment::MiddleCenter);
  }
  // The sound player is looked up at the click, so buttons can be built before it exists.
  b.onClick().addListener([] {
    if (SoundManager* sm = SoundManager::soundManager.get()) sm->PlayButtonClick();
  });
  // An empty function is not registered, because calling one would throw.
  if (onClick) b.onClick().addListener(std::move(onClick));
  return b;
}

Image& UiBuild::icon(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& sprite,
                     const Color& color) {
  GameObject& g = element(parent, name, place);
  Image& image = g.addComponent<Image>();
  image.setSprite(sprite);
  image.setColor(color);
  image.setRaycastTarget(false);
  return image;
}

Text& UiBuild::text(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key,
                    int fontSize, const Color& color) {
  return localize(label(parent, name, place, "", fontSize, color, TextAlignment::MiddleCenter), key);
}

Button& UiBuild::textButton(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key,
                            const Color& color, std::function<void()> onClick, int fontSize) {
  // The single space makes button() create its "Text" child; with an empty string there would be
  // no label to localize.
  Button& b = button(parent, name, place, " ", color, std::move(onClick));
  if (Text* c = caption(b)) {
    localize(*c, key);
    // Zero or less keeps the size that button() derived from the height.
    if (fontSize > 0) c->setFontSize(fontSize);
  }
  return b;
}

// Reuses a LocalizedText already on the label, so a second call changes the key instead of adding
// a rival component. The refresh shows the new text at once.
Text& UiBuild::localize(Text& label, const std::string& key) {
  LocalizedText* l = label.gameObject().getComponent<LocalizedText>();
  if (!l) l = &label.gameObject().addComponent<LocalizedText>();
  l->key = key;
  l->refresh();
  return label;
}

Text* UiBuild::caption(Button& button) {
  GameObject* t = button.gameObject().find("Text");
  return t ? t->getComponent<Text>() : nullptr;
}

// A display-only slider: neither image takes pointer hits and the slider is not interactable, so
// its value changes from code alone.
Slider& UiBuild::bar(GameObject& parent, const std::string& name, const UiPlace& place, const Color& back,
                     const Color& fillColor) {
  GameObject& g = panel(parent, name, place, back, "bar");
  g.getComponent<Image>()->setRaycastTarget(false);
  GameObject& fillArea = g.createChild("Fill");
  RectTransform& frt = RectTransform::ensure(fillArea);
  frt.stretch();
  Image& f = fillArea.addComponent<Image>();
  f.setColor(fillColor);
  f.setSprite("bar");
  f.setRaycastTarget(false);
  Slider& s = g.addComponent<Slider>();
  s.setFillRect(&frt);
  s.setInteractable(false);
  return s;
}

// Unlike bar(), this one stays open to input. The fill and the knob give up pointer hits, which
// leaves the track's own image to receive them.
Slider& UiBuild::slider(GameObject& parent, const std::string& name, const UiPlace& place, const Color& fillColor) {
  GameObject& g = panel(parent, name, place, Color(0, 0, 0, 0.35f), "bar");
  GameObject& fillArea = g.createChild("Fill");
  RectTransform& frt = RectTransform::ensure(fillArea);
  frt.stretch();
  Image& f = fillArea.addComponent<Image>();
  f.setColor(fillColor);
  f.setSprite("bar");
  f.setRaycastTarget(false);
  // The knob hangs from the value's point of the track (the slider moves its anchors).
  GameObject& handleArea = g.createChild("Handle");
  RectTransform& hrt = RectTransform::ensure(handleArea);
  // The knob is a square sized from the track's height and stands out above and below it: a track
  // 40 high gets a knob of 76.
  hrt.setSize({place.size.y * 1.9f, place.size.y * 1.9f});
  Image& knob = handleArea.addComponent<Image>();
  knob.setSprite("circle");
  knob.setColor(Color::white());
  knob.setRaycastTarget(false);
  Slider& s = g.addComponent<Slider>();
  s.setFillRect(&frt);
  s.setHandleRect(&hrt);
  return s;
}

Toggle& UiBuild::toggle(GameObject& parent, const std::string& name, const UiPlace& place) {
  GameObject& g = panel(parent, name, place, Color(0, 0, 0, 0.35f), "frame");
  // icon() turns off pointer hits for the tick, so a press on it goes to the frame behind.
  Image& check = icon(g, "Check", {{0.5f, 0.5f}, {0, 0}, {place.size.y * 0.8f, place.size.y * 0.8f}}, "check");
  check.setColor(Color(0.18f, 0.78f, 0.48f));
  Toggle& t = g.addComponent<Toggle>();
  t.setTargetGraphic(g.getComponent<Image>());
  // The tick is the graphic tied to the on state, while the frame is the one that reacts to
  // presses.
  t.setGraphic(&check);
  t.onValueChanged().addListener([](bool) {
    if (SoundManager* sm = SoundManager::soundManager.get()) sm->PlayToggle();
  });
  return t;
}

Dropdown& UiBuild::dropdown(GameObject& parent, const std::string& name, const UiPlace& place, int fontSize, int rows) {
  GameObject& g = panel(parent, name, place, Color(0.16f, 0.46f, 0.72f), "button");
  Dropdown& d = g.addComponent<Dropdown>();
  d.setTargetGraphic(g.getComponent<Image>());
  // Narrower and moved left to leave room for the arrow. At a width of 400 the caption spans -170
  // to 110 from the centre and the arrow 120 to 180.
  Text& caption = label(g, "Caption", {{0.5f, 0.5f}, {-30, 0}, {place.size.x - 120, place.size.y}}, "", fontSize,
                        Color::white(), TextAlignment::MiddleCenter);
  label(g, "Arrow", {{1, 0.5f}, {-50, 0}, {60, place.size.y}}, "v", fontSize, Color::white(),
        TextAlignment::MiddleCenter);
  d.setCaptionText(&caption);
  // The list opens under the control; rows are the control's height.
  const float listHeight = place.size.y * static_cast<float>(rows);
  // Hung from the control's bottom edge with a gap of 10: 5 rows of 80 make a list 400 high,
  // centred 210 below that edge.
  GameObject& list = panel(g, "List", {{0.5f, 0}, {0, -listHeight * 0.5f - 10}, {place.size.x, listHeight}},
                           Color(0.05f, 0.12f, 0.22f, 0.98f), "card");
  // Sits half a row below the list's top edge, so it fills the first row exactly.
  GameObject& item =
      panel(list, "Template", {{0.5f, 1}, {0, -place.size.y * 0.5f}, place.size}, Color(0.10f, 0.26f, 0.42f), "plain");
  Button& b = item.addComponent<Button>();
  b.setTargetGraphic(item.getComponent<Image>());
  b.setPressedColor(Color(0.8f, 0.8f, 0.8f));
  Text& itemLabel = label(item, "Label", {{0.5f, 0.5f}, {0, 0}, {place.size.x - 40, place.size.y}}, "", fontSize,
                          Color::white(), TextAlignment::MiddleCenter);
  (void)itemLabel;
  // The template and the list both start hidden; the dropdown receives them through setList.
  item.setActive(false);
  list.setActive(false);
  d.setList(&list, &item);
  return d;
}

}  // namespace marevo
