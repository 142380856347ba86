// The delay-load hook: the C runtime's delay-load helper asks it for each delay-loaded DLL
// before loading one by bare name itself, and gets the system folder's.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>
#include <delayimp.h>

#include <filesystem>
#include <string>

#include "vyr/core/path.h"
#include "vyr/core/system_library.h"

namespace vyr {
namespace {

FARPROC AskHook(unsigned note, const char* dll) {
  DelayLoadInfo info{};
  info.cb = sizeof info;
  info.szDll = dll;
  return __pfnDliNotifyHook2(note, &info);
}

TEST(DelayLoadHookTest, HandsTheHelperTheSystemFoldersDll) {
  ASSERT_NE(__pfnDliNotifyHook2, nullptr) << "the C runtime's empty hook was linked";
  const std::filesystem::path system_folder = to_path(SystemLibraryPath(L"x.dll")).parent_path();
  ASSERT_FALSE(system_folder.empty());
  // An API set's module is the DLL that carries it, in the same folder.
  for (const char* name : {"winmm.dll", "version.dll", "api-ms-win-core-path-l1-1-0.dll"}) {
    auto library = reinterpret_cast<HMODULE>(AskHook(dliNotePreLoadLibrary, name));
    ASSERT_NE(library, nullptr) << name;
    wchar_t loaded[MAX_PATH];
    const DWORD length = GetModuleFileNameW(library, loaded, MAX_PATH);
    ASSERT_GT(length, 0u) << name;
    const std::wstring folder = std::filesystem::path(loaded).parent_path().wstring();
    EXPECT_EQ(CompareStringOrdinal(folder.c_str(), -1, system_folder.c_str(), -1, TRUE), CSTR_EQUAL)
        << name << " from " << path_to_utf8(loaded);
    FreeLibrary(library);
  }
}

TEST(DelayLoadHookTest, LeavesTheHelpersOtherStepsToIt) {
  for (unsigned note : {dliStartProcessing, dliNotePreGetProcAddress, dliNoteEndProcessing}) {
    EXPECT_EQ(AskHook(note, "winmm.dll"), nullptr) << note;
  }
}

}  // namespace
}  // namespace vyr
#endif
