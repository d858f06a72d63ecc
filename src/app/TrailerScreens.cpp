// Layout of the trailer.
#include "app/TrailerScreens.h"

#include <string>

#include "app/GameContent.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/engine/Engine.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/GameTrailer.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// Skin and trail of each combination, per fish: combination 0 at the start, 1 and 2 shown off.
struct Combo {
  int skin, trail;
};
constexpr Combo kLeft[] = {{5, 1}, {13, 3}, {22, 5}};
constexpr Combo kRight[] = {{9, 2}, {17, 6}, {28, 3}};
constexpr Combo kCentre[] = {{0, 0}, {34, 3}, {30, 5}};

// Makes an inactive holder with three inactive children, Combo0 to Combo2, and appends a handle to
// each of them to out in that order, so out[k] matches combos[k] as long as out starts empty. Both
// the holder and a combination have to be switched on before a fish shows.
GameObject& formationFish(Scene& s, GameObject& parent, const std::string& name, const Vec3& at, const Combo (&combos)[3],
                          std::vector<Handle<GameObject>>& out, const ArtLibrary& art) {
  Engine& engine = Engine::current();
  GameObject& holder = s.createObject(name, &parent);
  holder.transform().setLocalPosition(at);
  for (int k = 0; k < 3; ++k) {
    GameObject& combo = s.createObject("Combo" + std::to_string(k), &holder);
    // A model the library does not have leaves this combination without its fish or its trail, but
    // the combination is still appended below, so the later ones keep their index.
    if (const GameObject* fish = art.fish(combos[k].skin)) {
      GameObject& f = engine.instantiate(*fish, &combo);
      f.transform().setLocalPosition({0, 0, 0});
    }
    if (const GameObject* trail = art.trailModel(combos[k].trail)) {
      GameObject& t = engine.instantiate(*trail, &combo);
      t.transform().setLocalPosition({0, 0, -0.35f});
    }
    combo.setActive(false);
    out.emplace_back(combo);
  }
  holder.setActive(false);
  return holder;
}

}  // namespace

void TrailerScreens::build(Scene& s, GameManager& gm, const GameContent& content) {
  GameObject* fish = gm.player.get();
  // The formation and the camera both hang on the player's fish, so without one no part of the
  // trailer is made.
  if (!fish) return;
  GameObject& host = s.createObject("GameTrailer");
  host.setActive(false);  // fields first, then creation
  GameTrailer& trailer = host.addComponent<GameTrailer>();

  // The title over the run.
  GameObject& canvas = UiBuild::canvas(s.createObject("TrailerCanvas"), 21);
  Text& title = UiBuild::label(canvas, "Title", {{0.5f, 1}, {0, -330}, {1000, 220}}, "", 190, UiTheme::text,
                               TextAlignment::MiddleCenter);
  UiBuild::localize(title, "menu.title");
  canvas.setActive(false);
  trailer.trailerText = canvas;

  // The formation rides behind the fish, which swims hidden in its middle.
  GameObject& group = s.createObject("FishTrailer", fish);
  group.setActive(false);
  trailer.fishTrailer = group;
  // The side fish are mirrored in x, 0.9 to either side, a little up and 0.8 back; the centre one
  // shares the player's own origin.
  trailer.leftTrailerSkin = formationFish(s, group, "Left", {-0.9f, 0.15f, -0.8f}, kLeft, trailer.leftSkinTrailCombo,
                                          content.art);
  trailer.rightTrailerSkin = formationFish(s, group, "Right", {0.9f, 0.15f, -0.8f}, kRight,
                                           trailer.rightSkinTrailCombo, content.art);
  trailer.centerTrailerSkin = formationFish(s, group, "Centre", {0, 0, 0}, kCentre, trailer.centerSkinTrailCombo,
                                            content.art);
  // The same three holders go into a second set of handles, so switching one off through either
  // name hides the same fish.
  trailer.leftTrailerFish = trailer.leftTrailerSkin;
  trailer.rightTrailerFish = trailer.rightTrailerSkin;
  trailer.trailerFish = trailer.centerTrailerSkin;

  // The orbit camera follows the fish at an offset the trailer swings round it.
  GameObject& cam = s.createObject("RotateCamera");
  VirtualCamera& vc = cam.addComponent<VirtualCamera>();
  vc.setFollow(fish);
  vc.setLookAt(fish);
  vc.setFieldOfView(55);
  // Above the 45 of the wheel's camera and the 40 of the trails' camera.
  vc.setPriority(50);
  cam.setActive(false);
  GameObject& arm = *fish;
  // The object to turn and the one to look at are both the player's fish, not a separate arm.
  trailer.rotateToShowSkins = arm;
  trailer.rotateCamara = vc;
  trailer.cameraLookAt = *fish;
  trailer.cameraFollow = cam;
  // Last, so the trailer component comes alive with its handles filled.
  host.setActive(true);
}

}  // namespace marevo
