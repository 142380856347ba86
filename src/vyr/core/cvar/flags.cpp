/*
 * Keeps a process-wide table of flag records and sets their values from argument text and
 * environment variables. Entries live in a vector of optional slots, with a name map pointing into
 * it. Unregistering empties a slot instead of shifting later ones, so returned indexes keep naming
 * the same slot. Init and ApplyEnvironment both pass values through Apply, so the same checks
 * govern both sources. FlagRegistrar ties one registration to an object's lifetime.
 */
#include "vyr/core/cvar/flags.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include <fmt/format.h>

namespace vyr::cvar {
namespace {

// by_name holds only live names and never an empty slot's index; std::less<> lets a string_view
// find a name without building a string.
struct Registry {
  std::vector<std::optional<FlagEntry>> entries;  // by index; unregistered slots stay empty
  std::map<std::string, size_t, std::less<>> by_name;
};

// Function-local so that flags can register from any static initialiser.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

FlagEntry* Find(std::string_view name) {
  Registry& registry = TheRegistry();
  const auto it = registry.by_name.find(name);
  return it == registry.by_name.end() ? nullptr : &*registry.entries[it->second];
}

// With neither bound set, any text passes. With either bound set, the whole text must parse as a
// double: with bounds 1 to 10, "5" passes but "5x" or "" fails.
bool InRange(const FlagEntry& entry, std::string_view value) {
  if (!entry.min_value && !entry.max_value) return true;
  double number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || end != value.data() + value.size()) return false;
  return (!entry.min_value || number >= *entry.min_value) &&
         (!entry.max_value || number <= *entry.max_value);
}

bool Apply(FlagEntry& entry, std::string_view value, std::string& error) {
  const auto& allowed = entry.allowed_values;
  // Four refusals share one message: a text outside allowed_values, a number out of range, a
  // missing setter, or a setter returning false. Only then are times_set and on_set touched.
  if ((!allowed.empty() && std::find(allowed.begin(), allowed.end(), value) == allowed.end()) ||
      !InRange(entry, value) || !entry.setter || !entry.setter(value)) {
    error = fmt::format("Invalid value '{}' for flag --{}", value, entry.name);
    return false;
  }
  ++entry.times_set;
  if (entry.on_set) entry.on_set(value);
  return true;
}

}  // namespace

std::optional<size_t> RegisterFlag(FlagEntry entry) {
  Registry& registry = TheRegistry();
  // The index is the vector's size, since reset slots are never reused.
  if (entry.name.empty() || registry.by_name.count(entry.name) != 0) return std::nullopt;
  const size_t index = registry.entries.size();
  registry.by_name.emplace(entry.name, index);
  registry.entries.emplace_back(std::move(entry));
  return index;
}

void UnregisterFlag(std::string_view name) {
  Registry& registry = TheRegistry();
  const auto it = registry.by_name.find(name);
  if (it == registry.by_name.end()) return;
  std::optional<FlagEntry>& slot = registry.entries[it->second];
  // The name goes before on_unregister runs, so that callback can no longer find the flag.
  registry.by_name.erase(it);
  if (slot->on_unregister) slot->on_unregister();
  slot.reset();
}

const FlagEntry* GetFlagInfo(std::string_view name) { return Find(name); }

bool SetFlag(std::string_view name, std::string_view value, std::string& error) {
  FlagEntry* entry = Find(name);
  if (entry == nullptr) {
    error = fmt::format("Unknown flag --{} (--help lists the flags)", name);
    return false;
  }
  return Apply(*entry, value, error);
}

std::vector<std::string> Init(int argc, const char* const* argv) {
  std::vector<std::string> positional;
  bool flags_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
    // A null argv entry counts as an empty positional, as does a single-dash argument. After "--",
    // every argument is positional.
    if (flags_ended || argument.size() < 2 || argument.substr(0, 2) != "--") {
      positional.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      flags_ended = true;
      continue;
    }
    if (argument == "--help") {
      std::fputs(HelpText().c_str(), stdout);
      std::exit(0);
    }
    const std::string_view body = argument.substr(2);
    const size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    // The split is at the first '=': --a=b=c gives a the value "b=c", and --verbose gives verbose
    // "true".
    const std::string_view value =
        equals == std::string_view::npos ? "true" : body.substr(equals + 1);
    std::string error;
    // A refused flag is only printed, and the loop goes on.
    if (!SetFlag(name, value, error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  return positional;
}

std::string EnvironmentName(std::string_view flag_name) {
  std::string name = "VYR_";
  for (const char c : flag_name)
    name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

void ApplyEnvironment() {
  for (std::optional<FlagEntry>& slot : TheRegistry().entries) {
    if (!slot) continue;
    const char* value = std::getenv(EnvironmentName(slot->name).c_str());
    // A variable set to an empty string is applied as an empty value, not skipped.
    if (value == nullptr) continue;
    std::string error;
    if (!Apply(*slot, value, error)) {
      std::fprintf(stderr, "%s (from %s)\n", error.c_str(), EnvironmentName(slot->name).c_str());
    }
  }
}

std::string HelpText() {
  std::vector<const FlagEntry*> shown;
  for (const std::optional<FlagEntry>& slot : TheRegistry().entries) {
    if (slot && !slot->hidden) shown.push_back(&*slot);
  }
  // The sort groups each category together, so a header is printed whenever the category changes.
  // An empty category sorts first, titled General.
  std::sort(shown.begin(), shown.end(), [](const FlagEntry* a, const FlagEntry* b) {
    return std::tie(a->category, a->name) < std::tie(b->category, b->name);
  });
  std::string text = "Flags (--name=value; environment VYR_NAME=value, which wins):\n";
  const std::string* category = nullptr;
  for (const FlagEntry* entry : shown) {
    if (category == nullptr || *category != entry->category) {
      category = &entry->category;
      text += fmt::format("\n{}:\n", category->empty() ? "General" : *category);
    }
    text += fmt::format("  --{} (default: {})\n      {}\n", entry->name, entry->default_text,
                        entry->description);
    if (!entry->allowed_values.empty()) {
      text += fmt::format("      one of: {}\n", fmt::join(entry->allowed_values, ", "));
    }
  }
  return text;
}

FlagRegistrar::FlagRegistrar(FlagEntry entry) {
  std::string registered_name = entry.name;
  // name stays empty when the name is empty or already taken, so this registrar's destructor never
  // unregisters another owner's flag.
  if (RegisterFlag(std::move(entry))) name = std::move(registered_name);
}

FlagRegistrar::FlagRegistrar(FlagRegistrar&& other) noexcept : name(std::move(other.name)) {
  other.name.clear();
}

FlagRegistrar& FlagRegistrar::operator=(FlagRegistrar&& other) noexcept {
  if (this != &other) {
    // The flag held before the move is dropped. The source's name is then cleared, so only one
    // registrar unregisters a name.
    if (!name.empty()) UnregisterFlag(name);
    name = std::move(other.name);
    other.name.clear();
  }
  return *this;
}

FlagRegistrar::~FlagRegistrar() {
  if (!name.empty()) UnregisterFlag(name);
}

FlagRegistrar&& FlagRegistrar::lifecycle(Lifecycle value) && {
  apply_(LifecycleSetter{value});
  return std::move(*this);
}

void FlagRegistrar::apply_(const std::function<void(FlagEntry&)>& change) {
  if (name.empty()) return;
  if (FlagEntry* entry = Find(name)) change(*entry);
}

}  // namespace vyr::cvar
