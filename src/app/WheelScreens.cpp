// Layout and wiring of the wheel of fortune.
#include "app/WheelScreens.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <string>

#include "app/GameContent.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/ShowWithScreens.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "persistence/TimeManager.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CheckIfHasSpinEffect.h"
#include "progression/DailyReward.h"
#include "progression/WheelOfFortune.h"
#include "progression/WheelRewardsPopup.h"
#include "run/GameManager.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "world/art/MeshBuilder.h"
#include "world/art/PropMeshes.h"

namespace marevo {

namespace {

using T = UiTheme;
// Face, rim, prize places and pointer are worked out from this radius; the camera distance and the
// prize sizes are not, so a new radius means adjusting those by hand.
constexpr float kDiscRadius = 1.25f;
// Well above the tunnel, in open water: nothing of the run stands between the camera and the disc.
const Vec3 kStagePosition{0, 30, 0};

Text& localLabel(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key, int size,
                 const Color& color) {
  return UiBuild::localize(UiBuild::label(parent, name, place, "", size, color, TextAlignment::MiddleCenter), key);
}

Button& localButton(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key,
                    const Color& color, std::function<void()> onClick) {
  Button& b = UiBuild::button(parent, name, place, " ", color, std::move(onClick));
  if (Text* t = UiBuild::caption(b)) UiBuild::localize(*t, key);
  return b;
}

// Adds a child with a renderer and a mesh built from the builder as it stands at the call, so
// shapes added to the builder later do not appear. The mesh is named after the object: Face
// becomes wheelFace.
MeshRenderer& meshObject(Scene& s, GameObject& parent, const std::string& name, const MeshBuilder& mesh,
                         const std::shared_ptr<Material>& material) {
  GameObject& g = s.createObject(name, &parent);
  MeshRenderer& r = g.addComponent<MeshRenderer>();
  r.setMesh(mesh.build(std::string("wheel").append(name)));
  r.setSharedMaterial(material);
  return r;
}

// Where segment r's middle sits on the disc, counterclockwise from the top as the camera sees it:
// turning the disc by 45 (r + 1) degrees brings it under the pointer.
float segmentAngle(int r) { return glm::radians(90.0f - 45.0f * static_cast<float>(r + 1)); }

// The prize models of each segment, standing on the disc's face.
void placePrize(Scene& s, GameObject& disc, int r, const ArtLibrary& art) {
  Engine& engine = Engine::current();
  // On the unturned disc segment 0 is at 45 degrees, segment 1 at 0 and segment 7 at -270, which
  // is the top, already under the pointer; its full turn of 360 brings it back there.
  const float a = segmentAngle(r);
  GameObject& spot = s.createObject(std::string("Prize").append(std::to_string(r)), &disc);
  // 0.64 of the radius 1.25 puts the prize 0.8 from the centre, about (0.57, 0.57) for segment 0,
  // and 0.08 in front of the face.
  spot.transform().setLocalPosition({std::cos(a) * kDiscRadius * 0.64f, std::sin(a) * kDiscRadius * 0.64f, 0.08f});
  // Upright towards the rim, so the prizes read like the spokes of the wheel.
  spot.transform().setLocalRotation(math::euler({0, 0, glm::degrees(a) - 90.0f}));
  // Lays the copies in a row centred on the spot, 0.16 apart: three land at -0.16, 0 and 0.16, a
  // single one at 0. Later copies stand a little higher and nearer, so they do not share a depth.
  // With no such model the spot stays empty.
  auto copies = [&](const char* model, int count, float scale) {
    const GameObject* tpl = art.model(model);
    if (!tpl) return;
    for (int k = 0; k < count; ++k) {
      GameObject& c = engine.instantiate(*tpl, &spot);
      const float off = (static_cast<float>(k) - 0.5f * static_cast<float>(count - 1)) * 0.16f;
      c.transform().setLocalPosition({off, 0.03f * static_cast<float>(k), 0.02f * static_cast<float>(k)});
      c.transform().setLocalRotation(math::identity());
      c.transform().setLocalScale(Vec3(scale));
    }
  };
  const auto glow = art.material("Glow");
  const auto world = art.material("World");
  switch (r) {
    // The number of copies is a picture, not the amount won: the popup's rows read 10 and 50
    // coins, 1 and 5 gems.
    case 0: copies("Coin", 1, 0.42f); break;
    case 1: copies("Gem", 1, 0.55f); break;
    case 2: copies("Coin", 3, 0.34f); break;
    case 3: copies("Gem", 3, 0.42f); break;
    case 4: {  // two head-start chevrons
      // The chevrons stack: the first runs from y -0.1 to 0.04 and the second goes on from 0.04 to
      // 0.18.
      MeshBuilder b;
      for (int k = 0; k < 2; ++k)
        b.cone({0, -0.1f + 0.14f * k, 0}, {0, 0.04f + 0.14f * k, 0}, 0.12f, 4, MeshBuilder::rgb(0xff9a2e), true);
      meshObject(s, spot, "HeadStart", b, world);
      break;
    }
    case 5: {  // a magnet: a red bow with silver tips
      MeshBuilder b = PropMeshes::ring(0.1f, 0.035f, 20, 6, MeshBuilder::rgb(0xe23a3a));
      b.box({-0.1f, -0.08f, 0}, {0.035f, 0.05f, 0.035f}, MeshBuilder::rgb(0xdfe6ee));
      b.box({0.1f, -0.08f, 0}, {0.035f, 0.05f, 0.035f}, MeshBuilder::rgb(0xdfe6ee));
      meshObject(s, spot, "Magnet", b, world);
      break;
    }
    case 6: {  // a shield bubble
      MeshBuilder b;
      b.ellipsoid({0, 0, 0}, {0.16f, 0.18f, 0.06f}, 14, 8, MeshBuilder::rgb(0x5fd4ff));
      meshObject(s, spot, "Shield", b, glow);
      break;
    }
    case 7:  // a fish: which one is drawn when the wheel stops
      if (const GameObject* fish = art.fish(0)) {
        GameObject& c = engine.instantiate(*fish, &spot);
        c.transform().setLocalPosition({0, 0, 0.05f});
        c.transform().setLocalRotation(math::euler({0, 90, 90}));
        c.transform().setLocalScale(Vec3(0.38f));
      }
      break;
    default: break;
  }
}

GameObject& buildStage(Scene& s, WheelOfFortune& wheel, const ArtLibrary& art) {
  // What must turn goes under the disc: face, rim, hub and prizes. The pointer and the backdrop
  // hang on the stage and stay still. The wheel component gets the disc, while the stage is
  // returned so that build can have the whole shown and hidden.
  GameObject& stage = s.createObject("WheelStage");
  stage.transform().setPosition(kStagePosition);
  stage.setActive(false);
  GameObject& disc = s.createObject("Wheel", &stage);
  // Eight wedges in two colours, a rim, a hub; the pointer stays at the top.
  MeshBuilder face;
  const Color colors[] = {MeshBuilder::rgb(0x2a8fe0), MeshBuilder::rgb(0xfff0d8)};
  for (int r = 0; r < WheelOfFortune::kSegments; ++r) {
    const float mid = segmentAngle(r);
    // The centre comes first, then seven rim points 7.5 degrees apart, from 22.5 before the middle
    // to 22.5 after it. Segment 0 covers 22.5 to 67.5 degrees and segment 1 covers -22.5 to 22.5,
    // so neighbours share an edge and leave no gap.
    std::vector<Vec3> outline{{0, 0, 0}};
    for (int k = 0; k <= 6; ++k) {
      const float a = mid - glm::radians(22.5f) + glm::radians(45.0f) * static_cast<float>(k) / 6.0f;
      outline.push_back({std::cos(a) * kDiscRadius, std::sin(a) * kDiscRadius, 0});
    }
    // The colours alternate right round because the number of segments is even: segment 7 differs
    // from segment 0 beside it.
    face.fan(outline, colors[r % 2], true);
  }
  meshObject(s, disc, "Face", face, art.material("Fish"));
  MeshBuilder rim = PropMeshes::ring(kDiscRadius, 0.06f, 48, 6, MeshBuilder::rgb(0xf3e6c0));
  for (int r = 0; r < WheelOfFortune::kSegments; ++r) {
    // Half a segment past the middle is the border between two wedges, so the studs mark the
    // borders: segment 0's is at 67.5 degrees, next to segment 7.
    const float a = segmentAngle(r) + glm::radians(22.5f);
    rim.ellipsoid({std::cos(a) * kDiscRadius, std::sin(a) * kDiscRadius, 0.05f}, Vec3(0.05f), 8, 5,
                  MeshBuilder::rgb(0xfff6d0));
  }
  meshObject(s, disc, "Rim", rim, art.material("Glow"));
  MeshBuilder hub;
  hub.cone({0, 0, 0}, {0, 0, 0.14f}, 0.2f, 18, MeshBuilder::rgb(0xf3e6c0), true);
  meshObject(s, disc, "Hub", hub, art.material("World"));
  for (int r = 0; r < WheelOfFortune::kSegments; ++r) placePrize(s, disc, r, art);
  MeshBuilder pointer;
  // Runs from y 1.47 down to 1.13, so it reaches over the rim at 1.25, and a z of 0.12 keeps it in
  // front of the disc's face.
  pointer.cone({0, kDiscRadius + 0.22f, 0.12f}, {0, kDiscRadius - 0.12f, 0.12f}, 0.13f, 4, MeshBuilder::rgb(0xe23a3a),
               true);
  meshObject(s, stage, "Pointer", pointer, art.material("World"));
  // Deep water behind the wheel, so the screen's texts read over it.
  MeshBuilder back;
  back.box({0, 0, -0.6f}, {9, 9, 0.05f}, MeshBuilder::rgb(0x0b2f4f));
  meshObject(s, stage, "Backdrop", back, art.material("Fish"));
  wheel.wheel = disc;
  return stage;
}

// A soft glow behind a control that asks for attention.
GameObject& attention(GameObject& parent, const std::string& name, const UiPlace& place) {
  GameObject& fx = UiBuild::panel(parent, name, place, Color(1.0f, 0.86f, 0.3f, 0.35f), "pill");
  // The glow is larger than the button it surrounds, so as a raycast target it would take touches
  // around that button.
  if (Image* i = fx.getComponent<Image>()) i->setRaycastTarget(false);
  return fx;
}

struct Row {
  const char* name;
  const char* icon;
  const char* amount;
};

}  // namespace

void WheelScreens::build(Scene& s, GameManager& gm, const GameContent& content) {
  GameManager* g = &gm;
  GameObject& holder = s.createObject("WheelOfFortune");
  holder.setActive(false);  // fields first, then creation
  WheelOfFortune& wheel = holder.addComponent<WheelOfFortune>();
  WheelOfFortune* w = &wheel;
  GameObject& stage = buildStage(s, wheel, content.art);

  GameObject& cam = s.createObject("WheelCamera");
  // The camera stands at (0, 30.1, 6.2) and looks at (0, 29.65, 0), a little below the disc's
  // centre, so the disc appears above the middle of the view and the controls below it have room.
  cam.transform().setPosition(kStagePosition + Vec3(0, 0.1f, 6.2f));
  GameObject& look = s.createObject("WheelCameraLookAt");
  look.transform().setPosition(kStagePosition + Vec3(0, -0.35f, 0));
  VirtualCamera& vc = cam.addComponent<VirtualCamera>();
  vc.setLookAt(&look);
  vc.setFieldOfView(50);
  vc.setPriority(45);
  cam.setActive(false);

  // The wheel screen: the panel is what the blocker takes while the disc turns.
  GameObject& screen = UiBuild::canvas(s.createObject("WheelCanvas"), 33);
  GameObject& panel = screen.createChild("Panel");
  RectTransform::ensure(panel).stretch();
  UiBuild::panel(panel, "Header", {{0.5f, 1}, {0, -150}, {1080, 300}}, T::ink, "plain");
  localLabel(panel, "Title", {{0.5f, 1}, {0, -110}, {640, 120}}, "wheel.title", 76, T::text);
  localLabel(panel, "Subtitle", {{0.5f, 1}, {0, -220}, {900, 60}}, "wheel.subtitle", 36, T::soft);
  GameObject* screenPtr = &screen;
  Button& close = UiBuild::button(panel, "Close", {{0, 1}, {110, -90}, {150, 120}}, "", T::calm, [g, screenPtr] {
    screenPtr->setActive(false);
    if (g->menuUICanvas) g->menuUICanvas->setActive(true);
  });
  localLabel(close.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {150, 120}}, "common.back", 34, T::text);
  wheel.dismissButton = close;
  screen.addComponent<GoBackAndroid>().backMenuButton = close;

