// Prints the open handles and the working set of every running process whose executable has
// the given name, as Windows counts them, one line each:
//   handles H working_set_kib W
// The handles are counted in the system's handle table (Wine answers a process's own handle
// count with 0). Usage: process_counts NAME.exe   (exit code 1 when no such process runs)
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

// SystemExtendedHandleInformation's records, which winternl.h does not declare.
constexpr auto kSystemExtendedHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(64);
struct HandleEntry {
  PVOID object;
  ULONG_PTR process_id;
  ULONG_PTR handle;
  ULONG granted_access;
  USHORT creator_back_trace_index;
  USHORT object_type_index;
  ULONG attributes;
  ULONG reserved;
};
struct HandleTable {
  ULONG_PTR count;
  ULONG_PTR reserved;
  HandleEntry entries[1];
};

// The system's handle table, or an empty buffer when it can't be read.
std::vector<char> ReadHandleTable() {
  constexpr NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
  std::vector<char> table(1 << 20);
  for (;;) {
    ULONG length = 0;
    NTSTATUS status = NtQuerySystemInformation(kSystemExtendedHandleInformation, table.data(),
                                               ULONG(table.size()), &length);
    if (status == kLengthMismatch && table.size() < (256u << 20)) {
      table.resize(table.size() * 2);
    } else {
      if (status != 0) table.clear();
      return table;
    }
  }
}

size_t HandlesOf(const std::vector<char>& table, DWORD process_id) {
  if (table.empty()) return 0;
  const auto* handles = reinterpret_cast<const HandleTable*>(table.data());
  size_t count = 0;
  for (ULONG_PTR i = 0; i < handles->count; ++i) {
    if (handles->entries[i].process_id == process_id) ++count;
  }
  return count;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: process_counts NAME.exe\n");
    return 2;
  }
  const std::vector<char> table = ReadHandleTable();
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  int found = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, argv[1]) != 0) continue;
    HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
    if (!process) continue;
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(process, &memory, sizeof(memory));
    std::printf("handles %zu working_set_kib %llu\n", HandlesOf(table, entry.th32ProcessID),
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024));
    CloseHandle(process);
    ++found;
  }
  CloseHandle(snapshot);
  return found ? 0 : 1;
}
