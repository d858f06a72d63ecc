// The run's score: in the endless mode one point per 0.285 s of physics time, with a stage change
// every hundred points; in the campaign the share of the map's length already swum.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace marevo {

class GameManager;
class Slider;
class Text;

class Score : public Behaviour<Score> {
 public:
  static inline Handle<Score> scoreScript;

  Handle<Text> ScoreText;  // carries the pulse animation
  float timer = 0;
  int score = 0;
  Handle<GameManager> gM;
  Handle<Slider> slider;
  Handle<Text> leftStage, rightStage;
  bool started = false;
  int previousScore = 0;
  Handle<Slider> highScoreSlider;
  Handle<Text> highScore;
  Handle<Text> newHighScore;
  // A campaign map's length by its campaign stage; the map's end marker stands there.
  static constexpr float kCampaignLengths[5] = {220, 280, 340, 400, 461};
  Vec3 stage1Distance{0, 0, kCampaignLengths[0]};
  Vec3 stage2Distance{0, 0, kCampaignLengths[1]};
  Vec3 stage3Distance{0, 0, kCampaignLengths[2]};
  Vec3 stage4Distance{0, 0, kCampaignLengths[3]};
  Vec3 stage5Distance{0, 0, kCampaignLengths[4]};
  float distanceBetweenPlayerAndEnd = 0;
  int campaignMapInt = 0;
  Handle<GameObject> stage5Loop;

  // Physics time that earns one point.
  static constexpr float kPointPeriod = 0.285f;

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;

  void changeStarted(bool st) { started = st; }
  void Stage1() {}
  void Stage2();
  void Stage3();
  void Stage4();
  void Stage5();
  void checkAndActivateHighScoreSlider();
  void disableNewHighScore();

  // Campaign stage (1 to 5) of a 0-based map index.
  static int campaignStageOf(int mapIndex);
  // Map length (z for 100 %) of a map index.
  float campaignLength(int mapIndex) const;

 private:
  GameManager* manager() const;
  void endlessStep();
  void campaignStep();
  void pulse(bool evenIfPlaying);
  void tweenBar(float end);
  void stageBar(int stage);
};

}  // namespace marevo
