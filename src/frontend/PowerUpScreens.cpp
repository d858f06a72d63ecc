// Layout and wiring of the power-up panel, effects and popups.
#include "frontend/PowerUpScreens.h"

#include "frontend/GoBackAndroid.h"
#include "frontend/RowLayout.h"
#include "frontend/StockCount.h"
#include "frontend/StringTable.h"
#include "frontend/UiBuild.h"
#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/PowerUpCanvas.h"
#include "run/ResetPowerUpInteractivity.h"
#include "run/TutorialManager.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "world/art/ArtLibrary.h"
#include "world/collectibles/CoinMagnet.h"

namespace marevo {

namespace {
const Color kShade{0.02f, 0.06f, 0.12f, 0.78f};
const Color kInk{0.04f, 0.10f, 0.18f, 0.92f};
const Color kSlot{0.07f, 0.2f, 0.32f, 0.9f};
const Color kAccent{1.0f, 0.62f, 0.16f, 1.0f};
const Color kGreen{0.18f, 0.78f, 0.48f, 1.0f};
const Color kViolet{0.45f, 0.36f, 0.86f, 1.0f};
const Color kWhite = Color::white();
const Color kMenuIdle{0.04f, 0.10f, 0.18f, 0.86f};  // a menu toggle not chosen (white when chosen)
const Color kToggleText{0.42f, 0.62f, 0.82f, 1.0f};  // readable on both
constexpr int kIgnoreRaycastLayer = 2;  // the autopilot's look-ahead rays pass through
constexpr int kMagnetPrice = 150, kHeadstartPrice = 300, kShieldPrice = 200;

enum class Kind { Shield, Magnet, HeadStart };

struct KindInfo {
  const char* name;     // object names
  const char* icon;     // sprite
  const char* caption;  // string keys
  const char* noneLeft;
  const char* buyBody;
  const char* adCaption;
};

const KindInfo& info(Kind k) {
  static const KindInfo kInfo[] = {
      {"Shield", "shield", "powerups.shield", "powerups.noShields", "powerups.buyShield", "powerups.adShields"},
      {"Magnet", "magnet", "powerups.magnet", "powerups.noMagnets", "powerups.buyMagnet", "powerups.adMagnets"},
      {"HeadStart", "headstart", "powerups.headStart", "powerups.noHeadstarts", "powerups.buyHeadStart",
       "powerups.adHeadstarts"},
  };
  return kInfo[static_cast<int>(k)];
}

void localizeCaption(Button& b, const char* key) {
  if (Text* c = UiBuild::caption(b)) UiBuild::localize(*c, key);
}

// A ring of light around the fish, drawn from the art library's ring kind.
GameObject& ring(GameObject& fish, const ArtLibrary& art, const char* name, float radius, const Color& color) {
  GameObject& g = fish.createChild(name);
  MeshRenderer& r = g.addComponent<MeshRenderer>();
  r.setMesh(ArtLibrary::meshForKind("ring", {{"radius", radius}, {"thickness", 0.05f}}, &color));
  r.setSharedMaterial(art.material("Glow"));
  return g;
}

// The popup shown when a power-up is used with none in stock: buy one for coins (and use it at
// once), or get some for an advertisement, or close it and play on.
GameObject& notEnoughPopup(Scene& s, GameManager& gm, Kind kind, Button& panelButton, Handle<Text>& allowanceLabel) {
  const KindInfo& k = info(kind);
  GameObject& root = UiBuild::canvas(s.createObject(std::string("NotEnough") + k.name + "sCanvas"), 41);
  UiBuild::fill(root, "Shade", kShade);
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, 0}, {880, 1080}}, kInk);
  UiBuild::localize(
      UiBuild::label(card, "Title", {{0.5f, 1}, {0, -100}, {820, 110}}, "", 70, kWhite, TextAlignment::MiddleCenter),
      k.noneLeft);
  PowerUpCanvas& sale = root.addComponent<PowerUpCanvas>();
  const Kind kinds[] = {Kind::Magnet, Kind::HeadStart, Kind::Shield};
  for (Kind each : kinds) {
    Image& icon = UiBuild::icon(card, info(each).name, {{0.5f, 1}, {0, -280}, {180, 180}}, info(each).icon);
    icon.gameObject().setActive(each == kind);
    Handle<GameObject>& slot = each == Kind::Magnet      ? sale.magnet
                               : each == Kind::HeadStart ? sale.headStart
                                                         : sale.shield;
    slot = icon.gameObject();
  }
  UiBuild::localize(
      UiBuild::label(card, "Body", {{0.5f, 0}, {0, 645}, {780, 110}}, "", 42, kWhite, TextAlignment::MiddleCenter),
      k.buyBody);

  Button& buy = UiBuild::button(card, "Buy", {{0.5f, 0}, {0, 470}, {600, 150}}, " ", kGreen, nullptr);
  localizeCaption(buy, "powerups.buy");
  UiBuild::icon(buy.gameObject(), "Coin", {{0, 0.5f}, {70, 0}, {70, 70}}, "coin");
  sale.price = UiBuild::label(buy.gameObject(), "Price", {{1, 0.5f}, {-90, 0}, {150, 80}}, "0", 52, kWhite,
                              TextAlignment::MiddleCenter);
  sale.buy = buy;
  // The scene's purchase: one unit for coins, then its effect at once. The popup's own listener
  // (PowerUpCanvas) takes that unit afterwards, so the stock ends where it was.
  if (UtilsSingleton* u = UtilsSingleton::utils.get()) {
    switch (kind) {
      case Kind::Shield:
        buy.onClick().addPersistentListener(*u, [](UtilsSingleton& x) { x.AddShield(1); });
        break;
      case Kind::Magnet:
        buy.onClick().addPersistentListener(*u, [](UtilsSingleton& x) { x.AddMagnets(1); });
        break;
      case Kind::HeadStart:
        buy.onClick().addPersistentListener(*u, [](UtilsSingleton& x) { x.AddHeadstart(1); });
        break;
    }
  }
  Handle<GameObject> popup(root);
  Handle<Button> used(panelButton);
  buy.onClick().addPersistentListener(gm, [popup, used, kind](GameManager& g) {
    // Bought: the purchase closed the popup.
    if (!popup || popup->activeSelf() || !used) return;
    if (kind == Kind::Shield) g.applyShield(*used);
    if (kind == Kind::Magnet) g.applyMagnet(*used);
    if (kind == Kind::HeadStart) g.applyHeadStart(*used);
  });

  Button& watch = UiBuild::button(card, "WatchAd", {{0.5f, 0}, {0, 300}, {600, 150}}, " ", kViolet, nullptr);
  localizeCaption(watch, k.adCaption);
  RewardedAd& ad = watch.gameObject().addComponent<RewardedAd>();
  ad.myPlacementId = std::string(AdPlacements::rewardedPowerup);
  (kind == Kind::Shield ? ad.shield : kind == Kind::Magnet ? ad.magnet : ad.headstart) = true;
  allowanceLabel = UiBuild::label(card, "AdsLeft", {{0.5f, 0}, {0, 195}, {600, 56}}, "5/5", 38, Color(1, 1, 1, 0.75f),
                                  TextAlignment::MiddleCenter);

  GameManager* g = &gm;
  GameObject* rootPtr = &root;
  Button& close = UiBuild::button(card, "Close", {{0.5f, 0}, {0, 85}, {440, 110}}, " ", kInk, [g, rootPtr] {
    rootPtr->setActive(false);
    Time::setTimeScale(1);
    if (AudioSource* music = g->audioSource.get(); music && !music->isPlaying()) music->play();
  });
  localizeCaption(close, "powerups.close");
  root.addComponent<GoBackAndroid>().backMenuButton = close;
  root.setActive(false);
  return root;
}

}  // namespace