  // Made before the spin button so that it is drawn behind it. Spin and SpinAgain share one place
  // on the panel, so they have to be shown one at a time.
  GameObject& spinFx = attention(panel, "SpinEffect", {{0.5f, 0}, {0, 330}, {640, 230}});
  Button& spin = localButton(panel, "Spin", {{0.5f, 0}, {0, 330}, {560, 170}}, "timers.spin", T::accent,
                             [w] { w->SpinFromButton(); });
  if (Text* c = UiBuild::caption(spin)) c->setFontSize(72);
  GameObject& againFx = attention(panel, "SpinAgainEffect", {{0.5f, 0}, {0, 330}, {700, 230}});
  // No handler is passed here; the button instead carries a RewardedAd with the spin-again
  // placement, and the wheel gets a handle to it.
  Button& again = UiBuild::button(panel, "SpinAgain", {{0.5f, 0}, {0, 330}, {620, 170}}, " ", T::advert, nullptr);
  if (Text* c = UiBuild::caption(again)) {
    UiBuild::localize(*c, "wheel.spinAgain");
    c->setFontSize(50);
    RectTransform::ensure(c->gameObject()).setAnchoredPosition({-30, 0});
  }
  UiBuild::icon(again.gameObject(), "AdIcon", {{1, 0.5f}, {-60, 0}, {70, 70}}, "play");
  RewardedAd& ad = again.gameObject().addComponent<RewardedAd>();
  ad.myPlacementId = std::string(AdPlacements::spinAgain);
  ad.wheel = true;
  localLabel(panel, "Hint", {{0.5f, 0}, {0, 170}, {900, 60}}, "wheel.hint", 34, T::soft);
  wheel.startButton = spin;
  wheel.spinEffect = spinFx;
  wheel.spinAgain = again;
  wheel.spinAgainEffect = againFx;
  wheel.initialScale = panel;
  wheel.storeMenu = screen;

