// Placeholder until the tween facility lands.
#pragma once
namespace marevo {
class TweenManager {
 public:
  explicit TweenManager(int capacity) : capacity_(capacity) {}
  void update(float, float) {}
  int capacity() const { return capacity_; }

 private:
  int capacity_;
};
}  // namespace marevo
