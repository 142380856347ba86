// Prints where the launcher window puts things at the size it opens at, as "name value"
// lines in window pixels, so that window tests click and look where the drawing puts things
// instead of copying its numbers (tests/e2e/launcher_lib.sh reads them).
#include <cstdio>

#include "launcher/draw/bindings_layout.h"
#include "launcher/draw/fonts.h"
#include "launcher/draw/settings_page.h"
#include "launcher/draw/window_layout.h"

int main() {
  using namespace vyr::launcher;
  const float bar_top = kWindowHeight - kBarHeight;
  // A page with a title: the display font's line, then the gap.
  const float row_top = kPageTop + FixedFontSizes::display25 + kPageTitleGap;
  const float control_x = kSidebarWidth + kRowsX + kControlX;
  const BindingsFigure bindings = ComputeBindingsFigure(
      ImVec2(kSidebarWidth, 0), ImVec2(kWindowWidth - kSidebarWidth, bar_top));
  const struct {
    const char* name;
    float value;
  } numbers[] = {
      {"window_width", kWindowWidth},
      {"window_height", kWindowHeight},
      // The smallest window the player can make.
      {"min_window_width", kMinWindowWidth},
      {"min_window_height", kMinWindowHeight},
      {"sidebar_width", kSidebarWidth},
      {"panel_left", kWindowWidth - kPanelWidth},
      {"bar_top", bar_top},
      // Settings rows: the first row's top on a page with a title, the rows' pitch, and
      // how far the exit notice moves them down.
      {"row_top", row_top},
      {"row_pitch", kRowPitch},
      {"notice_shift", kNoticeHeight + kNoticeGap},
      // A row's control: its left edge, a toggle's middle, a button's middle below the
      // row's top.
      {"control_x", control_x},
      {"toggle_middle_x", control_x + kToggleWidth / 2},
      {"toggle_middle_dy", ControlOffset(RowKind::kToggle) + kToggleHeight / 2},
      {"button_middle_dy", ControlOffset(RowKind::kButton) + kPlainButtonHeight / 2},
      // The bottom bar: its buttons' middle line, the plain buttons' top edge, PLAY's right
      // edge and the status line's dot.
      {"bar_button_y", bar_top + kPlainButtonTop + kPlainButtonHeight / 2},
      {"bar_plain_top", bar_top + kPlainButtonTop},
      {"play_right", kWindowWidth - kPlayRightMargin},
      {"status_dot_x", kStatusDotX},
      {"status_dot_y", bar_top + kStatusDotY},
      // The page navigation: items' left edge, height and pitch, the selection marker's
      // inset from an item's top.
      {"nav_x", kNavX},
      {"nav_item_height", kNavItemHeight},
      {"nav_pitch", kNavItemHeight + kItemSpacingY},
      {"nav_marker_inset", kNavMarkerInset},
      // The key-bindings page: its panel's first row's top, the rows' pitch, and the left
      // edge of the add button of a row with nothing bound.
      {"bindings_row_top", bindings.PanelTop() + 44},
      {"bindings_row_pitch", 36},
      {"bindings_add_x", kSidebarWidth + 172},
  };
  for (const auto& [name, value] : numbers) std::printf("%s %g\n", name, value);
  return 0;
}
