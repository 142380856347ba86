#pragma once
// The key-binding rows' summaries as drawn (cut to the row), kept between frames: making
// one reads the value's first names and measures the text, which a frame need not repeat.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "launcher/model/setting_value.h"

namespace vyr::launcher {

class KeySummaryCache {
 public:
  struct Inputs {
    const SettingValue& value;  // the row's
    std::string_view shown;     // what the row shows (its current value unless locked)
    float limit;                // the widest the summary may be drawn
    const void* font;           // the font it is measured in, and its size
    float font_size;
  };
  // The row's summary: `make(shown)` when the value was written, the row shows another
  // text, or the room or the font differ since it was made; else the one made then.
  const std::string& Get(size_t row_index, const Inputs& in,
                         const std::function<std::string(std::string_view)>& make);

 private:
  struct Entry {
    bool made = false;
    uint64_t current_stamp = 0;
    bool shows_current = false;
    std::string shown;  // when not the current value
    float limit = 0;
    const void* font = nullptr;
    float font_size = 0;
    std::string summary;
  };
  std::unordered_map<size_t, Entry> entries_;
};

}  // namespace vyr::launcher
