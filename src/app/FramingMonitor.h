// How well the run shows its fish, measured as the player sees it: of the frames in which the fish
// swims, the share in which it lies inside the main camera's view, and the longest stretch of game
// time in which a solid, fully opaque surface stood between the camera and the fish. The autopilot
// reports it per run.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace marevo {

struct Framing {
  long swimFrames = 0;
  long inViewFrames = 0;
  double longestHidden = 0;  // seconds
  double inViewShare() const { return swimFrames ? static_cast<double>(inViewFrames) / swimFrames : 1.0; }
};

class FramingMonitor : public Behaviour<FramingMonitor> {
 public:
  // Measures at the end of every frame, once the renderer has drawn it: the fades and the camera's
  // pose of this frame are in.
  void start() override;

  const Framing& total() const { return total_; }
  // Since the last reset (one run).
  const Framing& run() const { return run_; }
  void resetRun() { run_ = {}; }

  // A drawn, fully opaque surface lies on the line from the camera to the fish: a solid with a
  // collider, or the tunnel's own rock.
  static bool fishHidden();

 private:
  Routine watch();
  void measure();
  Framing total_;
  Framing run_;
  double hiddenFor_ = 0;
};

}  // namespace marevo
