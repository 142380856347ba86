/*
 * Checks the colour helpers on packed 32-bit colours whose top byte is alpha. ScaleAlpha changes
 * only that byte, MixColor blends all four channels with clamping, and Luminance weighs the colour
 * channels.
 */
#include "launcher/model/color.h"

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

TEST(ScaleAlpha, MultipliesAndTruncatesAlphaOnly) {
  struct Case {
    uint32_t color;
    float factor;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFF123456, 0.45f, 0x72123456},  // 255 x 0.45 = 114.75
      {0x80ABCDEF, 0.6f, 0x4CABCDEF},   // 128 x 0.6 = 76.8
      {0xFF123456, 1.0f, 0xFF123456},  {0xFF123456, 0.0f, 0x00123456},
      {0x00FFFFFF, 0.5f, 0x00FFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleAlpha(c.color, c.factor), c.expected)
        << std::hex << c.color << " x " << c.factor;
  }
}

TEST(MixColor, MovesEachChannelIncludingAlpha) {
  EXPECT_EQ(MixColor(0xFF000000, 0xFFFFFFFF, 0.35f), 0xFF595959u);  // 0.35 x 255 = 89.25
  // Only alpha and the low byte move: each goes from 0 toward 0xFF by 0.35, and 89 is 0x59.
  EXPECT_EQ(MixColor(0x00000000, 0xFF0000FF, 0.35f), 0x59000059u);
  EXPECT_EQ(MixColor(0xFF123456, 0x00ABCDEF, 0.0f), 0xFF123456u);
  EXPECT_EQ(MixColor(0xFF123456, 0x00ABCDEF, 1.0f), 0x00ABCDEFu);
  EXPECT_EQ(MixColor(0xFF000000, 0xFFFFFFFF, 2.0f), 0xFFFFFFFFu);  // clamped, not wrapped
}

// Going by the test comments, 0x00FF0000 is blue and 0x0000FF00 is green, so the low byte is the
// third colour channel.
TEST(Luminance, WeighsGreenMost) {
  EXPECT_FLOAT_EQ(Luminance(0xFFFFFFFF), 1.0f);
  EXPECT_FLOAT_EQ(Luminance(0x00000000), 0.0f);
  EXPECT_GT(Luminance(0xFF00FF00), 0.7f);  // green
  EXPECT_LT(Luminance(0xFFFF0000), 0.1f);  // blue
}

}  // namespace
}  // namespace vyr::launcher
