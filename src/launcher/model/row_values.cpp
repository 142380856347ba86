/*
 * Builds one SettingValue per row from the settings store, and answers key look-ups and conditions
 * from the row values first and the store second. LoadValues reloads the store with every file the
 * rows use before reading any text. Look-ups take the first row with the key, then fall back to
 * the "hardware" file and then the "mapping" file.
 */
#include "launcher/model/row_values.h"

#include <set>

#include "launcher/model/value_text.h"

namespace vyr::launcher {

std::vector<std::string> SettingsFileNames(const std::vector<ConfigRow>& rows) {
  // The set keeps names unique and sorted. "hardware" and "mapping" are always loaded, so the
  // look-up fallbacks have their files.
  std::set<std::string> names = {std::string(kHardwareFile), std::string(kMappingFile)};
  for (const ConfigRow& row : rows) {
    // The file of an unkeyed row is not loaded.
    if (!row.key.empty()) names.insert(row.file);
  }
  return {names.begin(), names.end()};
}

std::string StoredText(const ConfigRow& row, const SettingsStore& store) {
  if (row.key.empty()) return {};
  // The stored text wins over the default; with neither, the value is "".
  return store.Get(row.file, row.key).value_or(row.default_value.value_or(std::string()));
}

std::vector<SettingValue> LoadValues(const std::vector<ConfigRow>& rows,
                                     const std::filesystem::path& settings_dir,
                                     SettingsStore& store) {
  // The store is reloaded before any row reads from it.
  store.Load(settings_dir, SettingsFileNames(rows));
  std::vector<SettingValue> values;
  values.reserve(rows.size());
  for (const ConfigRow& row : rows) {
    std::string text = StoredText(row, store);
    // Current and saved start equal, so a row counts as unchanged until it is edited.
    values.push_back({text, text});
  }
  return values;
}

namespace {

// GetSettingValue's text where `values` or `store` holds it: conditions test it every frame
// and values can be as long as a settings file.
std::string_view FindSettingText(const std::vector<ConfigRow>& rows,
                                 const std::vector<SettingValue>& values,
                                 const SettingsStore& store, std::string_view key) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // The first row with the key decides. If that row has no value entry, the result is empty and
    // the store is not consulted.
    if (rows[i].key == key) return i < values.size() ? values[i].current() : std::string_view();
  }
  // "hardware" is searched before "mapping"; a key in both takes its "hardware" text.
  if (const std::string* value = store.Find(kHardwareFile, key)) return *value;
  if (const std::string* value = store.Find(kMappingFile, key)) return *value;
  return {};
}

}  // namespace

std::string GetSettingValue(const std::vector<ConfigRow>& rows,
                            const std::vector<SettingValue>& values, const SettingsStore& store,
                            std::string_view key) {
  // The only copy is made here; EvaluateCondition compares the view directly.
  return std::string(FindSettingText(rows, values, store, key));
}

bool EvaluateCondition(const std::vector<ConfigRow>& rows, const std::vector<SettingValue>& values,
                       const SettingsStore& store, const RowCondition& condition) {
  // A condition without a key holds even with no rows or values at all.
  if (condition.key.empty()) return true;
  return ValuesEqual(FindSettingText(rows, values, store, condition.key), condition.value);
}

}  // namespace vyr::launcher
