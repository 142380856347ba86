#pragma once
// Opening a folder in the desktop's file browser.
#include <filesystem>

namespace vyr {

// Opens `path` with the shell ("open" on Windows, xdg-open elsewhere). Failures are the
// shell's to show; nothing is reported here.
void ShellOpen(const std::filesystem::path& path);

}  // namespace vyr
