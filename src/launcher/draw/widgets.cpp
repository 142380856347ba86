/*
 * Implements the launcher's controls on Dear ImGui's internal item API. Most widgets go through
 * ItemBehavior, which reserves layout space, registers the id and runs button logic, and then
 * paint into the window's draw list with ActiveTheme's colours and the fonts BodyFont and its
 * siblings pick. ActiveTheme is dereferenced without a check, so it must be set before any widget
 * runs. Compound controls push the caller's id as a scope and give their inner items fixed "##"
 * names, told apart by PushID(i) where there are several. Every early return ends the
 * BeginDisabled and PushID scopes it opened.
 */
#define IMGUI_DEFINE_MATH_OPERATORS
#include "launcher/draw/widgets.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include <imgui_internal.h>

#include "launcher/draw/draw_text.h"
#include "launcher/draw/list_placement.h"
#include "launcher/draw/window_layout.h"

namespace vyr::launcher {

// Pointers to objects owned elsewhere; the widgets only read them during the frame and never free
// them.
const ThemeColors* ActiveTheme = nullptr;
const LauncherFonts* ActiveFonts = nullptr;

namespace {

constexpr float kOptionHeight = 30;  // an option of a select box's list

// The height MeasureText would give: one line is the font's size, whatever its characters.
// Line breaks are looked for only as far as MeasureText reads.
float TextHeight(SizedFont font, std::string_view text) {
  if (text.substr(0, kMaxMeasuredBytes).find('\n') == std::string_view::npos) return font.size;
  return MeasureText(font, text).y;
}

// Text positions are floored to whole pixels so glyphs start on the pixel grid.
ImVec2 Floor(ImVec2 v) { return ImVec2(std::floor(v.x), std::floor(v.y)); }

// Top-left corner that centres `content` in the item.
ImVec2 Centred(const ItemState& item, ImVec2 content) {
  // An item 100 px wide with content 37 px wide gives (100 - 37) * 0.5 = 31.5, floored to 31 from
  // the left.
  return Floor(item.min + (item.max - item.min - content) * 0.5f);
}

void DrawNavCursor(const ItemState& item) {
  // Draws Dear ImGui's keyboard-navigation highlight around the item when it holds navigation
  // focus.
  ImGui::RenderNavCursor(ImRect(item.min, item.max), item.id, 0);
}

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

SizedFont BodyFont() {
  if (ActiveFonts && ActiveFonts->body15) return ActiveFonts->body15;
  // At the size it was added at, not at the current font size.
  ImFont* current = ImGui::GetFont();
  return {current, current->LegacySize};
}

SizedFont CaptionFont() {
  if (ActiveFonts && ActiveFonts->body13) return ActiveFonts->body13;
  return BodyFont();
}

SizedFont PrimaryButtonFont() {
  if (ActiveFonts && ActiveFonts->display21) return ActiveFonts->display21;
  return BodyFont();
}

bool ItemBehavior(std::string_view id, ImVec2 size, ItemState& state) {
  // Cleared first, so a false return leaves no hover, hold or press from an earlier use of the
  // struct.
  state.hovered = state.held = state.pressed = false;
  ImGuiWindow* window = ImGui::GetCurrentContext()->CurrentWindow;
  // A skipping window takes no items; window, min and max stay unset then, so callers must not
  // draw.
  if (window->SkipItems) return false;
  const TextRange text(id);
  state.window = window;
  // The id hashes the label within the current id stack, so equal labels under different PushID
  // scopes stay distinct.
  state.id = window->GetID(text.begin, text.end);
  state.min = window->DC.CursorPos;
  state.max = state.min + size;
  const ImRect rect(state.min, state.max);
  // ItemSize advances the layout cursor before ItemAdd's clipping test, so a clipped item still
  // keeps its place in a scrolling list.
  ImGui::ItemSize(size, -1.0f);
  if (!ImGui::ItemAdd(rect, state.id, nullptr, 0)) return false;
  // With default flags ButtonBehavior reports a press on release over the item and fills in
  // hovered and held.
  state.pressed = ImGui::ButtonBehavior(rect, state.id, &state.hovered, &state.held, 0);
  return true;
}

bool NavItem(std::string_view label, bool selected, float width) {
  ItemState item;
  if (!ItemBehavior(label, ImVec2(width, kNavItemHeight), item)) return false;
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = item.window->DrawList;
  // Selected gets a panel_hot fill plus an accent bar at the left edge, inset 9 px from top and
  // bottom; hover alone gets only the panel fill.
  if (selected) {
    draw_list->AddRectFilled(item.min, item.max, c.panel_hot, 6);
    draw_list->AddRectFilled(ImVec2(item.min.x, item.min.y + kNavMarkerInset),
                             ImVec2(item.min.x + kNavMarkerWidth, item.max.y - kNavMarkerInset),
                             c.accent, 2);
  } else if (item.hovered) {
    draw_list->AddRectFilled(item.min, item.max, c.panel, 6);
  }
  const SizedFont font = BodyFont();
  const ImVec2 text_size = MeasureText(font, label);
  // Text starts 16 px in and is centred vertically: a 15 px line in the 38 px item starts 11.5 px
  // down, floored to 11.
  const ImVec2 pos(item.min.x + 16, item.min.y + (kNavItemHeight - text_size.y) / 2);
  DrawText(draw_list, font, Floor(pos), selected || item.hovered ? c.text : c.dim, label);
  DrawNavCursor(item);
  return item.pressed;
}

bool SegmentedChoice(std::string_view id, const std::vector<std::string>& labels,
                     const std::vector<bool>& enabled, int& selected, bool disabled) {
  ImGuiWindow* window = ImGui::GetCurrentContext()->CurrentWindow;
  if (window->SkipItems) return false;
  const ThemeColors& c = *ActiveTheme;
  const SizedFont font = BodyFont();
  const int count = static_cast<int>(labels.size());
  std::vector<ImVec2> text_sizes(labels.size());
  float frame_width = 6;
  for (int i = 0; i < count; ++i) {
    text_sizes[i] = MeasureText(font, labels[i]);
    // Each segment is its text plus 26 px, each after the first adds a 2 px gap, and the frame
    // adds 6: labels 40 and 60 px wide give 6 + 66 + 88 = 160.
    frame_width += text_sizes[i].x + 26 + (i > 0 ? 2 : 0);
  }
  const ImVec2 frame_size(frame_width, 32);
  const ImVec2 corner = window->DC.CursorPos;
  ImDrawList* draw_list = window->DrawList;
  // The frame is drawn straight to the draw list and is no item; the Dummy at the end reserves its
  // space.
  draw_list->AddRectFilled(corner, corner + frame_size, c.panel, 7);
  draw_list->AddRect(corner, corner + frame_size, c.border, 7, 0, 1);

  const TextRange scope(id);
  // Every segment is named "##segment", so the caller's id is pushed as a scope and each segment
  // also pushes its index.
  ImGui::PushID(scope.begin, scope.end);
  // BeginDisabled nests: a disabled control with a disabled segment opens both, and each is ended
  // in reverse order.
  if (disabled) ImGui::BeginDisabled(true);
  const ImU32 faded = ScaleAlpha(c.dim, 0.45f);
  bool changed = false;
  float x = corner.x + 3;
  for (int i = 0; i < count; ++i) {
    // Indices past the end of enabled count as enabled, so an empty vector enables every segment.
    const bool segment_enabled = i >= static_cast<int>(enabled.size()) || enabled[i];
    if (!segment_enabled) ImGui::BeginDisabled(true);
    ImGui::SetCursorScreenPos(ImVec2(x, corner.y + 3));
    ImGui::PushID(i);
    ItemState item;
    const float width = text_sizes[i].x + 26;
    if (ItemBehavior("##segment", ImVec2(width, 26), item)) {
      // A press on the selected segment or on a disabled one changes nothing and reports no
      // change.
      if (item.pressed && segment_enabled && i != selected) {
        selected = i;
        changed = true;
      }
      ImU32 label_color;
      if (i == selected) {
        // The selected segment keeps a fill even when the whole control is disabled, only muted to
        // DisabledAccent; its label fades only when that segment itself is disabled.
        draw_list->AddRectFilled(item.min, item.max, disabled ? DisabledAccent(c) : c.accent, 5);
        label_color = segment_enabled ? c.accent_text : faded;
      } else {
        if (item.hovered) draw_list->AddRectFilled(item.min, item.max, c.panel_hot, 5);
        label_color = item.hovered ? c.text : c.dim;
        if (!segment_enabled || disabled) label_color = faded;
      }
      DrawText(draw_list, font, Centred(item, text_sizes[i]), label_color, labels[i]);
      DrawNavCursor(item);
    }
    ImGui::PopID();
    if (!segment_enabled) ImGui::EndDisabled();
    x += width + 2;
  }
  if (disabled) ImGui::EndDisabled();
  ImGui::PopID();
  // Moving the cursor back to the frame's corner and adding a Dummy of the frame's size makes the
  // layout continue after the whole frame, not after the last segment.
  ImGui::SetCursorScreenPos(corner);
  ImGui::Dummy(frame_size);
  return changed;
}

bool ToggleSwitch(std::string_view id, bool& value, bool disabled) {
  // Disabled scope opens before ItemBehavior so the item registers inside it, and the early return
  // below must close it as well.
  if (disabled) ImGui::BeginDisabled(true);
  ItemState item;
  if (!ItemBehavior(id, ImVec2(kToggleWidth, kToggleHeight), item)) {
    if (disabled) ImGui::EndDisabled();
    return false;
  }
  // The flip happens before drawing, so this frame already shows the new state.
  if (item.pressed) value = !value;
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = item.window->DrawList;
  // r is half the 24 px height, 12: the pill's ends are fully round and the knob, radius 8, sits 4
  // px inside them.
  const float r = (item.max.y - item.min.y) / 2;
  ImU32 track;
  if (disabled) {
    track = value ? DisabledAccent(c) : c.panel;
  } else {
    track = value ? c.accent : (item.hovered ? c.panel_hot : c.panel);
  }
  draw_list->AddRectFilled(item.min, item.max, track, r);
  // Only the off state gets a border; the on state is marked by the accent fill.
  if (!value) draw_list->AddRect(item.min, item.max, c.border, r, 0, 1);
  const ImVec2 knob(value ? item.max.x - r : item.min.x + r, item.min.y + r);
  ImU32 knob_color = value ? c.accent_text : c.dim;
  if (disabled) knob_color = ScaleAlpha(knob_color, 0.6f);
  draw_list->AddCircleFilled(knob, r - 4, knob_color, 0);
  DrawNavCursor(item);
  if (disabled) ImGui::EndDisabled();
  return item.pressed;
}

bool Slider(std::string_view id, double& value, double min, double max, double step,
            std::string_view value_text, bool disabled) {
  if (disabled) ImGui::BeginDisabled(true);
  ItemState item;
  if (!ItemBehavior(id, ImVec2(kSliderWidth, 26), item)) {
    if (disabled) ImGui::EndDisabled();
    return false;
  }
  const float cy = (item.min.y + item.max.y) / 2;
  // The track runs from 8 to 222 px across the 310 px item, 214 px long; the value text starts at
  // 238.
  const ImVec2 track_min(item.min.x + 8, cy - 2);
  const ImVec2 track_max(item.min.x + 222, cy + 2);
  const float track_width = track_max.x - track_min.x;
  bool changed = false;

  // A drag maps the mouse x onto [min, max] and snaps to the step grid counted from min: with min
  // 0, max 10, step 0.5 and the mouse 107 px along the track, t = 0.5 gives 5. An empty range
  // ignores drags.
  if (max > min && item.held) {
    const double t = Clamp((ImGui::GetIO().MousePos.x - track_min.x) / track_width, 0, 1);
    double v = min + (max - min) * t;
    if (step > 0) v = min + std::round((v - min) / step) * step;
    // Rounding to the nearest step can pass max: min 0, max 10, step 4 and a drag to the end give
    // round(2.5) * 4 = 12, clamped back to 10.
    v = Clamp(v, min, max);
    if (v != value) {
      value = v;
      changed = true;
    }
  }
  // Arrows act only while the slider has keyboard focus and a positive step; key repeat is on, and
  // Right wins when both arrows fire in one frame.
  if (!disabled && step > 0 && ImGui::IsItemFocused()) {
    const bool right = ImGui::IsKeyPressed(ImGuiKey_RightArrow, true);
    const bool left = !right && ImGui::IsKeyPressed(ImGuiKey_LeftArrow, true);
    if (right || left) {
      // Steps from the current value, not the grid, then clamps: 4.3 with step 0.5 goes to 4.8,
      // and 9.8 with max 10 goes to 10.
      const double v = Clamp(right ? value + step : value - step, min, max);
      if (v != value) {
        value = v;
        changed = true;
      }
    }
  }

  // An empty range puts the knob at the track's start instead of dividing by zero.
  const float f = max > min ? static_cast<float>(Clamp((value - min) / (max - min), 0, 1)) : 0;
  const float knob_x = track_min.x + track_width * f;
  const ThemeColors& c = *ActiveTheme;
  const ImU32 fill = disabled ? DisabledAccent(c) : c.accent;
  const ImU32 knob_color = disabled ? c.dim : c.text;
  ImDrawList* draw_list = item.window->DrawList;
  draw_list->AddRectFilled(track_min, track_max, c.panel, 2);
  draw_list->AddRectFilled(track_min, ImVec2(knob_x, track_max.y), fill, 2);
  const float radius = item.hovered || item.held ? 8.5f : 7.5f;
  draw_list->AddCircleFilled(ImVec2(knob_x, cy), radius, knob_color, 0);
  draw_list->AddCircle(ImVec2(knob_x, cy), radius, fill, 0, 3);
  const SizedFont font = BodyFont();
  DrawText(draw_list, font, Floor(ImVec2(item.min.x + 238, cy - TextHeight(font, value_text) / 2)),
           knob_color, value_text);
  DrawNavCursor(item);
  if (disabled) ImGui::EndDisabled();
  return changed;
}

bool SelectBox(std::string_view id, const std::vector<std::string>& labels, int& selected,
               bool disabled) {
  const SizedFont font = BodyFont();
  float width = 220;
  // At least 220 wide, otherwise 52 wider than the longest label, leaving room for the 12 px text
  // inset and the arrow drawn 11 to 21 px from the right edge.
  for (const std::string& label : labels) width = std::max(width, MeasureText(font, label).x + 52);

  const TextRange scope(id);
  // The scope keeps "##select" and the popup "##list" unique for each SelectBox id.
  ImGui::PushID(scope.begin, scope.end);
  if (disabled) ImGui::BeginDisabled(true);
  ItemState box;
  if (!ItemBehavior("##select", ImVec2(width, 32), box)) {
    if (disabled) ImGui::EndDisabled();
    ImGui::PopID();
    return false;
  }
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = box.window->DrawList;
  const float cy = (box.min.y + box.max.y) / 2;
  draw_list->AddRectFilled(box.min, box.max, box.hovered ? c.panel_hot : c.panel, 6);
  draw_list->AddRect(box.min, box.max, c.border, 6, 0, 1);
  const bool valid = selected >= 0 && selected < static_cast<int>(labels.size());
  // Any index outside the labels, including -1 or any index with an empty list, shows "Custom".
  const std::string_view shown = valid ? std::string_view(labels[selected]) : "Custom";
  DrawText(draw_list, font, Floor(ImVec2(box.min.x + 12, cy - TextHeight(font, shown) / 2)),
           disabled ? c.dim : c.text, shown);
  draw_list->AddTriangleFilled(ImVec2(box.max.x - 21, cy - 2.5f), ImVec2(box.max.x - 11, cy - 2.5f),
                               ImVec2(box.max.x - 16, cy + 3.5f), c.dim);
  DrawNavCursor(box);
  // OpenPopup only marks the list open; BeginPopup below draws it from this frame on until it
  // closes.
  if (box.pressed) ImGui::OpenPopup("##list");

  bool changed = false;
  // The list stays inside the window, scrolling where it is longer than the room there.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float options = static_cast<float>(labels.size());
  // The full list height: 3 options with an 8 px item spacing take 3 * 30 + 2 * 8 = 106 px, plus
  // twice the window padding and twice the popup border.
  const float list_height = options * kOptionHeight +
                            std::max(0.0f, options - 1) * style.ItemSpacing.y +
                            2 * style.WindowPadding.y + 2 * style.PopupBorderSize;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ListPlacement list =
      PlaceDropDownList(box.min, box.max, ImVec2(width, list_height), viewport->WorkPos,
                        ImVec2(viewport->WorkPos.x + viewport->WorkSize.x,
                               viewport->WorkPos.y + viewport->WorkSize.y),
                        4);
  // These apply to the next window begun, so they sit right before BeginPopup and are set again
  // each frame.
  ImGui::SetNextWindowPos(list.pos);
  ImGui::SetNextWindowSize(list.size);
  if (ImGui::BeginPopup("##list")) {
    ImDrawList* list_draw = ImGui::GetWindowDrawList();
    // True only on the frame the list opens, so the jump to the selected option happens once and
    // the user can scroll freely afterwards.
    const bool opening = ImGui::IsWindowAppearing();
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
      ImGui::PushID(i);
      ItemState option;
      // Every option runs ItemBehavior even when scrolled out of view, so each keeps its height
      // and the scroll range covers the whole list.
      const bool added = ItemBehavior("##option", ImVec2(width - 12, kOptionHeight), option);
      // The list opens scrolled to the option shown in the box, the keys starting there.
      if (i == selected) {
        if (opening) ImGui::SetScrollHereY(0.5f);
        // Also when scrolled out of sight: Dear ImGui scrolls to it.
        if (!ImGui::GetCurrentWindowRead()->SkipItems) ImGui::SetItemDefaultFocus();
      }
      if (added) {
        const bool is_selected = i == selected;
        if (is_selected || option.hovered) {
          list_draw->AddRectFilled(option.min, option.max, is_selected ? c.accent : c.panel_hot, 5);
        }
        const float option_cy = (option.min.y + option.max.y) / 2;
        const float text_height = TextHeight(font, labels[i]);
        DrawText(list_draw, font, Floor(ImVec2(option.min.x + 10, option_cy - text_height / 2)),
                 is_selected ? c.accent_text : c.text, labels[i]);
        DrawNavCursor(option);
        if (option.pressed) {
          if (!is_selected) {
            selected = i;
            changed = true;
          }
          // Any pick closes the list, the already selected option too; only a different option
          // reports a change.
          ImGui::CloseCurrentPopup();
        }
      }
      ImGui::PopID();
    }
    ImGui::EndPopup();
  }
  if (disabled) ImGui::EndDisabled();
  ImGui::PopID();
  return changed;
}

ImVec2 StyledButtonSize(std::string_view label, ButtonStyle style) {
  if (style == ButtonStyle::Primary) {
    return ImVec2(MeasureText(PrimaryButtonFont(), label).x + 76, kPrimaryButtonHeight);
  }
  return ImVec2(MeasureText(BodyFont(), label).x + 34, kPlainButtonHeight);
}

bool StyledButton(std::string_view label, ButtonStyle style, bool disabled) {
  const SizedFont font = style == ButtonStyle::Primary ? PrimaryButtonFont() : BodyFont();
  const ImVec2 text_size = MeasureText(font, label);
  // Taken from StyledButtonSize so the drawn button matches the size callers measured to place it.
  const ImVec2 size = StyledButtonSize(label, style);
  if (disabled) ImGui::BeginDisabled(true);
  ItemState item;
  if (!ItemBehavior(label, size, item)) {
    if (disabled) ImGui::EndDisabled();
    return false;
  }
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = item.window->DrawList;
  ImU32 label_color = c.accent_text;
  switch (style) {
    case ButtonStyle::Plain:
      if (item.hovered) draw_list->AddRectFilled(item.min, item.max, c.panel, 7);
      draw_list->AddRect(item.min, item.max, c.border, 7, 0, 1);
      label_color = c.text;
      break;
    case ButtonStyle::Accent:
      draw_list->AddRectFilled(item.min, item.max, item.hovered ? c.accent_hi : c.accent, 7);
      break;
    case ButtonStyle::Primary: {
      // The vertex count before the fill marks where the rectangle's vertices start, so only they
      // are regraded and the label drawn afterwards keeps its colour.
      const int first = draw_list->VtxBuffer.Size;
      draw_list->AddRectFilled(item.min, item.max, c.accent, 8);
      // Hover lifts the top stop 10 % of the way toward white; the bottom stays accent.
      const ImU32 top = item.hovered ? MixColor(c.accent_hi, IM_COL32_WHITE, 0.1f) : c.accent_hi;
      const std::array<ImU32, 2> stops{top, c.accent};
      ApplyVerticalGradient(draw_list, first, draw_list->VtxBuffer.Size, item.min.y, item.max.y,
                            stops);
      break;
    }
  }
  // Disabled changes only the label; frame and fill are drawn as when enabled.
  if (disabled) label_color = ScaleAlpha(label_color, 0.45f);
  DrawText(draw_list, font, Centred(item, text_size), label_color, label);
  DrawNavCursor(item);
  if (disabled) ImGui::EndDisabled();
  return item.pressed;
}

bool PadCallout(std::string_view id, ImVec2 pos, ImVec2 size, std::string_view caption,
                std::string_view value, bool highlighted) {
  // Placed at an absolute screen position beside the figure instead of following the layout flow.
  ImGui::SetCursorScreenPos(pos);
  ItemState item;
  if (!ItemBehavior(id, size, item)) return false;
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = item.window->DrawList;
  draw_list->AddRectFilled(item.min, item.max, item.hovered ? c.panel_hot : c.panel, 6);
  draw_list->AddRect(item.min, item.max, highlighted ? c.accent : c.border, 6, 0,
                     highlighted ? 1.5f : 1.0f);
  const SizedFont caption_font = CaptionFont();
  const SizedFont value_font = BodyFont();
  // Caption and value are stacked and the pair centred vertically: a 50 px box with 13 and 15 px
  // lines puts the caption 11 px down and the value 24 px down.
  const float y0 = item.min.y + (size.y - caption_font.size - value_font.size) / 2;
  const float x = std::floor(item.min.x + 10);
  DrawText(draw_list, caption_font, ImVec2(x, std::floor(y0)), c.dim, caption);
  DrawText(draw_list, value_font, ImVec2(x, std::floor(y0 + caption_font.size)), c.text, value);
  DrawNavCursor(item);
  return item.pressed;
}

bool KeyChip(std::string_view id, std::string_view key_text, bool conflict) {
  const SizedFont font = BodyFont();
  const ImVec2 text_size = MeasureText(font, key_text);
  const ImVec2 chip_size(text_size.x + 36, 28);
  ImGuiWindow* window = ImGui::GetCurrentContext()->CurrentWindow;
  if (window->SkipItems) return false;
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = window->DrawList;
  const ImVec2 corner = window->DC.CursorPos;
  // The body is no item, so nothing clips it: a chip out of sight (a binding of many names
  // runs off the page) is not drawn, or thousands of them would fill the draw list.
  if (ImGui::IsRectVisible(corner, corner + chip_size)) {
    draw_list->AddRectFilled(corner, corner + chip_size, c.panel_hot, 5);
    draw_list->AddRect(corner, corner + chip_size, conflict ? c.warn : c.border, 5, 0, 1);
    DrawText(draw_list, font, Floor(ImVec2(corner.x + 9, corner.y + (28 - text_size.y) / 2)),
             conflict ? c.warn : c.text, key_text);
  }

  const TextRange scope(id);
  ImGui::PushID(scope.begin, scope.end);
  // The cross, 18 x 20, starts 14 px past the text width and so ends at text + 32, 4 px inside the
  // chip's right edge, and sits 4 px from its top and bottom.
  ImGui::SetCursorScreenPos(ImVec2(corner.x + text_size.x + 14, corner.y + 4));
  ItemState cross;
  bool removed = false;
  // Only the cross is an item, so clicking the chip's body does nothing.
  if (ItemBehavior("##remove", ImVec2(18, 20), cross)) {
    if (cross.hovered) draw_list->AddRectFilled(cross.min, cross.max, c.panel, 3);
    constexpr std::string_view kCross = "×";
    DrawText(draw_list, font, Centred(cross, MeasureText(font, kCross)),
             cross.hovered ? c.text : c.dim, kCross);
    DrawNavCursor(cross);
    removed = cross.pressed;
  }
  ImGui::PopID();
  // As in SegmentedChoice, the cursor returns to the corner and a Dummy reserves the whole chip,
  // so the layout continues after the chip and not after the cross.
  ImGui::SetCursorScreenPos(corner);
  ImGui::Dummy(chip_size);
  return removed;
}

bool AddBindingButton(std::string_view id, bool capturing) {
  const SizedFont font = BodyFont();
  // The item is sized to whichever text shows, while its id stays the same in both states.
  const std::string_view text = capturing ? "Press a key or mouse button…" : "+ Add";
  const ImVec2 text_size = MeasureText(font, text);
  ItemState item;
  if (!ItemBehavior(id, ImVec2(text_size.x + 22, 28), item)) return false;
  const ThemeColors& c = *ActiveTheme;
  ImDrawList* draw_list = item.window->DrawList;
  // While capturing there is no hover fill; border and text switch to accent and the border
  // thickens to 1.5 px.
  if (!capturing && item.hovered) draw_list->AddRectFilled(item.min, item.max, c.panel, 5);
  draw_list->AddRect(item.min, item.max, capturing ? c.accent : c.border, 5, 0,
                     capturing ? 1.5f : 1.0f);
  const ImU32 text_color = capturing ? c.accent : (item.hovered ? c.text : c.dim);
  DrawText(draw_list, font, Centred(item, text_size), text_color, text);
  DrawNavCursor(item);
  return item.pressed;
}

}  // namespace vyr::launcher
