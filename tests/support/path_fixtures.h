#pragma once
// Paths that make the launcher's file handling meet what the system allows but rarely shows:
// a name that UTF-8 can't hold, and a folder that can't be looked into.
#ifndef _WIN32
#include <sys/fsuid.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

namespace vyr::testing {

// A file or folder name that UTF-8 can't hold: on Windows an unpaired UTF-16 surrogate,
// which Windows allows in names; on POSIX a byte that no UTF-8 text has.
inline std::filesystem::path NotUtf8Name() {
#ifdef _WIN32
  return std::filesystem::path(std::wstring(L"Spiel ") + wchar_t{0xD800} + L" x");
#else
  return std::filesystem::path("Spiel \xFF x");
#endif
}

// What path_to_utf8 makes of NotUtf8Name().
inline constexpr const char* kNotUtf8NameText = "Spiel \xEF\xBF\xBD x";

#ifndef _WIN32
// Files are looked at as the user nobody for the scope, so that a folder without search
// permission refuses the look also when the tests run as root (whose file access checks
// nothing): the thread's filesystem user, and with it root's file capabilities, change.
class LookAsNobody {
 public:
  LookAsNobody() : before_(static_cast<uid_t>(setfsuid(kNobody))) {}
  ~LookAsNobody() { setfsuid(before_); }
  LookAsNobody(const LookAsNobody&) = delete;
  LookAsNobody& operator=(const LookAsNobody&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  uid_t before_;
};
#endif

}  // namespace vyr::testing
