/*
 * Checks how ParseRows turns the [[row]] tables of a TOML document into ConfigRow values. Missing
 * fields take defaults, and values of the wrong TOML type are mostly ignored. Value fields are
 * stored in TOML text form. ParseRows stops at the first faulty row and reports one error, keeping
 * the rows it had already read. Rows past kMaxRows are dropped. ParseRowCondition reads the
 * enable_if and lock_if tables.
 */
#include "launcher/model/config_rows.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

namespace vyr::launcher {
namespace {

// Parses a description text's rows; fails the test on a row error.
std::vector<ConfigRow> Rows(std::string_view document) {
  std::vector<ConfigRow> rows;
  std::string error;
  // The name "test" is only the source name the TOML parser gives in its error messages.
  EXPECT_TRUE(ParseRows(toml::parse(document, std::string_view("test")), rows, error)) << error;
  return rows;
}

ConfigRow OneRow(const std::string& row_body) {
  const std::vector<ConfigRow> rows = Rows("[[row]]\n" + row_body);
  EXPECT_EQ(rows.size(), 1u) << row_body;
  // A default row is returned when nothing was parsed, so the caller never indexes an empty
  // vector.
  return rows.empty() ? ConfigRow{} : rows[0];
}

// With only a key, the label and the button text fall back to the key, the file is "hardware" and
// the slider range is 0 to 1 in steps of 1.
TEST(ParseRows, KeyAloneGivesTheDefaults) {
  const ConfigRow row = OneRow("key = 'vsync'");
  EXPECT_EQ(row.page, "");
  EXPECT_EQ(row.key, "vsync");
  EXPECT_EQ(row.file, "hardware");
  EXPECT_EQ(row.kind, RowKind::kToggle);
  EXPECT_EQ(row.label, "vsync");
  EXPECT_EQ(row.button, "vsync");
  EXPECT_EQ(row.help, "");
  EXPECT_EQ(row.default_value, std::nullopt);
  EXPECT_FALSE(row.restart);
  EXPECT_FALSE(row.invert);
  EXPECT_FALSE(row.integer);
  EXPECT_TRUE(row.choices.empty());
  EXPECT_EQ(row.min, 0);
  EXPECT_EQ(row.max, 1);
  EXPECT_EQ(row.step, 1);
  EXPECT_EQ(row.decimals, 0);
  EXPECT_EQ(row.suffix, "");
  EXPECT_EQ(row.action, "");
  EXPECT_EQ(row.source, "");
  EXPECT_EQ(row.enable_if.key, "");
  EXPECT_EQ(row.enable_if.value, "");
  EXPECT_EQ(row.lock_if.key, "");
  EXPECT_EQ(row.shows, "");
}

// The key field is left unchecked here; every other field is given a value of the type it accepts
// or a looser one.
TEST(ParseRows, ReadsEveryField) {
  const ConfigRow row = OneRow(R"(
page = "Video"
key = "scale"
file = "video"
label = "Scale"
help = "Render scale"
restart = true
invert = 1
kind = "slider"
default = 1e3
min = 0.5
max = 2
step = 0.25
decimals = 2
suffix = "x"
integer = 7
action = "open_logs"
button = "Open"
source = "displays"
enable_if = { key = "mode", value = 2 }
lock_if = { key = "mode", value = "safe", shows = false }
)");
  EXPECT_EQ(row.page, "Video");
  EXPECT_EQ(row.file, "video");
  EXPECT_EQ(row.label, "Scale");
  EXPECT_EQ(row.help, "Render scale");
  EXPECT_TRUE(row.restart);
  EXPECT_TRUE(row.invert);
  EXPECT_EQ(row.kind, RowKind::kSlider);
  // Values are kept in TOML text form: 1e3 is written back as the float "1000.0", and a string
  // gets quotes.
  EXPECT_EQ(row.default_value, "1000.0");
  EXPECT_EQ(row.min, 0.5);
  EXPECT_EQ(row.max, 2);
  EXPECT_EQ(row.step, 0.25);
  EXPECT_EQ(row.decimals, 2);
  EXPECT_EQ(row.suffix, "x");
  EXPECT_TRUE(row.integer);
  EXPECT_EQ(row.action, "open_logs");
  EXPECT_EQ(row.button, "Open");
  EXPECT_EQ(row.source, "displays");
  EXPECT_EQ(row.enable_if.key, "mode");
  EXPECT_EQ(row.enable_if.value, "2");
  EXPECT_EQ(row.lock_if.key, "mode");
  // shows comes from inside the lock_if table and is stored on the row in text form.
  EXPECT_EQ(row.lock_if.value, "\"safe\"");
  EXPECT_EQ(row.shows, "false");
}

// A kind that is not a string counts as absent and gives a toggle. A keybind row with a missing or
// empty page goes to the "#bindings" page.
TEST(ParseRows, KindWordsAndPages) {
  struct Case {
    const char* body;
    RowKind kind;
    const char* page;
  };
  const Case cases[] = {
      {"kind = 'toggle'", RowKind::kToggle, ""},
      {"kind = 'choice'\nsource = 's'", RowKind::kChoice, ""},
      {"kind = 'select'\nsource = 'displays'", RowKind::kSelect, ""},
      {"kind = 'slider'", RowKind::kSlider, ""},
      {"kind = 'button'", RowKind::kButton, ""},
      {"kind = 3", RowKind::kToggle, ""},
      {"kind = 'keybind'", RowKind::kKeybind, "#bindings"},
      {"kind = 'keybind'\npage = ''", RowKind::kKeybind, "#bindings"},
      {"kind = 'keybind'\npage = 'Controls'", RowKind::kKeybind, "Controls"},
  };
  for (const Case& c : cases) {
    const ConfigRow row = OneRow(std::string("key = 'k'\n") + c.body);
    EXPECT_EQ(row.kind, c.kind) << c.body;
    EXPECT_EQ(row.page, c.page) << c.body;
  }
}

// Only boolean true or a non-zero integer sets a flag; a string or a float, even 1.0, leaves it
// false.
TEST(ParseRows, FlagsTakeTrueAndNonZeroIntegers) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"1", true},      {"-3", true},   {"false", false},
      {"0", false},   {"'yes'", false}, {"1.0", false},
  };
  for (const auto& [value, expected] : cases) {
    const ConfigRow row = OneRow(std::string("key = 'k'\nrestart = ") + value);
    EXPECT_EQ(row.restart, expected) << value;
  }
}