void PowerUpScreens::build(Scene& s, GameManager& gm, GameObject& fish, GameObject& hud, const ArtLibrary& art) {
  UtilsSingleton* utils = UtilsSingleton::utils.get();
  AdsManager& ads = AdsManager::Instance();
  if (utils && !utils->gameMusic) utils->gameMusic = gm.audioSource;
  // Coin prices of one unit, where the store front has not set its own: never free.
  if (utils) {
    if (utils->magnetPrice <= 0) utils->magnetPrice = kMagnetPrice;
    if (utils->headstartPrice <= 0) utils->headstartPrice = kHeadstartPrice;
    if (utils->shieldPrice <= 0) utils->shieldPrice = kShieldPrice;
  }

  // ---- what the power-ups show around the fish ----
  GameObject& shield = ring(fish, art, "Shield", 0.55f, Color(0.45f, 0.9f, 1.0f));
  shield.setActive(false);
  gm.shieldObject = shield;
  GameObject& magnet = ring(fish, art, "Magnet", 0.8f, Color(1.0f, 0.35f, 0.3f));
  magnet.setLayer(kIgnoreRaycastLayer);
  // Its own body, so coins reaching the pull zone are not taken for touches of the fish.
  magnet.addComponent<Body>().setKinematic(true);
  magnet.getComponent<Body>()->setUseGravity(false);
  SphereCollider& pull = magnet.addComponent<SphereCollider>();
  pull.setRadius(4);
  pull.setIsTrigger(true);
  magnet.addComponent<CoinMagnet>();
  magnet.setActive(false);
  gm.magnetEffect = magnet;

  // ---- the menu's pre-run selection toggles (white: chosen for the next run) ----
  if (GameObject* menu = gm.menuUICanvas.get(); menu && utils) {
    UtilsSingleton* u = utils;
    auto toggle = [&](const char* name, float x, const char* iconName, const char* caption, bool magnetToggle) {
      Button& b = UiBuild::button(*menu, name, {{0.5f, 0}, {x, 500}, {170, 210}}, "", kMenuIdle, nullptr);
      Button* self = &b;
      b.onClick().addListener([u, self, magnetToggle] {
        if (magnetToggle) {
          u->RemoveMagnetVisual(*self);
        } else {
          u->HeadstartVisual(*self);
        }
      });
      UiBuild::icon(b.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 28}, {100, 100}}, iconName);
      UiBuild::localize(UiBuild::label(b.gameObject(), "Name", {{0.5f, 0}, {0, 34}, {166, 48}}, "", 28, kToggleText,
                                       TextAlignment::MiddleCenter),
                        caption);
      Text& count = UiBuild::label(b.gameObject(), "Count", {{1, 1}, {-30, -28}, {64, 50}}, "0", 34, kAccent,
                                   TextAlignment::MiddleCenter);
      return std::pair<Image*, Text*>{b.getComponent<Image>(), &count};
    };
    auto [magnetImage, magnetCount] = toggle("MagnetToggle", -435, "magnet", info(Kind::Magnet).caption, true);
    auto [headImage, headCount] = toggle("HeadstartToggle", 435, "headstart", info(Kind::HeadStart).caption, false);
    utils->magnetsText = *magnetCount;
    utils->headstartText = *headCount;
    utils->initialButtonColor = kMenuIdle;
    // The game manager's power-up icons: reset to the idle colour at every run start and return
    // to the menu, and when a power-up is used.
    gm.magnet = *magnetImage;
    gm.headStart = *headImage;
  }

  // ---- the starting panel ----
  GameObject& panel = UiBuild::panel(hud, "StartingPowerups", {{0.5f, 0}, {0, 230}, {780, 250}}, kInk);
  panel.addComponent<RowLayout>().spacing = 250;
  ResetPowerUpInteractivity& reset = panel.addComponent<ResetPowerUpInteractivity>();
  reset.headstartFromBest = 100;
  const Kind kinds[] = {Kind::Shield, Kind::Magnet, Kind::HeadStart};
  const float xs[] = {-250, 0, 250};
  Button* buttons[3] = {};
  for (int n = 0; n < 3; ++n) {
    const KindInfo& k = info(kinds[n]);
    GameManager* g = &gm;
    Button& b = UiBuild::button(panel, k.name, {{0.5f, 0.5f}, {xs[n], 0}, {220, 220}}, "", kSlot, nullptr);
    Button* self = &b;
    const Kind kind = kinds[n];
    b.onClick().addListener([g, self, kind] {
      if (kind == Kind::Shield) g->UseShield(*self);
      if (kind == Kind::Magnet) g->UseMagnet(*self);
      if (kind == Kind::HeadStart) g->UseHeadStart(*self);
      // Used while its tutorial asks for it: the tutorial closes and the run goes on.
      TutorialManager* tm = TutorialManager::tutorialManager.get();
      const int index = static_cast<int>(kind);
      const Handle<GameObject>* panel = !tm          ? nullptr
                                        : index == 0 ? &tm->shieldTutorial
                                        : index == 1 ? &tm->magnetTutorial
                                                     : &tm->headStartTutorial;
      if (panel && *panel && (*panel)->activeInHierarchy()) tm->TutorialPowerUpUsed(index);
    });
    Image& icon = UiBuild::icon(b.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {120, 120}}, k.icon);
    UiBuild::localize(UiBuild::label(b.gameObject(), "Name", {{0.5f, 0}, {0, 34}, {210, 50}}, "", 30, kWhite,
                                     TextAlignment::MiddleCenter),
                      k.caption);
    Text& count = UiBuild::label(b.gameObject(), "Count", {{1, 1}, {-34, -30}, {70, 56}}, "0", 36, kAccent,
                                 TextAlignment::MiddleCenter);
    if (kind == Kind::Shield) {
      gm.shield = icon;
      if (utils && !utils->shieldText) utils->shieldText = count;
    } else {
      // The menu's selection toggles own the magnet and head-start counters; these follow the record.
      count.gameObject().addComponent<StockCount>().stock =
          kind == Kind::Magnet ? &CloudVariables::Magnets : &CloudVariables::Headstarts;
    }
    buttons[n] = &b;
  }
  reset.shield = *buttons[0];
  reset.magnet = *buttons[1];
  reset.headstart = *buttons[2];
  // The tutorials decide which buttons a player's level and best score are offered.
  if (TutorialManager* tm = TutorialManager::tutorialManager.get()) {
    tm->shield = buttons[0]->gameObject();
    tm->magnet = buttons[1]->gameObject();
    tm->headstart = buttons[2]->gameObject();
  }
  gm.startingPowerups = panel;

  // ---- the not-enough popups ----
  if (utils) {
    utils->notEnoughShields = notEnoughPopup(s, gm, Kind::Shield, *buttons[0], ads.shieldsAttempts[0]);
    utils->notEnoughMagnets = notEnoughPopup(s, gm, Kind::Magnet, *buttons[1], ads.magnetsAttempts[0]);
    utils->notEnoughHeadstarts = notEnoughPopup(s, gm, Kind::HeadStart, *buttons[2], ads.headstartsAttempts[0]);
    utils->ResetPowerUpsToUnused();
  }
  for (AdAllowance a : {AdAllowance::Shields, AdAllowance::Magnets, AdAllowance::Headstarts})
    ads.writeAllowanceLabels(a);
}

}  // namespace marevo
