#include "vyr/core/file_lock.h"

#include <algorithm>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <fmt/format.h>

#include "vyr/core/win32_error.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vyr::filesystem {
namespace {

using Clock = std::chrono::steady_clock;

// How often a lock held by another is tried again while waiting for it.
constexpr std::chrono::milliseconds kRetryInterval{10};

// Whether there is time left to wait until `deadline`; waits one interval (less at the end).
bool WaitABit(Clock::time_point deadline) {
  const Clock::time_point now = Clock::now();
  if (now >= deadline) return false;
  std::this_thread::sleep_for(
      std::min<Clock::duration>(kRetryInterval, deadline - now));
  return true;
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept { *this = std::move(other); }

FolderLock::~FolderLock() { Release(); }

#ifdef _WIN32

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    mutex_ = std::exchange(other.mutex_, nullptr);
  }
  return *this;
}

bool FolderLock::held() const { return mutex_ != nullptr; }

void FolderLock::Release() {
  if (mutex_ == nullptr) return;
  ReleaseMutex(mutex_);
  CloseHandle(mutex_);
  mutex_ = nullptr;
}

namespace {

// The mutex's name: the folder's identity (its volume and file index), which every spelling
// of its path, through links or other drive letters, shares.
std::wstring MutexName(const std::filesystem::path& folder, std::error_code& why) {
  const HANDLE handle = CreateFileW(folder.empty() ? L"." : folder.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    why = Win32ErrorCode(GetLastError());
    return {};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info);
  const DWORD code = GetLastError();
  CloseHandle(handle);
  if (!known) {
    why = Win32ErrorCode(code);
    return {};
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    why = std::make_error_code(std::errc::not_a_directory);
    return {};
  }
  const std::string name =
      fmt::format("Global\\vyr-folder-lock-{:08x}-{:08x}{:08x}", info.dwVolumeSerialNumber,
                  info.nFileIndexHigh, info.nFileIndexLow);
  return std::wstring(name.begin(), name.end());  // ASCII
}

}  // namespace

FolderLock LockFolder(const std::filesystem::path& folder, std::chrono::milliseconds most,
                      std::error_code& why, const std::function<void()>& waiting) {
  const std::wstring name = MutexName(folder, why);
  if (name.empty()) return {};
  const Clock::time_point deadline = Clock::now() + most;
  bool told = false;
  const auto tell = [&] {
    if (!told && waiting) waiting();
    told = true;
  };
  for (;;) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
      // Another user's mutex, which exists only while that user's program holds or waits for it.
      const DWORD code = GetLastError();
      if (code != ERROR_ACCESS_DENIED) {
        why = Win32ErrorCode(code);
        return {};
      }
      tell();
      if (!WaitABit(deadline)) break;
      continue;
    }
    DWORD result = WaitForSingleObject(mutex, 0);
    if (result == WAIT_TIMEOUT) {
      tell();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::max<Clock::duration>(deadline - Clock::now(), Clock::duration::zero()));
      result = WaitForSingleObject(mutex, static_cast<DWORD>(left.count()));
    }
    // WAIT_ABANDONED: its holder ended without releasing it, and the lock is this thread's now.
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
      FolderLock lock;
      lock.mutex_ = mutex;
      return lock;
    }
    const DWORD code = GetLastError();
    CloseHandle(mutex);
    if (result == WAIT_TIMEOUT) break;
    why = Win32ErrorCode(code);
    return {};
  }
  why = std::make_error_code(std::errc::timed_out);
  return {};
}

#else

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool FolderLock::held() const { return fd_ >= 0; }

void FolderLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the last descriptor of the open file releases its lock
  fd_ = -1;
}

FolderLock LockFolder(const std::filesystem::path& folder, std::chrono::milliseconds most,
                      std::error_code& why, const std::function<void()>& waiting) {
  FolderLock lock;
  do {
    lock.fd_ = open(folder.empty() ? "." : folder.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  } while (lock.fd_ < 0 && errno == EINTR);
  if (lock.fd_ < 0) {
    why = std::error_code(errno, std::generic_category());
    return {};
  }
  const Clock::time_point deadline = Clock::now() + most;
  bool told = false;
  for (;;) {
    if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      why = std::error_code(errno, std::generic_category());
      return {};
    }
    if (!told && waiting) waiting();
    told = true;
    if (!WaitABit(deadline)) break;
  }
  why = std::make_error_code(std::errc::timed_out);
  return {};
}

#endif

}  // namespace vyr::filesystem
