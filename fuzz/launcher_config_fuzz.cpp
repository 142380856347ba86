// Loads fuzzed launcher descriptions: the bytes before the first NUL become common.toml,
// the rest launcher.toml (TOML text never holds a NUL, so the split costs no coverage).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/model/launcher_config.h"

namespace {

namespace fs = std::filesystem;

const fs::path& LauncherFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "launcher_config_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    std::atexit([] { fs::remove_all(LauncherFolder()); });
    return fs::path(pattern);
  }();
  return folder;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = std::min(input.find('\0'), input.size());
  const fs::path& folder = LauncherFolder();
  WriteFile(folder / "common.toml", input.substr(0, split));
  WriteFile(folder / "launcher.toml", input.substr(std::min(split + 1, input.size())));

  vyr::launcher::LauncherConfig config;
  std::string error;
  if (!vyr::launcher::LoadLauncherConfig(folder, config, error)) {
    if (error.empty()) abort();  // every failure explains itself
    return 0;
  }
  // What the rest of the launcher relies on: rows that need a key have one, and every
  // key-binding row sits on a page.
  for (const vyr::launcher::ConfigRow& row : config.rows) {
    if (row.key.empty() && row.kind != vyr::launcher::RowKind::kButton) abort();
    if (row.kind == vyr::launcher::RowKind::kKeybind && row.page.empty()) abort();
  }
  return 0;
}
