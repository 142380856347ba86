#pragma once
// The launcher's one log category, "core", shared by every part of the program.
#include "vyr/core/logging.h"

namespace vyr::launcher {

inline vyr::LogCategoryId CoreLog() {
  static const vyr::LogCategoryId id = vyr::RegisterLogCategory("core");
  return id;
}

}  // namespace vyr::launcher
