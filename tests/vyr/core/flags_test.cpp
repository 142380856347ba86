/*
 * Tests the global flag registry. A FlagRegistrar registers a FlagEntry while it lives, and Init
 * parses argv into flags and positional arguments. ApplyEnvironment then reads VYR_-prefixed
 * variables, while SetFlag, GetFlagInfo and HelpText work by flag name. Each test flag is a
 * TextFlag whose setter and getter close over a string in the test. Because registration is
 * global, flags are declared inside each test and unregister when they go out of scope, so later
 * tests can reuse names such as test_alpha.
 */
#include "vyr/core/cvar/flags.h"

#include <cstdlib>

#include "support/scoped_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vyr::cvar {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An entry with only its name set; every other field keeps its default.
FlagEntry Entry(std::string name) {
  FlagEntry entry;
  entry.name = std::move(name);
  return entry;
}

// A text flag whose value lives in the test.
struct TextFlag {
  // value is declared before registrar, so it is built before the setter can be registered and
  // outlives the registration on destruction.
  explicit TextFlag(std::string name, std::string default_text = "zero")
      : value(default_text), registrar(MakeEntry(std::move(name), std::move(default_text))) {}
  FlagEntry MakeEntry(std::string name, std::string default_text) {
    FlagEntry entry = Entry(std::move(name));
    entry.category = "Test";
    entry.description = "A flag of the tests";
    // The setter stores the text even when it refuses it, and refuses only "refused". It captures
    // this, so a TextFlag must stay at its address while registered.
    entry.setter = [this](std::string_view text) {
      value = text;
      return text != "refused";
    };
    entry.getter = [this] { return value; };
    entry.default_text = std::move(default_text);
    return entry;
  }
  std::string value;
  FlagRegistrar registrar;
};

// Puts a program name in argv[0]; the positional arguments Init returns never include it.
std::vector<std::string> RunInit(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "program");
  return Init(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Flags, CommandLineSetsFlagsAndKeepsPositionalArguments) {
  TextFlag alpha("test_alpha"), beta("test_beta");
  const auto positional =
      RunInit({"first", "--test_alpha=one=two", "-x", "", "--test_beta", "--", "--test_alpha=3"});
  EXPECT_EQ(alpha.value, "one=two");
  EXPECT_EQ(beta.value, "true");  // a bare flag means true
  EXPECT_THAT(positional, ElementsAre("first", "-x", "", "--test_alpha=3"));
}

TEST(Flags, UnknownFlagIsReportedAndTheRestStillApplies) {
  TextFlag alpha("test_alpha");
  testing::internal::CaptureStderr();
  // The unknown flag is reported on stderr, yet parsing goes on to apply test_alpha and keep
  // "after".
  const auto positional = RunInit({"--test_nothing=1", "--test_alpha=set", "after"});
  const std::string stderr_text = testing::internal::GetCapturedStderr();
  EXPECT_THAT(stderr_text, HasSubstr("Unknown flag --test_nothing"));
  EXPECT_EQ(alpha.value, "set");
  EXPECT_THAT(positional, ElementsAre("after"));
}

TEST(Flags, EnvironmentIsAppliedAfterTheCommandLineAndWins) {
  TextFlag alpha("test_alpha"), beta("test_beta");
  // The variable name is VYR_ plus the flag name in upper case, as EnvironmentName shows at the
  // end of HelpListsEveryVisibleFlag.
  test_support::SetEnv("VYR_TEST_ALPHA", "from environment");
  RunInit({"--test_alpha=from command line", "--test_beta=from command line"});
  ApplyEnvironment();
  test_support::UnsetEnv("VYR_TEST_ALPHA");
  EXPECT_EQ(alpha.value, "from environment");
  EXPECT_EQ(beta.value, "from command line");
  // times_set counts both the command-line and the environment assignment.
  EXPECT_EQ(GetFlagInfo("test_alpha")->times_set, 2);
}

