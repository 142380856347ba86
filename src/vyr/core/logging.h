#pragma once
// Log categories: one spdlog logger per category, all writing to stderr with the time,
// level, category and source location. The level is the flag --log_level (default info).
#include <cstdint>
#include <string_view>

#include <spdlog/logger.h>

namespace vyr {

struct LogCategoryId {
  int32_t value = -1;
};

// Applies the log level flag and the message format; call after the flags are read.
// Categories registered earlier or later all follow it.
void InitLoggingEarly();

// The category of that name, registered on first use; the same id on every call.
LogCategoryId RegisterLogCategory(std::string_view name);

// The category's logger; null for an id that no registration returned.
spdlog::logger* GetLoggerRaw(LogCategoryId id);

}  // namespace vyr

// Logs with the caller's source location; the arguments are evaluated only when the
// category has a logger and its level lets the message through.
#define VYR_LOG(category_id, level, ...)                                                     \
  do {                                                                                       \
    if (::spdlog::logger* vyr_log_logger_ = ::vyr::GetLoggerRaw(category_id);                \
        vyr_log_logger_ != nullptr && vyr_log_logger_->should_log(level)) {                  \
      vyr_log_logger_->log(::spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, level, \
                           __VA_ARGS__);                                                     \
    }                                                                                        \
  } while (false)
