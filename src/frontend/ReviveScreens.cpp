// Layout and wiring of the revive panel and the count-in.
#include "frontend/ReviveScreens.h"

#include "frontend/GoBackAndroid.h"

#include "frontend/StringTable.h"
#include "frontend/UiBuild.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/Countdown.h"
#include "run/GameManager.h"
#include "run/ReviveCountdown.h"
#include "run/TimeBody.h"
#include "services/RewardedAdRevive.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {
// Builds two separate canvases: the offer to revive for gems, for an advertisement or not at all,
// and the number counted in before play goes on. Both are wired first and hidden last, then handed
// over: the offer to the player, the number to the game manager. Showing them is left to those
// holders.
const Color kShade{0.02f, 0.06f, 0.12f, 0.78f};
const Color kInk{0.04f, 0.10f, 0.18f, 0.92f};
const Color kAccent{1.0f, 0.62f, 0.16f, 1.0f};
const Color kGreen{0.18f, 0.78f, 0.48f, 1.0f};
const Color kViolet{0.45f, 0.36f, 0.86f, 1.0f};
const Color kWhite = Color::white();

Text& title(GameObject& parent, const char* key, float y) {
  return UiBuild::localize(
      UiBuild::label(parent, "Title", {{0.5f, 1}, {0, y}, {820, 120}}, "", 76, kWhite, TextAlignment::MiddleCenter),
      key);
}

void localizeCaption(Button& b, const char* key) {
  if (Text* c = UiBuild::caption(b)) UiBuild::localize(*c, key);
}

}  // namespace

// The path recorder is added only when the fish has none, so a fish that already carries one does
// not get a second.
void ReviveScreens::build(Scene& s, GameManager& gm, PlayerController& pc) {
  // The fish records its path for the rewind, as the moving hazards do.
  if (!pc.gameObject().getComponent<TimeBody>()) pc.gameObject().addComponent<TimeBody>();

  // ---- the revive offer ----
  GameObject& revive = UiBuild::canvas(s.createObject("ReviveCanvas"), 31);
  UiBuild::fill(revive, "Shade", kShade);
  GameObject& card = UiBuild::panel(revive, "Card", {{0.5f, 0.5f}, {0, 40}, {900, 1240}}, kInk);
  title(card, "revive.title", -110);
  UiBuild::localize(UiBuild::label(card, "Body", {{0.5f, 1}, {0, -230}, {800, 120}}, "", 42, Color(1, 1, 1, 0.8f),
                                   TextAlignment::MiddleCenter),
                    "revive.body");
  GameObject& ring = UiBuild::panel(card, "Ring", {{0.5f, 0.5f}, {0, 150}, {300, 300}}, kAccent, "button");
  Text& time =
      UiBuild::label(ring, "Time", {{0.5f, 0.5f}, {0, 0}, {280, 280}}, "10", 170, kWhite, TextAlignment::MiddleCenter);
  ReviveCountdown& countdown = revive.addComponent<ReviveCountdown>();
  countdown.timeText = time;

  // The same constant is charged by the callback and printed on the button, so the price shown and
  // the gems taken cannot drift apart.
  const int price = kReviveGems;
  Button& gems = UiBuild::button(card, "Gems", {{0.5f, 0}, {0, 470}, {640, 150}}, " ", kGreen, [price] {
    if (UtilsSingleton* u = UtilsSingleton::utils.get()) u->RemoveGemsForRevive(price);
  });
  if (Text* c = UiBuild::caption(gems)) c->setText(Strings::format("revive.gems", {std::to_string(price)}));
  UiBuild::icon(gems.gameObject(), "Gem", {{1, 0.5f}, {-70, 0}, {80, 80}}, "gem");

  Button& watch = UiBuild::button(card, "WatchAd", {{0.5f, 0}, {0, 290}, {640, 150}}, " ", kViolet, nullptr);
  localizeCaption(watch, "revive.watch");
  UiBuild::icon(watch.gameObject(), "Play", {{1, 0.5f}, {-70, 0}, {70, 70}}, "play");
  watch.gameObject().addComponent<RewardedAdRevive>();

  PlayerController* p = &pc;
  ReviveCountdown* cd = &countdown;
  // The countdown is stopped before the run is ended, so it does not keep counting after the
  // player has declined.
  Button& decline = UiBuild::button(card, "NoThanks", {{0.5f, 0}, {0, 120}, {440, 120}}, " ", kInk, [p, cd] {
    cd->DisableCountDown();
    p->GameOver();
  });
  localizeCaption(decline, "revive.noThanks");
  revive.setActive(false);
  pc.reviveCanvas = revive;

  // ---- the count-in after a revive ----
  GameObject& countIn = UiBuild::canvas(s.createObject("CountdownCanvas"), 22);
  Text& number = UiBuild::label(countIn, "Countdown", {{0.5f, 0.5f}, {0, 120}, {700, 300}}, "3", 240, kWhite,
                                TextAlignment::MiddleCenter);
  Countdown& counter = number.gameObject().addComponent<Countdown>();
  counter.countdown = number;
  TweenAnimation& popAnim = number.gameObject().addComponent<TweenAnimation>();
  popAnim.kind = "scale";
  popAnim.endVector = Vec3(1.25f);
  popAnim.duration = 0.25f;
  // Two yoyo loops make one pulse: up to 1.25 in 0.25 s and back in another 0.25 s, half a second
  // in all.
  popAnim.loops = 2;
  popAnim.loopType = LoopType::Yoyo;
  popAnim.autoPlay = false;
  // The finished tween is kept so that it can be played again for the next number, and unscaled
  // time lets it run while the game is paused.
  popAnim.autoKill = false;
  popAnim.unscaledTime = true;
  // Only the number is switched off, not its canvas, so activating this one object is enough to
  // show it.
  number.gameObject().setActive(false);
  gm.countIn = number.gameObject();
}

}  // namespace marevo
