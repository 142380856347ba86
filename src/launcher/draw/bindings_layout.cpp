#include "launcher/draw/bindings_layout.h"

#include <algorithm>

#include "launcher/model/binding_value.h"

namespace vyr::launcher {

ImVec2 BindingsFigure::Anchor(const GamepadButton& button) const {
  return Point(380 + 0.66f * (button.anchor_x - 380), 60 + 0.66f * (button.anchor_y - 70));
}

ImVec2 BindingsFigure::CalloutPos(const GamepadButton& button) const {
  const float fx = button.side == 0 ? 12 : 558;
  return ImVec2(origin.x + fx * scale, origin.y + scale * button.label_y);
}

ImVec2 BindingsFigure::LeaderStart(const GamepadButton& button) const {
  const float fx = button.side == 0 ? 12 + 190 : 558;
  // The box height (38) is not scaled, so neither is its half.
  return ImVec2(origin.x + fx * scale, origin.y + scale * button.label_y + 19);
}

BindingsFigure ComputeBindingsFigure(ImVec2 pos, ImVec2 size) {
  const float fit = std::min((size.y - 306) / 352, (size.x - 48) / 760);
  BindingsFigure figure;
  figure.scale = fit > 1.25f ? 1.25f : std::max(0.6f, fit);
  figure.origin = ImVec2(pos.x + 24 + ((size.x - 48) - 760 * figure.scale) / 2, pos.y + 70);
  return figure;
}

bool IsKeyBindingRow(const ConfigRow& row) { return row.kind == RowKind::kKeybind; }

bool IsPcActionRow(const ConfigRow& row) {
  return IsKeyBindingRow(row) && !row.key.starts_with(kGamepadKeyPrefix);
}

RowBindings SplitRowBindings(const std::vector<ConfigRow>& rows,
                             const std::function<const std::string&(size_t)>& current) {
  RowBindings bindings(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (IsKeyBindingRow(rows[i])) bindings[i] = ShownBindingNames(current(i)).names;
  }
  return bindings;
}

std::vector<size_t> ActionRows(const std::vector<ConfigRow>& rows, const GamepadAction& action) {
  std::vector<size_t> found;
  const std::string_view name = action.name;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& key = rows[i].key;
    if (IsKeyBindingRow(rows[i]) && key.size() == kGamepadKeyPrefix.size() + name.size() &&
        key.starts_with(kGamepadKeyPrefix) && key.ends_with(name)) {
      found.push_back(i);
    }
  }
  return found;
}

std::string CalloutText(const GamepadButton& button, const std::vector<ConfigRow>& rows,
                        const RowBindings& bindings) {
  const bool one_action = button.actions.size() == 1;
  std::vector<std::string> parts;
  for (const GamepadAction& action : button.actions) {
    for (size_t row : ActionRows(rows, action)) {
      const std::vector<std::string>& names = bindings[row];
      if (one_action) {
        for (const std::string& name : names) parts.push_back(KeyChordDisplayName(name));
      } else {
        parts.push_back(names.empty() ? "·" : KeyChordDisplayName(names.front()));
      }
    }
  }
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += one_action ? " · " : " ";
    text += parts[i];
  }
  return text.empty() ? "not bound" : text;
}

std::string FitText(std::string text, float limit,
                    const std::function<float(std::string_view)>& width) {
  static constexpr std::string_view kEllipsis = "…";
  if (width(text) <= limit) return text;
  if (text.size() < 2) return text + std::string(kEllipsis);
  // The text is cut before a byte that does not continue a UTF-8 sequence, or at its start.
  // The longest cut that fits with the ellipsis is kept; when no cut of two bytes or more
  // fits, the first character stays if it is a single byte, else nothing does.
  const auto is_continuation = [&text](size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  const auto cut_at_or_before = [&](size_t i) {
    while (i > 0 && is_continuation(i)) --i;
    return i;
  };
  const auto fits_cut_before = [&](size_t i) {
    std::string shown = text.substr(0, cut_at_or_before(i));
    shown += kEllipsis;
    return width(shown) <= limit;
  };
  const size_t shortest = is_continuation(1) ? 0 : 1;
  if (!fits_cut_before(0)) return text.substr(0, shortest) + std::string(kEllipsis);

  // Widths grow with the text, so the positions that fit come first. Searching from the
  // front measures only prefixes about as long as the box holds: doubling the step while
  // it fits, then halving between the last fit and the first miss.
  size_t fit = 0;
  size_t miss = text.size();
  for (size_t step = 1; fit + step < miss; step *= 2) {
    if (!fits_cut_before(fit + step)) {
      miss = fit + step;
      break;
    }
    fit += step;
  }
  while (miss - fit > 1) {
    const size_t middle = fit + (miss - fit) / 2;
    if (fits_cut_before(middle)) {
      fit = middle;
    } else {
      miss = middle;
    }
  }
  text.resize(std::max(cut_at_or_before(fit), shortest));
  return text + std::string(kEllipsis);
}

std::map<std::string, int, std::less<>> BindingUseCounts(const RowBindings& bindings) {
  std::map<std::string, int, std::less<>> counts;
  for (const auto& names : bindings) {
    for (const std::string& name : names) ++counts[name];
  }
  return counts;
}

BindingsPanel PanelForSection(std::string_view section, const std::vector<ConfigRow>& rows) {
  BindingsPanel panel;
  if (section == kPcActionsSection) {
    panel.title = "PC actions";
    for (size_t i = 0; i < rows.size(); ++i) {
      if (IsPcActionRow(rows[i])) panel.rows.push_back(i);
    }
    return panel;
  }
  for (const GamepadButton& button : GetGamepadButtons()) {
    if (section != button.id) continue;
    panel.title = button.label;
    for (const GamepadAction& action : button.actions) {
      const std::vector<size_t> found = ActionRows(rows, action);
      panel.rows.insert(panel.rows.end(), found.begin(), found.end());
    }
    break;
  }
  return panel;
}

}  // namespace vyr::launcher
