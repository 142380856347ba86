#include "vyr/core/child_process.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <unistd.h>
#endif

namespace vyr {
namespace {

TEST(AppendQuotedArgument, QuotesAsTheCRuntimeSplits) {
  struct Case {
    std::wstring line, arg, expected;
  };
  const Case cases[] = {
      {L"", L"plain", L"plain"},
      {L"", L"", L"\"\""},
      {L"", L"C:\\dir\\file\\", L"C:\\dir\\file\\"},  // backslashes alone need no quoting
      {L"", L"a b\\c", L"\"a b\\c\""},
      {L"", L"tab\there", L"\"tab\there\""},
      {L"", L"new\nline\v", L"new\nline\v"},
      {L"", L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"", L"a\\\"b", L"\"a\\\\\\\"b\""},  // one backslash before a quote: three
      {L"", L"a b\\", L"\"a b\\\\\""},      // a trailing backslash doubles
      {L"", L"a b\\\\", L"\"a b\\\\\\\\\""},
      {L"", L"C:\\Program Files\\Game\\kestrel.exe", L"\"C:\\Program Files\\Game\\kestrel.exe\""},
      {L"exe", L"--safe-mode", L"exe --safe-mode"},
      {L"exe", L"", L"exe \"\""},
  };
  for (const Case& c : cases) {
    std::wstring line = c.line;
    AppendQuotedArgument(line, c.arg);
    EXPECT_EQ(line, c.expected) << std::string(c.arg.begin(), c.arg.end());
  }
}

#ifndef _WIN32
// The launcher ignores SIGPIPE for its own log; the game still starts with the default action:
// writing into a pipe that has no reader ends it by SIGPIPE, as it would started on its own.
TEST(SpawnChild, ChildWritingToAPipeWithoutReaderEndsBySigpipe) {
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  // The child's standard output is this process's: the pipe, for the spawn only.
  std::fflush(stdout);
  const int saved_stdout = dup(STDOUT_FILENO);
  ASSERT_EQ(dup2(ends[1], STDOUT_FILENO), STDOUT_FILENO);
  close(ends[1]);
  ChildId child = kNoChild;
  const int result = SpawnChild("echo", true, {"into a pipe without reader"}, {}, child);
  dup2(saved_stdout, STDOUT_FILENO);
  close(saved_stdout);
  sigaction(SIGPIPE, &previous, nullptr);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(WaitForChild(child), 128 + SIGPIPE);
}
#endif

}  // namespace
}  // namespace vyr
