#pragma once
// The choices a choice or select row offers: its own, or those made from the display
// list, always with the row's current value among them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/setting_value.h"
#include "vyr/core/display_info.h"

namespace vyr::launcher {

// A setting's value text by key (the application's value look-up).
using SettingLookup = std::function<std::string(const std::string& key)>;

// A label made from a value text keeps at most this many bytes of it (whole characters):
// more than a line of the window shows.
inline constexpr size_t kMaxValueLabelBytes = 4096;

// The row's choice list. `source` "displays" lists the displays, "display_modes" the modes
// of the display that the setting "monitor" picks; anything else the row's own choices.
// A non-empty `current` that equals none of them is appended.
std::vector<Choice> BuildChoiceList(const ConfigRow& row, const std::string& current,
                                    const std::vector<ui::DisplayInfo>& displays,
                                    const SettingLookup& get_setting);

// Whether a library NAME.dll is in a folder, each name asked of the file system once and
// then remembered until Forget: a page of many "file:" choices costs one query per name, not
// one per choice and frame. The application forgets them whenever the folder may have
// changed while the launcher did not look: when its window is made (at start and after a
// game run), when the window gets the focus back and when a page is chosen.
class LibraryProbe {
 public:
  bool Exists(const std::filesystem::path& folder, const std::string& name);
  void Forget() {
    known_.clear();
    ++generation_;
  }
  // File-system queries made so far.
  size_t queries() const { return queries_; }
  // Counts the Forget calls: what was derived from the answers is stale once it moves.
  uint64_t generation() const { return generation_; }

 private:
  std::filesystem::path::string_type folder_;
  std::unordered_map<std::string, bool> known_;
  size_t queries_ = 0;
  uint64_t generation_ = 0;
};

// The tag filter: "linux" hides a choice, "file:NAME" needs NAME.dll in `exe_folder`, as
// `libraries` knows it.
bool IsChoiceOffered(const Choice& choice, const std::filesystem::path& exe_folder,
                     LibraryProbe& libraries);
// The same, asking the file system now.
bool IsChoiceOffered(const Choice& choice, const std::filesystem::path& exe_folder);

// What a choice control shows: the labels of the offered choices and the position among
// them of the last one equal to the shown value (-1 when none).
struct OfferedChoices {
  std::vector<const Choice*> choices;
  std::vector<std::string> labels;
  int selected = -1;
};
OfferedChoices OfferChoices(const std::vector<Choice>& all, std::string_view shown,
                            const std::filesystem::path& exe_folder, LibraryProbe& libraries);
OfferedChoices OfferChoices(const std::vector<Choice>& all, std::string_view shown,
                            const std::filesystem::path& exe_folder);

// The choice lists and offered choices of the rows drawn, kept between frames, so that a
// frame costs nothing per choice: a row's are made again when its current or shown value,
// the "monitor" setting (for "display_modes") or the libraries' generation differ from
// when they were made. The display list changes only together with a new generation
// (the window is made anew after a game run).
class OfferedChoiceCache {
 public:
  struct Inputs {
    const SettingValue& value;  // the row's
    std::string_view shown;
    const std::vector<ui::DisplayInfo>& displays;
    const SettingLookup& get_setting;
    const std::filesystem::path& exe_folder;
    LibraryProbe& libraries;
  };
  const OfferedChoices& Get(size_t row_index, const ConfigRow& row, const Inputs& in);

 private:
  struct Entry {
    uint64_t current_stamp = 0;
    bool shows_current = false;
    std::string shown;  // when not the current value
    std::string monitor;
    uint64_t generation = 0;
    std::vector<Choice> all;
    OfferedChoices offered;  // points into `all`
  };
  std::unordered_map<size_t, Entry> entries_;
};

}  // namespace vyr::launcher
