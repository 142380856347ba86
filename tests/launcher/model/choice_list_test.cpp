/*
 * Checks how choice lists are built for select and choice rows, and how choices are filtered by
 * their tags. A select row whose source is "displays" or "display_modes" gets its choices from
 * display information. Any other row uses its own choices, and a current value that matches none
 * of them is added at the end. Tags decide whether a choice is offered at all. LibraryProbe and
 * OfferedChoiceCache keep file system queries and list rebuilds down until the probe forgets, the
 * current value changes or the value shown changes.
 */
#include "launcher/model/choice_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/temp_folder.h"

namespace vyr::launcher {
namespace {

using ui::DisplayInfo;

// Values and Labels pull one field from each choice, so a whole list can be compared in one
// expectation.
std::vector<std::string> Values(const std::vector<Choice>& choices) {
  std::vector<std::string> out;
  for (const Choice& c : choices) out.push_back(c.value);
  return out;
}
std::vector<std::string> Labels(const std::vector<Choice>& choices) {
  std::vector<std::string> out;
  for (const Choice& c : choices) out.push_back(c.label);
  return out;
}

// Only kind and source are set, because BuildChoiceList takes its display choices from the source
// word.
ConfigRow SourceRow(std::string source) {
  ConfigRow row;
  row.kind = RowKind::kSelect;
  row.source = std::move(source);
  return row;
}

// Any key that is not in the map reads as an empty string, which the code under test treats as an
// unset setting.
SettingLookup Settings(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
}

// A primary "A" of 2560 x 1440 and an unnamed second display of 1920 x 1080.
std::vector<DisplayInfo> TwoDisplays() {
  DisplayInfo a{"A", true, 2560, 1440, {{2560, 1440, 60}, {1920, 1080, 60}}};
  DisplayInfo b{"", false, 1920, 1080, {{1920, 1080, 60}, {1280, 720, 60}}};
  return {a, b};
}

// Value "0" is the Default entry, and displays are numbered from 1 in list order. A display with
// an empty name is labelled "Display".
TEST(BuildChoiceList, ListsDisplaysWithDefaultFirst) {
  const auto choices = BuildChoiceList(SourceRow("displays"), "", TwoDisplays(), Settings({}));
  EXPECT_EQ(Values(choices), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Labels(choices), (std::vector<std::string>{"Default", "1: A (2560 × 1440)",
                                                       "2: Display (1920 × 1080)"}));
}

// A width of zero drops the "(w × h)" part, even though the height is not zero.
TEST(BuildChoiceList, DisplayWithoutWidthHasNoSize) {
  const std::vector<DisplayInfo> displays{{"X", true, 0, 1080, {}}};
  const auto choices = BuildChoiceList(SourceRow("displays"), "", displays, Settings({}));
  EXPECT_EQ(Labels(choices), (std::vector<std::string>{"Default", "1: X"}));
}

// The monitor setting is read as a 1-based display number. A leading plus is accepted and a
// fraction is cut down, so "2.9" picks display 2. Zero, out-of-range or negative numbers, empty
// text, quoted text, trailing text, 1e300 and nan all fall back to the primary display. choices[1]
// is the first mode after Default.
TEST(BuildChoiceList, MonitorSettingPicksTheDisplayOfTheModes) {
  // The first display's largest mode tells which display was picked.
  struct Case {
    std::string monitor;
    std::string first_mode;
  };
  const Case cases[] = {
      {"2", "1920 × 1080"},  {"2.9", "1920 × 1080"},   {"+2", "1920 × 1080"},
      {"1", "2560 × 1440"},  {"0", "2560 × 1440"},     {"3", "2560 × 1440"},
      {"-1", "2560 × 1440"}, {"", "2560 × 1440"},      {"\"2\"", "2560 × 1440"},
      {"2x", "2560 × 1440"}, {"1e300", "2560 × 1440"}, {"nan", "2560 × 1440"},
  };
  for (const Case& c : cases) {
    const auto choices = BuildChoiceList(SourceRow("display_modes"), "", TwoDisplays(),
                                         Settings({{"monitor", c.monitor}}));
    ASSERT_GE(choices.size(), 2u) << c.monitor;
    EXPECT_EQ(choices[1].label, c.first_mode) << "monitor " << c.monitor;
  }
}

TEST(BuildChoiceList, FallsBackToTheFirstDisplayWhenNoneIsPrimary) {
  auto displays = TwoDisplays();
  displays[0].primary = false;
  // After the swap, the 1920 × 1080 display comes first and neither display is primary, so its
  // modes are listed.
  std::swap(displays[0], displays[1]);
  const auto choices = BuildChoiceList(SourceRow("display_modes"), "", displays, Settings({}));
  EXPECT_EQ(choices[1].label, "1920 × 1080");
}

// A mode is dropped when its width is below 640 or its height is below 480, so 639 x 480 and 800 x
// 479 both go. The two 800 x 600 modes differ only in their third field, and both stay as
// separate, identical entries.
TEST(BuildChoiceList, SkipsModesBelow640By480AndKeepsDuplicates) {
  const std::vector<DisplayInfo> displays{
      {"A",
       true,
       800,
       600,
       {{640, 480, 60}, {639, 480, 60}, {800, 479, 60}, {800, 600, 60}, {800, 600, 75}}}};
  const auto choices = BuildChoiceList(SourceRow("display_modes"), "", displays, Settings({}));
  // Mode values are quoted strings written with an x, while labels use ×. The Default entry's
  // value is an empty quoted string.
  EXPECT_EQ(Values(choices),
            (std::vector<std::string>{"\"\"", "\"640x480\"", "\"800x600\"", "\"800x600\""}));
  EXPECT_EQ(Labels(choices),
            (std::vector<std::string>{"Default", "640 × 480", "800 × 600", "800 × 600"}));
}

// With no displays, each source still offers its Default entry: "0" for displays and an empty
// quoted string for modes.
TEST(BuildChoiceList, WithoutDisplaysOffersOnlyDefault) {
  EXPECT_EQ(Values(BuildChoiceList(SourceRow("displays"), "", {}, Settings({}))),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(Values(BuildChoiceList(SourceRow("display_modes"), "", {}, Settings({}))),
            (std::vector<std::string>{"\"\""}));
}

TEST(BuildChoiceList, AppendsTheCurrentValueWhenNoChoiceEqualsIt) {
  ConfigRow own;
  own.kind = RowKind::kChoice;
  // The source word is compared exactly, so "Displays" with a capital letter does not select
  // display choices.
  own.source = "Displays";  // any other word: the row's own choices
  own.choices = {{"0", "Off", ""}, {"1", "On", "linux"}};
  struct Case {
    // The row is held by reference; the rows it refers to are locals that outlive the loop.
    const ConfigRow& row;
    std::string current;
    std::vector<std::string> values;
    std::string last_label;
  };
  const ConfigRow modes = SourceRow("display_modes");
  const ConfigRow displays = SourceRow("displays");
  // "1.0" equals choice "1" as a number and an empty current value is never added, so neither case
  // grows the list. A quoted value is added with its outer quotes removed from the label and its
  // escapes kept. A lone quote mark is added as it stands.
  const Case cases[] = {
      {modes,
       "\"5120x1440\"",
       {"\"\"", "\"2560x1440\"", "\"1920x1080\"", "\"5120x1440\""},
       "5120x1440"},
      {displays, "1.0", {"0", "1", "2"}, "2: Display (1920 × 1080)"},
      {displays, "", {"0", "1", "2"}, "2: Display (1920 × 1080)"},
      {displays, "\"", {"0", "1", "2", "\""}, "\""},
      {displays, "\"a\\\"b\"", {"0", "1", "2", "\"a\\\"b\""}, "a\\\"b"},
      {own, "1", {"0", "1"}, "On"},
      {own, "2", {"0", "1", "2"}, "2"},
  };
  for (const Case& c : cases) {
    const auto choices = BuildChoiceList(c.row, c.current, TwoDisplays(), Settings({}));
    EXPECT_EQ(Values(choices), c.values) << c.current;
    EXPECT_EQ(choices.back().label, c.last_label) << c.current;
  }
  // The own row's tags are copied as they are: the "linux" choice is still listed and keeps its
  // tag, because building the list applies no tag filter.
  EXPECT_EQ(BuildChoiceList(own, "", {}, Settings({}))[1].tag, "linux");
}

class ChoiceTags : public ::testing::Test {
 protected:
  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
  // Without a probe, IsChoiceOffered looks at the folder on every call.
  bool Offered(const std::string& tag) { return IsChoiceOffered({"1", "One", tag}, folder_); }
  testing::TempFolder folder_{"choice_tags"};
};

// Whether the file system tells "NVAPI.dll" from "nvapi.dll" (Windows' does not).
#ifdef _WIN32
constexpr bool kFileNamesHaveCase = false;
#else
constexpr bool kFileNamesHaveCase = true;
#endif

// Tags are matched case by case: "linux" is not offered, while an empty tag and any other word,
// including "Linux", is offered. "file:name" needs an entry called name plus ".dll" in the folder,
// so "file:nvapi.dll" looks for nvapi.dll.dll. A leading space stops the tag from being a file
// tag, so the choice is offered.
TEST_F(ChoiceTags, FollowTheTagRules) {
  Touch("nvapi.dll");
  // A folder named plugin.dll satisfies "file:plugin" just as a file would.
  std::filesystem::create_directories(folder_ / "plugin.dll");  // any kind of entry counts
  struct Case {
    std::string tag;
    bool offered;
  };
  const Case cases[] = {
      {"", true},
      {"linux", false},
      {"Linux", true},
      {"windows", true},
      {"gpu", true},
      {"file:nvapi", true},
      {"file:plugin", true},
      {"file:missing", false},
      {"file:", false},
      {"file:NVAPI", !kFileNamesHaveCase},
      {"file:nvapi.dll", false},
      {" file:nvapi", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Offered(c.tag), c.offered) << "tag '" << c.tag << "'";
}

// "file:" alone looks for an entry named ".dll", and the uncached check sees it appear and go at
// once.
TEST_F(ChoiceTags, FileTagFollowsTheFolderAtOnce) {
  EXPECT_FALSE(Offered("file:"));
  Touch(".dll");
  EXPECT_TRUE(Offered("file:"));
  std::filesystem::remove(folder_ / ".dll");
  EXPECT_FALSE(Offered("file:"));
}

// Each library name is asked of the file system once, whatever the number of choices that
// name it, until the probe forgets; then the folder's content is seen again.
TEST_F(ChoiceTags, ProbeAsksOncePerNameUntilItForgets) {
  LibraryProbe libraries;
  const std::vector<Choice> all(256, Choice{"1", "One", "file:plugin"});
  for (int frame = 0; frame < 3; ++frame) {
    // plugin.dll does not exist yet, so no choice is offered; all 256 choices over three frames
    // cost a single query.
    EXPECT_TRUE(OfferChoices(all, "1", folder_, libraries).labels.empty());
  }
  EXPECT_EQ(libraries.queries(), 1u);
  Touch("plugin.dll");
  // The file now exists, but the probe's cached answer still says it is missing.
  EXPECT_TRUE(OfferChoices(all, "1", folder_, libraries).labels.empty());
  const uint64_t generation = libraries.generation();
  libraries.Forget();
  EXPECT_NE(libraries.generation(), generation);
  // Forget changes the generation and drops the cached answer, so the next call queries again and
  // finds the file.
  EXPECT_EQ(OfferChoices(all, "1", folder_, libraries).labels.size(), 256u);
  EXPECT_EQ(libraries.queries(), 2u);
  // Another folder is another set of names.
  testing::TempFolder other{"choice_tags_other"};
  EXPECT_FALSE(IsChoiceOffered(all[0], other, libraries));
  // The answer is cached for each folder as well as each name, so a new folder costs one more
  // query.
  EXPECT_EQ(libraries.queries(), 3u);
}

// The cache gives the same list until the value shown, the current value or the libraries'
// generation changes.
TEST_F(ChoiceTags, CachedListsFollowWhatTheyAreMadeFrom) {
  // Row id 7 and the bundle of inputs form the key that cache.Get reuses a list under.
  ConfigRow row;
  row.kind = RowKind::kSelect;
  row.choices = {{"1", "One", ""}, {"2", "Two", "file:two"}};
  LibraryProbe libraries;
  OfferedChoiceCache cache;
  const SettingLookup no_settings = [](const std::string&) { return std::string(); };
  const std::vector<ui::DisplayInfo> displays;
  SettingValue value("1", "1");
  const auto get = [&](std::string_view shown) -> const OfferedChoices& {
    return cache.Get(7, row, {value, shown, displays, no_settings, folder_, libraries});
  };
  EXPECT_EQ(get(value.current()).labels, (std::vector<std::string>{"One"}));
  EXPECT_EQ(get(value.current()).selected, 0);
  Touch("two.dll");
  // Neither the probe's generation nor the values changed, so the cached list still lacks "Two".
  EXPECT_EQ(get(value.current()).labels, (std::vector<std::string>{"One"}));
  libraries.Forget();
  EXPECT_EQ(get(value.current()).labels, (std::vector<std::string>{"One", "Two"}));
  value.SetCurrent("2");
  EXPECT_EQ(get(value.current()).selected, 1);
  // The shown value is part of the key, so a row showing "1" while its current value is "2" gets
  // its own selection.
  EXPECT_EQ(get("1").selected, 0);  // a locked row shows another value
  value.SetCurrent("3");
  EXPECT_EQ(get(value.current()).labels, (std::vector<std::string>{"One", "Two", "3"}));
  // Only two probe queries happened, for the first build and after Forget, so rebuilds for value
  // changes reused the probe's answer.
  EXPECT_EQ(libraries.queries(), 2u);
}

// The "linux" choice is never offered, so three labels remain and offered.choices points into all.
// "1" and "+1" equal both "1" and "1.0", and the later one, index 1, is selected. A hidden value
// or an empty one gives -1.
TEST_F(ChoiceTags, OfferChoicesSelectsTheLastEqualOfferedChoice) {
  const std::vector<Choice> all = {
      {"1", "One", ""}, {"2", "Hidden", "linux"}, {"1.0", "Also one", ""}, {"3", "Three", ""}};
  struct Case {
    std::string shown;
    int selected;
  };
  const Case cases[] = {{"1", 1}, {"+1", 1}, {"3", 2}, {"2", -1}, {"", -1}};
  for (const Case& c : cases) {
    const OfferedChoices offered = OfferChoices(all, c.shown, folder_);
    EXPECT_EQ(offered.labels, (std::vector<std::string>{"One", "Also one", "Three"}));
    ASSERT_EQ(offered.choices.size(), 3u);
    EXPECT_EQ(offered.choices[1], &all[2]);
    EXPECT_EQ(offered.selected, c.selected) << c.shown;
  }
}

}  // namespace
}  // namespace vyr::launcher
