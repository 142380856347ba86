#pragma once
// Reading a whole file: every file the launcher reads (description, settings and font files)
// comes through here.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace vyr::filesystem {

// Every byte of the file; none when it can't be opened or read, when it holds more than
// `max_bytes`, or when it is not a regular file, with the reason in `why`:
// std::errc::no_such_file_or_directory (the code itself) only when the system says nothing is
// there, std::errc::is_a_directory, NotARegularFile() (a FIFO, socket or device, a Windows
// device name such as "aux.toml"), std::errc::file_too_large, or the system's error, also
// when the file couldn't be looked at. Links are followed. Nothing at the path can make it
// block: a FIFO is never read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::error_code* why = nullptr,
                                         size_t max_bytes = SIZE_MAX);

// Room for what ReadWholeFileInto reads: Resize makes the buffer `size` bytes long, keeping
// the bytes it held, and gives its start; null when there is no memory for it.
class ReadBuffer {
 public:
  virtual char* Resize(size_t size) = 0;

 protected:
  ~ReadBuffer() = default;
};

// The same into `buffer`, which ends as long as the file: true when the whole file was read.
// For memory that must come from a given allocator (a library that takes the bytes over).
bool ReadWholeFileInto(const std::filesystem::path& path, ReadBuffer& buffer,
                       std::error_code* why = nullptr, size_t max_bytes = SIZE_MAX);

// The reason for something at a file's place that is neither a regular file nor a folder;
// its message is "Not a regular file".
std::error_code NotARegularFile();

}  // namespace vyr::filesystem
