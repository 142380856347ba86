#include "vyr/core/logging.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "vyr/core/cvar/flags.h"
#include "vyr/core/utf8.h"

namespace vyr {
namespace {

constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] [%n] %v (%s:%#)";

// `text` with every control character written out, so that a terminal shows the log's text
// and never takes a part of it (an ESC sequence from a description, say) as a command: C0
// and DEL as \x1b, C1 as \u0085, a byte that is no part of well-formed UTF-8 as \x9b. Every
// other character, any script or emoji, stays as it is.
std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 0 || lead < 0x20 || lead == 0x7F) {
      fmt::format_to(std::back_inserter(out), "\\x{:02x}", lead);
      text.remove_prefix(1);
    } else if (lead == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F) {
      // U+0080 to U+009F, the C1 controls: C2 80 to C2 9F.
      fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned char>(text[1]));
      text.remove_prefix(length);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

// Every message passes here before any sink has it: texts from files and paths end up in
// messages whatever the call site, and a sink added later (a test's, say) is covered too.
// The line end is the formatter's, after the message, and stays.
class EscapingLogger final : public spdlog::logger {
 public:
  using spdlog::logger::logger;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string_view payload(msg.payload.data(), msg.payload.size());
    const bool plain = std::none_of(payload.begin(), payload.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte < 0x20 || byte >= 0x7F;
    });
    if (plain) {
      spdlog::logger::sink_it_(msg);
      return;
    }
    const std::string escaped = EscapeControlCharacters(payload);
    spdlog::details::log_msg copy = msg;
    copy.payload = spdlog::string_view_t(escaped.data(), escaped.size());
    spdlog::logger::sink_it_(copy);
  }
};

// Set by the flag, before or after the loggers exist.
spdlog::level::level_enum g_level = spdlog::level::info;

struct Categories {
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  std::vector<std::shared_ptr<spdlog::logger>> loggers;  // index = LogCategoryId
};

Categories& TheCategories() {
  static Categories categories;
  return categories;
}

constexpr std::pair<std::string_view, spdlog::level::level_enum> kLevels[] = {
    {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug},
    {"info", spdlog::level::info},   {"warn", spdlog::level::warn},
    {"error", spdlog::level::err},   {"critical", spdlog::level::critical},
    {"off", spdlog::level::off},
};

bool SetLevel(std::string_view text) {
  for (const auto& [name, level] : kLevels) {
    if (text == name) {
      g_level = level;
      return true;
    }
  }
  return false;
}

std::string LevelText() {
  for (const auto& [name, level] : kLevels) {
    if (level == g_level) return std::string(name);
  }
  return {};
}

cvar::FlagEntry LogLevelEntry() {
  cvar::FlagEntry entry;
  entry.name = "log_level";
  entry.category = "Logging";
  entry.description = "Lowest level of the messages written to stderr";
  entry.setter = SetLevel;
  entry.getter = LevelText;
  for (const auto& [name, level] : kLevels) entry.allowed_values.emplace_back(name);
  entry.default_text = "info";
  return entry;
}

const cvar::FlagRegistrar kLogLevelFlag(LogLevelEntry());

}  // namespace

void InitLoggingEarly() {
  Categories& categories = TheCategories();
  std::lock_guard lock(categories.mutex);
  categories.sink->set_pattern(kPattern);
  for (const auto& logger : categories.loggers) logger->set_level(g_level);
}

LogCategoryId RegisterLogCategory(std::string_view name) {
  Categories& categories = TheCategories();
  std::lock_guard lock(categories.mutex);
  for (size_t i = 0; i < categories.loggers.size(); ++i) {
    if (categories.loggers[i]->name() == name) return {static_cast<int32_t>(i)};
  }
  auto logger = std::make_shared<EscapingLogger>(std::string(name), categories.sink);
  logger->set_level(g_level);
  categories.sink->set_pattern(kPattern);
  categories.loggers.push_back(std::move(logger));
  return {static_cast<int32_t>(categories.loggers.size() - 1)};
}

spdlog::logger* GetLoggerRaw(LogCategoryId id) {
  Categories& categories = TheCategories();
  std::lock_guard lock(categories.mutex);
  if (id.value < 0 || static_cast<size_t>(id.value) >= categories.loggers.size()) return nullptr;
  return categories.loggers[static_cast<size_t>(id.value)].get();
}

}  // namespace vyr
