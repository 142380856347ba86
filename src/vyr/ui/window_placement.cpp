/*
 * Fits a window's client area and its minimum size inside a display's usable area, and picks a UI
 * scale at which that minimum still fits. FitWindowToArea runs the same one-axis fit, FitSpan,
 * once for x and once for y. Each fit clamps the size and the minimum to the room left beside the
 * frame, then centres the result. FitUIScale measures that same room and tests candidate scales
 * against it, from the largest down.
 */
#include "vyr/ui/window_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vyr::ui {
namespace {

// The client area's extent along one axis: at least the minimum, at most what the area
// leaves beside the frame, never below 1. 64-bit sums: the inputs may be any int32.
struct Span {
  int32_t start;
  int32_t size;
  int32_t min;
};

Span FitSpan(int32_t size, int32_t min, int32_t area_start, int32_t area_size, int32_t frame_before,
             int32_t frame_after) {
  // Negative frame sides count as 0. Room is kept at 1 or more so that std::clamp's low bound
  // never exceeds its high bound.
  const int64_t room = std::max<int64_t>(
      1, int64_t{area_size} - std::max(0, frame_before) - std::max(0, frame_after));
  const int64_t fitted_min = std::clamp<int64_t>(min, 1, room);
  // Example: area 1000, frame 8 and 8, size 1200, min 600 gives room 984, fitted_min 600 and
  // fitted 984, starting at area_start + 8.
  const int64_t fitted = std::clamp<int64_t>(size, fitted_min, room);
  // Integer halving puts an odd leftover pixel after the window, not before it.
  const int64_t start = int64_t{area_start} + std::max(0, frame_before) + (room - fitted) / 2;
  return {static_cast<int32_t>(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX)),
          static_cast<int32_t>(fitted), static_cast<int32_t>(fitted_min)};
}

}  // namespace

WindowPlacement FitWindowToArea(int32_t width, int32_t height, int32_t min_width,
                                int32_t min_height, const PixelRect& area, const FrameSize& frame) {
  const Span x = FitSpan(width, min_width, area.x, area.width, frame.left, frame.right);
  const Span y = FitSpan(height, min_height, area.y, area.height, frame.top, frame.bottom);
  return {{x.start, y.start, x.size, y.size}, x.min, y.min};
}

float ScaleFromDpi(uint32_t dpi, uint32_t reference_dpi) {
  if (reference_dpi == 0) return 1.0f;
  if (dpi == 0) dpi = reference_dpi;
  return std::max(1.0f, float(dpi) / float(reference_dpi));
}

float FitUIScale(float system_scale, int32_t min_width, int32_t min_height, const PixelRect& area,
                 const FrameSize& frame) {
  // Any scale at or below 1 becomes 1, and the cap keeps the rounded products small.
  const float scale = system_scale > 1.0f ? std::min(system_scale, 64.0f) : 1.0f;  // NaN too
  const int64_t room_width =
      int64_t{area.width} - std::max(0, frame.left) - std::max(0, frame.right);
  const int64_t room_height =
      int64_t{area.height} - std::max(0, frame.top) - std::max(0, frame.bottom);
  auto fits = [&](float s) {
    return std::llround(double(std::max(0, min_width)) * s) <= room_width &&
           std::llround(double(std::max(0, min_height)) * s) <= room_height;
  };
  if (fits(scale)) return scale;
  constexpr float kStep = 0.25f;
  // Starts one quarter step below the scale: 2.1 rounds up to 2.25, so 2.0, 1.75, 1.5 and 1.25 are
  // tried. An exact 2.0 starts at 1.75, because 2.0 has already failed the test above.
  for (float s = std::ceil(scale / kStep) * kStep - kStep; s > 1.0f; s -= kStep) {
    if (fits(s)) return s;
  }
  return 1.0f;
}

}  // namespace vyr::ui
