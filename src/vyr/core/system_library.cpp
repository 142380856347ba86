#include "vyr/core/system_library.h"

#ifdef _WIN32
#include <filesystem>

#include "vyr/core/path.h"

namespace vyr {

bool KeepLibraryLoadsToSystemFolder() {
  return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != 0;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::string SystemLibraryPath(const wchar_t* name) {
  std::wstring folder(MAX_PATH, L'\0');
  UINT length = GetSystemDirectoryW(folder.data(), UINT(folder.size()));
  if (length >= folder.size()) {  // too small: the length asked for, with its terminator
    folder.resize(length);
    length = GetSystemDirectoryW(folder.data(), UINT(folder.size()));
  }
  if (length == 0 || length >= folder.size()) {
    return {};
  }
  folder.resize(length);
  return path_to_utf8(std::filesystem::path(folder) / name);
}

}  // namespace vyr
#endif
