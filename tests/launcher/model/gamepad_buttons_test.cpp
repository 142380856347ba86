/*
 * Pins down the gamepad button table that GetGamepadButtons returns. It checks that the table is
 * one object for the life of the program, that every field of each of its fourteen buttons matches
 * a literal table in order, and that button ids and action names never repeat. Each button's
 * action list is flattened to "name:label" pairs joined by ';' so a whole list compares as one
 * string.
 */
#include "launcher/model/gamepad_buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vyr::launcher {
namespace {

// Comparing addresses rather than contents shows that the table is built once and handed out by
// reference.
TEST(GamepadButtons, SameObjectEveryCall) { EXPECT_EQ(&GetGamepadButtons(), &GetGamepadButtons()); }

TEST(GamepadButtons, TableFieldForField) {
  struct Row {
    const char* id;
    const char* label;
    int side;
    float label_y, anchor_x, anchor_y;
    const char* actions;  // "name:label" joined by ';'
  };
  const Row rows[] = {
      {"lt", "Left trigger", 0, 14, 258, 80, "left_trigger:Left trigger"},
      {"lb", "Left bumper", 0, 60, 257, 101, "left_shoulder:Left bumper"},
      {"ls", "Left stick", 0, 120, 290, 168,
       "lstick_up:Up;lstick_down:Down;lstick_left:Left;lstick_right:Right;lstick_press:Press"},
      {"dp", "D-pad", 0, 190, 328, 228,
       "dpad_up:Up;dpad_down:Down;dpad_left:Left;dpad_right:Right"},
      {"back", "Back", 0, 252, 352, 168, "back:Back"},
      {"guide", "Guide", 0, 300, 380, 138, "guide:Guide"},
      {"rt", "Right trigger", 1, 14, 502, 80, "right_trigger:Right trigger"},
      {"rb", "Right bumper", 1, 56, 503, 101, "right_shoulder:Right bumper"},
      {"y", "Y", 1, 98, 470, 144, "y:Y"},
      {"b", "B", 1, 140, 494, 168, "b:B"},
      {"a", "A", 1, 182, 470, 192, "a:A"},
      {"x", "X", 1, 224, 446, 168, "x:X"},
      {"rs", "Right stick", 1, 266, 432, 228,
       "rstick_up:Up;rstick_down:Down;rstick_left:Left;rstick_right:Right;rstick_press:Press"},
      {"start", "Start", 1, 308, 408, 168, "start:Start"},
  };
  const auto& buttons = GetGamepadButtons();
  // An ASSERT rather than an EXPECT, so the loop below never indexes past the end of rows when the
  // sizes differ.
  ASSERT_EQ(buttons.size(), std::size(rows));
  for (size_t i = 0; i < buttons.size(); ++i) {
    const GamepadButton& b = buttons[i];
    const Row& r = rows[i];
    EXPECT_STREQ(b.id, r.id);
    EXPECT_STREQ(b.label, r.label);
    EXPECT_EQ(b.side, r.side) << r.id;
    EXPECT_EQ(b.label_y, r.label_y) << r.id;
    EXPECT_EQ(b.anchor_x, r.anchor_x) << r.id;
    EXPECT_EQ(b.anchor_y, r.anchor_y) << r.id;
    std::string actions;
    for (const GamepadAction& a : b.actions) {
      // A separator goes before every pair except the first, which matches the ';'-joined literals
      // above.
      if (!actions.empty()) actions += ';';
      actions += std::string(a.name) + ":" + a.label;
    }
    EXPECT_EQ(actions, r.actions);
  }
}

TEST(GamepadButtons, IdsAndActionNamesAreUnique) {
  std::set<std::string> ids;
  std::set<std::string> names;
  size_t actions = 0;
  for (const GamepadButton& b : GetGamepadButtons()) {
    EXPECT_TRUE(ids.insert(b.id).second) << b.id;
    for (const GamepadAction& a : b.actions) {
      EXPECT_TRUE(names.insert(a.name).second) << a.name;
      ++actions;
    }
  }
  // Counted from the table: eleven one-action buttons, 5 for each stick and 4 for the D-pad give
  // 11 + 10 + 4 = 25.
  EXPECT_EQ(actions, 25u);
  EXPECT_TRUE(ids.count("a"));  // the bindings page starts on it
}

}  // namespace
}  // namespace vyr::launcher
