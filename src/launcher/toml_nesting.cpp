/*
 * Counts '.', '[' and '{' on each line, starting again at every newline, and returns the first
 * line whose count passes the cap.
 */
#include "launcher/toml_nesting.h"

namespace vyr::launcher {

size_t FindOverNestedLine(std::string_view text) {
  size_t line = 1;
  size_t marks = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++line;
      marks = 0;
    } else if ((c == '.' || c == '[' || c == '{') && ++marks > kMaxNestingMarksPerLine) {
      return line;
    }
  }
  return 0;
}

}  // namespace vyr::launcher
