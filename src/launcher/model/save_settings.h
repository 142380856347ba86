#pragma once
// Writing the changed row values into their settings files.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/setting_value.h"
#include "launcher/model/settings_store.h"
#include "vyr/core/cvar/config_text.h"

namespace vyr::launcher {

// One settings file's share of a save: its edits and the rows they came from, in row order.
struct FileEdits {
  std::vector<cvar::ConfigEdit> edits;
  std::vector<size_t> rows;
};

// The rows that have a key and whose current value differs from the saved one, grouped by
// settings file name; the map's order (byte-wise by name) is the order of writing.
std::map<std::string, FileEdits> GroupEditsByFile(const std::vector<ConfigRow>& rows,
                                                  const std::vector<SettingValue>& values);

// Writes the changed rows file by file through the store, which then holds what each file
// holds, and takes the saved texts of every row on a written key from it (StoredText), as
// loading does; a row that was not changed also shows the file's new value. Stops at the
// first file that can't be written, with its error, leaving that file's rows and the later
// files' rows changed. Of two changed rows with different values on one key of one file,
// the later one's value is written and the earlier one stays changed: it isn't counted,
// and once every file is written the result is false with LostEditText of the first such
// row. `saved` is the number of edits written.
bool WriteChangedSettings(const std::vector<ConfigRow>& rows, std::vector<SettingValue>& values,
                          SettingsStore& store, uint64_t& saved, std::string& error);

// "Can't write {key} in settings/{file}.toml: '{winner}' sets it too, so '{loser}' is not
// saved", with the two rows' labels.
std::string LostEditText(std::string_view key, std::string_view file, std::string_view winner,
                         std::string_view loser);

// "Saved {} setting(s), comments kept".
std::string SavedStatusText(uint64_t count);

}  // namespace vyr::launcher
