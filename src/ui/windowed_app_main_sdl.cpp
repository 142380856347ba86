// The launcher's process entry: flags, logging, timer set-up, the application context,
// the application and its main loop, and the shutdown in a fixed order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// SDL's main wrapper (SDL_main.h) is left out: this file defines the entry itself, wWinMain
// on Windows and main elsewhere, and SDL needs no set-up of its own before it on either.
#include <SDL3/SDL_hints.h>

#include "launcher/app/core_log.h"
#include "launcher/app/launcher_app.h"
#include "vyr/core/cvar/flags.h"
#include "vyr/core/logging.h"
#include "vyr/core/system_library.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"
#include "vyr/ui/windowed_app.h"

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace {

using vyr::launcher::CoreLog;

// Flag values; only their setters write them, before the entry reads them.
bool g_win32_high_resolution_timer = true;
bool g_win32_mmcss = true;

// "1", "yes" and "true" turn the flag on, every other text off; no text is refused.
struct BoolFlagSetter {
  bool* value;
  bool operator()(std::string_view text) const {
    *value = text == "1" || text == "yes" || text == "true";
    return true;
  }
};

struct BoolFlagGetter {
  const bool* value;
  std::string operator()() const { return *value ? "true" : "false"; }
};

struct FlagNoOpCallback {
  void operator()(std::string_view) const {}
};

// Registered on every platform so that the same command lines work everywhere.
vyr::cvar::FlagRegistrar RegisterWin32Flag(const char* name, const char* description, bool* value) {
  vyr::cvar::FlagEntry entry;
  entry.name = name;
  entry.kind = vyr::cvar::kFlagKindText;
  entry.category = "Win32";
  entry.description = description;
  entry.setter = BoolFlagSetter{value};
  entry.getter = BoolFlagGetter{value};
  entry.on_set = FlagNoOpCallback{};
  entry.lifecycle = vyr::cvar::Lifecycle::kLive;
  entry.default_text = "true";
  return vyr::cvar::FlagRegistrar(std::move(entry)).lifecycle(vyr::cvar::Lifecycle::kStartup);
}

vyr::cvar::FlagRegistrar g_win32_high_resolution_timer_flag = RegisterWin32Flag(
    "win32_high_resolution_timer",
    "Requests the highest timer resolution the NT kernel offers (usually 0.5 ms), so sleeps "
    "and waits wake on time",
    &g_win32_high_resolution_timer);
vyr::cvar::FlagRegistrar g_win32_mmcss_flag = RegisterWin32Flag(
    "win32_mmcss",
    "Opts in to the Multimedia Class Scheduler Service (MMCSS) for prioritized access to CPU "
    "resources",
    &g_win32_mmcss);

#ifdef _WIN32
// A function of `module` looked up by name, so that a system without it only skips a step.
template <typename Function>
Function LookUp(HMODULE module, const char* name) {
  // Through a plain function pointer type: FARPROC itself does not convert without warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
#endif

void RequestWin32HighResolutionTimer() {
  SDL_SetHintWithPriority("SDL_TIMER_RESOLUTION", "0", SDL_HINT_OVERRIDE);
#ifdef _WIN32
  // Keep the timer request honoured while the window is hidden.
  if (HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll")) {
    using SetProcessInformationFn = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);
    auto set_process_information =
        LookUp<SetProcessInformationFn>(kernel32, "SetProcessInformation");
    if (set_process_information) {
      struct PowerThrottlingState {
        ULONG version;
        ULONG control_mask;
        ULONG state_mask;
      } state{1, 4 /* IGNORE_TIMER_RESOLUTION */, 0};
      if (!set_process_information(GetCurrentProcess(), 4 /* ProcessPowerThrottling */, &state,
                                   sizeof(state))) {
        VYR_LOG(CoreLog(), spdlog::level::warn,
                "Win32: could not opt out of timer resolution throttling (error {}); guest "
                "timers may run slow while the window is not visible",
                GetLastError());
      }
    }
  }

  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return;
  using NtQueryTimerResolutionFn = LONG(NTAPI*)(PULONG, PULONG, PULONG);
  using NtSetTimerResolutionFn = LONG(NTAPI*)(ULONG, BOOLEAN, PULONG);
  auto query = LookUp<NtQueryTimerResolutionFn>(ntdll, "NtQueryTimerResolution");
  auto set = LookUp<NtSetTimerResolutionFn>(ntdll, "NtSetTimerResolution");
  if (!query || !set) return;
  ULONG coarsest = 0, finest = 0, current = 0;
  query(&coarsest, &finest, &current);
  set(finest, TRUE, &current);
  VYR_LOG(CoreLog(), spdlog::level::info, "Win32 timer resolution: {:.2f} ms",
          static_cast<unsigned>(current) / 10000.0);
#endif
}

void EnableWin32Mmcss() {
#ifdef _WIN32
  if (HMODULE dwmapi = vyr::LoadSystemLibrary(L"dwmapi.dll")) {
    using DwmEnableMMCSSFn = HRESULT(WINAPI*)(BOOL);
    if (auto enable = LookUp<DwmEnableMMCSSFn>(dwmapi, "DwmEnableMMCSS")) {
      enable(TRUE);
    }
    FreeLibrary(dwmapi);
  }
#endif
}

// Single-threaded apartment for the shell calls; false when COM can't start.
bool InitializeCom() {
#ifdef _WIN32
  return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
#else
  return true;
#endif
}

void UninitializeCom() {
#ifdef _WIN32
  CoUninitialize();
#endif
}

#ifndef _WIN32
// A parent that ignores SIGCHLD hands that on through exec: the system would then reap the
// game by itself and its exit code would be lost. Done before any thread starts.
void RestoreDefaultChildSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGCHLD, &action, nullptr);
}

