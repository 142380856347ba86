// A second launcher for the tests of saves that meet: it saves one setting and holds the save
// between reading the file and replacing it until the test lets it go.
//
//   held_save <settings folder> <file name> <key> <value> <signal folder>
//
// Once it holds the save it makes "<signal folder>/held"; it goes on when "<signal
// folder>/go" appears, and then writes what the save said ("saved" or the error) to
// "<signal folder>/result". Exit code 0 when saved, 1 when refused, 2 on wrong use or when
// it was never let go. The paths are the tests' own temporary folders (ASCII), so the
// arguments come through main() on Windows too.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "launcher/model/settings_store.h"
#include "vyr/core/path.h"

namespace {

// Longer than any test holds a save: a helper whose test has gone doesn't stay forever.
constexpr std::chrono::minutes kLongestHold{2};

bool WaitForFile(const std::filesystem::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestHold;
  std::error_code ignored;
  while (!std::filesystem::exists(file, ignored)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  const std::filesystem::path folder = vyr::to_path(argv[1]);
  const std::string file = argv[2];
  const std::filesystem::path signals = vyr::to_path(argv[5]);

  vyr::launcher::SettingsStore store;
  store.Load(folder, {file});
  bool let_go = true;
  vyr::launcher::SaveSeams seams;
  seams.before_replace = [&] {
    std::ofstream(signals / "held").close();
    let_go = WaitForFile(signals / "go");
  };
  store.set_save_seams(std::move(seams));
  std::string error;
  const bool saved = store.Save(file, {{argv[3], argv[4]}}, error);
  std::ofstream(signals / "result", std::ios::binary) << (saved ? "saved" : error);
  if (!let_go) return 2;
  return saved ? 0 : 1;
}
