#pragma once
// Where a window opens and how small it may be made, worked out from the display's usable
// area (the screen less task bars and docks) so that the whole window, frame included, lies
// on that display.
#include <cstdint>

namespace vyr::ui {

// A rectangle in the desktop's physical pixels.
struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The window frame's thickness on each side (title bar at the top), in physical pixels.
struct FrameSize {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct WindowPlacement {
  PixelRect client;       // the client area: position and size
  int32_t min_width = 0;  // the smallest client area the window may be made
  int32_t min_height = 0;
};

// Places a client area of `width` x `height`, never made smaller than `min_width` x
// `min_height`, with its frame inside `area`, centred. What does not fit is shrunk to fit,
// the minimum too (the area wins over both); every size is at least 1.
WindowPlacement FitWindowToArea(int32_t width, int32_t height, int32_t min_width,
                                int32_t min_height, const PixelRect& area, const FrameSize& frame);

// The scale a system asks for at `dpi` dots per inch: `dpi` over `reference_dpi`, a DPI of 0
// (unknown) counting as the reference, never below 1.
float ScaleFromDpi(uint32_t dpi, uint32_t reference_dpi);

// The UI scale (physical pixels per logical pixel) for a window whose client area must be at
// least `min_width` x `min_height` logical pixels: the system's scale (at least 1) where that
// minimum, frame included, fits `area` at it; else the largest quarter step below it (1.75,
// 1.5, 1.25) at which it fits; 1 when none does. A window drawn larger than its display can
// show has controls no one can reach.
float FitUIScale(float system_scale, int32_t min_width, int32_t min_height, const PixelRect& area,
                 const FrameSize& frame);

}  // namespace vyr::ui
