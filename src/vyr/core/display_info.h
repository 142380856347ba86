#pragma once
// One display as the platform reports it. A plain record, so that code without a window
// (the launcher's choice lists) can work with the display list.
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

}  // namespace vyr::ui
