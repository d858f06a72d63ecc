// The schools of fish of the run: three flocking volumes filled with random schools, moved ahead
// of the fish one after another as it passes each, with a few bubble streams in each volume.
// Reached through fishGenerator; touches only its volumes and their children.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/flock/FlockVolume.h"

namespace marevo {

class FishGenerator : public Behaviour<FishGenerator> {
 public:
  static inline Handle<FishGenerator> fishGenerator;
  // How far a volume jumps ahead when the fish has passed it: three volumes' worth.
  static constexpr float kFlockStep = 47.34f;
  static constexpr int kPopulationSize = 6;

  Handle<GameObject> FlockBox1, FlockBox2, FlockBox3;
  Handle<FlockVolume> FlockBox1Component, FlockBox2Component, FlockBox3Component;
  Vec3 initialFlockbox1Position{0, 0, 0}, initialFlockbox2Position{0, 0, 0}, initialFlockbox3Position{0, 0, 0};
  std::vector<Handle<GameObject>> boidFish;  // fish types, each carrying its steering agent
  std::vector<Handle<GameObject>> flock1Bubbles, flock2Bubbles, flock3Bubbles;
  int i = 0;  // which volume moves next

  void awake() override;

  void NewFlock();
  void ResetFlocks();
  std::vector<FlockPopulation> ReturnListOfAgentPopulation();
  Handle<GameObject> ReturnRandomBoidFish();
  void bubbles1NewRandom() { newBubbles(flock1Bubbles); }
  void bubbles2NewRandom() { newBubbles(flock2Bubbles); }
  void bubbles3NewRandom() { newBubbles(flock3Bubbles); }

 private:
  void newBubbles(std::vector<Handle<GameObject>>& bubbles);
  // A volume's children go, but for its bubbles and its unnamed helpers (the passing trigger).
  static void clearVolume(GameObject& box);

  // Its own draws, so the run's obstacles are the same whether the schools are shown or not.
  SeededRandom random_;
};

}  // namespace marevo
