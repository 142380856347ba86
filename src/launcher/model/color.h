#pragma once
// Colour arithmetic on packed RGBA, red in the low byte (Dear ImGui's packing), without
// Dear ImGui: the theme derives its colours here and the drawing mixes with the same rules.
// Channels turn into floats and back exactly as Dear ImGui's own conversions do.
#include <cstdint>

namespace vyr::launcher {

// Red, green, blue and alpha, each from 0 to 1.
struct ColorChannels {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

ColorChannels ToChannels(uint32_t color);
// Each channel clamped to [0, 1] and rounded to the nearest of 256 steps.
uint32_t FromChannels(const ColorChannels& channels);

// `a` moved `t` of the way toward `b`, per channel, alpha included.
ColorChannels MixChannels(const ColorChannels& a, const ColorChannels& b, float t);
uint32_t MixColor(uint32_t a, uint32_t b, float t);

// Alpha multiplied by `factor` and truncated; red, green and blue kept.
uint32_t ScaleAlpha(uint32_t color, float factor);

// Relative luminance of the red, green and blue channels (Rec. 709 weights), 0 to 1.
float Luminance(uint32_t color);

}  // namespace vyr::launcher
