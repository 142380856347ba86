#pragma once
// The displays the platform reports, for the launcher's display and resolution choices.
#include <vector>

#include "vyr/core/display_info.h"

namespace vyr::ui {

// Every display, in the platform's order. Needs the video subsystem (the application
// context initialises it); empty when none can be read.
std::vector<DisplayInfo> EnumerateDisplays();

}  // namespace vyr::ui