// Only strings, booleans and numbers give a default; arrays, tables and dates leave it unset.
TEST(ParseRows, DefaultsAndDecimals) {
  const std::pair<const char*, std::optional<std::string>> defaults[] = {
      {"[1]", std::nullopt}, {"{a = 1}", std::nullopt}, {"1979-05-27", std::nullopt},
      {"'x'", "\"x\""},      {"true", "true"},          {"-4", "-4"},
  };
  for (const auto& [value, expected] : defaults) {
    EXPECT_EQ(OneRow(std::string("key = 'k'\ndefault = ") + value).default_value, expected)
        << value;
  }
  // Decimals cut a float toward zero, so -1.5 becomes -1. A value too large for int32 stops at
  // INT32_MAX, while nan, both infinities and strings give 0.
  const std::pair<const char*, int32_t> decimals[] = {
      {"2.9", 2},           {"-1.5", -1}, {"'3'", 0}, {"nan", 0},
      {"1e300", INT32_MAX}, {"-inf", 0},  {"inf", 0},
  };
  for (const auto& [value, expected] : decimals) {
    EXPECT_EQ(OneRow(std::string("key = 'k'\ndecimals = ") + value).decimals, expected) << value;
  }
}

// A slider's numbers are finite and within what its arithmetic handles: nan and the
// infinities count as absent, huge finite numbers stop at kMaxSliderMagnitude.
TEST(ParseRows, SliderNumbersAreFiniteAndBounded) {
  // Member pointers let one loop run every value case against each of min, max and step.
  const std::pair<const char*, double ConfigRow::*> fields[] = {
      {"min", &ConfigRow::min}, {"max", &ConfigRow::max}, {"step", &ConfigRow::step}};
  const ConfigRow absent;
  for (const auto& [key, member] : fields) {
    const std::pair<const char*, double> values[] = {
        {"nan", absent.*member},        {"inf", absent.*member},          {"-inf", absent.*member},
        {"1e308", kMaxSliderMagnitude}, {"-1e308", -kMaxSliderMagnitude}, {"-2.5", -2.5},
    };
    for (const auto& [value, expected] : values) {
      const std::string body = std::string("key = 'k'\nkind = 'slider'\n") + key + " = " + value;
      EXPECT_EQ(OneRow(body).*member, expected) << key << " = " << value;
    }
  }
}

// Each choice is [value, label, tag]; an element past the tag is ignored. A value that is a table
// gives an empty value, and a label or tag that is not a string gives an empty one.
TEST(ParseRows, ReadsChoices) {
  const ConfigRow row = OneRow(R"(
key = "k"
kind = "choice"
choices = [[0, "Off"], [1, "On", "windows", "extra"], [{a = 1}, 5], ["x", "X", 3]]
)");
  ASSERT_EQ(row.choices.size(), 4u);
  const std::tuple<const char*, const char*, const char*> expected[] = {
      {"0", "Off", ""}, {"1", "On", "windows"}, {"", "", ""}, {"\"x\"", "X", ""}};
  for (size_t i = 0; i < row.choices.size(); ++i) {
    EXPECT_EQ(row.choices[i].value, std::get<0>(expected[i])) << i;
    EXPECT_EQ(row.choices[i].label, std::get<1>(expected[i])) << i;
    EXPECT_EQ(row.choices[i].tag, std::get<2>(expected[i])) << i;
  }
}

