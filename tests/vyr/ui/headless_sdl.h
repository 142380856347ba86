#pragma once
// An initialised SDL application context on SDL's dummy video driver: windows can be made
// (not shown) and events handed to them, without a display.
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"

namespace vyr::ui::testing {

class HeadlessSDLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::SetEnv("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(context_.Initialize());
  }

  SDLWindowedAppContext context_;
};

}  // namespace vyr::ui::testing
