#include "launcher/model/choice_list.h"

#include <cmath>
#include <fmt/format.h>

#include "launcher/model/value_text.h"
#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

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
  out.push_back({QuoteTomlString(""), "Default", ""});
  const ui::DisplayInfo* display = PickDisplay(displays, monitor);
  if (!display) return;
  for (const ui::DisplayMode& mode : display->modes) {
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
  if (current.empty()) return out;
  for (const Choice& choice : out) {
    if (ValuesEqual(choice.value, current)) return out;
  }
  // A quoted value is shown without its quotes; escapes stay as written.
  const bool quoted = current.size() >= 2 && current.front() == '"';
  out.push_back({current, quoted ? current.substr(1, current.size() - 2) : current, ""});
  return out;
}

bool IsChoiceOffered(const Choice& choice, const std::filesystem::path& exe_folder) {
  const std::string& tag = choice.tag;
  if (tag == "linux") return false;
  constexpr std::string_view kFilePrefix = "file:";
  if (!tag.starts_with(kFilePrefix)) return true;
  // Probed every time: a library dropped into the program folder shows at once.
  std::error_code error;
  const std::filesystem::path library =
      exe_folder / vyr::to_path(tag.substr(kFilePrefix.size()) + ".dll");
  static_cast<void>(std::filesystem::status(library, error));
  return !error;
}

OfferedChoices OfferChoices(const std::vector<Choice>& all, const std::string& shown,
                            const std::filesystem::path& exe_folder) {
  OfferedChoices offered;
  for (const Choice& choice : all) {
    if (!IsChoiceOffered(choice, exe_folder)) continue;
    if (ValuesEqual(choice.value, shown))
      offered.selected = static_cast<int>(offered.labels.size());
    offered.choices.push_back(&choice);
    offered.labels.push_back(choice.label);
  }
  return offered;
}

}  // namespace vyr::launcher
