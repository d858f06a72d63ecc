// A test fixture with a fresh engine driven by the headless backend: build a scene in the test,
// step frames, inject touches, keys and clicks, and read objects by path.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace marevo::test {

class EngineFixture : public ::testing::Test {
 protected:
  Engine engine;
  HeadlessBackend backend{engine};

  GameObject& object(std::string_view path) {
    GameObject* g = engine.find(path);
    if (!g) ADD_FAILURE() << "no active object at " << path;
    return *g;
  }
  void frames(int n) { backend.step(n); }
  void seconds(double s) { backend.runFor(s); }
};

}  // namespace marevo::test
