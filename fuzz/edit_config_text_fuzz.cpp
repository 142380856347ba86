// Settings-text edits over fuzzed documents: whatever the text, editing must never crash,
// and on a readable text it must change only the edited keys' values and lines and
// dropping earlier duplicates must change nothing; dropped as blank lines, they leave
// every line at its number.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "../tests/vyr/core/config_edit_property.h"
#include "launcher/model/toml_nesting.h"

namespace {

using vyr::cvar::ConfigEdit;

const char* const kKeys[] = {"a",  "b",      "fullscreen", "monitor", "title", "new key", "a.b", "",
                             "\"", "x\n[t]", "display",    "profile", "t",     "s",       "k"};
const char* const kValues[] = {
    "true",         "0",         "-7",         "2.5",  "\"text\"", "'lit'",
    "[1, \"two\"]", "{ a = 1 }", "1979-05-27", "\"\"", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  struct Choice {
    uint8_t key;
    uint8_t value;
  };
  std::vector<Choice> choices(input.ConsumeIntegralInRange<size_t>(0, 6));
  for (Choice& choice : choices) {
    choice.key = input.ConsumeIntegral<uint8_t>();
    choice.value = input.ConsumeIntegral<uint8_t>();
  }
  const std::string text = input.ConsumeRemainingBytesAsString();
  // The launcher parses no text nested deeper than its check allows (toml++ would overflow
  // the stack freeing it), and the property parses the text.
  if (vyr::launcher::FindOverNestedLine(text) != 0) return 0;

  // Besides the fixed keys, the text's own top-level keys.
  std::vector<std::string> keys(std::begin(kKeys), std::end(kKeys));
  if (const auto table = vyr::cvar::testing::TryParse(text)) {
    for (const auto& [key, node] : *table) keys.emplace_back(key.str());
  }
  std::vector<ConfigEdit> edits;
  for (const Choice& choice : choices) {
    edits.push_back({keys[choice.key % keys.size()], kValues[choice.value % std::size(kValues)]});
  }
  const std::string failure = vyr::cvar::testing::CheckEditProperty(text, edits);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  // A readable text has no key defined twice, so nothing is dropped from it.
  std::vector<std::string> dropped;
  const std::string kept = vyr::cvar::DropEarlierConfigDuplicates(text, dropped);
  if (vyr::cvar::testing::TryParse(text) && (kept != text || !dropped.empty())) {
    std::fprintf(stderr, "a readable text lost definitions\n");
    std::abort();
  }
  // Kept as blank lines, the same definitions go and every line keeps its number.
  std::vector<std::string> dropped_blank;
  const std::string blank = vyr::cvar::DropEarlierConfigDuplicates(
      text, dropped_blank, vyr::cvar::DroppedLines::kKeepBlank);
  if (dropped_blank != dropped ||
      std::count(blank.begin(), blank.end(), '\n') != std::count(text.begin(), text.end(), '\n')) {
    std::fprintf(stderr, "dropping as blank lines moved a line\n");
    std::abort();
  }
  return 0;
}
