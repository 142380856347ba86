#pragma once
// The choices a choice or select row offers: its own, or those made from the display
// list, always with the row's current value among them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/model/config_rows.h"
#include "vyr/core/display_info.h"

namespace vyr::launcher {

// A setting's value text by key (the application's value look-up).
using SettingLookup = std::function<std::string(const std::string& key)>;

// The row's choice list. `source` "displays" lists the displays, "display_modes" the modes
// of the display that the setting "monitor" picks; anything else the row's own choices.
// A non-empty `current` that equals none of them is appended.
std::vector<Choice> BuildChoiceList(const ConfigRow& row, const std::string& current,
                                    const std::vector<ui::DisplayInfo>& displays,
                                    const SettingLookup& get_setting);

// The tag filter: "linux" hides a choice, "file:NAME" needs NAME.dll in `exe_folder`.
bool IsChoiceOffered(const Choice& choice, const std::filesystem::path& exe_folder);

// What a choice control shows: the labels of the offered choices and the position among
// them of the last one equal to the shown value (-1 when none).
struct OfferedChoices {
  std::vector<const Choice*> choices;
  std::vector<std::string> labels;
  int selected = -1;
};
OfferedChoices OfferChoices(const std::vector<Choice>& all, const std::string& shown,
                            const std::filesystem::path& exe_folder);

}  // namespace vyr::launcher
