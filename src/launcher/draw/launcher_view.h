#pragma once
// What the launcher window draws one frame from: the application's state, which the frame
// reads and changes, the fonts and wordmark images the window made, and the operations a
// frame can trigger. The drawing functions own nothing.
#include <cstdint>
#include <span>
#include <string>

#include <imgui.h>

#include "launcher/draw/fonts.h"
#include "launcher/draw/wordmark.h"
#include "launcher/model/launcher_state.h"

namespace vyr::launcher {

// The application's operations that the window's buttons and rows trigger.
class LauncherActions {
 public:
  virtual void RunButtonAction(const std::string& action) = 0;
  virtual void Play(bool safe_mode) = 0;
  virtual bool SaveSettings() = 0;
  virtual void SetStatus(std::string text, bool is_error) = 0;

 protected:
  ~LauncherActions() = default;
};

// The title wordmark's fonts and images, index for index with the theme's layers.
struct WordmarkView {
  std::span<const SizedFont> fonts;
  std::span<const WordmarkImage> images;
};

struct LauncherView {
  LauncherState& state;
  LauncherActions& actions;
  const LauncherFonts& fonts;
  WordmarkView wordmark;
  int64_t now = 0;  // ns of the monotonic clock, this frame
};

}  // namespace vyr::launcher
