#pragma once
// The launcher's cache of the settings files (one TOML file per name in the settings
// folder): each file's top-level values as value texts, and the edits written back through
// the comment-keeping text editor and a temporary file that replaces the file.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vyr/core/cvar/config_text.h"

namespace vyr::launcher {

// Settings files are a few kilobytes. Reading one costs up to about 110 bytes of memory and
// 1 µs of CPU per byte (tables nested a hundred deep, two bytes a table: docs/performance.md),
// so a file past this (or an endless one) is treated as unreadable: its rows take their
// defaults and it is never written over. At the bound the start and each save of that file
// take up to about 60 MB and 0.4 s more.
inline constexpr size_t kMaxSettingsFileBytes = size_t{512} << 10;
// The same for the files of one load together: a file that would take them past this is
// treated as unreadable, so a description that lists many files can't make the start stall.
inline constexpr size_t kMaxSettingsBytesTogether = size_t{1} << 20;

// How long a save waits while another launcher saves into the same settings folder.
inline constexpr std::chrono::milliseconds kSaveLockWait{5000};

// Where a test can step into a save, at the points where another launcher's save may meet it.
struct SaveSeams {
  std::chrono::milliseconds lock_wait = kSaveLockWait;
  std::function<void()> waiting;         // the folder's lock is held by another: before waiting
  std::function<void()> before_replace;  // the lock held, the file read and edited, not written
};

struct SettingsFile {
  std::filesystem::path path;                           // <dir>/<name>.toml
  std::unordered_map<std::string, std::string> values;  // top-level key -> value text
  // Why the last load couldn't read the file (a parse error, or too large); while set, the
  // file is never written.
  std::string error;
};

class SettingsStore {
 public:
  // Forgets everything, then reads each named file (a name listed twice is read once), in
  // order, while they stay within kMaxSettingsBytesTogether.
  void Load(const std::filesystem::path& dir, const std::vector<std::string>& names);
  std::optional<std::string> Get(std::string_view file, std::string_view key) const;
  // The same text where the store holds it, or null: for looking without a copy.
  const std::string* Find(std::string_view file, std::string_view key) const;
  // Writes the edits into the file; false with the reason in `error`. The file is read
  // again first: when it no longer parses, or an edit's key holds what no row shows there
  // (a table, inline or not, an array, a date or time), or the text editor leaves an edit
  // out, the file is not written at all. From that reading until the file is replaced the
  // save holds the settings folder's lock (FolderLock), so that saves of two launchers don't
  // interleave; when another holds it for longer than kSaveLockWait, nothing is written:
  // "Can't save settings/{}.toml: another launcher is saving to the settings folder". A folder
  // that can't be locked at all (it can't be opened, or its file system has no locks) is
  // saved without the lock, and the save fails or succeeds in its own words as before.
  bool Save(const std::string& file, const std::vector<vyr::cvar::ConfigEdit>& edits,
            std::string& error);

  const std::filesystem::path& dir() const { return dir_; }
  const std::map<std::string, SettingsFile>& files() const { return files_; }
  void set_save_seams(SaveSeams seams) { seams_ = std::move(seams); }

 private:
  SettingsFile& Record(const std::string& name);

  std::filesystem::path dir_;
  std::map<std::string, SettingsFile> files_;
  SaveSeams seams_;
};

// Whether a settings file name names a file in the settings folder and nothing else, and
// names it exactly (UTF-8 text).
bool IsPlainFileName(std::string_view name);

}  // namespace vyr::launcher