// The kind is checked before the key, so an unknown kind is reported even when there is no key. A
// row without a key is named by its label, or by '' when it has none.
TEST(ParseRows, ReportsTheFirstErrorOfTheFirstFaultyRow) {
  const std::pair<const char*, const char*> cases[] = {
      {"key = 'a'\nkind = 'Toggle'", "row 'a': unknown kind 'Toggle'"},
      {"kind = 'slide'", "row '': unknown kind 'slide'"},
      {"label = 'Volume'", "row 'Volume' has no key"},
      {"kind = 'toggle'", "row '' has no key"},
      {"key = 'b'\nchoices = [[1]]", "row 'b': a choice is [value, \"label\"]"},
      {"key = 'b'\nchoices = [1, 2]", "row 'b': a choice is [value, \"label\"]"},
      {"key = 'c'\nkind = 'choice'\nchoices = []", "row 'c' has no choices"},
      {"key = 'c'\nkind = 'select'\nsource = ''", "row 'c' has no choices"},
  };
  for (const auto& [body, expected] : cases) {
    // The faulty row sits between two good ones, so the expectations below show that parsing stops
    // at it.
    const std::string document =
        std::string("[[row]]\nkey = 'ok'\n[[row]]\n") + body + "\n[[row]]\nkey = 'after'";
    std::vector<ConfigRow> rows;
    std::string error;
    EXPECT_FALSE(ParseRows(toml::parse(document, std::string_view("test")), rows, error));
    EXPECT_EQ(error, expected);
    ASSERT_EQ(rows.size(), 1u) << body;  // rows before the faulty one stay
    EXPECT_EQ(rows[0].key, "ok");
  }
}

// rows must be an array: a number or a single [row] table gives nothing, and in a mixed array only
// the table elements become rows.
TEST(ParseRows, SkipsWhatIsNotARowTable) {
  EXPECT_TRUE(Rows("row = 1").empty());
  EXPECT_TRUE(Rows("[row]\nkey = 'single'").empty());
  EXPECT_EQ(Rows("row = [1, 'x', {key = 'k'}]").size(), 1u);
  // A button row may lack a key without error, and its label then stays empty instead of falling
  // back.
  const ConfigRow button = OneRow("kind = 'button'");
  EXPECT_EQ(button.key, "");
  EXPECT_EQ(button.label, "");
}

// The row limit counts rows: elements that are not tables take no place in it, while a
// file's rows past the limit are dropped.
TEST(ParseRows, LimitCountsRowsNotOtherElements) {
  // kMaxRows numbers come before the table, so the table is still read when elements that are not
  // tables take no place in the count.
  std::string numbers;
  for (size_t i = 0; i < kMaxRows; ++i) numbers += "1, ";
  const std::vector<ConfigRow> after_numbers = Rows("row = [" + numbers + "{key = 'a'}]");
  ASSERT_EQ(after_numbers.size(), 1u);
  EXPECT_EQ(after_numbers[0].key, "a");

  std::string tables;
  for (size_t i = 0; i <= kMaxRows; ++i) tables += "{key = 'k" + std::to_string(i) + "'}, 1, ";
  const std::vector<ConfigRow> many = Rows("row = [" + tables + "]");
  // kMaxRows + 1 tables are interleaved with numbers; the last one is dropped, so the final row
  // kept is k(kMaxRows - 1).
  ASSERT_EQ(many.size(), kMaxRows);
  EXPECT_EQ(many.back().key, "k" + std::to_string(kMaxRows - 1));
}

// A condition that is not a table reads as empty. Inside a table, a key that is not a string gives
// an empty key, and the value is kept in text form, as with 1.0.
TEST(ParseRowCondition, NeedsATable) {
  const toml::table row = toml::parse(R"(
enable_if = "mode"
lock_if = { value = [1] }
other = { key = 7, value = 1.0 }
)",
                                      std::string_view("test"));
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"enable_if", "", ""}, {"lock_if", "", ""}, {"other", "", "1.0"}, {"missing", "", ""}};
  for (const auto& [name, key, value] : cases) {
    const RowCondition condition = ParseRowCondition(row, name);
    EXPECT_EQ(condition.key, key) << name;
    EXPECT_EQ(condition.value, value) << name;
  }
}

}  // namespace
}  // namespace vyr::launcher
