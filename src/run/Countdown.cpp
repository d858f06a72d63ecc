// The count-in: a pop per number, real-time waits, a fade after "GO!".
#include "run/Countdown.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
// Counts down on a label from a routine that waits in real time, so it goes on while the game's
// time scale is 0. Enabling restores the alpha that an earlier fade took to 0, shows "3" and
// starts the routine. The routine ends in fadeGO, which schedules disableGO to switch the object
// off until it is next enabled.
void setAlpha(Text& t, float a) {
  Color c = t.color();
  c.a = a;
  t.setColor(c);
}
Tween fade(Text& t, float to, float seconds) {
  return Tweens::to(
             t, [&t] { return t.color().a; }, [&t](float a) { setAlpha(t, a); }, to, seconds)
      .setRealTime();
}
}  // namespace

void Countdown::onEnable() {
  Text* own = gameObject().getComponent<Text>();
  if (own) {
    Tweens::kill(own);
    setAlpha(*own, 1);
  }
  if (Text* t = countdown.get()) {
    Tweens::kill(t);
    setAlpha(*t, 1);
    t->setText("3");
  }
  pop();
  startRoutine(countdownRoutine());
}

void Countdown::pop() {
  if (auto* a = gameObject().getComponent<TweenAnimation>()) a->restart();
}

// The wait comes before each step, so "3" stays for a full second: "2" appears at 1 s, "1" at 2 s
// and "GO!" at 3 s.
Routine Countdown::countdownRoutine() {
  currCountdownValue = 3;
  while (currCountdownValue > 0) {
    co_await WaitForSecondsRealtime{1};
    pop();
    currCountdownValue -= 1;
    if (Text* t = countdown.get()) t->setText(std::to_string(static_cast<int>(currCountdownValue)));
    if (currCountdownValue <= 0) {
      // "0" is never seen: it becomes "GO!" in the same frame.
      if (Text* t = countdown.get()) t->setText("GO!");
      pop();
      fadeGO();
    }
  }
}

void Countdown::fadeGO() {
  if (Text* t = countdown.get()) fade(*t, 0, 1.5f);
  invoke("disableGO", 1.5f, &Countdown::disableGO);
}

void Countdown::disableGO() { gameObject().setActive(false); }

}  // namespace marevo
