// A DLL that a test lays beside the launcher under the names of Windows' own DLLs
// (d3dcompiler_47.dll, d3d12.dll, ...), as anyone who can write to a game's folder could: it has
// none of their functions, and when something loads it, it appends its own path to the file
// that PLANTED_DLL_LOG names.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t log_path[MAX_PATH];
  const DWORD log_length = GetEnvironmentVariableW(L"PLANTED_DLL_LOG", log_path, MAX_PATH);
  if (log_length == 0 || log_length >= MAX_PATH) return TRUE;
  wchar_t own_path[MAX_PATH];
  const DWORD own_length = GetModuleFileNameW(instance, own_path, MAX_PATH);
  char line[MAX_PATH * 3 + 1];
  int bytes = WideCharToMultiByte(CP_UTF8, 0, own_path, int(own_length), line, MAX_PATH * 3,
                                  nullptr, nullptr);
  line[bytes++] = '\n';
  HANDLE log = CreateFileW(log_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(log, line, DWORD(bytes), &written, nullptr);
    CloseHandle(log);
  }
  return TRUE;
}

// Something to export, so that it is a DLL like any other.
extern "C" __declspec(dllexport) int PlantedDllVersion() { return 1; }
