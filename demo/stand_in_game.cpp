// A stand-in for the game executable, used by the demo folder and the tests.
//
// It appends one record of how it was started to the file named by KESTREL_STANDIN_LOG:
//   run
//   cwd=<working directory>
//   arg=<argument>            one line per argument after the program name
//   fds=<open descriptors>    what it inherited (Linux)
//   sigblk=<hex> sigign=<hex> blocked and ignored signals it started with (Linux)
//   cmdline=<command line>    the whole command line as the program got it (Windows)
//   end
// Backslashes and line breaks in texts are written as \\, \n and \r; texts are UTF-8.
// Like the game, it appends a line to logs/kestrel.log in its working directory.
// Then it waits KESTREL_STANDIN_SLEEP_MS milliseconds, and either kills itself with
// signal KESTREL_STANDIN_SIGNAL or exits with KESTREL_STANDIN_EXIT (default 0).
// The file named by KESTREL_STANDIN_CONTROL, read at every start, can override those three
// with lines "exit=N", "sleep_ms=N" and "signal=N": a test changes it between runs of one
// launcher, whose environment stays the same.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <string_view>
#include <vector>

#ifdef __linux__
#include <dirent.h>
#endif
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Exit codes up to 0xFFFFFFFF fit: Windows exit codes are unsigned 32-bit values.
long long ReadNumber(const char* text, long long fallback) {
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  return *end == '\0' ? value : fallback;
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#ifdef _WIN32
std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}
#endif

// The arguments after the program name, in UTF-8 (Windows hands main() its code page's).
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
  std::vector<std::string> args;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args.push_back(Utf8(std::wstring_view(wide[i])));
    LocalFree(wide);
  }
  return args;
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

// A path from the environment (on Windows read as UTF-16, so any folder name works).
std::filesystem::path EnvironmentPath(const char* name) {
#ifdef _WIN32
  const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide_name.c_str());
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
#else
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
#endif
}

struct Behaviour {
  long long exit_code = ReadNumber(std::getenv("KESTREL_STANDIN_EXIT"), 0);
  long long sleep_ms = ReadNumber(std::getenv("KESTREL_STANDIN_SLEEP_MS"), 0);
  long long signal_number = ReadNumber(std::getenv("KESTREL_STANDIN_SIGNAL"), 0);

  void ReadControlFile(const std::filesystem::path& path) {
    if (path.empty()) return;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq);
      const std::string value = line.substr(eq + 1);
      if (name == "exit") exit_code = ReadNumber(value.c_str(), exit_code);
      if (name == "sleep_ms") sleep_ms = ReadNumber(value.c_str(), sleep_ms);
      if (name == "signal") signal_number = ReadNumber(value.c_str(), signal_number);
    }
  }
};

#ifdef __linux__
// Open descriptors, without the one that lists them.
std::string OpenDescriptors() {
  std::string list;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return list;
  const std::string own = std::to_string(dirfd(dir));
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name == own) continue;
    if (!list.empty()) list += ' ';
    list += name;
  }
  closedir(dir);
  return list;
}

// "SigBlk" and "SigIgn" of /proc/self/status.
std::string SignalMasks() {
  std::ifstream status("/proc/self/status");
  std::string line, blocked, ignored;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(line.find_first_not_of(" \t", 7));
    if (line.rfind("SigIgn:", 0) == 0) ignored = line.substr(line.find_first_not_of(" \t", 7));
  }
  return "sigblk=" + blocked + " sigign=" + ignored;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __linux__
  // Read before anything here opens a file.
  const std::string descriptors = OpenDescriptors();
  const std::string masks = SignalMasks();
#endif
  const std::vector<std::string> args = Arguments(argc, argv);
  if (const std::filesystem::path log = EnvironmentPath("KESTREL_STANDIN_LOG"); !log.empty()) {
    std::ofstream out(log, std::ios::binary | std::ios::app);
    std::error_code ec;
    out << "run\ncwd=" << Escape(Utf8(std::filesystem::current_path(ec))) << '\n';
    for (const std::string& arg : args) out << "arg=" << Escape(arg) << '\n';
#ifdef __linux__
    out << "fds=" << descriptors << '\n' << masks << '\n';
#endif
#ifdef _WIN32
    out << "cmdline=" << Escape(Utf8(std::wstring_view(GetCommandLineW()))) << '\n';
#endif
    out << "end\n";
  }

  std::error_code ec;
  std::filesystem::create_directories("logs", ec);
  std::ofstream("logs/kestrel.log", std::ios::binary | std::ios::app)
      << "kestrel: started with " << args.size() << " argument(s)\n";

  Behaviour behaviour;
  behaviour.ReadControlFile(EnvironmentPath("KESTREL_STANDIN_CONTROL"));
  if (behaviour.sleep_ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.sleep_ms));
  }
  if (behaviour.signal_number > 0) {
    std::signal(static_cast<int>(behaviour.signal_number), SIG_DFL);
    std::raise(static_cast<int>(behaviour.signal_number));
    std::abort();  // a signal that doesn't end the process
  }
  return static_cast<int>(behaviour.exit_code);
}
