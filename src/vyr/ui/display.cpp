#include "vyr/ui/display.h"

#include <SDL.h>

namespace vyr::ui {

std::vector<DisplayInfo> EnumerateDisplays() {
  std::vector<DisplayInfo> displays;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    return displays;
  }
  int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    DisplayInfo info;
    const char* name = SDL_GetDisplayName(i);
    info.name = name ? name : "";
    info.primary = i == 0;  // SDL lists the primary display first
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      info.width = bounds.w;
      info.height = bounds.h;
    }
    int mode_count = SDL_GetNumDisplayModes(i);
    for (int m = 0; m < mode_count; ++m) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(i, m, &mode) == 0) {
        info.modes.push_back({mode.w, mode.h, mode.refresh_rate});
      }
    }
    displays.push_back(std::move(info));
  }
  return displays;
}

}  // namespace vyr::ui
