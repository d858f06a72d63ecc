// Counting runs in physics steps, so the score is the same at any frame rate.
#include "run/Score.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "persistence/CloudVariables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

// Keeps the run's score and the bar, labels and best-score marker that display it. onEnable resets
// them for a new run, and fixedUpdate then does nothing until started is set, after which it takes
// either the campaign or the endless step. The endless step adds points and, at each hundred up to
// 400, changes stage through GameManager. Bar movements are tweens owned by this component, so
// killing its tweens stops the bar.
void setLabel(const Handle<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->setText(text);
}

void setLabel(const Handle<Text>& label, const std::string& text, const Color& color) {
  if (Text* t = label.get()) {
    t->setText(text);
    t->setColor(color);
  }
}

void show(const Handle<Text>& label, bool visible) {
  if (Text* t = label.get()) t->gameObject().setActive(visible);
}

}  // namespace

void Score::awake() { registerInstance(scoreScript, *this); }

// The assigned handle wins over the global instance. The result can be null, so callers test it or
// run only after such a test.
GameManager* Score::manager() const {
  if (gM) return gM.get();
  return GameManager::gameManager.get();
}

// The first three stages hold 15 maps each and the fourth 10. An index outside 0 to 54 falls
// through to stage 5.
int Score::campaignStageOf(int mapIndex) {
  if (mapIndex >= 0 && mapIndex <= 14) return 1;
  if (mapIndex >= 15 && mapIndex <= 29) return 2;
  if (mapIndex >= 30 && mapIndex <= 44) return 3;
  if (mapIndex >= 45 && mapIndex <= 54) return 4;
  return 5;
}

// Index 20, for example, lies in stage 2 and gives the z of stage2Distance, 280 by default.
float Score::campaignLength(int mapIndex) const {
  switch (campaignStageOf(mapIndex)) {
    case 1:
      return stage1Distance.z;
    case 2:
      return stage2Distance.z;
    case 3:
      return stage3Distance.z;
    case 4:
      return stage4Distance.z;
    default:
      return stage5Distance.z;
  }
}

void Score::onEnable() {
  // Shown again after a revive: the count goes on.
  if (PlayerController* pc = PlayerController::playerController.get(); pc && (pc->revived || pc->started)) return;

  Tweens::kill(this);
  score = 0;
  // Taken once per run, so the marker and the new-best test compare with the best score from
  // before this run.
  previousScore = CloudVariables::HighScore.get();
  if (Slider* s = slider.get()) s->setValue(0);
  if (GameObject* loop = stage5Loop.get()) loop->setActive(false);
  show(rightStage, true);

  GameManager* gm = manager();
  if (gm && gm->playingCampaign) {
    campaignMapInt = gm->campaignMapInt;
    const int number = campaignMapInt + 1;
    setLabel(leftStage, std::to_string(number));
    // Map index 59 is number 60 and has no successor, so both ends of the bar read 60.
    setLabel(rightStage, campaignMapInt == 59 ? "60" : std::to_string(number + 1));
    return;
  }
  setLabel(leftStage, "S1", gm ? gm->stage1TextColor : Color::white());
  setLabel(rightStage, "S2", gm ? gm->stage2TextColor : Color::white());
  checkAndActivateHighScoreSlider();
}

void Score::fixedUpdate() {
  if (!started) return;
  GameManager* gm = manager();
  if (gm && gm->playingCampaign)
    campaignStep();
  else
    endlessStep();
}

// Called only from fixedUpdate after it has found a manager, which is why gm is used here without
// a test.
void Score::campaignStep() {
  GameManager* gm = manager();
  campaignMapInt = gm->campaignMapInt;
  const float length = campaignLength(campaignMapInt);
  PlayerController* pc = PlayerController::playerController.get();
  const float z = pc ? pc->transform().position().z : 0.0f;
  // At z 70 on a map of length 280 this gives 25. A length of zero or less gives 0 instead of a
  // division by zero.
  distanceBetweenPlayerAndEnd = length > 0 ? z / length * 100.0f : 0.0f;
  score = static_cast<int>(std::clamp(distanceBetweenPlayerAndEnd, 0.0f, 100.0f));
  // One bar tween at a time: each step replaces the last.
  Tweens::kill(this);
  tweenBar(static_cast<float>(score));
  setLabel(ScoreText, std::to_string(score));
  // The score stays on the same multiple of ten for many steps, so a pulse already playing must
  // not be restarted each time.
  if (score % 10 == 0) pulse(false);
}

