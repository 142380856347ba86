#pragma once
// The base of a windowed application: the entry makes the context, creates the application,
// calls OnInitialize, runs the loop and calls OnDestroy.
#include <map>
#include <string>
#include <vector>

namespace vyr::ui {

class WindowedAppContext;

class WindowedApp {
 public:
  virtual ~WindowedApp() = default;
  WindowedApp(const WindowedApp&) = delete;
  WindowedApp& operator=(const WindowedApp&) = delete;

  // Sets the application up (usually opening its window); false ends the program.
  virtual bool OnInitialize() = 0;
  // Runs once after the main loop, also when OnInitialize failed.
  virtual void OnDestroy() {}

  WindowedAppContext& app_context() const { return *app_context_; }
  const std::string& name() const { return name_; }
  // Usage text for the positional arguments (help output).
  const std::string& positional_options_usage() const { return positional_options_usage_; }
  // Names the positional arguments are stored under, in argument order.
  const std::vector<std::string>& positional_options() const { return positional_options_; }
  const std::map<std::string, std::string>& positional_option_values() const {
    return positional_option_values_;
  }
  void SetPositionalOptionValues(std::map<std::string, std::string> values) {
    positional_option_values_ = std::move(values);
  }

 protected:
  WindowedApp(WindowedAppContext& app_context, std::string name,
              std::string positional_options_usage = {},
              std::vector<std::string> positional_options = {})
      : app_context_(&app_context),
        name_(std::move(name)),
        positional_options_usage_(std::move(positional_options_usage)),
        positional_options_(std::move(positional_options)) {}

 private:
  WindowedAppContext* app_context_;
  std::string name_;
  std::string positional_options_usage_;
  std::vector<std::string> positional_options_;
  std::map<std::string, std::string> positional_option_values_;
};

}  // namespace vyr::ui
