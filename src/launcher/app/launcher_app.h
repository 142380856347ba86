#pragma once
// The launcher's application object, created by the program entry.
#include <memory>

#include "vyr/ui/windowed_app.h"

namespace vyr::ui {
class WindowedAppContext;
}

namespace vyr::launcher {

// The application named "launcher", with no positional options. Nothing happens until
// its OnInitialize.
std::unique_ptr<vyr::ui::WindowedApp> CreateLauncherApp(vyr::ui::WindowedAppContext& app_context);

}  // namespace vyr::launcher
