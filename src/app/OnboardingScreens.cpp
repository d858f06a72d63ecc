// Layouts of the onboarding's blockers and their wiring to the menu and the campaign end.
#include "app/OnboardingScreens.h"

#include <spdlog/spdlog.h>

#include <functional>

#include "frontend/GoBackAndroid.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/FirstTimeTutorial.h"
#include "run/GameManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

using T = UiTheme;
constexpr auto kCenter = TextAlignment::MiddleCenter;
// The shade strips and the hole are worked out in this size from the lower left corner, so the
// canvas has to be laid out to the same one.
constexpr float kWidth = 1080, kHeight = 1920;
const Color kShade{0.01f, 0.04f, 0.09f, 0.72f};

// Takes the strip's edges and turns them into a centre and a size: edges 0, 0, 1080, 500 give a
// panel centred at (540, 250), 1080 by 500. A strip with no width or height is skipped, as happens
// when the hole reaches the edge of the screen.
void shadePanel(GameObject& parent, const char* name, float x0, float y0, float x1, float y1, const Color& c) {
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  UiBuild::panel(parent, name, {{0, 0}, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}}, c, "plain");
}

// A full-screen shade with a hole over `hole`, framed so the eye finds it.
void shadeAround(GameObject& blocker, const UiRect& hole) {
  constexpr float kMargin = 12, kFrame = 8;
  const float x0 = hole.min.x - kMargin, y0 = hole.min.y - kMargin;
  const float x1 = hole.max().x + kMargin, y1 = hole.max().y + kMargin;
  // Four strips leave the hole itself without a panel. The lower and upper ones take the full
  // width and the side ones only the hole's height, so no two overlap and darken the translucent
  // shade twice.
  shadePanel(blocker, "ShadeBelow", 0, 0, kWidth, y0, kShade);
  shadePanel(blocker, "ShadeAbove", 0, y1, kWidth, kHeight, kShade);
  shadePanel(blocker, "ShadeLeft", 0, y0, x0, y1, kShade);
  shadePanel(blocker, "ShadeRight", x1, y0, kWidth, y1, kShade);
  shadePanel(blocker, "FrameBelow", x0 - kFrame, y0 - kFrame, x1 + kFrame, y0, T::accent);
  shadePanel(blocker, "FrameAbove", x0 - kFrame, y1, x1 + kFrame, y1 + kFrame, T::accent);
  shadePanel(blocker, "FrameLeft", x0 - kFrame, y0, x0, y1, T::accent);
  shadePanel(blocker, "FrameRight", x1, y0, x1 + kFrame, y1, T::accent);
}

// Where a button hanging from the full-screen menu stands (the menu is laid out on its first
// frame, after this is built).
UiRect placeOnMenu(const Button& target) {
  // Holds for a button placed by a single anchor point, where the size delta is the real size.
  // With anchor (0.5, 0), position (0, 300), a centred pivot and size 400 by 200, the lower left
  // corner is (540 - 200, 300 - 100) = (340, 200). The button must have a RectTransform.
  const RectTransform& rt = *target.gameObject().getComponent<RectTransform>();
  const Vec2 size = rt.sizeDelta();
  const Vec2 at{rt.anchorMin().x * kWidth + rt.anchoredPosition().x - rt.pivot().x * size.x,
                rt.anchorMin().y * kHeight + rt.anchoredPosition().y - rt.pivot().y * size.y};
  return {at, size};
}

Button& captioned(GameObject& parent, const char* name, const UiPlace& place, const char* key, const Color& color,
                  std::function<void()> onClick, int size) {
  Button& b = UiBuild::button(parent, name, place, " ", color, std::move(onClick));
  if (Text* c = UiBuild::caption(b)) {
    UiBuild::localize(*c, key);
    c->setFontSize(size);
  }
  return b;
}

// One step: the shade with its hole over `target`, the explanation and, unless the target itself
// leads on, the step's own control.
GameObject& step(GameObject& canvas, const char* name, Button& target, const char* hintKey, const char* nextKey,
                 std::function<void()> next) {
  GameObject& blocker = canvas.createChild(name);
  RectTransform::ensure(blocker).stretch();
  shadeAround(blocker, placeOnMenu(target));
  GameObject& hint = UiBuild::panel(blocker, "Hint", {{0.5f, 0}, {0, 1250}, {940, 320}}, T::card, "card");
  UiBuild::localize(UiBuild::label(hint, "Text", {{0.5f, 0.5f}, {0, 0}, {880, 290}}, "", 50, T::text, kCenter), hintKey);
  // Without a key there is no Next button and `next` is dropped: the campaign step is left by its
  // own target, which shows through the hole. Otherwise the back key's component gets the same
  // button.
  if (nextKey) {
    Button& b = captioned(blocker, "Next", {{0.5f, 0}, {0, 1000}, {480, 150}}, nextKey, T::go, std::move(next), 56);
    blocker.addComponent<GoBackAndroid>().backMenuButton = b;
  }
  blocker.setActive(false);
  return blocker;
}

