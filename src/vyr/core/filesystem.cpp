/*
 * Finds the folder of the running program, from the module path on Windows and the /proc/self/exe
 * link elsewhere. On failure it returns an empty path, with the reason in error.
 */
#include "vyr/core/filesystem.h"

#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "vyr/core/win32_error.h"
#endif

namespace vyr::filesystem {

std::filesystem::path GetExecutableFolder(std::string& error) {
#ifdef _WIN32
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      error = "GetModuleFileNameW: " + Win32ErrorCode(GetLastError()).message();
      return {};
    }
    if (length < buffer.size()) {
      return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
    }
    // A truncated result comes back as a length equal to the buffer size. The buffer then doubles,
    // so MAX_PATH 260 becomes 520, until the path fits.
    buffer.resize(buffer.size() * 2);  // truncated: try a larger buffer
  }
#else
  constexpr const char* kLink = "/proc/self/exe";
  std::error_code code;
  const std::filesystem::path program = std::filesystem::read_symlink(kLink, code);
  if (code) {
    error = std::string(kLink) + ": " + code.message();
    return {};
  }
  // Anything else would be taken from the working folder.
  if (!program.is_absolute()) {
    error = std::string(kLink) + " is no full path: " + program.string();
    return {};
  }
  return program.parent_path();
#endif
}

}  // namespace vyr::filesystem
