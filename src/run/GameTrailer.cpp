// The trailer's sequence after its start: the formation, the skin-and-trail switches, the orbit
// camera and the race through the stages.
#include "run/GameTrailer.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "run/GameManager.h"
#include "store/FishButton.h"
#include "store/SetSkins.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

void show(const Handle<GameObject>& g, bool visible) {
  if (GameObject* o = g.get()) o->setActive(visible);
}

constexpr float kColourDrift = 12;  // to the stage-2 look, while the formation swims
constexpr float kStageRace = 2;     // each later stage's speed and colours

}  // namespace

void GameTrailer::awake() { registerInstance(gameTrailer, *this); }

void GameTrailer::begin() {
  GameManager* gm = GameManager::gameManager.get();
  // 4. The formation swims.
  PlayFishTrailerAnim();
  show(fishTrailer, true);
  // 5. The colours drift towards stage 2.
  if (gm) gm->tweenStageColors(2, kColourDrift);
  // 6. The three fish, then the show of skins.
  show(leftTrailerSkin, true);
  show(rightTrailerSkin, true);
  show(centerTrailerSkin, true);
  ChangeAllSkinTrailCombos(0);
  invoke("ShowSkins", kColourDrift, &GameTrailer::ShowSkins);
}

void GameTrailer::ShowSkins() {
  GameManager* gm = GameManager::gameManager.get();
  if (VirtualCamera* orbit = rotateCamara.get()) orbit->gameObject().setActive(true);
  if (gm)
    if (VirtualCamera* play = gm->playCam.get()) play->setEnabled(false);
  // The camera swings from one side of the formation to the other, always looking up the tunnel:
  // behind the fish there is only open water.
  if (VirtualCamera* orbit = rotateCamara.get()) {
    Tweens::kill(this);
    orbitAngle_ = -65;
    Tweens::to(
        *this, [this] { return orbitAngle_; },
        [this, orbit](float a) {
          orbitAngle_ = a;
          const float r = glm::radians(a);
          orbit->setFollowOffset({2.6f * std::sin(r), 0.7f, -2.6f * std::cos(r)});
        },
        65.0f, 4)
        .setEase(Ease::InOutQuad);
  }
  invoke("ResetPlayCameraToInitial", 4, &GameTrailer::ResetPlayCameraToInitial);
  startRoutine(SetSkin());
}

Routine GameTrailer::SetSkin() {
  struct Step {
    float wait;
    int fish;  // 0 left, 1 right, 2 centre
    int combo;
  };
  static constexpr Step kSteps[] = {{1.5f, 0, 1},  {0.66f, 1, 1}, {0.66f, 2, 1},
                                    {0.66f, 0, 2}, {0.66f, 1, 2}, {0.66f, 2, 2}};
  const std::vector<Handle<GameObject>>* arrays[] = {&leftSkinTrailCombo, &rightSkinTrailCombo, &centerSkinTrailCombo};
  for (const Step& s : kSteps) {
    co_await WaitForSeconds{s.wait};
    ActivateDesiredSkinTrailCombo(*arrays[s.fish], s.combo);
  }
  co_await WaitForSeconds{1};
  TrailerStage3();
  co_await WaitForSeconds{1};
  // The side fish stay behind as the centre one races on.
  for (const auto* side : {&leftTrailerSkin, &rightTrailerSkin})
    if (GameObject* g = side->get()) g->setParent(nullptr, true);
}

void GameTrailer::ActivateDesiredSkinTrailCombo(const std::vector<Handle<GameObject>>& skinTrailCombo,
                                                int desiredSkinTrail) {
  for (const auto& combo : skinTrailCombo) show(combo, false);
  if (desiredSkinTrail >= 0 && desiredSkinTrail < static_cast<int>(skinTrailCombo.size()))
    show(skinTrailCombo[static_cast<size_t>(desiredSkinTrail)], true);
}

void GameTrailer::ChangeAllSkinTrailCombos(int desiredPos) {
  ActivateDesiredSkinTrailCombo(leftSkinTrailCombo, desiredPos);
  ActivateDesiredSkinTrailCombo(rightSkinTrailCombo, desiredPos);
  ActivateDesiredSkinTrailCombo(centerSkinTrailCombo, desiredPos);
}

void GameTrailer::ResetPlayCameraToInitial() {
  if (GameManager* gm = GameManager::gameManager.get())
    if (VirtualCamera* play = gm->playCam.get()) play->setEnabled(true);
  if (VirtualCamera* orbit = rotateCamara.get()) orbit->gameObject().setActive(false);
}

void GameTrailer::raceTo(int stage) {
  GameManager* gm = GameManager::gameManager.get();
  if (!gm) return;
  gm->setPlayerSpeedTween(gm->stageSpeed(stage), kStageRace);
  gm->tweenStageColors(stage, kStageRace);
}

void GameTrailer::Stage2Trailer() {
  if (GameManager* gm = GameManager::gameManager.get()) gm->setPlayerSpeedTween(gm->stage2MovementSpeed, kStageRace);
  invoke("TrailerStage3", kStageRace, &GameTrailer::TrailerStage3);
}

void GameTrailer::TrailerStage3() {
  raceTo(3);
  invoke("TrailerStage4", kStageRace, &GameTrailer::TrailerStage4);
}

void GameTrailer::TrailerStage4() {
  raceTo(4);
  invoke("TrailerStage5", kStageRace, &GameTrailer::TrailerStage5);
}

void GameTrailer::TrailerStage5() {
  raceTo(5);
  // The finale: the fish changes skin twice at full speed.
  invoke("FinalSwitch", kStageRace, &GameTrailer::FinalSwitch);
}

void GameTrailer::switchTo(int skin) {
  GameManager* gm = GameManager::gameManager.get();
  SetSkins* skins = SetSkins::setSkins.get();
  FishButton* entry = skins ? skins->ReturnFish(skin) : nullptr;
  const GameObject* tpl = entry ? entry->fishTemplate.get() : nullptr;
  if (!gm || !tpl) {
    spdlog::warn("[run] the trailer has no skin {} to switch to", skin);
    return;
  }
  Engine& engine = Engine::current();
  Vec3 at = gm->originalPos;
  Quat rotation = tpl->transform().rotation();
  if (GameObject* old = gm->currentSkin.get()) {
    at = old->transform().position();
    rotation = old->transform().rotation();
    old->setActive(false);
    engine.destroy(*old);
  }
  PlayerController* pc = gm->pC.get();
  GameObject& copy = engine.instantiate(*tpl, at, rotation, pc ? &pc->gameObject() : gm->player.get());
  copy.setTag("Player");
  gm->currentSkin = copy;
  // The formation's centre fish gives way to the player's own.
  show(centerTrailerSkin, false);
}

void GameTrailer::FinalSwitch() {
  switchTo(finalSkin);
  invoke("FinalSwitch2", 5, &GameTrailer::FinalSwitch2);
}

void GameTrailer::FinalSwitch2() { switchTo(finalSkin2); }

void GameTrailer::PlayFishTrailerAnim() {
  // The formation weaves gently from side to side.
  GameObject* group = fishTrailer.get();
  if (!group) return;
  Transform& t = group->transform();
  Tweens::kill(&t);
  Vec3 p = t.localPosition();
  p.x = -0.35f;
  t.setLocalPosition(p);
  p.x = 0.35f;
  Tweens::moveLocal(t, p, 1.6f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
}

}  // namespace marevo
