/*
 * Replaces a file's contents by writing the text to a sibling "<name>.tmp", flushing it to disk
 * and renaming it over the file. On any failure the temporary is removed and `error` gets a
 * message; the Windows and POSIX forms differ only in how they write, flush and rename.
 */
#include "launcher/replace_file.h"

#include <system_error>

#include <fmt/format.h>

#include "vyr/path.h"

#ifdef _WIN32
#include <windows.h>

#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vyr::launcher {
namespace {

std::string ReplaceError(const std::filesystem::path& path, int code) {
  return fmt::format("Can't replace {}: {}", path_to_utf8(path),
                     std::error_code(code, std::system_category()).message());
}

#ifndef _WIN32
// write may take only part of the text, so this loops, retrying on EINTR; a return of 0 counts as
// failure so it can't loop forever.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// So that the rename itself survives a crash.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty parent, from a bare file name, means the current folder.
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
#endif

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view text, std::string& error) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);  // failures show at open
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const std::string cant_write = fmt::format("Can't write {}", path_to_utf8(temporary));

#ifdef _WIN32
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = cant_write;
      return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ignored);
      error = cant_write;
      return false;
    }
  }
  // The stream's flush only reaches the system's cache; reopening the file for FlushFileBuffers
  // puts it on disk before the move. A failed reopen skips only the flush.
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    FlushFileBuffers(handle);
    CloseHandle(handle);
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
    const int code = static_cast<int>(GetLastError());
    std::filesystem::remove(temporary, ignored);
    error = ReplaceError(path, code);
    return false;
  }
  return true;
#else
  struct stat old_file {};
  // An existing regular file passes its permission bits to the new one below; otherwise the file
  // gets 0666 narrowed by the umask.
  const bool keep_mode = stat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);
  // O_NOFOLLOW: a link planted under the temporary name must not redirect the write.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = cant_write;
    return false;
  }
  // The data and mode reach the disk before the rename makes them visible; close runs even after a
  // failure so the descriptor is always released.
  bool written = WriteAll(fd, text) && (!keep_mode || fchmod(fd, old_file.st_mode & 07777) == 0) &&
                 fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written) {
    unlink(temporary.c_str());
    error = cant_write;
    return false;
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    unlink(temporary.c_str());
    error = ReplaceError(path, code);
    return false;
  }
  // Not checked: the new contents are already in place.
  SyncFolder(path.parent_path());
  return true;
#endif
}

}  // namespace vyr::launcher
