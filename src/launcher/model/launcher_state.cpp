/*
 * LauncherState's members forward to the row_values functions with the state's own rows, values
 * and store. The two factory members wrap those look-ups as the function objects the model takes.
 */
#include "launcher/model/launcher_state.h"

#include "launcher/model/row_values.h"

namespace vyr::launcher {

void LauncherState::LoadValues(const std::filesystem::path& settings_dir) {
  // A copy: the folder may be the store's own, which loading replaces.
  const std::filesystem::path dir = settings_dir;
  // One value per row, current and saved alike, so any unsaved edit is lost.
  Values = vyr::launcher::LoadValues(Config.rows, dir, Store);
}

std::string LauncherState::GetSettingValue(std::string_view key) const {
  return vyr::launcher::GetSettingValue(Config.rows, Values, Store, key);
}

bool LauncherState::EvaluateCondition(const RowCondition& condition) const {
  return vyr::launcher::EvaluateCondition(Config.rows, Values, Store, condition);
}

SettingLookup LauncherState::SettingLookupFunction() const {
  // Captures `this`: the returned function must not be called after the state is destroyed or
  // moved.
  return [this](const std::string& key) { return GetSettingValue(key); };
}

ConditionCheck LauncherState::ConditionCheckFunction() const {
  return [this](const RowCondition& condition) { return EvaluateCondition(condition); };
}

}  // namespace vyr::launcher
