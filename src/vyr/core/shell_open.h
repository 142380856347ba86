#pragma once
// Opening a folder in the desktop's file browser.
#include <filesystem>

namespace vyr {

// True when `path` is a folder (symbolic links followed; any error while asking counts as
// no).
bool IsFolder(const std::filesystem::path& path);

// Opens the folder `path` with the shell ("open" on Windows, xdg-open elsewhere) and returns
// true; failures after that are the shell's to show. A path that is not a folder right now is
// never handed over, since the shell would take a missing folder's name for a program's
// ("settings" runs settings.exe beside it): false, and nothing is started.
bool ShellOpen(const std::filesystem::path& path);

}  // namespace vyr