void buildMenuOnboarding(Scene& s, GameManager& gm) {
  GameObject* menu = gm.menuUICanvas.get();
  if (!menu) return;
  auto buttonAt = [menu](const char* name) -> Button* {
    GameObject* g = menu->find(name);
    Button* b = g ? g->getComponent<Button>() : nullptr;
    if (!b) spdlog::warn("[tutorial] the menu has no '{}' button to present", name);
    return b;
  };
  // All five are looked up before the check, so the log names each missing button at once. The
  // steps form a chain, so one missing button means no onboarding at all.
  Button* campaign = buttonAt("CampaignButton");
  Button* skins = buttonAt("SkinsButton");
  Button* quests = buttonAt("QuestsButton");
  Button* store = buttonAt("StoreButton");
  Button* play = buttonAt("Play");
  if (!campaign || !skins || !quests || !store || !play) return;

  // Above the menu and below every screen the menu opens.
  GameObject& canvas = UiBuild::canvas(s.createObject("FirstTimeTutorialCanvas"), 12);
  FirstTimeTutorial& ft = menu->addComponent<FirstTimeTutorial>();
  // The Next buttons keep this plain pointer but live on another canvas, so the menu's component
  // must stay alive as long as they can be pressed.
  FirstTimeTutorial* t = &ft;
  ft.campaignButton = *campaign;
  ft.skinsButton = *skins;
  ft.questsButton = *quests;
  ft.storeButton = *store;
  ft.infiniteButton = *play;
  ft.blockerCampaign = step(canvas, "BlockerCampaign", *campaign, "tutorials.onboardCampaign", nullptr, nullptr);
  // Each Next asks for the step after its own: skins leads to quests, quests to the store, the
  // store to the infinite run, and the last one marks the tutorial as made.
  ft.blockerSkins =
      step(canvas, "BlockerSkins", *skins, "tutorials.onboardSkins", "tutorials.next", [t] { t->SetQuestsTutorial(); });
  ft.blockerQuests =
      step(canvas, "BlockerQuests", *quests, "tutorials.onboardQuests", "tutorials.next", [t] { t->SetStoreTutorial(); });
  ft.blockerStore =
      step(canvas, "BlockerStore", *store, "tutorials.onboardStore", "tutorials.next", [t] { t->SetInfiniteTutorial(); });
  ft.blockerInfinite = step(canvas, "BlockerInfinite", *play, "tutorials.onboardInfinite", "tutorials.onboardDone",
                            [t] { t->SetTutorialMade(); });
  // The menu was built active: its first enable ran before the onboarding was there.
  if (menu->activeInHierarchy()) ft.onEnable();
}

// After the first map the way on is the main menu, where the onboarding continues.
void buildGoBackBlocker(Scene& s, GameManager& gm, PlayerController& pc) {
  // Order 34 lies just over the campaign's results canvases (32 and 33) and under the rewards
  // popups (40).
  GameObject& canvas = UiBuild::canvas(s.createObject("GoBackCanvas"), 34);
  GameObject& blocker = UiBuild::fill(canvas, "GoBackBlocker", kShade);
  GameObject& hint = UiBuild::panel(blocker, "Hint", {{0.5f, 0.5f}, {0, 200}, {940, 320}}, T::card, "card");
  UiBuild::localize(UiBuild::label(hint, "Text", {{0.5f, 0.5f}, {0, 0}, {880, 290}}, "", 50, T::text, kCenter),
                    "tutorials.goBackHome");
  GameManager* g = &gm;
  PlayerController* p = &pc;
  GameObject* canvasPtr = &canvas;
  // Everything that could cover the menu is closed before the menu is opened. The end screen and
  // the campaign menu are handles that may be empty, so each is tested at the click.
  Button& home = captioned(canvas, "Home", {{0.5f, 0.5f}, {0, -150}, {480, 160}}, "campaign.home", T::accent, [g, p, canvasPtr] {
    canvasPtr->setActive(false);
    if (GameObject* end = p->gameOverUICanvasNoSkinCampaign.get()) end->setActive(false);
    if (GameObject* menu = g->campaignMenu.get()) menu->setActive(false);
    g->mainMenu(false);
  }, 60);
  canvas.addComponent<GoBackAndroid>().backMenuButton = home;
  canvas.setActive(false);
  pc.goBackBlockerTutorial = canvas;
  pc.home = home.gameObject();
}

}  // namespace

void OnboardingScreens::build(Scene& s, GameManager& gm, PlayerController& pc) {
  // The two parts do not depend on each other: with no menu or a missing button, the blocker after
  // the first map is still built.
  buildMenuOnboarding(s, gm);
  buildGoBackBlocker(s, gm, pc);
}

}  // namespace marevo
