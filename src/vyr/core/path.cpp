/*
 * Converts between UTF-8 text and std::filesystem::path without throwing. On Windows each
 * direction first asks the system converter how long the output will be, sizes a string to that,
 * then converts again into it. PathFitsUtf8 repeats that measuring call with WC_ERR_INVALID_CHARS,
 * so an unpaired surrogate makes it return 0. On POSIX the path keeps its bytes, and path_to_utf8
 * copies each well-formed sequence. PathFitsUtf8 then compares that copy with the native bytes.
 */
#include "vyr/core/path.h"

#include "vyr/core/utf8.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vyr {

#ifdef _WIN32

// The standard library's conversions throw "Cannot convert character sequence" where
// Windows' own ones put U+FFFD.

std::filesystem::path to_path(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // With a null output buffer the call returns the count of wide characters needed. The input
  // length is explicit, so no terminator is counted.
  std::wstring wide(
      static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(),
                      static_cast<int>(wide.size()));
  return std::filesystem::path(std::move(wide));
}

std::string path_to_utf8(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  std::string text(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), length,
                                                           nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(),
                      static_cast<int>(text.size()), nullptr, nullptr);
  return text;
}

bool PathFitsUtf8(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return wide.empty() || WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                             static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                             nullptr) != 0;
}

#else

// POSIX names are bytes: the text is the name as it is.
std::filesystem::path to_path(std::string_view utf8) { return std::filesystem::path(utf8); }

std::string path_to_utf8(const std::filesystem::path& path) {
  std::string_view rest = path.native();
  std::string text;
  text.reserve(rest.size());
  while (!rest.empty()) {
    const size_t length = Utf8SequenceLength(rest);
    // A byte that starts no valid sequence becomes one U+FFFD, and the scan moves on by a single
    // byte: "\xFF" followed by "A" gives U+FFFD then "A".
    if (length == 0) {
      text += "\xEF\xBF\xBD";
      rest.remove_prefix(1);
    } else {
      text += rest.substr(0, length);
      rest.remove_prefix(length);
    }
  }
  return text;
}

bool PathFitsUtf8(const std::filesystem::path& path) {
  // Valid sequences are copied unchanged, so the texts are equal only when no byte was replaced.
  return path_to_utf8(path) == path.native();
}

#endif

}  // namespace vyr
