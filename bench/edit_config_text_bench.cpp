// Settings-text editing against a toml++ parse and print of the same text, on a settings
// text of about 1 MiB and 10 MiB with 100 edits (90 existing keys spread over the text,
// 10 new ones). Editing should cost no more than the round trip and grow linearly.
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <toml++/toml.h>

#include "vyr/core/cvar/config_text.h"

namespace {

constexpr size_t kMiB = 1 << 20;

// Commented top-level keys of every value kind, then a few tables, `mebibytes` MiB in all.
std::string SettingsText(size_t mebibytes, size_t& key_count) {
  std::string text = "# Settings written by the launcher; comments are kept.\n\n";
  key_count = 0;
  // Key lines stop 4096 bytes short of the target, so the table lines after them fill the rest;
  // the text can pass `mebibytes` MiB by less than one table line.
  while (text.size() < mebibytes * kMiB - 4096) {
    // key_count ends as the number of keys written, and Edits spreads its edits over that count.
    const size_t n = key_count++;
    switch (n % 5) {
      case 0: text += fmt::format("# Setting {}: a toggle\nflag_{} = true\n", n, n); break;
      case 1: text += fmt::format("count_{} = {} # a whole number\n", n, n * 7); break;
      case 2: text += fmt::format("scale_{} = {}.5\n", n, n); break;
      case 3: text += fmt::format("name_{} = \"value number {}\" # a string\n", n, n); break;
      default: text += fmt::format("list_{} = [\n  1, 2, # three\n  3,\n]\n\n", n); break;
    }
  }
  // Tables come after every top-level key because in TOML a key after a header belongs to that
  // table.
  for (int t = 0; text.size() < mebibytes * kMiB; ++t)
    text += fmt::format("[table_{}]\nx = {}\n", t, t);
  return text;
}

std::string KeyOf(size_t n) {
  // Prefixes follow the switch cases' order, so KeyOf(n) names the key that SettingsText wrote for
  // n.
  static const char* const kPrefixes[] = {"flag", "count", "scale", "name", "list"};
  return fmt::format("{}_{}", kPrefixes[n % 5], n);
}

std::vector<vyr::cvar::ConfigEdit> Edits(size_t key_count) {
  std::vector<vyr::cvar::ConfigEdit> edits;
  // Stride key_count / 90: with 20 000 keys it is 222, giving keys 0, 222, …, 19 758. With fewer
  // than 90 keys the stride is 0 and every edit names flag_0.
  for (size_t i = 0; i < 90; ++i) edits.push_back({KeyOf(i * (key_count / 90)), "42"});
  // added_0 to added_9 never occur in the text, so these ten edits add keys; the value is a quoted
  // TOML string.
  for (size_t i = 0; i < 10; ++i) edits.push_back({fmt::format("added_{}", i), "\"new\""});
  return edits;
}

void BM_EditConfigText(benchmark::State& state) {
  size_t key_count = 0;
  const std::string text = SettingsText(static_cast<size_t>(state.range(0)), key_count);
  const auto edits = Edits(key_count);
  for (auto _ : state) benchmark::DoNotOptimize(vyr::cvar::EditConfigText(text, edits));
  // Throughput counts the whole input text once per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_DropEarlierConfigDuplicates(benchmark::State& state) {
  size_t key_count = 0;
  const std::string text = SettingsText(static_cast<size_t>(state.range(0)), key_count);
  for (auto _ : state) {
    // Created inside the loop so each call starts with an empty list.
    std::vector<std::string> dropped;
    benchmark::DoNotOptimize(vyr::cvar::DropEarlierConfigDuplicates(text, dropped));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_TomlParseAndPrint(benchmark::State& state) {
  size_t key_count = 0;
  const std::string text = SettingsText(static_cast<size_t>(state.range(0)), key_count);
  for (auto _ : state) {
    // "bench" is the source name toml++ gives in parse errors.
    const toml::table table = toml::parse(text, std::string_view("bench"));
    std::ostringstream out;
    out << toml::toml_formatter(table);
    benchmark::DoNotOptimize(out.str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The argument is the text size in MiB.
BENCHMARK(BM_EditConfigText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropEarlierConfigDuplicates)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TomlParseAndPrint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
