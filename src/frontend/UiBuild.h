// Small helpers that lay out interface elements on the 1080 x 1920 reference canvas from code:
// panels, labels, buttons and bars, anchored in their parent.
#pragma once

#include <functional>
#include <string>

#include "frontend/UiTheme.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class Button;
class Dropdown;
class Image;
class Slider;
class Text;
class Toggle;
enum class TextAlignment : std::uint8_t;

struct UiPlace {
  Vec2 anchor{0.5f, 0.5f};  // point of the parent the element hangs from (0..1)
  Vec2 position{0, 0};      // offset from it, canvas pixels
  Vec2 size{100, 100};
};

struct UiBuild {
  // A canvas filling the screen (a root object of the scene).
  static GameObject& canvas(GameObject& root, int sortOrder);
  static GameObject& panel(GameObject& parent, const std::string& name, const UiPlace& place, const Color& color,
                           const std::string& sprite = "panel");
  // A panel that fills its parent.
  static GameObject& fill(GameObject& parent, const std::string& name, const Color& color);
  static Text& label(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& text,
                     int fontSize, const Color& color, TextAlignment alignment);
  // A rounded button with a caption and the click sound; `onClick` is bound at run time.
  static Button& button(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& caption,
                        const Color& color, std::function<void()> onClick);
  static Image& icon(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& sprite,
                     const Color& color = Color::white());
  // A centred label in the current language (key in data/strings).
  static Text& text(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key,
                    int fontSize, const Color& color = UiTheme::text);
  // A button whose caption is in the current language; a font size of 0 keeps the one button() gives.
  static Button& textButton(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key,
                            const Color& color, std::function<void()> onClick, int fontSize = 0);
  // Keeps the label in the current language from the string table (key in data/strings).
  static Text& localize(Text& label, const std::string& key);
  // The caption label of a button made by button().
  static Text* caption(Button& button);
  static Slider& bar(GameObject& parent, const std::string& name, const UiPlace& place, const Color& back,
                     const Color& fill);
  // A slider the player drags (0..1), with a round knob on the value.
  static Slider& slider(GameObject& parent, const std::string& name, const UiPlace& place, const Color& fill);
  // An on/off switch with a check mark that shows while on, and the switch sound.
  static Toggle& toggle(GameObject& parent, const std::string& name, const UiPlace& place);
  // A drop-down with a caption and a list that opens below it, one row per option.
  static Dropdown& dropdown(GameObject& parent, const std::string& name, const UiPlace& place, int fontSize, int rows);
};

}  // namespace marevo