TEST(Flags, RefusedValuesAreReported) {
  TextFlag alpha("test_alpha");
  std::string error;
  EXPECT_FALSE(SetFlag("test_alpha", "refused", error));
  EXPECT_EQ(error, "Invalid value 'refused' for flag --test_alpha");
  EXPECT_FALSE(SetFlag("test_unknown", "1", error));
  EXPECT_THAT(error, HasSubstr("Unknown flag --test_unknown"));

  ASSERT_TRUE(GetFlagInfo("test_alpha") != nullptr);
  TextFlag ranged("test_ranged");
  // apply_ edits the registered entry in place, here to add a range.
  ranged.registrar.apply_([](FlagEntry& entry) {
    entry.min_value = 1;
    entry.max_value = 4;
  });
  // "2.5" lies within [1, 4], so fractions pass. "5" is out of range and "two" is no number. value
  // stays "2.5", which shows both were refused before the setter ran.
  EXPECT_TRUE(SetFlag("test_ranged", "2.5", error));
  EXPECT_FALSE(SetFlag("test_ranged", "5", error));
  EXPECT_FALSE(SetFlag("test_ranged", "two", error));
  EXPECT_EQ(ranged.value, "2.5");
}

TEST(Flags, InfoGivesTheDefaultTextUntilUnregistered) {
  // An optional lets the test destroy the flag midway with reset().
  std::optional<TextFlag> alpha(std::in_place, "test_alpha", "\"A\"");
  const FlagEntry* info = GetFlagInfo("test_alpha");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->default_text, "\"A\"");
  EXPECT_EQ(info->category, "Test");
  EXPECT_EQ(info->lifecycle, Lifecycle::kLive);
  alpha.reset();
  EXPECT_EQ(GetFlagInfo("test_alpha"), nullptr);
  EXPECT_EQ(GetFlagInfo("no_such_flag"), nullptr);
}

TEST(Flags, RegistrarOwnsOneRegistration) {
  FlagRegistrar first(Entry("test_owned"));
  EXPECT_EQ(first.name, "test_owned");
  FlagRegistrar duplicate(Entry("test_owned"));
  // A second registrar for a taken name gets an empty name, and an empty entry name is refused
  // with nullopt.
  EXPECT_EQ(duplicate.name, "");  // refused: the first keeps the flag
  EXPECT_EQ(RegisterFlag(Entry("")), std::nullopt);

  bool unregistered = false;
  {
    // lifecycle sets the entry's Lifecycle and hands the registration on by value, leaving first
    // empty; leaving the block destroys moved, which unregisters the flag and runs on_unregister.
    FlagRegistrar moved = std::move(first).lifecycle(Lifecycle::kStartup);
    EXPECT_EQ(first.name, "");
    EXPECT_EQ(GetFlagInfo("test_owned")->lifecycle, Lifecycle::kStartup);
    moved.apply_([&](FlagEntry& entry) { entry.on_unregister = [&] { unregistered = true; }; });
  }
  EXPECT_TRUE(unregistered);
  EXPECT_EQ(GetFlagInfo("test_owned"), nullptr);
}

TEST(Flags, HelpListsEveryVisibleFlag) {
  TextFlag alpha("test_alpha", "7");
  FlagEntry hidden_entry = Entry("test_hidden");
  hidden_entry.hidden = true;
  FlagRegistrar hidden(std::move(hidden_entry));
  const std::string help = HelpText();
  // Help groups flags under a "Category:" line, shows the default in parentheses, and puts the
  // description indented on the next line; hidden flags are left out.
  EXPECT_THAT(help, HasSubstr("Test:\n  --test_alpha (default: 7)\n      A flag of the tests\n"));
  EXPECT_THAT(help, testing::Not(HasSubstr("test_hidden")));
  EXPECT_EQ(EnvironmentName("log_level"), "VYR_LOG_LEVEL");
}

TEST(FlagsDeathTest, HelpPrintsAndEnds) {
  // --help prints and exits the process with code 0, hence a death test.
  EXPECT_EXIT(RunInit({"--help"}), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vyr::cvar
