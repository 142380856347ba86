#include "vyr/core/shell_open.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <thread>

#include "vyr/core/child_process.h"
#endif

namespace vyr {

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

bool ShellOpen(const std::filesystem::path& path) {
  if (!IsFolder(path)) return false;
#ifdef _WIN32
  ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
  // The folder is xdg-open's one argument: no shell sees it.
  ChildId child = kNoChild;
  if (SpawnChild("xdg-open", true, {path.native()}, {}, child) != 0) return true;
  // Reaped off the UI thread, so that no zombie stays behind however long it takes.
  try {
    std::thread([child] { WaitForChild(child); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child is left to be reaped when the launcher ends.
  }
#endif
  return true;
}

}  // namespace vyr
