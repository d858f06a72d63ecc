// Layout and wiring of the trails page.
#include "app/TrailsScreens.h"

#include <spdlog/spdlog.h>

#include <string>

#include "app/GameContent.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailEffect.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/event/HalloweenRequiredLocalization.h"
#include "store/ButtonSkinColorsChanger.h"
#include "store/HalloweenTrails.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "store/SetSkins.h"
#include "store/Trail.h"
#include "store/TrailExtraPiece.h"
#include "store/TrailShowcaseSwim.h"
#include "store/TrailsManager.h"
#include "world/art/MeshBuilder.h"
#include "world/art/PropMeshes.h"
#include "world/player/SwipeMechanic.h"

namespace marevo {

namespace {

using T = UiTheme;
const Color kEventColor{0.90f, 0.40f, 0.10f};
constexpr float kShowcaseTrailTime = 1.6f;  // the page's ribbons last longer: the fish swims slowly here

Text& localLabel(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key, int size,
                 const Color& color) {
  return UiBuild::localize(UiBuild::label(parent, name, place, "", size, color, TextAlignment::MiddleCenter), key);
}

// The row of trails on a stage facing back down the tunnel, where the skins stage stands.
void buildStage(Scene& s, TrailsManager& trails, const GameContent& content) {
  Engine& engine = Engine::current();
  const ArtLibrary& art = content.art;
  GameObject& root = s.createObject("TrailsStage");
  // Off while it is being filled, so the entries and swimmers below get their fields before they
  // can come alive.
  root.setActive(false);
  root.transform().setEulerAngles({0, 180, 0});
  GameObject& row = s.createObject("TrailParent", &root);
  const auto halo = PropMeshes::ring(0.42f, 0.02f, 36, 6, MeshBuilder::rgb(0x7fe8ff)).build("trailsHalo");
  const auto& entries = content.catalogue.trails;
  // Model n goes with catalogue entry n, so the loop ends at the shorter of the two: 12 models and
  // 10 entries give at most 10 spots.
  for (int n = 0; n < art.trailCount() && n < static_cast<int>(entries.size()); ++n) {
    const GameObject* tpl = art.trailModel(n);
    // A number without a model gets no spot, so a place in trails.trails counts the spots built
    // while the spot's name keeps the catalogue number. With model 2 absent, the spot named 3 is
    // at index 2.
    if (!tpl) continue;
    GameObject& spot = s.createObject(std::to_string(n), &row);
    Trail& entry = spot.addComponent<Trail>();
    entry.takeEntry(entries[static_cast<size_t>(n)]);
    // This handle points at the library's own model, not at the copy made below, so a change made
    // through it would reach later copies too. The cast is there because the library hands out
    // const pointers.
    entry.trail = Handle<GameObject>(const_cast<GameObject*>(tpl));
    GameObject& ring = s.createObject("Halo", &spot);
    ring.transform().setLocalPosition({0, -0.3f, 0});
    ring.transform().setLocalEulerAngles({90, 0, 0});
    MeshRenderer& r = ring.addComponent<MeshRenderer>();
    r.setMesh(halo);
    r.setSharedMaterial(art.material("Glow"));
    // The swimmer carries the fish copy and the ribbon; each starts elsewhere on its circle.
    GameObject& swimmer = s.createObject("Swimmer", &spot);
    swimmer.transform().setLocalScale(Vec3(0.6f));
    // The start angle steps by 1.3 per trail (0, 1.3, 2.6 and so on), which keeps neighbours from
    // swimming in step.
    swimmer.addComponent<TrailShowcaseSwim>().angle = 1.3f * static_cast<float>(n);
    // The longer time and the wider ribbon are set on this copy, so the model used elsewhere keeps
    // its own values. Both widths are read before setWidth runs: a ribbon going from 0.5 to 0.1
    // becomes one from 0.8 to 0.16.
    GameObject& ribbon = engine.instantiate(*tpl, &swimmer);
    ribbon.transform().setLocalPosition({0, 0, -0.35f});
    if (TrailEffect* fx = ribbon.getComponent<TrailEffect>()) {
      fx->setTime(kShowcaseTrailTime);
      fx->setWidth(fx->startWidth() * 1.6f, fx->endWidth() * 1.6f);
    }
    SpecialTrail::show(&ribbon, true);
    entry.fishSpot = swimmer;
    trails.trails.emplace_back(spot);
  }
  trails.trailParent = row;
  trails.stage = root;
  trails.layOutRow(0);
}

struct Tab {
  Button* button;
  ButtonSkinColorsChanger* changer;
};

// Builds a tab button with its own caption and a colour changer that holds the button's image and
// that caption, so both can be recoloured together. The caption is 10 narrower and 6 lower than
// the button: 300 by 96 gives 290 by 90.
Tab tab(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key, const Color& color,
        std::function<void()> onClick) {
  Button& b = UiBuild::button(parent, name, place, "", color, std::move(onClick));
  Text& caption = localLabel(b.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {place.size.x - 10, place.size.y - 6}}, key,
                             36, T::text);
  ButtonSkinColorsChanger& changer = b.gameObject().addComponent<ButtonSkinColorsChanger>();
  changer.image = *b.gameObject().getComponent<Image>();
  changer.textArr.emplace_back(caption);
  return {&b, &changer};
}

void buildPage(GameObject& canvas, GameManager& gm, TrailsManager& trails) {
  // The click handlers outlive this function, so they capture these pointers by value; a reference
  // to a local here would dangle by the first click.
  TrailsManager* tm = &trails;
  GameManager* g = &gm;
  GameObject& page = canvas.createChild("TrailsPage");
  RectTransform::ensure(page).stretch();
  trails.trailsPage = page;

  // Normal and event tabs.
  Tab normal = tab(page, "NormalTrails", {{0.5f, 1}, {-160, -480}, {300, 96}}, "trails.normal", T::calm, [tm] {
    tm->NormalTrails();
    tm->CheckButtonsRarity();
  });
  Tab event = tab(page, "EventTrails", {{0.5f, 1}, {160, -480}, {300, 96}}, "trails.event", kEventColor, [tm] {
    tm->EventTrails();
    tm->CheckButtonsRarity();
  });
  trails.normalButton = *normal.changer;
  trails.eventButton = *event.changer;

  UiBuild::button(page, "Left", {{0, 0.5f}, {90, 120}, {130, 170}}, "<", T::ink, [tm] { tm->LeftSwipeClick(); });
  UiBuild::button(page, "Right", {{1, 0.5f}, {-90, 120}, {130, 170}}, ">", T::ink, [tm] { tm->RightSwipeClick(); });
  localLabel(page, "SwipeHint", {{0.5f, 0}, {0, 650}, {900, 60}}, "trails.swipeHint", 34, T::soft);

  // The panel of the trail in front.
  GameObject& panel = UiBuild::panel(page, "Panel", {{0.5f, 0}, {0, 330}, {1000, 560}}, T::ink, "card");
  trails.trailName =
      UiBuild::label(panel, "Name", {{0.5f, 1}, {0, -80}, {900, 100}}, "", 70, T::text, TextAlignment::MiddleCenter);
  // No click handler is given; the button goes to the manager through trails.buy. It has the same
  // place and size as Select below, so the two have to be shown one at a time.
  Button& buy = UiBuild::button(panel, "Buy", {{0.5f, 0}, {0, 150}, {560, 170}}, "", T::go, nullptr);
  // The three prices sit on the same spot of the buy button, so two shown together would overlap.
  // The icon is a child of the text and goes on and off with it. Buy can be captured by reference
  // because the helper is not kept beyond this function.
  auto price = [&buy](const char* name, const char* icon) -> Text& {
    Text& t = UiBuild::label(buy.gameObject(), name, {{0.5f, 0.5f}, {40, 0}, {300, 120}}, "0", 64, T::text,
                             TextAlignment::MiddleCenter);
    UiBuild::icon(t.gameObject(), "Icon", {{0, 0.5f}, {-40, 0}, {80, 80}}, icon);
    return t;
  };
  trails.buyCoins = price("Coins", "coin");
  trails.buyGems = price("Gems", "gem");
  trails.buyCandy = price("Candies", "candy");
  trails.buy = buy;
  Button& select = UiBuild::button(panel, "Select", {{0.5f, 0}, {0, 150}, {560, 170}}, " ", T::calm, nullptr);
  if (Text* c = UiBuild::caption(select)) UiBuild::localize(*c, "skins.select");
  trails.select = select;
  trails.requirements = UiBuild::label(panel, "Requirements", {{0.5f, 0}, {0, 160}, {900, 170}}, "", 50, T::soft,
                                       TextAlignment::MiddleCenter);
  // The event note carries its own seven texts (the table's row), picked by language when shown.
  Text& note = UiBuild::label(panel, "HalloweenRequired", {{0.5f, 0}, {0, 160}, {900, 170}}, "", 44,
                              Color(1.0f, 0.62f, 0.25f), TextAlignment::MiddleCenter);
  note.gameObject().addComponent<HalloweenRequiredLocalization>().useStrings("trails.halloweenRequired");
  trails.halloweenRequired = note.gameObject();
  // Gems and candies start off while coins stay on inside the hidden buy button, so showing the
  // button alone gives a coin price. Select is left on.
  for (GameObject* o : {&buy.gameObject(), &trails.buyGems->gameObject(), &trails.buyCandy->gameObject(),
                        &trails.requirements->gameObject(), &note.gameObject()})
    o->setActive(false);
  page.setActive(false);

  // The page tab beside the fish tab.
  GameObject* pagePtr = &page;
  Button& trailsTab =
      UiBuild::button(canvas, "TrailsButton", {{0.5f, 1}, {165, -360}, {300, 96}}, "", T::accent, [tm, pagePtr] {
        SetSkins* skins = SetSkins::setSkins.get();
        if (skins) {
          if (GameObject* skinsPage = skins->skinsScreen.get()) skinsPage->setActive(false);
          if (GameObject* row = skins->fishParent.get()) row->setActive(false);
          skins->SetTransparentSwitchButton();
        }
        // The page goes on before the manager fills it. The button check comes after the list, the
        // fish and the row position have been dealt with, as in the tab handlers, where the list
        // changes first.
        pagePtr->setActive(true);
        tm->SetNormalSwitchButton();
        tm->TrailsMenu();
        tm->SpawnCurrentFishOnTrails();
        tm->ResetTrailsPosition();
        tm->CheckButtonsRarity();
        RefreshValuesCoinsAndGems::refresh();
      });
  Image& icon = UiBuild::icon(trailsTab.gameObject(), "Icon", {{0, 0.5f}, {60, 0}, {60, 60}}, "star");
  localLabel(trailsTab.gameObject(), "Text", {{0.5f, 0.5f}, {30, 0}, {200, 90}}, "trails.tab", 42, T::text);
  trails.switchTrailButton = *trailsTab.gameObject().getComponent<Image>();
  trails.iconOfTrailButton = icon;
  gm.trailsButton = trailsTab;
  trails.SetTransparentSwitchButton();
  // The fish tab closes this page.
  if (Button* fishTab = gm.skinsButton.get())
    fishTab->onClick().addListener([tm, pagePtr] {
      pagePtr->setActive(false);
      tm->SetTransparentSwitchButton();
    });

  // Swipes page through whichever list is up.
  if (SwipeMechanic* swipe = canvas.getComponent<SwipeMechanic>()) {
    // The canvas has one swipe component for both pages, and these assignments replace its
    // handlers, so they must serve the skins page as well: with the trails page off, the swipe is
    // passed on to SetSkins.
    swipe->rightSwipeClick = [tm, pagePtr] {
      if (pagePtr->activeSelf()) {
        tm->RightSwipeClick();
      } else if (SetSkins* skins = SetSkins::setSkins.get()) {
        skins->RightSwipeClick();
      }
    };
    swipe->leftSwipeClick = [tm, pagePtr] {
      if (pagePtr->activeSelf()) {
        tm->LeftSwipeClick();
      } else if (SetSkins* skins = SetSkins::setSkins.get()) {
        skins->LeftSwipeClick();
      }
    };
  }
  (void)g;
}

}  // namespace

