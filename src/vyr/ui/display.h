#pragma once
// The displays the platform reports, for the launcher's display and resolution choices.
#include <cstdint>
#include <string>
#include <vector>

namespace vyr::ui {

struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t refresh_rate = 0;  // Hz, 0 when unknown
};

struct DisplayInfo {
  std::string name;  // UTF-8
  bool primary = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<DisplayMode> modes;
};

// Every display, in the platform's order. Needs the video subsystem (the application
// context initialises it); empty when none can be read.
std::vector<DisplayInfo> EnumerateDisplays();

}  // namespace vyr::ui
