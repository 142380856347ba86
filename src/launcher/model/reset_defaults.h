#pragma once
// Putting row values back to their defaults.
#include <cstddef>
#include <string>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/setting_value.h"

namespace vyr::launcher {

// Sets the current value of every row that has a default and differs from it to that
// default: every row with `all`, else the rows of `page`. Saved values stay: Save writes
// the reset rows. Returns how many rows changed.
size_t ResetRowsToDefaults(const std::vector<ConfigRow>& rows, std::vector<SettingValue>& values,
                           bool all, const std::string& page);

// "{} setting(s) back to the defaults, not saved yet", or "Already at the defaults".
std::string ResetStatusText(size_t count);

}  // namespace vyr::launcher
