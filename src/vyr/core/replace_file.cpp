#include "vyr/core/replace_file.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "vyr/core/final_file.h"
#include "vyr/core/path.h"

#ifdef _WIN32
#include <windows.h>

#include "vyr/core/win32_error.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vyr::filesystem {
namespace {

// Names tried for the temporary file before giving up.
constexpr int kTemporaryNameAttempts = 16;

std::string WriteError(const std::filesystem::path& temporary) {
  return fmt::format("Can't write {}", path_to_utf8(temporary));
}

std::string ReplaceError(const std::filesystem::path& path, std::error_code code) {
  return fmt::format("Can't replace {}: {}", path_to_utf8(path), code.message());
}

// A path that the messages can't name exactly is never written (nor its folders made): the
// player couldn't tell which file it was.
std::string NotUnicodeError(const std::filesystem::path& path) {
  return fmt::format("Can't replace {}: its path isn't valid Unicode", path_to_utf8(path));
}

// The temporary file's name for the given attempt: "<file>.tmp" first, then random ones.
std::filesystem::path TemporaryName(const std::filesystem::path& file, int attempt) {
  std::filesystem::path name = file;
  name += ".tmp";
  if (attempt == 0) return name;
  // Exclusive creation makes any name safe; the clock only spreads the names out, and
  // never throws as a random device may.
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937_64 random(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) +
      static_cast<uint64_t>(attempt));
  std::string suffix = ".";
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  name += suffix;
  return name;
}

#ifndef _WIN32
// A file that its owner may not write, or that this process may not write, is one the
// player keeps as it is. The rename would replace it all the same (it needs only the
// folder), and root may write any file, so its owner's write bit decides for root too.
std::error_code ReadOnlyError(const std::filesystem::path& file) {
  struct stat status {};
  if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    return std::error_code(errno, std::generic_category());
  }
  if ((status.st_mode & S_IWUSR) == 0) return std::make_error_code(std::errc::permission_denied);
  return {};
}

// A new file, created here and now: an existing name (a file, a link, a FIFO) is never
// opened. -1 when none could be made; `temporary` is then the last name tried.
int CreateTemporaryFile(const std::filesystem::path& file, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = TemporaryName(file, attempt);
    const int fd = open(temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Gives the temporary file the old file's owner and group, so that a save by another user
// (root) leaves the file its owner's. Where the system refuses the owner (another's file), the
// group alone may still be kept; where it refuses both, the file becomes the saver's as before.
// Called before the mode is set, since a change of owner may clear the set-user and set-group
// bits. True when the group at least is kept.
bool KeepOwner(int fd, const struct stat& old_file) {
  return fchown(fd, old_file.st_uid, old_file.st_gid) == 0 ||
         fchown(fd, static_cast<uid_t>(-1), old_file.st_gid) == 0;
}

// So that the rename itself survives a crash.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
#else
// Windows itself refuses to move a file over one with the read-only attribute; Wine's
// MoveFileExW doesn't, so the attribute is looked at first.
std::error_code ReadOnlyError(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
    return {};
  }
  return Win32ErrorCode(ERROR_ACCESS_DENIED);
}

// What the replacement keeps of the file's attributes, as the POSIX form keeps its mode: hidden,
// system and the like, with the archive bit that marks any changed file. A moved file carries
// its own attributes, not those of the file it replaces. Read-only files are refused before.
DWORD ReplacementAttributes(const std::filesystem::path& file) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_TEMPORARY;
  const DWORD old = GetFileAttributesW(file.c_str());
  if (old == INVALID_FILE_ATTRIBUTES || (old & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      (old & kKept) == 0) {
    return FILE_ATTRIBUTE_NORMAL;
  }
  return (old & kKept) | FILE_ATTRIBUTE_ARCHIVE;
}

HANDLE CreateTemporaryFile(const std::filesystem::path& file, DWORD attributes,
                           std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = TemporaryName(file, attempt);
    const HANDLE handle =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}
#endif

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                         std::string& error) {
  if (!PathFitsUtf8(path)) {
    error = NotUnicodeError(path);
    return false;
  }
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);  // failures show at open
  std::error_code link_error;
  const std::optional<std::filesystem::path> file = FinalFile(path, link_error);
  if (!file) {
    error = ReplaceError(path, link_error);
    return false;
  }
  if (!PathFitsUtf8(*file)) {
    error = NotUnicodeError(*file);
    return false;
  }
  if (const std::error_code read_only = ReadOnlyError(*file)) {
    error = ReplaceError(*file, read_only);
    return false;
  }
  std::filesystem::path temporary;

#ifdef _WIN32
  const DWORD attributes = ReplacementAttributes(*file);
  const HANDLE handle = CreateTemporaryFile(*file, attributes, temporary);
  if (handle == INVALID_HANDLE_VALUE) {
    error = WriteError(temporary);
    return false;
  }
  bool written = WriteAll(handle, text) && FlushFileBuffers(handle);
  written = CloseHandle(handle) && written;
  // CreateFileW leaves some attributes out (not content indexed); set them all again.
  written = written && (attributes == FILE_ATTRIBUTE_NORMAL ||
                        SetFileAttributesW(temporary.c_str(), attributes));
  if (!written) {
    DeleteFileW(temporary.c_str());
    error = WriteError(temporary);
    return false;
  }
  if (!MoveFileExW(temporary.c_str(), file->c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const std::error_code code = Win32ErrorCode(GetLastError());
    DeleteFileW(temporary.c_str());
    error = ReplaceError(*file, code);
    return false;
  }
  return true;
#else
  struct stat old_file {};
  const bool keep_mode = stat(file->c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);
  const int fd = CreateTemporaryFile(*file, temporary);
  if (fd < 0) {
    error = WriteError(temporary);
    return false;
  }
  if (keep_mode) KeepOwner(fd, old_file);
  bool written = WriteAll(fd, text) && (!keep_mode || fchmod(fd, old_file.st_mode & 07777) == 0) &&
                 fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written) {
    unlink(temporary.c_str());
    error = WriteError(temporary);
    return false;
  }
  if (rename(temporary.c_str(), file->c_str()) != 0) {
    const std::error_code code(errno, std::generic_category());
    unlink(temporary.c_str());
    error = ReplaceError(*file, code);
    return false;
  }
  SyncFolder(file->parent_path());
  return true;
#endif
}

}  // namespace vyr::filesystem
