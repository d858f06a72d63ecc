// Drop-down options, value rules and the open list built from the scene's item template.
#include "platform/ui/Dropdown.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace marevo {

// Keeps the chosen index within the options, or at 0 when there are none, and refreshes the
// caption whenever either changes. A click toggles between show, which builds a blocker and one
// item per option, and hide, which destroys them. Item listeners lead to choose, which sets the
// value and then hides. Scene objects are held through handles and checked before use, since they
// can be destroyed independently.
void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // With value 4 and three new options the value becomes 2. Listeners are not told of this change.
  if (value_ >= static_cast<int>(options_.size()))
    value_ = options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
  refreshCaption();
}

// Existing indexes stay valid because options are appended. The caption still needs a refresh: if
// the list was empty, value 0 now names the first new option.
void Dropdown::addOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  refreshCaption();
}

void Dropdown::clearOptions() {
  options_.clear();
  value_ = 0;
  refreshCaption();
}

void Dropdown::set(int index, bool notify) {
  if (index < 0 || index >= static_cast<int>(options_.size())) {
    spdlog::warn("[ui] drop-down '{}' has {} options; value {} ignored (kept {})", gameObject().name(), options_.size(),
                 index, value_);
    return;
  }
  // Choosing the current option again raises no event, though choose still closes the list.
  if (index == value_) return;
  value_ = index;
  refreshCaption();
  if (notify) onValueChanged_.invoke(value_);
}

void Dropdown::setCaptionText(Text* text) {
  captionText_ = text;
  refreshCaption();
}

void Dropdown::refreshCaption() {
  Text* caption = captionText_.get();
  if (!caption) return;
  // The index equals the size only when there are no options, and the caption is then blank.
  caption->setText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)] : std::string());
}

void Dropdown::setList(GameObject* list, GameObject* itemTemplate) {
  list_ = list;
  itemTemplate_ = itemTemplate;
  if (list) list->setActive(false);
  if (itemTemplate) itemTemplate->setActive(false);
}

void Dropdown::click() {
  if (shown_) {
    hide();
  } else {
    show();
  }
}

// Listeners of the value run while the list is still open. The item whose callback led here is
// destroyed by hide, which works because objects only go away at the end of the frame.
void Dropdown::choose(int index) {
  setValue(index);
  hide();
}

void Dropdown::makeBlocker() {
  // Under the root canvas, drawn just below the list: a press anywhere else closes the list.
  GameObject* root = nullptr;
  // The walk does not stop at the first match, so root ends as the topmost canvas.
  for (GameObject* g = &gameObject(); g; g = g->parent())
    if (g->getComponent<Canvas>()) root = g;
  if (!root) return;
  Engine& engine = Engine::current();
  GameObject& blocker = engine.createObject("Blocker", root);
  RectTransform& rt = blocker.addComponent<RectTransform>();
  Canvas& canvas = blocker.addComponent<Canvas>();
  canvas.setOverrideSorting(true);
  canvas.setSortOrder(kListSortOrder - 1);
  // Cover the whole reference canvas whatever the root canvas's layout.
  rt.stretch();
  // The clear image shows nothing but gives presses a graphic to hit.
  blocker.addComponent<Image>().setColor(Color::clear());
  Handle<Dropdown> self(this);
  blocker.addComponent<Button>().onClick().addListener([self] {
    if (Dropdown* d = self.get()) d->hide();
  });
  blocker_ = blocker;
}

void Dropdown::show() {
  if (shown_) return;
  GameObject* list = list_.get();
  GameObject* tpl = itemTemplate_.get();
  if (!list || !tpl) {
    spdlog::warn("[ui] drop-down '{}' cannot open: it has no list and item template (see setList)",
                 gameObject().name());
    return;
  }
  // Set only after the checks, so a failed opening leaves the drop-down closed and a later click
  // can try again.
  shown_ = true;
  Engine& engine = Engine::current();
  makeBlocker();
  Canvas* listCanvas = list->getComponent<Canvas>();
  if (!listCanvas) listCanvas = &list->addComponent<Canvas>();
  listCanvas->setOverrideSorting(true);
  listCanvas->setSortOrder(kListSortOrder);
  list->setActive(true);

  RectTransform* tplRect = tpl->getComponent<RectTransform>();
  const Vec2 start = tplRect ? tplRect->anchoredPosition() : Vec2(0, 0);
  const float step = tplRect ? tplRect->size().y : 0;
  Handle<Dropdown> self(this);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    GameObject& item = engine.instantiate(*tpl, tpl->parent());
    item.setName("Item " + std::to_string(i));
    if (auto* rt = item.getComponent<RectTransform>())
      rt->setAnchoredPosition(start - Vec2(0, step * static_cast<float>(i)));
    if (auto* label = item.getComponentInChildren<Text>(true)) label->setText(options_[static_cast<size_t>(i)]);
    if (auto* toggle = item.getComponentInChildren<Toggle>(true)) {
      // The state is set silently and before the listener is added, so marking the current option
      // does not count as a choice.
      toggle->setIsOnWithoutNotify(i == value_);
      // The new state is ignored: pressing the item that is already on turns it off, yet still
      // chooses it and closes the list.
      toggle->onValueChanged().addListener([self, i](bool) {
        if (Dropdown* d = self.get()) d->choose(i);
      });
    } else if (auto* button = item.getComponentInChildren<Button>(true)) {
      button->onClick().addListener([self, i] {
        if (Dropdown* d = self.get()) d->choose(i);
      });
    }
    item.setActive(true);
    items_.emplace_back(&item);
  }
}

// Clearing the flag first makes a repeated call return at once. The list object is only
// deactivated, so it can be opened again.
void Dropdown::hide() {
  if (!shown_) return;
  shown_ = false;
  Engine& engine = Engine::current();
  for (auto& item : items_)
    if (GameObject* g = item.get()) engine.destroy(*g);
  items_.clear();
  if (GameObject* b = blocker_.get()) engine.destroy(*b);
  blocker_.reset();
  if (GameObject* list = list_.get()) list->setActive(false);
}

// The blocker sits under the root canvas, not under this object, so it would stay and catch
// presses if the list were not closed here.
void Dropdown::onDisable() {
  hide();
  Selectable::onDisable();
}

}  // namespace marevo
