/*
 * Converts packed RGBA, red in the low byte, to float channels and back, and mixes, fades and
 * weighs colours. Every packed result goes through the clamp and rounding of FromChannels, except
 * ScaleAlpha, which truncates.
 */
#include "launcher/model/color.h"

#include <algorithm>

namespace vyr::launcher {
namespace {

constexpr float kStep = 1.0f / 255.0f;

float Channel(uint32_t color, int shift) {
  return static_cast<float>((color >> shift) & 0xFF) * kStep;
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1 are clamped
// first.
uint32_t Byte(float value, int shift) {
  const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
  return static_cast<uint32_t>(static_cast<int>(clamped * 255.0f + 0.5f)) << shift;
}

// `t` is not clamped: outside 0 to 1 it extrapolates, and FromChannels clamps the packed result.
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ColorChannels ToChannels(uint32_t color) {
  return {Channel(color, 0), Channel(color, 8), Channel(color, 16), Channel(color, 24)};
}

uint32_t FromChannels(const ColorChannels& c) {
  return Byte(c.r, 0) | Byte(c.g, 8) | Byte(c.b, 16) | Byte(c.a, 24);
}

ColorChannels MixChannels(const ColorChannels& a, const ColorChannels& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

uint32_t MixColor(uint32_t a, uint32_t b, float t) {
  return FromChannels(MixChannels(ToChannels(a), ToChannels(b), t));
}

uint32_t ScaleAlpha(uint32_t color, float factor) {
  const float alpha = static_cast<float>(color >> 24) * factor;
  // For example, alpha 200 with factor 0.5 gives 100. A factor above 1 stops at 255, and a
  // negative one at 0.
  const auto scaled = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
  return (color & 0x00FFFFFFu) | (scaled << 24);
}

float Luminance(uint32_t color) {
  const ColorChannels c = ToChannels(color);
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace vyr::launcher
