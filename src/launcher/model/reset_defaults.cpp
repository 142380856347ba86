/*
 * Puts row values back to their description defaults and words the status line that reports it.
 */
#include "launcher/model/reset_defaults.h"

#include <fmt/format.h>

#include "launcher/model/value_text.h"

namespace vyr::launcher {

size_t ResetRowsToDefaults(const std::vector<ConfigRow>& rows, std::vector<SettingValue>& values,
                           bool all, const std::string& page) {
  size_t count = 0;
  // Only indices present in both vectors are visited; extra rows or values are skipped.
  const size_t n = std::min(rows.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    const ConfigRow& row = rows[i];
    if (!all && row.page != page) continue;
    // Rows without a default, and rows already equal to it, are neither changed nor counted, so a
    // second reset returns 0.
    if (!row.default_value || ValuesEqual(values[i].current(), *row.default_value)) continue;
    values[i].SetCurrent(*row.default_value);
    ++count;
  }
  return count;
}

std::string ResetStatusText(size_t count) {
  if (count == 0) return "Already at the defaults";
  return fmt::format("{} setting(s) back to the defaults, not saved yet", count);
}

}  // namespace vyr::launcher
