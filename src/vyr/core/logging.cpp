#include "vyr/core/logging.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/sinks/stdout_sinks.h>

#include "vyr/core/cvar/flags.h"

namespace vyr {
namespace {

constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] [%n] %v (%s:%#)";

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
  auto logger = std::make_shared<spdlog::logger>(std::string(name), categories.sink);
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
