#pragma once
// A TrueType file in memory with the big-endian reads and writes and the table look-ups that
// tests make and break fonts with.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vyr::testing {

class FontBytes {
 public:
  explicit FontBytes(std::vector<uint8_t> font) : bytes(std::move(font)) {}

  uint32_t Get16(size_t at) const { return bytes.at(at) << 8 | bytes.at(at + 1); }
  uint32_t Get32(size_t at) const { return Get16(at) << 16 | Get16(at + 2); }
  void Put16(size_t at, uint32_t value) {
    bytes.at(at) = static_cast<uint8_t>(value >> 8);
    bytes.at(at + 1) = static_cast<uint8_t>(value);
  }
  void Put32(size_t at, uint32_t value) {
    Put16(at, value >> 16);
    Put16(at + 2, value & 0xFFFF);
  }

  // The offset of the table's record in the directory; 0 (the file's header) when absent.
  size_t Record(std::string_view tag) const {
    for (size_t i = 0; i < Get16(4); ++i) {
      const size_t record = 12 + 16 * i;
      if (std::string_view(reinterpret_cast<const char*>(&bytes.at(record)), 4) == tag) {
        return record;
      }
    }
    return 0;
  }
  size_t Offset(std::string_view tag) const { return Get32(Record(tag) + 8); }
  size_t Length(std::string_view tag) const { return Get32(Record(tag) + 12); }

  std::vector<uint8_t> bytes;
};

}  // namespace vyr::testing
