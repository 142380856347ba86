#include "launcher/model/save_settings.h"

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
    if (row.key.empty() || ValuesEqual(value.current, value.saved)) continue;
    FileEdits& file = by_file[row.file];
    file.edits.push_back({row.key, value.current});
    file.rows.push_back(i);
  }
  return by_file;
}

bool WriteChangedSettings(const std::vector<ConfigRow>& rows, std::vector<SettingValue>& values,
                          SettingsStore& store, uint64_t& saved, std::string& error) {
  saved = 0;
  for (const auto& [file, changes] : GroupEditsByFile(rows, values)) {
    std::string file_error;
    if (!store.Save(file, changes.edits, file_error)) {
      error = std::move(file_error);
      return false;
    }
    for (size_t i : changes.rows) values[i].saved = StoredText(rows[i], store);
    saved += changes.edits.size();
  }
  return true;
}

std::string SavedStatusText(uint64_t count) {
  return fmt::format("Saved {} setting(s), comments kept", count);
}

}  // namespace vyr::launcher
