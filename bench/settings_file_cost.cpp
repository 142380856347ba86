// What reading and saving one settings file, or reading the description, costs by the file's
// shape and size: CPU time and the peak of resident memory above what the process held before
// (bench/file-size-bounds.sh runs it over shapes and sizes). Linux only: the peak is read
// from /proc/self/status after clearing it through /proc/self/clear_refs.
//
// Usage: settings_file_cost settings|description|text SHAPE BYTES
// Prints: "SHAPE BYTES load_cpu_ms load_peak_mb held_mb save_cpu_ms save_peak_mb result"
// (description: the last three are "-"); text: only the text of that shape and size.
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <fmt/format.h>

#include "launcher/model/launcher_config.h"
#include "launcher/model/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A text of one line after another, line n made by `line(n)`.
using Line = std::function<std::string(size_t)>;
struct Shape {
  const char* name;
  Line line;
};

const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = [] {
    std::map<std::string, Shape> all;
    const auto add = [&](const char* name, Line line) { all[name] = {name, std::move(line)}; };
    // The worst case per byte: one tiny key a line.
    add("tiny_keys", [](size_t n) { return fmt::format("k{}=1\n", n); });
    // Short keys that come back: each is defined many times, the last definition stands.
    add("repeated_keys", [](size_t n) { return fmt::format("k{}=1\n", n % 1000); });
    add("long_strings",
        [](size_t n) { return fmt::format("s{} = \"{}\"\n", n, std::string(65536, 'x')); });
    add("long_comments", [](size_t) { return "# " + std::string(1000, 'x') + "\n"; });
    add("short_comments", [](size_t) { return std::string("#\n"); });
    add("blank_lines", [](size_t) { return std::string("\n"); });
    // Tables 100 deep a header, a fresh chain each time.
    add("deep_tables", [](size_t n) {
      std::string header = fmt::format("[t{}", n);
      for (int i = 0; i < 100; ++i) header += ".a";
      return header + "]\n";
    });
    add("table_headers", [](size_t n) { return fmt::format("[t{}]\n", n); });
    add("dotted_keys", [](size_t n) { return fmt::format("t{}.a.b.c.d.e.f.g=1\n", n); });
    // Arrays of tiny elements: one element is two bytes.
    add("int_arrays", [](size_t n) {
      std::string line = fmt::format("a{}=[", n);
      for (int i = 0; i < 1000; ++i) line += "1,";
      return line + "]\n";
    });
    add("empty_arrays", [](size_t n) {
      std::string line = fmt::format("a{}=[", n);
      for (int i = 0; i < 1000; ++i) line += "[],";
      return line + "]\n";
    });
    add("inline_tables", [](size_t n) {
      std::string line = fmt::format("t{}={{", n);
      for (int i = 0; i < 300; ++i) line += fmt::format("{}k{}=1", i ? "," : "", i);
      return line + "}\n";
    });
    return all;
  }();
  return shapes;
}

// Whole lines only, then blank lines to the exact size.
std::string Text(const Shape& shape, size_t bytes) {
  std::string text;
  text.reserve(bytes);
  for (size_t n = 0;; ++n) {
    const std::string line = shape.line(n);
    if (text.size() + line.size() > bytes) break;
    text += line;
  }
  text.append(bytes - text.size(), '\n');
  return text;
}

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// VmHWM or VmRSS of /proc/self/status in MB.
double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr) / 1000;
  }
  return 0;
}

// Gives freed memory back first, so that what an earlier step freed doesn't hide this one's.
void ClearPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs `step`, giving its CPU time and the peak resident memory above the resident memory before.
template <typename Step>
void Measure(Step step, double& cpu_ms, double& peak_mb) {
  ClearPeak();
  const double before = StatusMb("VmRSS");
  const double start = CpuMs();
  step();
  cpu_ms = CpuMs() - start;
  peak_mb = StatusMb("VmHWM") - before;
}

int Settings(const Shape& shape, size_t bytes, const fs::path& dir) {
  fs::create_directories(dir);
  {
    const std::string text = Text(shape, bytes);
    std::ofstream(dir / "hardware.toml", std::ios::binary) << text;
  }
  double load_ms = 0, load_peak = 0, save_ms = 0, save_peak = 0;
  auto* store = new vyr::launcher::SettingsStore;
  const double before = StatusMb("VmRSS");
  Measure([&] { store->Load(dir, {"hardware"}); }, load_ms, load_peak);
  malloc_trim(0);
  const double held = StatusMb("VmRSS") - before;
  std::string error;
  bool saved = false;
  Measure([&] { saved = store->Save("hardware", {{"launcher_added", "1"}}, error); }, save_ms,
          save_peak);
  const std::string& load_error = store->files().at("hardware").error;
  const std::string result = saved ? "saved" : "refused: " + (load_error.empty() ? error : load_error);
  fmt::print("{} {} {:.0f} {:.1f} {:.1f} {:.0f} {:.1f} {}\n", shape.name, bytes, load_ms,
             load_peak, held, save_ms, save_peak, result);
  delete store;
  return 0;
}

// Both description files of the shape: the description holds them both at once.
int Description(const Shape& shape, size_t bytes, const fs::path& dir) {
  fs::create_directories(dir);
  {
    const std::string text = Text(shape, bytes);
    std::ofstream(dir / "common.toml", std::ios::binary) << text;
    std::ofstream(dir / "launcher.toml", std::ios::binary) << text;
  }
  double load_ms = 0, load_peak = 0;
  vyr::launcher::LauncherConfig config;
  std::string error;
  bool loaded = false;
  Measure([&] { loaded = vyr::launcher::LoadLauncherConfig(dir, config, error); }, load_ms,
          load_peak);
  fmt::print("{} {} {:.0f} {:.1f} - - - {}\n", shape.name, bytes, load_ms, load_peak,
             loaded ? "read" : "refused: " + error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || Shapes().count(argv[2]) == 0) {
    std::fprintf(stderr, "usage: %s settings|description|text SHAPE BYTES\nshapes:", argv[0]);
    for (const auto& [name, shape] : Shapes()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  const std::string kind = argv[1];
  const Shape& shape = Shapes().at(argv[2]);
  const size_t bytes = std::strtoull(argv[3], nullptr, 10);
  if (kind == "text") {
    const std::string text = Text(shape, bytes);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
  }
  const fs::path dir =
      fs::temp_directory_path() / fmt::format("settings_file_cost.{}", static_cast<long>(getpid()));
  const int status = kind == "description" ? Description(shape, bytes, dir) : Settings(shape, bytes, dir);
  fs::remove_all(dir);
  return status;
}
