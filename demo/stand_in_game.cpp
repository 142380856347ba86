// A stand-in for the game executable, used by the demo folder and the tests.
//
// It appends one record of how it was started to the file named by KESTREL_STANDIN_LOG:
//   run
//   cwd=<working directory>
//   arg=<argument>            one line per argument after the program name
//   fds=<open descriptors>    what it inherited (Linux)
//   sigblk=<hex> sigign=<hex> blocked and ignored signals it started with (Linux)
//   end
// Backslashes and line breaks in texts are written as \\, \n and \r.
// Like the game, it appends a line to logs/kestrel.log in its working directory.
// Then it waits KESTREL_STANDIN_SLEEP_MS milliseconds, and either kills itself with
// signal KESTREL_STANDIN_SIGNAL or exits with KESTREL_STANDIN_EXIT (default 0).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef __linux__
#include <dirent.h>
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

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return *end == '\0' ? value : fallback;
}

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
  if (const char* log = std::getenv("KESTREL_STANDIN_LOG"); log != nullptr && *log != '\0') {
    std::ofstream out(log, std::ios::binary | std::ios::app);
    std::error_code ec;
    out << "run\ncwd=" << Escape(std::filesystem::current_path(ec).string()) << '\n';
    for (int i = 1; i < argc; ++i) out << "arg=" << Escape(argv[i]) << '\n';
#ifdef __linux__
    out << "fds=" << descriptors << '\n' << masks << '\n';
#endif
    out << "end\n";
  }

  std::error_code ec;
  std::filesystem::create_directories("logs", ec);
  std::ofstream("logs/kestrel.log", std::ios::binary | std::ios::app)
      << "kestrel: started with " << argc - 1 << " argument(s)\n";

  const long sleep_ms = EnvNumber("KESTREL_STANDIN_SLEEP_MS", 0);
  if (sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));

  const long signal_number = EnvNumber("KESTREL_STANDIN_SIGNAL", 0);
  if (signal_number > 0) {
    std::signal(static_cast<int>(signal_number), SIG_DFL);
    std::raise(static_cast<int>(signal_number));
    std::abort();  // a signal that doesn't end the process
  }
  return static_cast<int>(EnvNumber("KESTREL_STANDIN_EXIT", 0));
}
