/*
 * Builds the values a choice or select row offers, from the row's own choices or from the display
 * list, and appends the current value when no choice equals it. It then filters that list by tag,
 * probing for libraries through a LibraryProbe that remembers each answer for one folder.
 * OfferedChoiceCache::Get runs BuildChoiceList and then OfferChoices for a row and keeps both
 * results in its map entry, because the offered choices point into the entry's own list. The
 * generation of the probe tells the cache when those results are stale.
 */
#include "launcher/model/choice_list.h"

#include <cmath>
#include <fmt/format.h>

#include "launcher/model/value_text.h"
#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

// Choice "0" is the default display, and display i gets value i+1. For example, the second display
// is "2: name (1920 × 1080)"; "Display" is used for an empty name, and the size is left out when
// the width isn't positive.
void AddDisplays(const std::vector<ui::DisplayInfo>& displays, std::vector<Choice>& out) {
  out.push_back({"0", "Default", ""});
  for (size_t i = 0; i < displays.size(); ++i) {
    const ui::DisplayInfo& display = displays[i];
    const size_t j = i + 1;
    std::string label = fmt::format("{}: {}", j, display.name.empty() ? "Display" : display.name);
    if (display.width > 0) label += fmt::format(" ({} × {})", display.width, display.height);
    out.push_back({std::to_string(j), std::move(label), ""});
  }
}

// The display the "monitor" setting names (1-based), else the primary one, else the first.
const ui::DisplayInfo* PickDisplay(const std::vector<ui::DisplayInfo>& displays,
                                   const std::string& monitor) {
  // The number is truncated, so "2.7" picks the second display. A value outside 1 to the display
  // count, or one that isn't a number, falls back to the primary display.
  if (const auto number = ReadNumberText(monitor)) {
    const double n = std::trunc(*number);
    if (n >= 1 && n <= static_cast<double>(displays.size())) {
      return &displays[static_cast<size_t>(n) - 1];
    }
  }
  for (const ui::DisplayInfo& display : displays) {
    if (display.primary) return &display;
  }
  return displays.empty() ? nullptr : &displays.front();
}

void AddDisplayModes(const std::vector<ui::DisplayInfo>& displays, const std::string& monitor,
                     std::vector<Choice>& out) {
  // The default's value is the quoted empty string, and each mode's value is quoted text such as
  // "1920x1080" with its quotes, so the setting stores a string.
  out.push_back({QuoteTomlString(""), "Default", ""});
  const ui::DisplayInfo* display = PickDisplay(displays, monitor);
  if (!display) return;
  for (const ui::DisplayMode& mode : display->modes) {
    // Modes narrower than 640 or shorter than 480 are left out.
    if (mode.width < 640 || mode.height < 480) continue;
    out.push_back({QuoteTomlString(fmt::format("{}x{}", mode.width, mode.height)),
                   fmt::format("{} × {}", mode.width, mode.height), ""});
  }
}

}  // namespace

std::vector<Choice> BuildChoiceList(const ConfigRow& row, const std::string& current,
                                    const std::vector<ui::DisplayInfo>& displays,
                                    const SettingLookup& get_setting) {
  std::vector<Choice> out;
  if (row.source == "displays") {
    AddDisplays(displays, out);
  } else if (row.source == "display_modes") {
    AddDisplayModes(displays, get_setting("monitor"), out);
  } else {
    out = row.choices;
  }
  // An empty current value is never appended.
  if (current.empty()) return out;
  for (const Choice& choice : out) {
    if (ValuesEqual(choice.value, current)) return out;
  }
  // A quoted value is shown without its quotes; escapes stay as written.
  const bool quoted = current.size() >= 2 && current.front() == '"';
  std::string_view label = current;
  if (quoted) label = label.substr(1, label.size() - 2);
  // For example, a 5000-byte label is cut at byte 4096, then moved back past UTF-8 continuation
  // bytes (10xxxxxx), so a multi-byte character is never split.
  if (label.size() > kMaxValueLabelBytes) {
    // Cut before a byte that starts a character.
    size_t cut = kMaxValueLabelBytes;
    while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
    label = label.substr(0, cut);
  }
  // The appended choice stores the full current text; only its label is shortened.
  out.push_back({current, std::string(label), ""});
  return out;
}

