#pragma once
// Things that can stand where the launcher expects a file (POSIX): a FIFO, a socket, a link
// to an endless device, a folder; and a guard that turns a call blocking for ever into a
// failed test.
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vyr::testing {

struct SpecialFile {
  const char* name;
  void (*make)(const std::filesystem::path& path);
};

inline void MakeFolder(const std::filesystem::path& path) {
  std::filesystem::create_directory(path);
}

#ifndef _WIN32
inline void MakeFifo(const std::filesystem::path& path) {
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

inline void MakeSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.native().size(), sizeof address.sun_path) << path;
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
  ASSERT_EQ(bound, 0) << path;
}

inline void MakeDeviceLink(const std::filesystem::path& path) {
  std::filesystem::create_symlink("/dev/zero", path);
}

#endif

// Neither a regular file nor a folder. None on Windows, whose devices and pipes have no
// names in a folder (tests/vyr/core/replace_file_windows_test.cpp reads NUL and a pipe).
inline const std::vector<SpecialFile>& SpecialFiles() {
  static const std::vector<SpecialFile> files = {
#ifndef _WIN32
      {"FIFO", MakeFifo},
      {"socket", MakeSocket},
      {"link to the zero device", MakeDeviceLink},
#endif
  };
  return files;
}

// Ends the test program with SIGALRM when the scope lasts longer than `seconds`, so that a
// call that blocks for ever (opening a FIFO for reading waits for a writer) fails the test
// instead of hanging it.
class HangGuard {
 public:
#ifndef _WIN32
  explicit HangGuard(unsigned seconds = 60) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
#else
  explicit HangGuard(unsigned = 60) {}
#endif
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace vyr::testing
