#include "launcher/model/settings_store.h"

#include <system_error>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "launcher/model/toml_nesting.h"
#include "launcher/model/value_text.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"
#include "vyr/core/replace_file.h"

namespace vyr::launcher {
namespace {

std::filesystem::path SettingsPath(const std::filesystem::path& dir, const std::string& name) {
  return dir / to_path(name + ".toml");
}

// The top-level values of a settings text, or its parse error.
void ReadSettings(const std::string& name, std::string text, SettingsFile& record) {
  if (const size_t line = FindOverNestedLine(text)) {
    record.error = fmt::format("settings/{}.toml can't be read (line {}: {})", name, line,
                               "keys and tables nested too deeply");
    return;
  }
  std::vector<std::string> dropped;
  text = vyr::cvar::DropEarlierConfigDuplicates(text, dropped, vyr::cvar::DroppedLines::kKeepBlank);
  try {
    const std::string source = path_to_utf8(record.path);
    const toml::table table = toml::parse(text, std::string_view(source));
    for (const auto& [key, node] : table) {
      if (std::optional<std::string> value = ValueToText(node)) {
        record.values.emplace(std::string(key.str()), std::move(*value));
      }
    }
  } catch (const toml::parse_error& failure) {
    record.values.clear();
    record.error = fmt::format("settings/{}.toml can't be read (line {}: {})", name,
                               failure.source().begin.line, failure.description());
  }
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

void SettingsStore::Load(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  dir_ = dir;
  files_.clear();
  for (const std::string& name : names) {
    if (files_.count(name) != 0) continue;  // listed twice: the first reading stands
    SettingsFile& record = Record(name);
    if (!IsPlainFileName(name)) continue;  // never read outside the settings folder
    if (std::optional<std::string> text =
            vyr::filesystem::ReadWholeFile(record.path, nullptr, kMaxSettingsFileBytes)) {
      ReadSettings(name, std::move(*text), record);
    }
  }
}

std::optional<std::string> SettingsStore::Get(std::string_view file, std::string_view key) const {
  const auto record = files_.find(std::string(file));
  if (record == files_.end()) return std::nullopt;
  const auto value = record->second.values.find(std::string(key));
  if (value == record->second.values.end()) return std::nullopt;
  return value->second;
}

namespace {

std::string SkippedEditError(const std::string& file, const vyr::cvar::SkippedConfigEdit& edit) {
  const char* why = "";
  switch (edit.reason) {
    case vyr::cvar::ConfigEditSkip::kNoValue: why = "it has no value"; break;
    case vyr::cvar::ConfigEditSkip::kKeyNotUtf8: why = "the key isn't valid UTF-8"; break;
    case vyr::cvar::ConfigEditSkip::kKeyNamesTable: why = "the file uses it as a table"; break;
  }
  return fmt::format("Can't write {} in settings/{}.toml: {}", edit.key, file, why);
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
  std::error_code why;
  std::optional<std::string> text =
      vyr::filesystem::ReadWholeFile(record.path, &why, kMaxSettingsFileBytes);
  if (!text) {
    // Only a missing file is written from nothing; one that exists but can't be read
    // would be replaced by the edits alone.
    if (why != std::errc::no_such_file_or_directory && why != std::errc::not_a_directory) {
      error = fmt::format("Can't replace {}: {}", path_to_utf8(record.path), why.message());
      return false;
    }
    text.emplace();
  }
  std::vector<vyr::cvar::SkippedConfigEdit> skipped;
  const std::string edited = vyr::cvar::EditConfigText(*text, edits, &skipped);
  if (!skipped.empty()) {
    // Writing the other edits would report the file saved with this one missing.
    error = SkippedEditError(file, skipped.front());
    return false;
  }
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