void TrailsScreens::build(Scene& s, GameManager& gm, const GameContent& content) {
  GameObject* canvas = gm.SkinsUICanvas.get();
  if (!canvas) {
    spdlog::error("[store] the trails page needs the skins screen; it was not built");
    return;
  }
  GameObject& holder = s.createObject("TrailsManager");
  holder.setActive(false);  // fields first, then creation
  TrailsManager& trails = holder.addComponent<TrailsManager>();
  buildStage(s, trails, content);

  // The camera in front of the trail in front, a little above, following it along the row.
  GameObject& cam = s.createObject("TrailsCamera");
  VirtualCamera& vc = cam.addComponent<VirtualCamera>();
  vc.setFollowOffset({0, 1.2f, 3.9f});
  // The offset turns with the target. The stage is turned 180 degrees about y, so for a trail that
  // faces as the stage does, a local z of 3.9 means 3.9 towards negative world z, in front of the
  // row.
  vc.setOffsetInTargetSpace(true);
  vc.setDamping(0.12f, 0.08f);
  vc.setFieldOfView(50);
  vc.setPriority(40);
  cam.setActive(false);
  trails.cameraFreeLook = vc;
  // The row was first laid out in buildStage, before there was a camera; this second run has
  // cameraFreeLook set.
  trails.layOutRow(0);

  buildPage(*canvas, gm, trails);
  // By now the stage, the camera and the page's controls are in the manager's fields.
  holder.setActive(true);

  // The way from the event's menu into its trails; that menu binds a button to it and sets its
  // back button.
  HalloweenTrails& way = s.createObject("HalloweenTrails").addComponent<HalloweenTrails>();
  if (GameObject* menu = gm.menuUICanvas.get())
    if (GameObject* entry = menu->find("SkinsButton")) way.skinsButton = Handle<Button>(entry->getComponent<Button>());
  // buildPage sets gm.trailsButton, so this must stay after it.
  way.trailsButton = gm.trailsButton;
  // eventButton holds the colour changer, which tab() put on the button's own object, so the
  // Button is found beside it.
  if (ButtonSkinColorsChanger* tab = trails.eventButton.get())
    way.eventTrailsSpecific = Handle<Button>(tab->getComponent<Button>());
}

}  // namespace marevo
