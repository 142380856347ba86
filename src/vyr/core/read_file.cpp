#include "vyr/core/read_file.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>

#include <iterator>
#include <string_view>

#include "vyr/core/win32_error.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vyr::filesystem {
namespace {

class ReadFileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "read_file"; }
  std::string message(int) const override { return "Not a regular file"; }
};

bool Fail(std::error_code* why, std::error_code reason) {
  if (why != nullptr) *why = reason;
  return false;
}

std::error_code TooLarge() { return std::make_error_code(std::errc::file_too_large); }

// Reads what `read` gives (a count, 0 at the end) straight into the buffer until the end: the
// size the file had when opened, plus room to see the end without growing.
template <typename ReadFn>
bool ReadAll(uint64_t size_hint, size_t max_bytes, ReadBuffer& buffer, std::error_code* why,
             ReadFn read) {
  if (size_hint > max_bytes) return Fail(why, TooLarge());
  // At most one byte past the limit: a file that fills it is too large.
  const size_t most = max_bytes == SIZE_MAX ? max_bytes : max_bytes + 1;
  size_t capacity = std::min<size_t>(static_cast<size_t>(size_hint), most - 1) + 1;
  size_t size = 0;
  char* data = buffer.Resize(capacity);
  for (;;) {
    if (data == nullptr) return Fail(why, std::make_error_code(std::errc::not_enough_memory));
    std::error_code failure;
    const size_t count = read(data + size, capacity - size, failure);
    if (failure) return Fail(why, failure);
    if (count == 0) {
      buffer.Resize(size);
      return true;
    }
    size += count;
    if (size > max_bytes) return Fail(why, TooLarge());
    if (size == capacity) {
      // The file grew while read.
      capacity = size + std::min(std::max<size_t>(size, size_t{1} << 16), most - size);
      data = buffer.Resize(capacity);
    }
  }
}

// A string as the buffer: zeroed as it grows, which costs little beside the read.
class StringBuffer final : public ReadBuffer {
 public:
  explicit StringBuffer(std::string& text) : text_(text) {}
  char* Resize(size_t size) override {
    text_.resize(size);
    return text_.data();
  }

 private:
  std::string& text_;
};

#ifdef _WIN32
// The attributes of what a link leads to.
std::error_code FinalAttributes(const std::filesystem::path& path, DWORD& attributes) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Win32ErrorCode(GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info);
  const DWORD code = GetLastError();
  CloseHandle(handle);
  if (!known) return Win32ErrorCode(code);
  attributes = info.dwFileAttributes;
  return {};
}

// What is at the path, links followed, from Windows' own calls: their error alone says
// whether nothing is there (the C runtime's stat calls every failure "missing"). A device
// name ("aux", "con.toml") stands for the device in any folder: its full path is the
// device's own, "\\.\AUX".
std::error_code LookAt(const std::filesystem::path& path, std::filesystem::file_type& type) {
  constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
  wchar_t full[16];
  const DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  const std::wstring_view full_path(full, length < std::size(full) ? length : 0);
  if (full_path.starts_with(kDevicePrefix) &&
      full_path.find(L'\\', kDevicePrefix.size()) == std::wstring_view::npos) {
    type = std::filesystem::file_type::character;
    return {};
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    return Win32ErrorCode(GetLastError());
  }
  DWORD attributes = data.dwFileAttributes;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    if (const std::error_code error = FinalAttributes(path, attributes)) return error;
  }
  type = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::filesystem::file_type::directory
                                                       : std::filesystem::file_type::regular;
  return {};
}

struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() { CloseHandle(handle); }
};
#else
std::error_code LookAt(const std::filesystem::path& path, std::filesystem::file_type& type) {
  std::error_code error;
  type = std::filesystem::status(path, error).type();
  return error;
}

struct DescriptorCloser {
  int fd;
  ~DescriptorCloser() { close(fd); }
};
#endif

}  // namespace

std::error_code NotARegularFile() {
  static const ReadFileCategory category;
  return std::error_code(1, category);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code* why,
                                         size_t max_bytes) {
  std::string text;
  StringBuffer buffer(text);
  if (!ReadWholeFileInto(path, buffer, why, max_bytes)) return std::nullopt;
  return text;
}

bool ReadWholeFileInto(const std::filesystem::path& path, ReadBuffer& buffer, std::error_code* why,
                       size_t max_bytes) {
  // Looked at before opening, so that a FIFO or a device is never opened at all (opening a
  // FIFO waits for a writer); the opened file is looked at again in case the path changed.
  std::filesystem::file_type type{};
  if (const std::error_code look_error = LookAt(path, type)) return Fail(why, look_error);
  if (type == std::filesystem::file_type::directory) {
    return Fail(why, std::make_error_code(std::errc::is_a_directory));
  }
  if (type != std::filesystem::file_type::regular) return Fail(why, NotARegularFile());

#ifdef _WIN32
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return Fail(why, code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                         ? std::make_error_code(std::errc::no_such_file_or_directory)
                         : std::error_code(static_cast<int>(code), std::system_category()));
  }
  const HandleCloser closer{handle};
  // A device name such as "CON" or "NUL" opens like a file.
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    return Fail(why, NotARegularFile());
  }
  return ReadAll(static_cast<uint64_t>(size.QuadPart), max_bytes, buffer, why,
                 [handle](char* data, size_t capacity, std::error_code& failure) -> size_t {
                   // One call reads at most what a DWORD counts.
                   const auto chunk = static_cast<DWORD>(std::min<size_t>(capacity, 1u << 30));
                   DWORD count = 0;
                   if (!ReadFile(handle, data, chunk, &count, nullptr)) {
                     failure =
                         std::error_code(static_cast<int>(GetLastError()), std::system_category());
                   }
                   return count;
                 });
#else
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Fail(why, std::error_code(errno, std::generic_category()));
  const DescriptorCloser closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) return Fail(why, std::error_code(errno, std::generic_category()));
  if (!S_ISREG(info.st_mode)) return Fail(why, NotARegularFile());
  // Only the open had to be non-blocking.
  if (const int flags = fcntl(fd, F_GETFL); flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return ReadAll(static_cast<uint64_t>(std::max<off_t>(info.st_size, 0)), max_bytes, buffer, why,
                 [fd](char* data, size_t capacity, std::error_code& failure) -> size_t {
                   for (;;) {
                     const ssize_t count = read(fd, data, capacity);
                     if (count >= 0) return static_cast<size_t>(count);
                     if (errno == EINTR) continue;
                     failure = std::error_code(errno, std::generic_category());
                     return 0;
                   }
                 });
#endif
}

}  // namespace vyr::filesystem