// A log line written to a pipe whose reader has gone (a log collector that ended, `| head`)
// fails with EPIPE instead of ending the launcher, which may be waiting for the game to bring
// its window back. The game gets the default action again (SpawnChild).
void IgnoreBrokenPipeSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

// Standard input, output and error closed by whoever started the launcher are opened on the
// null device. Left closed, the next descriptors opened (the X connections) would take their
// numbers: log lines and the game's output would then be written into the X protocol. False
// when the null device can't be opened. Done before anything opens a descriptor.
bool OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: `fd` itself, as the ones below it are open.
    const int opened = open("/dev/null", O_RDWR);
    if (opened == -1) return false;
    if (opened != fd) {
      const bool moved = dup2(opened, fd) == fd;
      close(opened);
      if (!moved) return false;
    }
  }
  return true;
}
#endif

// Everything after the command line has been turned into UTF-8 arguments (program first).
int RunLauncher(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const std::vector<std::string> positional =
      vyr::cvar::Init(static_cast<int>(argv.size()), argv.data());
  vyr::cvar::ApplyEnvironment();
  vyr::InitLoggingEarly();

  if (g_win32_high_resolution_timer) {
    RequestWin32HighResolutionTimer();
  } else {
    VYR_LOG(CoreLog(), spdlog::level::debug,
            "Win32: timer resolution left as it is (win32_high_resolution_timer is off)");
  }
  if (g_win32_mmcss) {
    EnableWin32Mmcss();
  } else {
    VYR_LOG(CoreLog(), spdlog::level::debug, "Win32: no MMCSS opt-in (win32_mmcss is off)");
  }

  // This thread becomes the UI thread.
  auto app_context = std::make_unique<vyr::ui::SDLWindowedAppContext>();
  if (!app_context->Initialize()) return 1;
  if (!InitializeCom()) return 1;

  std::unique_ptr<vyr::ui::WindowedApp> app = vyr::launcher::CreateLauncherApp(*app_context);
  std::map<std::string, std::string> positional_values;
  const std::vector<std::string>& option_names = app->positional_options();
  for (size_t i = 0; i < option_names.size() && i < positional.size(); ++i) {
    positional_values[option_names[i]] = positional[i];
  }
  app->SetPositionalOptionValues(std::move(positional_values));

  const int exit_code = app->OnInitialize() ? app_context->RunMainMessageLoop() : 1;

  app_context->ExecutePendingFunctionsFromUIThread(false);
  app->OnDestroy();
  app.reset();
  app_context.reset();
  UninitializeCom();
  // The last step of every orderly end; a process ended from outside never writes it.
  VYR_LOG(CoreLog(), spdlog::level::debug, "Launcher: shut down in order (exit code {})",
          exit_code);
  return exit_code;
}

}  // namespace

#ifdef _WIN32

// A windowed program started from a console has no standard output of its own: attach to
// the console, so that --help and flag errors show there. Output already redirected (a
// file, a pipe, Wine's own) is kept.
void AttachToParentConsole() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output != nullptr && output != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  [[maybe_unused]] FILE* out = std::freopen("CONOUT$", "w", stdout);
  [[maybe_unused]] FILE* err = std::freopen("CONOUT$", "w", stderr);
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The game's folder, where this program lives, is no place to take Windows' DLLs from.
  vyr::KeepLibraryLoadsToSystemFolder();
  AttachToParentConsole();
  int count = 0;  // stays 0 when the split fails: no arguments
  std::vector<std::string> args;
  if (LPWSTR* wide_args = CommandLineToArgvW(GetCommandLineW(), &count)) {
    args.reserve(count);
    for (int i = 0; i < count; ++i) {
      const int length = static_cast<int>(wcslen(wide_args[i]));
      std::string arg;
      if (length > 0) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, wide_args[i], length, nullptr, 0, nullptr, nullptr);
        arg.resize(size);
        WideCharToMultiByte(CP_UTF8, 0, wide_args[i], length, arg.data(), size, nullptr, nullptr);
      }
      args.push_back(std::move(arg));
    }
    LocalFree(wide_args);
  }
  return RunLauncher(args);
}

#else

int main(int argc, char** argv) {
  // Nothing can be reported without them, not even this failure.
  if (!OpenClosedStandardDescriptors()) return 1;
  RestoreDefaultChildSignal();
  IgnoreBrokenPipeSignal();
  return RunLauncher(std::vector<std::string>(argv, argv + argc));
}

#endif
