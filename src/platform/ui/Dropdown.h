// A drop-down: a list of option texts and the chosen index. A routed click opens the list; choosing
// an item sets the value and closes it. A caption label shows the chosen option.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace marevo {

class GameObject;
class Text;

// The open list is the scene's own object tree: 'list' (inactive while closed) holds an inactive
// 'item template' with a Button or a Toggle and a Text label. Opening copies the template once per
// option ("Item 0", "Item 1", … stacked downwards by the template's height), draws the list above
// every canvas and puts a full-screen blocker under it that closes the list when pressed.
class Dropdown : public Behaviour<Dropdown, Selectable> {
 public:
  static constexpr int kListSortOrder = 30000;

  const std::vector<std::string>& options() const { return options_; }
  void setOptions(std::vector<std::string> options);
  void addOptions(const std::vector<std::string>& options);
  // Empties the list; the value goes back to 0 without notifying.
  void clearOptions();
  int value() const { return value_; }
  // An index outside the options logs and changes nothing.
  void setValue(int index) { set(index, true); }
  void setValueWithoutNotify(int index) { set(index, false); }
  UiEvent<int>& onValueChanged() { return onValueChanged_; }

  Text* captionText() const { return captionText_.get(); }
  void setCaptionText(Text* text);
  void setList(GameObject* list, GameObject* itemTemplate);
  GameObject* list() const { return list_.get(); }

  bool isShown() const { return shown_; }
  void show();
  void hide();
  void click() override;
  void onDisable() override;

 private:
  void set(int index, bool notify);
  void refreshCaption();
  void choose(int index);
  void makeBlocker();

  std::vector<std::string> options_;
  int value_ = 0;
  UiEvent<int> onValueChanged_;
  Handle<Text> captionText_;
  Handle<GameObject> list_;
  Handle<GameObject> itemTemplate_;
  std::vector<Handle<GameObject>> items_;
  Handle<GameObject> blocker_;
  bool shown_ = false;
};

}  // namespace marevo