void Score::endlessStep() {
  timer += Time::deltaTime();
  // With a physics step of 0.02 s, 14 steps make 0.28 and are not enough; the 15th earns the
  // point.
  if (timer <= kPointPeriod) return;

  score += 1;
  if (score % 10 == 0) pulse(true);
  // True for a single point per run, the first one above the old best. With no earlier best there
  // is nothing to beat and no message.
  if (previousScore != 0 && score == previousScore + 1) {
    show(newHighScore, true);
    invoke("disableNewHighScore", 6, &Score::disableNewHighScore);
    if (Slider* marker = highScoreSlider.get()) marker->gameObject().setActive(false);
  }
  if (Slider* s = slider.get()) tweenBar(s->value() + 1);
  setLabel(ScoreText, std::to_string(score));
  // The remainder is dropped: a point takes whole physics steps.
  timer = 0;

  // Each point passes through here once, so a stage change fires exactly once, when the score
  // lands on its hundred.
  switch (score) {
    case 100:
      Stage2();
      break;
    case 200:
      Stage3();
      break;
    case 300:
      Stage4();
      break;
    case 400:
      Stage5();
      break;
    default:
      break;
  }
}

// Rewinds before playing so that the pulse starts from its beginning. Endless points pass true,
// since each multiple of ten is reached just once.
void Score::pulse(bool evenIfPlaying) {
  Text* label = ScoreText.get();
  if (!label) return;
  auto* anim = label->gameObject().getComponent<TweenAnimation>();
  if (!anim) return;
  if (!evenIfPlaying && anim->tween().isPlaying()) return;
  anim->rewind();
  anim->play();
}

void Score::tweenBar(float end) {
  Slider* s = slider.get();
  if (!s) return;
  // The tween outlives this call, so its lambdas hold a handle they can test in case the slider is
  // gone by then.
  Handle<Slider> bar(s);
  Tweens::to(
      *this, [bar] { return bar ? bar->value() : 0.0f; },
      [bar](float v) {
        if (bar) bar->setValue(v);
      },
      end, 0.3f);
}

// Shared by stages 2 to 4: empties the bar, has GameManager switch the stage, then recolours both
// labels. Stage 3, for example, reads S3 to S4, each in its own stage's colour.
void Score::stageBar(int stage) {
  GameManager* gm = manager();
  // The point's own bar tween would fight the reset.
  Tweens::kill(this);
  tweenBar(0);
  if (gm) {
    if (stage == 2) gm->Stage2();
    if (stage == 3) gm->Stage3();
    if (stage == 4) gm->Stage4();
  }
  const Color left = gm ? gm->stageLook(stage).text : Color::white();
  const Color right = gm ? gm->stageLook(stage + 1).text : Color::white();
  setLabel(leftStage, fmt::format("S{}", stage), left);
  setLabel(rightStage, fmt::format("S{}", stage + 1), right);
  // Has to come after the labels, because the marker decides by the text of the left one.
  checkAndActivateHighScoreSlider();
}

void Score::Stage2() { stageBar(2); }
void Score::Stage3() { stageBar(3); }
void Score::Stage4() { stageBar(4); }

// The last stage has no next one: the right label is hidden and the loop object shown, and the bar
// is not reset.
void Score::Stage5() {
  GameManager* gm = manager();
  if (gm) gm->Stage5();
  setLabel(leftStage, "S5", gm ? gm->stage5TextColor : Color::white());
  show(rightStage, false);
  if (GameObject* loop = stage5Loop.get()) loop->setActive(true);
  checkAndActivateHighScoreSlider();
}

// Shows the old best on the bar only during the stage in which it was reached. A best of 150 lies
// in the S2 row, so the marker stands at 50 while the left label reads S2 and is hidden in other
// stages. A best of exactly 100 still belongs to S1, at 100.
void Score::checkAndActivateHighScoreSlider() {
  Slider* marker = highScoreSlider.get();
  if (!marker) return;
  const int p = previousScore;
  const std::string left = leftStage ? leftStage->text() : std::string();
  struct Row {
    int from, to;
    const char* label;
    int offset;
  };
  static constexpr Row kRows[] = {
      {0, 100, "S1", 0}, {101, 200, "S2", 100}, {201, 300, "S3", 200}, {301, 400, "S4", 300}};
  bool showIt = false;
  float value = 0;
  for (const Row& r : kRows) {
    if (p >= r.from && p <= r.to) {
      showIt = left == r.label;
      value = static_cast<float>(p - r.offset);
    }
  }
  if (p > 400) {
    showIt = left == "S5";
    value = static_cast<float>(p);
  }
  marker->gameObject().setActive(showIt);
  if (!showIt) return;
  marker->setValue(value);
  setLabel(highScore, std::to_string(p));
}

void Score::disableNewHighScore() { show(newHighScore, false); }

}  // namespace marevo
