#pragma once
// Each row's value (what its control shows) beside what its settings file holds, the value
// look-up by key and the row conditions. The application's members delegate here.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/setting_value.h"
#include "launcher/model/settings_store.h"

namespace vyr::launcher {

// "hardware", "mapping" and the file of every keyed row, once each, in byte order.
std::vector<std::string> SettingsFileNames(const std::vector<ConfigRow>& rows);

// What the settings files hold for a row as far as the store knows: the text of the row's
// key in its file, else the row's default, else empty. Rows without a key hold nothing.
std::string StoredText(const ConfigRow& row, const SettingsStore& store);

// Reloads the settings files, then one value per row (in row order): its StoredText,
// current and saved alike.
std::vector<SettingValue> LoadValues(const std::vector<ConfigRow>& rows,
                                     const std::filesystem::path& settings_dir,
                                     SettingsStore& store);

// The current text of the first row with that key, else the key's value in "hardware", then
// in "mapping", else empty. Searched afresh on every call.
std::string GetSettingValue(const std::vector<ConfigRow>& rows,
                            const std::vector<SettingValue>& values, const SettingsStore& store,
                            std::string_view key);

// An empty key always holds; otherwise the key's value must equal the condition's value.
bool EvaluateCondition(const std::vector<ConfigRow>& rows, const std::vector<SettingValue>& values,
                       const SettingsStore& store, const RowCondition& condition);

}  // namespace vyr::launcher
