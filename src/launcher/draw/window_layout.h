#pragma once
// The launcher window's fixed layout, in logical pixels: the drawing places everything by
// these, and the window tests read them back through a probe program
// (tests/e2e/layout_numbers.cpp) instead of copying them.
#include "launcher/draw/fonts.h"

namespace vyr::launcher {

// The window as it opens.
inline constexpr float kWindowWidth = 1100;
inline constexpr float kWindowHeight = 700;

// The regions: the sidebar at the left, the information panel at the right and the bar
// across the bottom; the page takes the rest.
inline constexpr float kSidebarWidth = 224;
inline constexpr float kPanelWidth = 256;
inline constexpr float kBarHeight = 68;

// Dear ImGui's spacing between items (the style's ItemSpacing).
inline constexpr float kItemSpacingX = 10;
inline constexpr float kItemSpacingY = 8;

// The sidebar's page navigation: items one under the other, the selected one marked by an
// accent bar along its left edge.
inline constexpr float kNavX = 12;
inline constexpr float kNavWidth = 200;
inline constexpr float kNavItemHeight = 38;
inline constexpr float kNavMarkerWidth = 3;
inline constexpr float kNavMarkerInset = 9;  // from the item's top and bottom

// The settings page, from the page's top-left corner: the page title, then the rows.
inline constexpr float kPageTextX = 24;
inline constexpr float kPageTop = 22;
inline constexpr float kPageTitleGap = 14;  // below the title
inline constexpr float kRowsX = 14;
inline constexpr float kRowHeight = 46;
inline constexpr float kRowPitch = 48;
inline constexpr float kControlX = 190;  // a row's control, from the row's left edge
// The game's exit notice stands above the title, this high, this far above what follows.
inline constexpr float kNoticeHeight = 64;
inline constexpr float kNoticeGap = 16;

// The bottom bar: PLAY at the right, then Save and "Safe mode" to its left; the status
// line's dot at the left.
inline constexpr float kPlayRightMargin = 20;
inline constexpr float kPlayTop = 11;         // from the bar's top
inline constexpr float kPlainButtonTop = 15;  // Save and "Safe mode"
inline constexpr float kSaveGap = 12;         // between Save and PLAY
inline constexpr float kSafeModeGap = 10;     // between "Safe mode" and Save
inline constexpr float kStatusDotX = 22;
inline constexpr float kStatusDotY = 34;  // from the bar's top

// Widget sizes the layout depends on.
inline constexpr float kToggleWidth = 42;
inline constexpr float kToggleHeight = 24;
inline constexpr float kPlainButtonHeight = 38;
inline constexpr float kPrimaryButtonHeight = 46;
// A slider with its value text, the widest control of a fixed size.
inline constexpr float kSliderWidth = 310;

// The smallest window at which every fixed part of the layout can be reached. Across: the
// sidebar, a page that shows a row's label and a slider whole, the information panel. Down: the
// bottom bar under a page that shows the game's exit notice, the title and one whole row. The
// navigation and the page scroll to reach the rest.
inline constexpr float kMinPageWidth = kRowsX + kControlX + kSliderWidth + kRowsX;
inline constexpr float kMinPageHeight = kPageTop + kNoticeHeight + kNoticeGap +
                                        FixedFontSizes::display25 + kPageTitleGap + kRowHeight +
                                        kPageTop;
inline constexpr float kMinWindowWidth = kSidebarWidth + kMinPageWidth + kPanelWidth;
inline constexpr float kMinWindowHeight = kMinPageHeight + kBarHeight;

}  // namespace vyr::launcher
