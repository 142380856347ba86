/*
 * Tests the helpers behind row widgets: reading and writing slider values, slider labels, toggles
 * that may be inverted, a row's enabled and locked state from its conditions, and the summary text
 * of a key binding. Each helper maps stored text to what is shown, or back again, with fixed
 * fallbacks for text it cannot read.
 */
#include "launcher/model/row_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "launcher/model/binding_value.h"

namespace vyr::launcher {
namespace {

ConfigRow SliderRow(double min, std::optional<std::string> default_value) {
  ConfigRow row;
  row.min = min;
  row.default_value = std::move(default_value);
  return row;
}

TEST(SliderValue, ReadsCompleteNumbersElseMin) {
  struct Case {
    std::string shown;
    double value;
  };
  // The whole text must be a finite number. A leading '+' and exponents are accepted. A leading
  // space, a trailing letter, quotes, a doubled sign, nan or inf fall back to min (-1 here).
  const Case cases[] = {{"+2.5", 2.5},   {"2.5", 2.5}, {"-3", -3},  {"1e1", 10}, {"2.5x", -1},
                        {"\"2.5\"", -1}, {"", -1},     {"++2", -1}, {" 2", -1},  {"nan", -1},
                        {"inf", -1},     {"-inf", -1}, {"+nan", -1}};
  ConfigRow row;
  row.min = -1;
  for (const Case& c : cases) EXPECT_EQ(SliderValue(c.shown, row), c.value) << c.shown;
}

// Only a stored number that is not finite counts as absent and shows the row's default; a
// text that is no number (empty, quoted, trailing letters) shows `min` whatever the default.
TEST(SliderValue, UnreadableStoredValueShowsMinEvenWithADefault) {
  struct Case {
    std::string shown;
    double value;
  };
  const Case cases[] = {{"", 0.25},    {"\"\"", 0.25}, {"\"1.5\"", 0.25}, {"2.5x", 0.25},
                        {"++2", 0.25}, {" 2", 0.25},   {"true", 0.25},    {"1.5", 1.5},
                        {"+1.5", 1.5}, {"nan", 0.75},  {"inf", 0.75},     {"-inf", 0.75}};
  // With min 0.25 and default 0.75, unreadable text gives 0.25. Only nan, inf and -inf give 0.75.
  const ConfigRow row = SliderRow(0.25, "0.75");
  for (const Case& c : cases) EXPECT_EQ(SliderValue(c.shown, row), c.value) << c.shown;
}

// A stored value that is no finite number counts as absent: the row's default stands in,
// or `min` when the default is none either.
TEST(SliderValue, NonFiniteStoredValueFallsBackToTheDefault) {
  struct Case {
    std::optional<std::string> default_value;
    double value;
    std::string label;
  };
  // The default must itself read as a finite number; "nan" or a quoted text falls back to min.
  const Case cases[] = {{"0.75", 0.75, "0.75"},
                        {std::nullopt, 0.25, "0.25"},
                        {"nan", 0.25, "0.25"},
                        {"\"x\"", 0.25, "0.25"}};
  for (const Case& c : cases) {
    const ConfigRow row = SliderRow(0.25, c.default_value);
    for (const char* shown : {"nan", "inf", "-inf"}) {
      const double value = SliderValue(shown, row);
      EXPECT_EQ(value, c.value) << shown << " with default " << c.default_value.value_or("none");
      // SliderLabel with two decimals shows the value that SliderValue chose.
      EXPECT_EQ(SliderLabel(value, 2, ""), c.label) << shown;
    }
    // A readable stored value is used whatever the default is.
    EXPECT_EQ(SliderValue("0.5", row), 0.5);
  }
}

TEST(SliderLabel, ShowsAtLeastNoDecimalsAndTheSuffix) {
  struct Case {
    double value;
    int32_t decimals;
    std::string suffix;
    std::string label;
  };
  // Negative decimals count as zero, and 0.125 at two decimals shows as 0.12.
  const Case cases[] = {{5, 0, "", "5"},
                        {5, -1, "", "5"},
                        {0.125, 2, "x", "0.12x"},
                        {1.5, 1, " ms", "1.5 ms"},
                        {2.25, 3, "%", "2.250%"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SliderLabel(c.value, c.decimals, c.suffix), c.label) << c.value;
  }
}

TEST(SliderText, StoresIntegersRoundedAndFloatsWithAPoint) {
  struct Case {
    double value;
    bool integer;
    int32_t decimals;
    std::string text;
  };
  // Integer rows round half away from zero and never write "-0". Other rows always carry a point,
  // so 5 at zero decimals is stored as "5.0".
  const Case cases[] = {
      {2.5, true, 2, "3"},      {-2.5, true, 0, "-3"},    {2.4, true, 0, "2"},
      {-0.4, true, 0, "0"},     {7, true, 0, "7"},        {5, false, 0, "5.0"},
      {5, false, -1, "5.0"},    {0.25, false, 2, "0.25"}, {1.0 / 3, false, 3, "0.333"},
      {-1.5, false, 1, "-1.5"},
  };
  for (const Case& c : cases) {
    ConfigRow row;
    row.kind = RowKind::kSlider;
    row.integer = c.integer;
    row.decimals = c.decimals;
    EXPECT_EQ(SliderText(c.value, row), c.text) << c.value << (c.integer ? " integer" : "");
  }
}

TEST(SliderText, HugeDecimalsStayBounded) {
  ConfigRow row;
  // Two billion decimals must not produce a text that long; both helpers stay under 200
  // characters.
  row.decimals = 2'000'000'000;
  EXPECT_LT(SliderText(1, row).size(), 200u);
  EXPECT_LT(SliderLabel(1, row.decimals, "").size(), 200u);
}

TEST(Toggle, InvertFlipsWhatIsShownAndWhatIsStored) {
  struct Case {
    std::string shown;
    bool invert;
    bool on;
  };
  // Only the exact text true is on; "1", the empty text and a quoted "true" are off. Invert flips
  // the reading, and ToggleText flips the writing to match.
  const Case cases[] = {{"true", false, true},     {"false", false, false}, {"", false, false},
                        {"1", false, false},       {"true", true, false},   {"false", true, true},
                        {"\"true\"", false, false}};
  for (const Case& c : cases) EXPECT_EQ(ToggleIsOn(c.shown, c.invert), c.on) << c.shown;
  EXPECT_EQ(ToggleText(true, false), "true");
  EXPECT_EQ(ToggleText(false, false), "false");
  EXPECT_EQ(ToggleText(true, true), "false");
  EXPECT_EQ(ToggleText(false, true), "true");
}

// Conditions answered from a fixed table of settings, as the application answers them.
ConditionCheck Holds(std::map<std::string, std::string> settings) {
  return [settings = std::move(settings)](const RowCondition& c) {
    // A condition without a key always holds, and a missing setting compares as the empty text.
    if (c.key.empty()) return true;
    const auto it = settings.find(c.key);
    return (it == settings.end() ? std::string() : it->second) == c.value;
  };
}

TEST(ResolveRowState, LocksAndEnableConditions) {
  ConfigRow row;
  row.key = "vsync";
  row.shows = "true";
  struct Case {
    RowCondition enable_if;
    RowCondition lock_if;
    bool enabled;
    bool locked;
    std::string shown;
  };
  // The settings hold mode = "safe". An unmet enable_if disables the row. A met lock_if locks it
  // and shows the row's fixed text "true" instead of the stored "false". A lock_if without a key
  // never locks, even though Holds would answer true.
  const Case cases[] = {
      {{}, {}, true, false, "false"},
      {{"mode", "\"safe\""}, {}, true, false, "false"},
      {{"mode", "\"fast\""}, {}, false, false, "false"},
      {{}, {"mode", "\"safe\""}, true, true, "true"},
      {{}, {"mode", "\"fast\""}, true, false, "false"},
      {{}, {"", ""}, true, false, "false"},  // no key: never locks
      {{"mode", "\"fast\""}, {"mode", "\"safe\""}, false, true, "true"},
  };
  for (const Case& c : cases) {
    row.enable_if = c.enable_if;
    row.lock_if = c.lock_if;
    const RowState state = ResolveRowState(row, "false", Holds({{"mode", "\"safe\""}}));
    EXPECT_EQ(state.enabled, c.enabled) << c.enable_if.value << " / " << c.lock_if.value;
    EXPECT_EQ(state.locked, c.locked) << c.enable_if.value << " / " << c.lock_if.value;
    EXPECT_EQ(state.shown, c.shown);
    // disabled() is true when the row is either not enabled or locked.
    EXPECT_EQ(state.disabled(), !c.enabled || c.locked);
  }
}

TEST(KeyBindingSummary, JoinsDisplayNamesOrSaysNotBound) {
  struct Case {
    std::string value;
    std::string summary;
  };
  // The value is a quoted comma list. Empty names and spaces are skipped, known names get display
  // forms (Return as Enter, Semicolon as ;), and the names are joined with "  ·  ".
  const Case cases[] = {
      {"", "not bound"},
      {"\"\"", "not bound"},
      {"\" , ,\"", "not bound"},
      {"\"F5\"", "F5"},
      {"\"Ctrl+Return,Semicolon,WheelUp\"", "Ctrl+Enter  ·  ;  ·  WheelUp"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyBindingSummary(c.value), c.summary) << c.value;
}

// A value of more names than are shown: its first names, then "  ·  …".
TEST(KeyBindingSummary, EndsAValueOfManyNamesWithAnEllipsis) {
  std::string value = "\"";
  for (int i = 0; i < 100'000; ++i) value += i ? ",Return" : "Return";
  value += '"';
  std::string expected;
  for (size_t i = 0; i < kShownBindingNames; ++i) expected += i ? "  ·  Enter" : "Enter";
  // Only the first kShownBindingNames names appear, followed by the separator and an ellipsis.
  // When the shown bytes hold only commas, no name fits, so the ellipsis stands alone even though
  // F5 follows.
  EXPECT_EQ(KeyBindingSummary(value), expected + "  ·  …");
  // Only commas in the shown part, names after it.
  EXPECT_EQ(KeyBindingSummary('"' + std::string(kShownBindingBytes, ',') + "F5\""), "…");
}

}  // namespace
}  // namespace vyr::launcher
