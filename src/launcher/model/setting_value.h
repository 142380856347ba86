#pragma once
// The value of one settings row: what the control shows and edits (`current`) beside
// what the row's settings file holds as far as the launcher knows (`saved`). Both are
// value texts; the row is changed while they differ by ValuesEqual. Values can be as long
// as a settings file, so every write goes through a setter that decides "changed" once,
// and the frames that ask it compare nothing.
#include <cstdint>
#include <string>

namespace vyr::launcher {

class SettingValue {
 public:
  SettingValue() = default;
  SettingValue(std::string current, std::string saved);

  const std::string& current() const { return current_; }
  const std::string& saved() const { return saved_; }
  // Whether current and saved differ by ValuesEqual.
  bool changed() const { return changed_; }
  // Which write made the current text: no two writes of any value share one, copies keep
  // it. A cache of what is made from the text can key on it instead of comparing the text.
  uint64_t current_stamp() const { return current_stamp_; }

  void SetCurrent(std::string text);
  void SetSaved(std::string text);

 private:
  void Compare();

  std::string current_;
  std::string saved_;
  bool changed_ = false;
  uint64_t current_stamp_ = 0;  // 0: never written, current is empty
};

}  // namespace vyr::launcher