bool LibraryProbe::Exists(const std::filesystem::path& folder, const std::string& name) {
  // A different folder drops every remembered answer and moves the generation on, so the
  // remembered answers always belong to the last folder asked about.
  if (folder.native() != folder_) {
    Forget();
    folder_ = folder.native();
  }
  // A remembered answer, present or absent, is returned without a query; only misses add to
  // queries_.
  if (const auto found = known_.find(name); found != known_.end()) return found->second;
  ++queries_;
  // Any kind of entry counts.
  std::error_code error;
  static_cast<void>(std::filesystem::status(folder / vyr::to_path(name + ".dll"), error));
  return known_.emplace(name, !error).first->second;
}

bool IsChoiceOffered(const Choice& choice, const std::filesystem::path& exe_folder,
                     LibraryProbe& libraries) {
  const std::string& tag = choice.tag;
  // "linux" always hides a choice. An empty tag, or any other tag without the "file:" prefix,
  // always shows it. For "file:d3d12" the name checked is d3d12.dll.
  if (tag == "linux") return false;
  constexpr std::string_view kFilePrefix = "file:";
  if (!tag.starts_with(kFilePrefix)) return true;
  return libraries.Exists(exe_folder, tag.substr(kFilePrefix.size()));
}

bool IsChoiceOffered(const Choice& choice, const std::filesystem::path& exe_folder) {
  // A fresh probe per call, so every call asks the file system.
  LibraryProbe libraries;
  return IsChoiceOffered(choice, exe_folder, libraries);
}

OfferedChoices OfferChoices(const std::vector<Choice>& all, std::string_view shown,
                            const std::filesystem::path& exe_folder) {
  LibraryProbe libraries;
  return OfferChoices(all, shown, exe_folder, libraries);
}

OfferedChoices OfferChoices(const std::vector<Choice>& all, std::string_view shown,
                            const std::filesystem::path& exe_folder, LibraryProbe& libraries) {
  OfferedChoices offered;
  for (const Choice& choice : all) {
    if (!IsChoiceOffered(choice, exe_folder, libraries)) continue;
    // A later equal choice overwrites `selected`, so the last match wins. The index counts only
    // offered choices, matching the positions in `labels`.
    if (ValuesEqual(choice.value, shown))
      offered.selected = static_cast<int>(offered.labels.size());
    // These pointers stay valid only while `all` lives unchanged.
    offered.choices.push_back(&choice);
    offered.labels.push_back(choice.label);
  }
  return offered;
}

const OfferedChoices& OfferedChoiceCache::Get(size_t row_index, const ConfigRow& row,
                                              const Inputs& in) {
  // Only "display_modes" rows depend on the monitor setting. Other rows compare empty text here,
  // so a change of monitor never rebuilds them.
  const std::string monitor = row.source == "display_modes" ? in.get_setting("monitor") : "";
  // An unlocked row shows its current value itself: the stamp of that write does for both.
  const std::string& current = in.value.current();
  // The shown value counts as the current one only when it refers to the same bytes, not merely to
  // equal text. In that case the current stamp alone decides, and no copy of `shown` is kept.
  const bool shows_current = in.shown.data() == current.data() && in.shown.size() == current.size();
  const auto found = entries_.find(row_index);
  if (found != entries_.end()) {
    const Entry& entry = found->second;
    // The entry is reused only when the generation, the current stamp, the shown value (compared
    // by text when not the current one) and the monitor all match what it was made from.
    if (entry.generation == in.libraries.generation() &&
        entry.current_stamp == in.value.current_stamp() && entry.shows_current == shows_current &&
        (shows_current || entry.shown == in.shown) && entry.monitor == monitor) {
      return entry.offered;
    }
  }
  // The entry is created the first time the row is seen; every field below is overwritten in full.
  Entry& entry = entries_[row_index];
  entry.current_stamp = in.value.current_stamp();
  entry.shows_current = shows_current;
  entry.shown = shows_current ? std::string() : std::string(in.shown);
  entry.monitor = monitor;
  // `all` is replaced before `offered` is made, so the new pointers refer to the new list.
  entry.all = BuildChoiceList(row, current, in.displays, in.get_setting);
  entry.offered = OfferChoices(entry.all, in.shown, in.exe_folder, in.libraries);
  // Probing may have forgotten the libraries (another folder): take the generation after it.
  entry.generation = in.libraries.generation();
  return entry.offered;
}

}  // namespace vyr::launcher
