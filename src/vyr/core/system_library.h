#pragma once
// Libraries that Windows ships, loaded from its system folder only. A load by bare name looks
// in the program's own folder first, and a game's folder may hold files that others put
// there: a DLL named like a system one must never be loaded in the system one's place.
// The delay-loaded DLLs that the programs import are taken from the system folder too, by the
// delay-load hook defined beside these functions.
#ifdef _WIN32
#include <string>

#include <windows.h>

namespace vyr {

// Keeps every later load by bare name to the system folder, the loads of other libraries
// (SDL's) included. The program calls it first thing; false when Windows refuses.
bool KeepLibraryLoadsToSystemFolder();

// `name` (e.g. L"d3d12.dll") from the system folder, or null (GetLastError says why).
HMODULE LoadSystemLibrary(const wchar_t* name);

// The UTF-8 path of `name` in the system folder, for a loader that takes a path; empty when
// the folder is unknown.
std::string SystemLibraryPath(const wchar_t* name);

}  // namespace vyr
#endif
