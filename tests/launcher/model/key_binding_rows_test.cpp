/*
 * Checks how AddGamepadBindingRows turns buttons into key-binding rows. It makes one row per
 * distinct action name, keyed "keybind_" plus that name, and puts it on the "#bindings" page with
 * file "mapping". A row gets a default only when the flag lookup knows its key, and rows already
 * present with the same key take the place of generated ones.
 */
#include "launcher/model/key_binding_rows.h"

#include <gtest/gtest.h>

#include <map>

namespace vyr::launcher {
namespace {

// Two buttons sharing the action "jump"; the second carries two actions.
const std::vector<GamepadButton>& TestButtons() {
  // "jump" sits on both buttons, so the tests can see that only its first appearance makes a row.
  static const std::vector<GamepadButton> buttons = {
      {"a", "A", 1, 0, 0, 0, {{"jump", "Jump"}}},
      {"ls", "Left stick", 0, 0, 0, 0, {{"up", "Up"}, {"jump", "Leap"}, {"down", "Down"}}},
  };
  return buttons;
}

FlagDefaultLookup Flags(std::map<std::string, std::string> flags) {
  // The map is moved into the lambda so the lookup outlives the call that built it.
  return [flags = std::move(flags)](const std::string& name) -> std::optional<std::string> {
    auto found = flags.find(name);
    if (found == flags.end()) return std::nullopt;
    return found->second;
  };
}

TEST(AddGamepadBindingRows, OneRowPerActionLabelledByTheButtonOrTheAction) {
  std::vector<ConfigRow> rows;
  AddGamepadBindingRows(TestButtons(), Flags({}), rows);

  ASSERT_EQ(rows.size(), 3u);
  // A one-action button names its row after the button ("A"). A button with several actions names
  // each row after the action. The second "jump" on ls ("Leap") is dropped as a repeat.
  const std::pair<const char*, const char*> expected[] = {
      {"keybind_jump", "A"}, {"keybind_up", "Up"}, {"keybind_down", "Down"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].key, expected[i].first);
    EXPECT_EQ(rows[i].label, expected[i].second);
    EXPECT_EQ(rows[i].page, "#bindings");
    EXPECT_EQ(rows[i].file, "mapping");
    EXPECT_EQ(rows[i].kind, RowKind::kKeybind);
    EXPECT_EQ(rows[i].default_value, std::nullopt);
  }
}

TEST(AddGamepadBindingRows, DefaultsAreTheFlagsTextsQuoted) {
  std::vector<ConfigRow> rows;
  // The bare "jump" entry is never used, because the lookup asks for the full "keybind_jump" key.
  AddGamepadBindingRows(
      TestButtons(),
      Flags({{"keybind_jump", "Space,PadA"}, {"keybind_up", "say \"hi\"\\"}, {"jump", "x"}}), rows);

  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].default_value, "\"Space,PadA\"");
  EXPECT_EQ(rows[1].default_value, "\"say \\\"hi\\\"\\\\\"");
  EXPECT_EQ(rows[2].default_value, std::nullopt);
}

TEST(AddGamepadBindingRows, ADescriptionRowWithTheKeySuppressesTheGeneratedOne) {
  ConfigRow own;
  own.page = "Controls";
  own.key = "keybind_up";
  own.file = "input";
  own.label = "Walk forward";
  std::vector<ConfigRow> rows = {own};

  AddGamepadBindingRows(TestButtons(), Flags({{"keybind_up", "W"}}), rows);

  // The generated keybind_up is skipped. The hand-written row keeps its file, its label and its
  // empty default, even though a flag default exists for that key.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].file, "input");
  EXPECT_EQ(rows[0].label, "Walk forward");
  EXPECT_EQ(rows[0].default_value, std::nullopt);
  EXPECT_EQ(rows[1].key, "keybind_jump");
  EXPECT_EQ(rows[2].key, "keybind_down");
}

}  // namespace
}  // namespace vyr::launcher
