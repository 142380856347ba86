#pragma once
// The process-wide flag registry. Flags are registered from static initialisers (before
// main), then set from the command line (`Init`) and the environment (`ApplyEnvironment`).
//
// Command line: `--name=value`; a bare `--name` means `--name=true`; `--` ends the flags;
// every other argument is positional. `--help` prints every flag and ends the process.
// An unknown flag or a value the flag's setter refuses is reported on stderr and skipped:
// the program goes on with the rest.
// Environment: VYR_<NAME> (the name upper-cased), e.g. VYR_LOG_LEVEL=debug.
// Order: `Init` applies the command line, `ApplyEnvironment` then applies the environment;
// a flag given in both ends with the environment's value.
//
// Registration and look-ups are meant for static set-up and the UI thread; the registry
// has no locks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::cvar {

enum class Lifecycle : int32_t {
  kStartup = 0,  // read once at start; only the command line and environment set it
  kLive = 1,     // may also change while the program runs
};

// Kinds of flag value. Every flag so far takes a value text.
inline constexpr int32_t kFlagKindText = 0;

struct FlagEntry {
  std::string name;
  int32_t kind = kFlagKindText;
  std::string category;
  std::string description;
  std::function<bool(std::string_view)> setter;  // false: value refused
  std::function<std::string()> getter;           // the current value as text
  std::function<void(std::string_view)> on_set;  // after the setter accepted a value
  Lifecycle lifecycle = Lifecycle::kLive;
  std::optional<double> min_value;  // numeric range, refused outside (when set)
  std::optional<double> max_value;
  std::vector<std::string> allowed_values;  // when not empty, every other text is refused
  std::function<void()> on_unregister;
  std::string default_text;
  bool hidden = false;    // left out of --help
  int32_t times_set = 0;  // kept by the registry: accepted values so far
};

// Registers a flag; none when the name is empty or already registered.
std::optional<size_t> RegisterFlag(FlagEntry entry);
// Drops a flag; unknown names are ignored.
void UnregisterFlag(std::string_view name);
// The registered record, or null. Valid until the flag is unregistered.
const FlagEntry* GetFlagInfo(std::string_view name);

// Sets a flag from a value text as the command line would; false (with the reason in
// `error`) when the flag is unknown or the value is refused.
bool SetFlag(std::string_view name, std::string_view value, std::string& error);

// Applies the command line; returns the positional arguments. argv[0] is the program.
std::vector<std::string> Init(int argc, const char* const* argv);
// Applies VYR_<NAME> environment variables to every registered flag.
void ApplyEnvironment();
// The environment variable name of a flag.
std::string EnvironmentName(std::string_view flag_name);
// Every visible flag with its category, description and default, by category then name.
std::string HelpText();

struct LifecycleSetter {
  Lifecycle value;
  void operator()(FlagEntry& entry) const { entry.lifecycle = value; }
};

// Owns one registration for the life of a (usually static) object.
struct FlagRegistrar {
  explicit FlagRegistrar(FlagEntry entry);
  FlagRegistrar(FlagRegistrar&& other) noexcept;
  FlagRegistrar& operator=(FlagRegistrar&& other) noexcept;
  FlagRegistrar(const FlagRegistrar&) = delete;
  FlagRegistrar& operator=(const FlagRegistrar&) = delete;
  ~FlagRegistrar();

  FlagRegistrar&& lifecycle(Lifecycle value) &&;
  // Runs `change` on the registered record; nothing when this registrar holds no flag.
  void apply_(const std::function<void(FlagEntry&)>& change);

  std::string name;  // empty when registration failed or after a move
};

}  // namespace vyr::cvar
