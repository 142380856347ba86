#include "vyr/core/child_process.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vyr
