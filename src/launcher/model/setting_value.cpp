/*
 * Holds a row's current and saved texts with a cached changed flag: the constructor and both
 * setters store their text and then call Compare, and only writes of the current text draw a new
 * stamp from one process-wide atomic counter.
 */
#include "launcher/model/setting_value.h"

#include <atomic>
#include <utility>

#include "launcher/model/value_text.h"

namespace vyr::launcher {
namespace {

uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

SettingValue::SettingValue(std::string current, std::string saved)
    : current_(std::move(current)), saved_(std::move(saved)), current_stamp_(NextStamp()) {
  Compare();
}

void SettingValue::SetCurrent(std::string text) {
  current_ = std::move(text);
  current_stamp_ = NextStamp();
  Compare();
}

void SettingValue::SetSaved(std::string text) {
  saved_ = std::move(text);
  Compare();
}

void SettingValue::Compare() { changed_ = !ValuesEqual(current_, saved_); }

}  // namespace vyr::launcher
