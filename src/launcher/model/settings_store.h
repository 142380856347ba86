#pragma once
// The launcher's cache of the settings files (one TOML file per name in the settings
// folder): each file's top-level values as value texts, and the edits written back through
// the comment-keeping text editor and a temporary file that replaces the file.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "vyr/core/cvar/config_text.h"

namespace vyr::launcher {

// Settings files are small; a larger one (or an endless one) is treated as unreadable: its
// rows take their defaults and it is never written over.
inline constexpr size_t kMaxSettingsFileBytes = size_t{64} << 20;

struct SettingsFile {
  std::filesystem::path path;                           // <dir>/<name>.toml
  std::unordered_map<std::string, std::string> values;  // top-level key -> value text
  std::string error;  // the parse error of the last load; while set, the file is never written
};

class SettingsStore {
 public:
  // Forgets everything, then reads each named file (a name listed twice is read once).
  void Load(const std::filesystem::path& dir, const std::vector<std::string>& names);
  std::optional<std::string> Get(std::string_view file, std::string_view key) const;
  // The same text where the store holds it, or null: for looking without a copy.
  const std::string* Find(std::string_view file, std::string_view key) const;
  // Writes the edits into the file; false with the reason in `error`. The file is read
  // again first: when it no longer parses, or an edit's key holds what no row shows there
  // (a table, inline or not, an array, a date or time), or the text editor leaves an edit
  // out, the file is not written at all.
  bool Save(const std::string& file, const std::vector<vyr::cvar::ConfigEdit>& edits,
            std::string& error);

  const std::filesystem::path& dir() const { return dir_; }
  const std::map<std::string, SettingsFile>& files() const { return files_; }

 private:
  SettingsFile& Record(const std::string& name);

  std::filesystem::path dir_;
  std::map<std::string, SettingsFile> files_;
};

// Whether a settings file name names a file in the settings folder and nothing else, and
// names it exactly (UTF-8 text).
bool IsPlainFileName(std::string_view name);

}  // namespace vyr::launcher
