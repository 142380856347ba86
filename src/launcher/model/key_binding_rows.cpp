/*
 * Adds one key-binding row for each gamepad action whose key no existing row uses. The label comes
 * from the button table, and the default comes from the runtime flag lookup, written as a TOML
 * string.
 */
#include "launcher/model/key_binding_rows.h"

#include <unordered_set>

#include "launcher/model/value_text.h"

namespace vyr::launcher {

void AddGamepadBindingRows(const std::vector<GamepadButton>& buttons,
                           const FlagDefaultLookup& flag_default, std::vector<ConfigRow>& rows) {
  // Seeded with every existing key, so neither a description row nor an earlier action with the
  // same name is duplicated.
  std::unordered_set<std::string> keys;
  for (const ConfigRow& row : rows) keys.insert(row.key);

  for (const GamepadButton& button : buttons) {
    for (const GamepadAction& action : button.actions) {
      std::string key = std::string(kGamepadKeyPrefix) + action.name;
      if (!keys.insert(key).second) continue;  // the description's own row wins

      ConfigRow row;
      row.page = kBindingsPage;
      row.file = kMappingFile;
      row.kind = RowKind::kKeybind;
      // For example, "lt" has one action, so its row reads "Left trigger"; the five "ls" rows read
      // "Up", "Down", "Left", "Right" and "Press".
      row.label = button.actions.size() == 1 ? button.label : action.label;
      // Without a lookup the default stays unset, so ResetRowsToDefaults passes these rows by.
      if (flag_default) {
        if (std::optional<std::string> text = flag_default(key)) {
          row.default_value = QuoteTomlString(*text);
        }
      }
      row.key = std::move(key);
      rows.push_back(std::move(row));
    }
  }
}

}  // namespace vyr::launcher
