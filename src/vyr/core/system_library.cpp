#include "vyr/core/system_library.h"

#ifdef _WIN32
#include <delayimp.h>

#include <filesystem>

#include "vyr/core/path.h"

namespace {

// The C runtime's delay-load helper calls this before it loads a delay-loaded DLL (those
// outside Windows' known DLLs, cmake/windows/delay_imports.cmake) at its first call. Its own
// load is by bare name, which looks in the program's folder first: the system folder's copy
// is handed to it instead. Without one the helper would fall back to that bare-name load, so
// the failure is raised here, as the helper raises it: the program stops at that call.
FARPROC WINAPI LoadDelayedFromSystemFolder(unsigned note, PDelayLoadInfo info) {
  if (note != dliNotePreLoadLibrary) return nullptr;
  if (HMODULE library = LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return reinterpret_cast<FARPROC>(library);
  }
  info->dwLastError = GetLastError();
  ULONG_PTR argument = reinterpret_cast<ULONG_PTR>(info);
  RaiseException(VcppException(ERROR_SEVERITY_ERROR, ERROR_MOD_NOT_FOUND), 0, 1, &argument);
  return nullptr;
}

}  // namespace

// Replaces the C runtime's empty hook; src/vyr/core/CMakeLists.txt makes sure this one is linked.
PfnDliHook __pfnDliNotifyHook2 = LoadDelayedFromSystemFolder;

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
