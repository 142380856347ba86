#ifndef _WIN32
#include "vyr/core/child_process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vyr::launcher {

namespace {

// Owns the spawn attributes and file actions for one call.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  int error = 0;

  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  void Check(int result) {
    if (error == 0) error = result;
  }
};

}  // namespace

int SpawnChild(const std::filesystem::path& program, bool search_path,
               const std::vector<std::string>& args, const std::filesystem::path& dir,
               pid_t& pid) {
  SpawnSetup setup;
  // The child gets default handlers for every signal and blocks none, whatever the
  // launcher's threads (SDL, the Vulkan driver) set up for themselves.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  setup.Check(posix_spawnattr_setsigdefault(&setup.attr, &all));
  setup.Check(posix_spawnattr_setsigmask(&setup.attr, &none));
  setup.Check(posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
  if (!dir.empty()) setup.Check(posix_spawn_file_actions_addchdir_np(&setup.actions, dir.c_str()));
  setup.Check(posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3));
  if (setup.error != 0) return setup.error;

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // A relative program path would be resolved in the child's new working directory.
  std::error_code ec;
  const bool has_slash = program.native().find('/') != std::string::npos;
  const std::filesystem::path resolved =
      has_slash && program.is_relative() ? std::filesystem::absolute(program, ec) : program;

  pid_t child = 0;
  const int result = search_path ? posix_spawnp(&child, resolved.c_str(), &setup.actions,
                                                &setup.attr, argv.data(), environ)
                                 : posix_spawn(&child, resolved.c_str(), &setup.actions,
                                               &setup.attr, argv.data(), environ);
  if (result == 0) pid = child;
  return result;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid, &status, 0);
  } while (result == -1 && errno == EINTR);
  if (result != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace vyr::launcher
#endif
