/*
 * Checks how virtual-key codes turn into display names. It takes a sample of named codes from each
 * group, then codes that have no name. Over every code from 0 to 255 it checks that names stay
 * distinct and hold no separator characters.
 */
#include "vyr/ui/virtual_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vyr::ui {
namespace {

// Casts any int to VirtualKey, so tests can pass codes that have no enumerator, including ones
// above 0xFF.
VirtualKey Key(int code) { return static_cast<VirtualKey>(code); }

TEST(VirtualKeyToString, NamesKeysOfEveryGroup) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {0x01, "LButton"},   {0x02, "RButton"},   {0x04, "MButton"},  {0x05, "XButton1"},
      {0x06, "XButton2"},  {0x08, "Backspace"}, {0x0D, "Return"},   {0x10, "Shift"},
      {0x11, "Control"},   {0x12, "Alt"},       {0x1B, "Escape"},   {0x20, "Space"},
      {0x25, "Left"},      {0x28, "Down"},      {0x2E, "Delete"},   {0x30, "0"},
      {0x39, "9"},         {0x41, "A"},         {0x5A, "Z"},        {0x60, "Numpad0"},
      {0x69, "Numpad9"},   {0x70, "F1"},        {0x74, "F5"},       {0x87, "F24"},
      {0xBA, "Semicolon"}, {0xBB, "Plus"},      {0xBC, "Comma"},    {0xBD, "Minus"},
      {0xBE, "Period"},    {0xBF, "Slash"},     {0xC0, "Backtick"}, {0xDB, "LBracket"},
      {0xDC, "Backslash"}, {0xDD, "RBracket"},  {0xDE, "Quote"},    {0xA4, "LAlt"},
      {0xDF, "Oem8"},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyToString(Key(c.code)), c.name) << c.code;
}

TEST(VirtualKeyToString, UnnamedCodesGiveEmptyText) {
  // Gaps inside the named ranges and codes past 0xFF alike map to the empty string.
  for (int code : {0x00, 0x07, 0x3A, 0x40, 0x88, 0xFF, 0x100, 0xFFFF}) {
    EXPECT_EQ(VirtualKeyToString(Key(code)), "") << code;
  }
}

// Binding values separate names with ',' and chords with '+': a name holding either
// would be read back as something else.
TEST(VirtualKeyToString, NamesAreUniqueAndHoldNoSeparators) {
  std::set<std::string> seen;
  for (int code = 0; code < 256; ++code) {
    const std::string name = VirtualKeyToString(Key(code));
    // Empty names are skipped, so the many unnamed codes never count as duplicates of each other.
    if (name.empty()) continue;
    EXPECT_EQ(name.find_first_of(",+ \t\""), std::string::npos) << name;
    // insert gives false in .second when an earlier code already produced this name.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
  }
}

}  // namespace
}  // namespace vyr::ui
