#pragma once
// A line-level reader of TOML text: where each key/value statement and each table header
// stands, and the decoded key. It reads strings of all four kinds, multi-line strings,
// arrays and inline tables only far enough to find where a value ends, so a line inside a
// value is never taken for a statement. Broken text never fails: what it can't read is
// skipped line by line.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::cvar {

struct ConfigStatement {
  enum class Kind { kHeader, kKeyValue };
  Kind kind = Kind::kKeyValue;
  size_t begin = 0;        // start of its first line
  size_t end = 0;          // past the line ending of its last line (or the end of the text)
  size_t value_begin = 0;  // key/value: the value's bytes, without spaces or comment
  size_t value_end = 0;
  std::vector<std::string> key;  // decoded segments: the key path, or the header's table path
  size_t section = 0;            // 0 before the first header; each header starts the next
};

struct ConfigTextInfo {
  size_t body_begin = 0;                // 3 after a UTF-8 byte-order mark
  std::string_view line_ending = "\n";  // the text's first one; "\n" when it has none
};

// Calls `visit` for each statement in text order. The statement (its key included) is
// reused for the next one: copy what must outlive the call.
ConfigTextInfo ScanConfigText(std::string_view text,
                              const std::function<void(const ConfigStatement&)>& visit);

// Past the end of the string (any of the four kinds) whose opening quote stands at `at`:
// an unclosed one-line string stops at its line ending, an unclosed multi-line one at the
// end of the text.
size_t SkipConfigString(std::string_view text, size_t at);

// Whether `key` can be written without quotes.
bool IsBareKey(std::string_view key);
// The key as TOML writes it: bare when it can be, else a basic string with escapes.
std::string WriteKey(std::string_view key);
bool IsValidUtf8(std::string_view text);

}  // namespace vyr::cvar
