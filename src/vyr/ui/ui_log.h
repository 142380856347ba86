#pragma once
// The log categories of the runtime's window side (vyr/core/logging.h): "gpu" for the
// graphics providers, presenters and Dear ImGui's renderer backends, "ui" for the
// application context and windows.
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

}  // namespace vyr::ui
