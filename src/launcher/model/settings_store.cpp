#include "launcher/model/settings_store.h"

#include <system_error>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "launcher/model/toml_nesting.h"
#include "launcher/model/value_text.h"
#include "vyr/core/file_lock.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"
#include "vyr/core/replace_file.h"

namespace vyr::launcher {
namespace {

std::filesystem::path SettingsPath(const std::filesystem::path& dir, const std::string& name) {
  return dir / to_path(name + ".toml");
}

// What a settings text holds at its top level: the values that rows show, as value texts,
// and what every other key holds ("a table", "an array", "a date or time"), which no row
// shows and a save must not write over. Or the text's parse error.
struct SettingsText {
  std::unordered_map<std::string, std::string> values;
  std::unordered_map<std::string, const char*> others;
  std::string error;
};

const char* WhatItHolds(const toml::node& node) {
  if (const toml::array* array = node.as_array()) {
    // [[key]] makes an array of tables that the file writes as tables.
    const bool of_tables =
        !array->empty() && array->is_array_of_tables() && !array->front().as_table()->is_inline();
    return of_tables ? "a table" : "an array";
  }
  return node.is_table() ? "a table" : "a date or time";
}

std::string TooLargeError(const std::string& name) {
  return fmt::format("settings/{}.toml can't be read (larger than {} KiB)", name,
                     kMaxSettingsFileBytes >> 10);
}

SettingsText ReadSettings(const std::string& name, std::string text,
                          const std::filesystem::path& path) {
  SettingsText read;
  if (const size_t line = FindOverNestedLine(text)) {
    read.error = fmt::format("settings/{}.toml can't be read (line {}: {})", name, line,
                             "keys and tables nested too deeply");
    return read;
  }
  std::vector<std::string> dropped;
  text = vyr::cvar::DropEarlierConfigDuplicates(text, dropped, vyr::cvar::DroppedLines::kKeepBlank);
  try {
    const std::string source = path_to_utf8(path);
    const toml::table table = toml::parse(text, std::string_view(source));
    for (const auto& [key, node] : table) {
      if (std::optional<std::string> value = ValueToText(node)) {
        read.values.emplace(std::string(key.str()), std::move(*value));
      } else {
        read.others.emplace(std::string(key.str()), WhatItHolds(node));
      }
    }
  } catch (const toml::parse_error& failure) {
    read = {};
    read.error = fmt::format("settings/{}.toml can't be read (line {}: {})", name,
                             failure.source().begin.line, failure.description());
  }
  return read;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
         path_to_utf8(to_path(name)) == name;  // text that isn't UTF-8 names another file
}

void SettingsStore::Load(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  dir_ = dir;
  files_.clear();
  size_t together = 0;
  for (const std::string& name : names) {
    if (files_.count(name) != 0) continue;  // listed twice: the first reading stands
    SettingsFile& record = Record(name);
    if (!IsPlainFileName(name)) continue;  // never read outside the settings folder
    std::error_code why;
    std::optional<std::string> text =
        vyr::filesystem::ReadWholeFile(record.path, &why, kMaxSettingsFileBytes);
    if (!text) {
      if (why == std::errc::file_too_large) record.error = TooLargeError(name);
      continue;
    }
    if (text->size() > kMaxSettingsBytesTogether - together) {
      record.error = fmt::format(
          "settings/{}.toml can't be read (the settings files together are larger than {} MiB)",
          name, kMaxSettingsBytesTogether >> 20);
      continue;
    }
    together += text->size();
    SettingsText read = ReadSettings(name, std::move(*text), record.path);
    record.values = std::move(read.values);
    record.error = std::move(read.error);
  }
}

std::optional<std::string> SettingsStore::Get(std::string_view file, std::string_view key) const {
  if (const std::string* value = Find(file, key)) return *value;
  return std::nullopt;
}

const std::string* SettingsStore::Find(std::string_view file, std::string_view key) const {
  const auto record = files_.find(std::string(file));
  if (record == files_.end()) return nullptr;
  const auto value = record->second.values.find(std::string(key));
  if (value == record->second.values.end()) return nullptr;
  return &value->second;
}

namespace {

std::string EditError(std::string_view key, const std::string& file, std::string_view why) {
  return fmt::format("Can't write {} in settings/{}.toml: {}", key, file, why);
}

std::string SkippedEditError(const std::string& file, const vyr::cvar::SkippedConfigEdit& edit) {
  const char* why = "";
  switch (edit.reason) {
    case vyr::cvar::ConfigEditSkip::kNoValue: why = "it has no value"; break;
    case vyr::cvar::ConfigEditSkip::kKeyNotUtf8: why = "the key isn't valid UTF-8"; break;
    case vyr::cvar::ConfigEditSkip::kKeyNamesTable: why = "the file uses it as a table"; break;
  }
  return EditError(edit.key, file, why);
}

}  // namespace

bool SettingsStore::Save(const std::string& file, const std::vector<vyr::cvar::ConfigEdit>& edits,
                         std::string& error) {
  SettingsFile& record = Record(file);
  if (!record.error.empty()) {
    error = record.error;
    return false;
  }
  if (!IsPlainFileName(file)) {
    std::filesystem::path temporary = record.path;
    temporary += ".tmp";
    error = fmt::format("Can't write {}", path_to_utf8(temporary));
    return false;
  }
  // The folder is made first, so that the lock covers a save that creates the file; one that
  // the messages can't name is left to the replacement, which refuses it.
  const std::filesystem::path folder = record.path.parent_path();
  std::error_code ignored;
  if (PathFitsUtf8(folder)) {
    std::filesystem::create_directories(folder, ignored);  // failures show when it is written
  }
  std::error_code lock_error;
  const vyr::filesystem::FolderLock lock =
      vyr::filesystem::LockFolder(folder, seams_.lock_wait, lock_error, seams_.waiting);
  if (lock_error == std::errc::timed_out) {
    error = fmt::format("Can't save settings/{}.toml: another launcher is saving to the settings "
                        "folder", file);
    return false;
  }
  std::error_code why;
  std::optional<std::string> text =
      vyr::filesystem::ReadWholeFile(record.path, &why, kMaxSettingsFileBytes);
  if (!text && why == std::errc::file_too_large) {
    error = TooLargeError(file);
    return false;
  }
  if (!text) {
    // Only a file that the system says isn't there is written from nothing; one that
    // exists but can't be read, or that couldn't be looked at, would be replaced by the
    // edits alone. The codes themselves: as conditions, Windows' "bad network path" and
    // "invalid name" compare equal to "not found" too.
    if (why != std::make_error_code(std::errc::no_such_file_or_directory) &&
        why != std::make_error_code(std::errc::not_a_directory)) {
      error = fmt::format("Can't replace {}: {}", path_to_utf8(record.path), why.message());
      return false;
    }
    text.emplace();
  }
  // The file as it is now, which may differ from what the last load read: a key that holds
  // what no row shows (an inline table, an array, a date) would be lost under a row's value,
  // and a text that no longer parses can't be told apart from one that holds such a key.
  const SettingsText now = ReadSettings(file, *text, record.path);
  if (!now.error.empty()) {
    error = now.error;
    return false;
  }
  for (const vyr::cvar::ConfigEdit& edit : edits) {
    if (const auto other = now.others.find(edit.key); other != now.others.end()) {
      error = EditError(edit.key, file, fmt::format("the file uses it as {}", other->second));
      return false;
    }
  }
  std::vector<vyr::cvar::SkippedConfigEdit> skipped;
  const std::string edited = vyr::cvar::EditConfigText(*text, edits, &skipped);
  if (!skipped.empty()) {
    // Writing the other edits would report the file saved with this one missing.
    error = SkippedEditError(file, skipped.front());
    return false;
  }
  if (seams_.before_replace) seams_.before_replace();
  if (!vyr::filesystem::ReplaceFileContents(record.path, edited, error)) return false;
  for (const vyr::cvar::ConfigEdit& edit : edits) record.values[edit.key] = edit.value;
  return true;
}

SettingsFile& SettingsStore::Record(const std::string& name) {
  const auto [it, added] = files_.try_emplace(name);
  if (added) it->second.path = SettingsPath(dir_, name);
  return it->second;
}

}  // namespace vyr::launcher
