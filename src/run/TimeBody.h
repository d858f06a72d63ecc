// Records where its object was over the last `recordTime` seconds (one point per physics step) and
// plays that back in reverse while the revive rewinds. On the fish and on the moving hazards.
#pragma once

#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "run/PointInTime.h"

namespace marevo {

class Body;

class TimeBody : public Behaviour<TimeBody> {
 public:
  bool isRewinding = false;
  float recordTime = 3;
  std::deque<PointInTime> pointsInTime;  // newest first
  Handle<Body> rb;

  void start() override;
  void update() override;
  void fixedUpdate() override;

  void StartRewind();
  void StopRewind();
  void Record();
  void Rewind();
  // Most points the history keeps: round(recordTime / physics step), half to even, plus the new one.
  int capacity() const;

 private:
  bool wasKinematic_ = false;
};

}  // namespace marevo
