/*
 * Lists every SDL display with its name, whether it is the primary one, its bounds and its
 * fullscreen modes. When no modes are listed, the desktop mode is used instead. The result is
 * empty when SDL video is not initialised or the display list can't be read.
 */
#include "vyr/ui/display.h"

#include <cmath>

#include <SDL3/SDL.h>

namespace vyr::ui {

std::vector<DisplayInfo> EnumerateDisplays() {
  std::vector<DisplayInfo> displays;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    return displays;
  }
  int count = 0;
  SDL_DisplayID* ids = SDL_GetDisplays(&count);
  if (!ids) {
    return displays;
  }
  const SDL_DisplayID primary = SDL_GetPrimaryDisplay();
  for (int i = 0; i < count; ++i) {
    const SDL_DisplayID id = ids[i];
    DisplayInfo info;
    const char* name = SDL_GetDisplayName(id);
    info.name = name ? name : "";
    info.primary = id == primary;
    SDL_Rect bounds{};
    // On failure, width and height keep DisplayInfo's defaults.
    if (SDL_GetDisplayBounds(id, &bounds)) {
      info.width = bounds.w;
      info.height = bounds.h;
    }
    int mode_count = 0;
    if (SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(id, &mode_count)) {
      for (int m = 0; m < mode_count; ++m) {
        // Refresh rates are rounded to whole hertz, so 59.94 becomes 60.
        info.modes.push_back({modes[m]->w, modes[m]->h, int(std::lround(modes[m]->refresh_rate))});
      }
      // SDL allocates both arrays; each is freed with SDL_free once read.
      SDL_free(modes);
    }
    // A platform that can't switch modes (X11 without RandR) lists none: the desktop's own
    // mode is then the one there is.
    const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(id);
    if (info.modes.empty() && desktop) {
      info.modes.push_back({desktop->w, desktop->h, int(std::lround(desktop->refresh_rate))});
    }
    displays.push_back(std::move(info));
  }
  SDL_free(ids);
  return displays;
}

}  // namespace vyr::ui
