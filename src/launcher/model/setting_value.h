#pragma once
// The value of one settings row: what the control shows and edits (`current`) beside
// what the row's settings file holds as far as the launcher knows (`saved`). Both are
// value texts; the row is changed while they differ by ValuesEqual.
#include <string>

namespace vyr::launcher {

struct SettingValue {
  std::string current;
  std::string saved;
};

}  // namespace vyr::launcher