  // The blocker over everything while the disc turns.
  GameObject& blocker = UiBuild::canvas(s.createObject("WheelBlocker"), 48);
  // At alpha 0.01 the shade is next to invisible, yet it still covers the full canvas above the
  // wheel's controls.
  UiBuild::fill(blocker, "Shade", Color(0, 0, 0, 0.01f));
  // It takes the back key too: nothing leaves the wheel while it turns.
  blocker.addComponent<GoBackAndroid>();
  blocker.setActive(false);
  wheel.blockEverything = blocker;

  // The reward popup: one row per prize kind, the won one shown.
  GameObject& popupRoot = UiBuild::canvas(s.createObject("WheelRewardCanvas"), 50);
  UiBuild::fill(popupRoot, "Shade", T::shade);
  GameObject& card = UiBuild::panel(popupRoot, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 760}}, T::card, "card");
  localLabel(card, "Title", {{0.5f, 1}, {0, -110}, {780, 110}}, "wheel.youWon", 72, T::text);
  WheelRewardsPopup& popup = popupRoot.addComponent<WheelRewardsPopup>();
  // The order matters: row k becomes popup.rewards[k]. The amounts are mere texts, so changing one
  // here does not change what is won. There are seven rows for eight segments because the fish has
  // its own screen below.
  const Row rows[] = {{"Magnets", "magnet", "x6"}, {"Shields", "shield", "x4"},  {"Coins10", "coin", "10"},
                      {"Coins50", "coin", "50"},   {"Gems1", "gem", "1"},        {"Gems5", "gem", "5"},
                      {"HeadStarts", "headstart", "x2"}};
  // The rows share one place on the card, so two shown together would overlap. The 7 must match
  // the length of rows and fit popup.rewards.
  for (size_t k = 0; k < 7; ++k) {
    GameObject& row = UiBuild::panel(card, rows[k].name, {{0.5f, 0.5f}, {0, 20}, {520, 220}}, T::ink, "card");
    UiBuild::icon(row, "Icon", {{0, 0.5f}, {130, 0}, {160, 160}}, rows[k].icon);
    UiBuild::label(row, "Amount", {{1, 0.5f}, {-150, 0}, {260, 160}}, rows[k].amount, 96, T::text,
                   TextAlignment::MiddleCenter);
    row.setActive(false);
    popup.rewards[k] = row;
  }
  GameObject* popupPtr = &popupRoot;
  Button& ok = localButton(card, "Ok", {{0.5f, 0}, {0, 120}, {460, 140}}, "common.ok", T::go,
                           [popupPtr] { popupPtr->setActive(false); });
  popupRoot.addComponent<GoBackAndroid>().backMenuButton = ok;
  popupRoot.setActive(false);
  wheel.wheelRewardPopup = popup;

  // The fish reward screen: the fish stands on the preview stage above it.
  GameObject& fishRoot = UiBuild::canvas(s.createObject("FishWheelReward"), 50);
  GameObject& fishCard = UiBuild::panel(fishRoot, "Card", {{0.5f, 0}, {0, 330}, {1000, 560}}, T::ink, "card");
  localLabel(fishCard, "Title", {{0.5f, 1}, {0, -90}, {900, 110}}, "wheel.newFish", 66, T::text);
  Text& duplicate = UiBuild::label(fishCard, "Duplicate", {{0.5f, 0.5f}, {0, 10}, {900, 120}}, "", 42, T::accent,
                                   TextAlignment::MiddleCenter);
  duplicate.gameObject().setActive(false);
  Button& receive = localButton(fishCard, "Receive", {{0.5f, 0}, {0, 120}, {460, 140}}, "levels.receive", T::go,
                                [w] { w->ReceiveFishWheel(); });
  // Back counts as receiving: it is tied to the same button, and so to the same ReceiveFishWheel
  // call.
  fishRoot.addComponent<GoBackAndroid>().backMenuButton = receive;
  fishRoot.setActive(false);
  wheel.fishWheelReward = fishRoot;
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->duplicateWheelText = duplicate;

  // The disc and its camera stand while the wheel screen or its blocker is up.
  ShowWithScreens& follow = holder.addComponent<ShowWithScreens>();
  follow.screens = {Handle<GameObject>(screen), Handle<GameObject>(blocker)};
  follow.targets = {Handle<GameObject>(stage), Handle<GameObject>(cam)};

  // The menu entry, with the wheel timer's caption ("Spin!" or the countdown) and its effect.
  if (GameObject* menu = gm.menuUICanvas.get()) {
    // The bottom row is full; the wheel stands on the right, across from the follow column.
    Button& entry = UiBuild::button(*menu, "WheelButton", {{1, 0.5f}, {-100, 110}, {170, 190}}, "", T::ink,
                                    [g, w, screenPtr] {
                                      // The menu goes off and the screen on before ShowWheelState,
                                      // so the wheel sets its state on a screen that is already
                                      // up.
                                      if (g->menuUICanvas) g->menuUICanvas->setActive(false);
                                      screenPtr->setActive(true);
                                      w->ShowWheelState();
                                    });
    GameObject& fx = attention(entry.gameObject(), "SpinEffect", {{0.5f, 0.5f}, {0, 0}, {190, 210}});
    // First among the siblings, so the glow lies under the icon and the caption.
    fx.setSiblingIndex(0);
    UiBuild::icon(entry.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {96, 96}}, "wheel");
    Text& caption = UiBuild::label(entry.gameObject(), "Text", {{0.5f, 0}, {0, 32}, {166, 50}}, "", 32, T::text,
                                   TextAlignment::MiddleCenter);
    wheel.mainMenuSpinEffect = fx;
    entry.gameObject().addComponent<CheckIfHasSpinEffect>().spinEffect = fx;
    // The caption goes to both the timer and the clock, while wheelEffect gets the glow of the
    // wheel screen, not the menu's. Both singletons have to exist before build runs; a missing one
    // is passed over here.
    if (DailyReward* timer = DailyReward::dailyReward.get()) {
      timer->wheelTimeRemaining = caption;
      timer->wheelEffect = spinFx;
    }
    if (TimeManager* clock = TimeManager::sharedInstance.get()) clock->wheelTime = caption;
  }
  screen.setActive(false);
  // On last, when the fields of the wheel and of the follower beside it are filled, so both come
  // alive complete.
  holder.setActive(true);
}

}  // namespace marevo
