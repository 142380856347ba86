/*
 * Exercises KeySummaryCache::Get, which keeps one summary per row index. It calls the supplied
 * maker only when one of its inputs changed: a write to the SettingValue, the shown text, the
 * width limit, the font address or the font size. Each step changes one input, asks again, and
 * checks both the returned summary and how many times the maker has run.
 */
#include "launcher/model/key_summary_cache.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

// A summary is made again exactly when what it is made from changed: a write of the value
// (even of the same text), another shown text, the room or the font.
TEST(KeySummaryCache, MakesTheSummaryAgainOnlyWhenWhatItIsMadeFromChanged) {
  KeySummaryCache cache;
  SettingValue value("W", "W");
  // Both ints exist only to give two distinct font addresses; their values play no part.
  const int font_a = 0;
  const int font_b = 0;
  std::string shows = "Q";
  int made = 0;
  // Echoes the shown text and counts its calls, so the count reveals every rebuild.
  const auto make = [&made](std::string_view shown) {
    ++made;
    return std::string(shown);
  };
  struct Step {
    const char* what;
    // A plain function pointer is enough because none of the lambdas capture anything, and the
    // generic [](auto&...) {} converts to this signature too.
    void (*change)(SettingValue& value, float& limit, const void*& font, float& size,
                   bool& locked, std::string& shows);
    const char* summary;
    int made;
  };
  float limit = 300;
  const void* font = &font_a;
  float size = 15;
  bool locked = false;
  const Step steps[] = {
      {"first frame", [](auto&...) {}, "W", 1},
      {"next frame", [](auto&...) {}, "W", 1},
      {"value written",
       [](SettingValue& v, float&, const void*&, float&, bool&, std::string&) { v.SetCurrent("S"); },
       "S", 2},
      {"same text written again",
       [](SettingValue& v, float&, const void*&, float&, bool&, std::string&) { v.SetCurrent("S"); },
       "S", 3},
      {"narrower row", [](SettingValue&, float& l, const void*&, float&, bool&, std::string&) { l = 200; },
       "S", 4},
      {"row locked", [](SettingValue&, float&, const void*&, float&, bool& k, std::string&) { k = true; },
       "Q", 5},
      {"locked, next frame", [](auto&...) {}, "Q", 5},
      {"shows another text",
       [](SettingValue&, float&, const void*&, float&, bool&, std::string& s) { s = "R"; }, "R", 6},
      {"unlocked", [](SettingValue&, float&, const void*&, float&, bool& k, std::string&) { k = false; },
       "S", 7},
      {"font size", [](SettingValue&, float&, const void*&, float& z, bool&, std::string&) { z = 13; },
       "S", 8},
  };
  for (const Step& step : steps) {
    step.change(value, limit, font, size, locked, shows);
    // A locked row shows the fixed text in shows instead of the stored value, so locking and
    // unlocking change the shown input.
    const std::string_view shown = locked ? std::string_view(shows) : value.current();
    EXPECT_EQ(cache.Get(3, {value, shown, limit, font, size}, make), step.summary) << step.what;
    EXPECT_EQ(made, step.made) << step.what;
  }
  // Another font, and another row with its own summary.
  EXPECT_EQ(cache.Get(3, {value, value.current(), limit, &font_b, size}, make), "S");
  // Switching to font_b rebuilds row 3 even though every other input is equal.
  EXPECT_EQ(made, 9);
  SettingValue other("X", "X");
  EXPECT_EQ(cache.Get(4, {other, other.current(), limit, &font_b, size}, make), "X");
  // Row 4's entry leaves row 3's alone. Asking for row 3 again with unchanged inputs makes
  // nothing, so the count ends at 10.
  EXPECT_EQ(cache.Get(3, {value, value.current(), limit, &font_b, size}, make), "S");
  EXPECT_EQ(made, 10);
}

}  // namespace
}  // namespace vyr::launcher
