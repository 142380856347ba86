#pragma once
// The log categories of the runtime's window side (vyr/core/logging.h): "gpu" for the
// graphics providers, presenters and Dear ImGui's renderer backends, "ui" for the
// application context and windows.
#include <source_location>
#include <utility>

#include "vyr/core/logging.h"

namespace vyr::ui {

inline LogCategoryId GpuLog() {
  static const LogCategoryId id = RegisterLogCategory("gpu");
  return id;
}

inline LogCategoryId UiLog() {
  static const LogCategoryId id = RegisterLogCategory("ui");
  return id;
}

// Logs as VYR_LOG does, at `location`: for a helper that logs a failure for its caller.
template <typename... Args>
void LogAt(LogCategoryId category, spdlog::level::level_enum level,
           const std::source_location& location, spdlog::format_string_t<Args...> format,
           Args&&... args) {
  if (spdlog::logger* logger = GetLoggerRaw(category); logger && logger->should_log(level)) {
    logger->log(spdlog::source_loc{location.file_name(), int(location.line()),
                                   location.function_name()},
                level, format, std::forward<Args>(args)...);
  }
}

}  // namespace vyr::ui
