#include "launcher/model/save_settings.h"

#include <set>
#include <string_view>

#include <fmt/format.h>

#include "launcher/model/row_values.h"
#include "launcher/model/value_text.h"

namespace vyr::launcher {

std::map<std::string, FileEdits> GroupEditsByFile(const std::vector<ConfigRow>& rows,
                                                  const std::vector<SettingValue>& values) {
  std::map<std::string, FileEdits> by_file;
  const size_t count = std::min(rows.size(), values.size());
  for (size_t i = 0; i < count; ++i) {
    const ConfigRow& row = rows[i];
    const SettingValue& value = values[i];
    if (row.key.empty() || !value.changed()) continue;
    FileEdits& file = by_file[row.file];
    file.edits.push_back({row.key, value.current()});
    file.rows.push_back(i);
  }
  return by_file;
}

namespace {

// A file holds one value per key: of two changed rows on one key of one file, the later row's
// edit is the one written (the text editor's rule), and an earlier one with another value is
// lost to it. The winner of each lost edit, by the loser's index into `edits`.
std::map<size_t, size_t> LostEdits(const FileEdits& file) {
  std::map<std::string_view, size_t> last;  // key -> index of its last edit
  for (size_t i = 0; i < file.edits.size(); ++i) last[file.edits[i].key] = i;
  std::map<size_t, size_t> lost;
  for (size_t i = 0; i < file.edits.size(); ++i) {
    const size_t winner = last.at(file.edits[i].key);
    if (winner != i && !ValuesEqual(file.edits[i].value, file.edits[winner].value)) {
      lost.emplace(i, winner);
    }
  }
  return lost;
}

}  // namespace

bool WriteChangedSettings(const std::vector<ConfigRow>& rows, std::vector<SettingValue>& values,
                          SettingsStore& store, uint64_t& saved, std::string& error) {
  saved = 0;
  std::string lost_error;  // the first edit lost in this save, reported once all is written
  for (const auto& [file, changes] : GroupEditsByFile(rows, values)) {
    const std::map<size_t, size_t> lost = LostEdits(changes);
    FileEdits written;
    for (size_t i = 0; i < changes.edits.size(); ++i) {
      if (lost.count(i) != 0) continue;
      written.edits.push_back(changes.edits[i]);
      written.rows.push_back(changes.rows[i]);
    }
    std::string file_error;
    if (!store.Save(file, written.edits, file_error)) {
      error = std::move(file_error);
      return false;
    }
    // Every row on a written key now holds what the file holds: a changed row that lost
    // stays changed, and an unchanged row shows the file's new value.
    std::set<std::string_view> keys;
    for (const cvar::ConfigEdit& edit : written.edits) keys.insert(edit.key);
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
      if (rows[i].file != file || keys.count(rows[i].key) == 0) continue;
      const bool changed = values[i].changed();
      values[i].SetSaved(StoredText(rows[i], store));
      if (!changed) values[i].SetCurrent(values[i].saved());
    }
    saved += written.edits.size();
    if (lost_error.empty() && !lost.empty()) {
      const auto [loser, winner] = *lost.begin();
      lost_error = LostEditText(changes.edits[loser].key, file, rows[changes.rows[winner]].label,
                                rows[changes.rows[loser]].label);
    }
  }
  if (!lost_error.empty()) {
    error = std::move(lost_error);
    return false;
  }
  return true;
}

std::string LostEditText(std::string_view key, std::string_view file, std::string_view winner,
                         std::string_view loser) {
  return fmt::format("Can't write {} in settings/{}.toml: '{}' sets it too, so '{}' is not saved",
                     key, file, winner, loser);
}

std::string SavedStatusText(uint64_t count) {
  return fmt::format("Saved {} setting(s), comments kept", count);
}

}  // namespace vyr::launcher
