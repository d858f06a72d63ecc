// Test fixture for the rendering model: a real engine and the process-wide render values reset.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderGlobals.h"

namespace marevo::testing {

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    ShaderGlobals::clear();
    RenderSettings::resetToDefaults();
    QualitySettings::resetToDefaults();
  }
  void frames(int n, double length = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.frame(length);
  }

  Engine engine;
};

}  // namespace marevo::testing
