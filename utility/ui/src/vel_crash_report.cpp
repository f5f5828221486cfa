/*
 * Writes an XML report about the machine, registry settings, loaded modules and, if given, an
 * exception, and installs signal handlers that save such a report with a minidump on a crash.
 * VelInstallCrashHandler prepares the file names and a separate stack in advance. OnFault then
 * translates the signal into an exception record, calls the same save function that ordinary
 * callers can use, and ends the process. The report is assembled in memory section by section and
 * converted to UTF-8 before it reaches the file.
 */
#include "utility/ui/vel_crash_report.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>

#include "platform/base/memstatus.h"
#include "platform/base/path.h"
#include "platform/base/thread.h"
#include "platform/registry/registry.h"
#include "utility/ui/vel_module_list.h"
#include "utility/ui/vel_reg_dump.h"
#include "utility/ui/vel_system_report.h"
#include "utility/ui/vel_private_file.h"
#include "utility/ui/src/vel_report_text.h"

namespace {

constexpr int kReportCapacity = 512 * 1024;
constexpr int kSectionCapacity = 128 * 1024;
constexpr const WCHAR* kProductKey = u"Software\\Orvane";

// One section written by `write` into a scratch buffer, then appended.
template <class F>
void Section(VelReportText& text, F write) {
  // On the heap because 128 * 1024 two-byte characters take 256 KB, as much as the whole alternate
  // stack the crash handler runs on.
  std::unique_ptr<WCHAR[]> scratch(new WCHAR[kSectionCapacity]);
  const int length = write(scratch.get(), kSectionCapacity);
  // A writer that returns zero or a negative length simply leaves its section out of the report.
  if (length > 0) text.Append(ks::wstring_view(scratch.get(), static_cast<size_t>(length)));
}

void RegistrySection(VelReportText& text, HKEY root, const WCHAR* rootName) {
  HKEY key = nullptr;
  // A missing or unreadable key is no error; the report goes on without this section.
  if (RegOpenKeyExW(root, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  const ks::wstring path = ks::wstring(rootName) + u"\\" + kProductKey;
  Section(text, [&](WCHAR* buffer, int capacity) { return VelRegDump(key, path.c_str()).Write(buffer, capacity); });
  RegCloseKey(key);
}

struct CrashTarget {
  ks::wstring report;
  ks::wstring dump;
};
// Stays null until VelInstallCrashHandler has run; OnFault writes nothing while it is null.
CrashTarget* g_target = nullptr;

DWORD CodeOf(int signal) {
  switch (signal) {
    case SIGSEGV: return kVelAccessViolation;
    case SIGBUS: return kVelInPageError;
    case SIGILL: return kVelIllegalInstruction;
    case SIGFPE: return kVelDivideByZero;
    default: return kVelAbort;
  }
}

void OnFault(int signal, siginfo_t* info, void*) {
  // Writing the report allocates; if the fault left the allocator locked the
  // writer would block for ever. A watchdog ends the process regardless.
  ::signal(SIGALRM, SIG_DFL);
  // Ten seconds for both files together; after that SIGALRM's default action kills the process.
  alarm(10);
  EXCEPTION_RECORD record{};
  record.ExceptionCode = CodeOf(signal);
  record.ExceptionAddress = info ? info->si_addr : nullptr;
  EXCEPTION_POINTERS pointers{&record, nullptr};
  if (g_target) {
    const DWORD thread = GetCurrentThreadId();
    // The text report goes first, so it is already on disk if the dump hangs until the alarm
    // fires.
    VelSaveDiagnosticReport(g_target->report.c_str(), &pointers, thread);
    VelWriteMiniDump(MiniDumpNormal, thread, g_target->dump.c_str(), &pointers);
  }
  // Leaves without running exit handlers or static destructors, which could trip over the damaged
  // state. The status follows the shell convention: SIGSEGV is 11, giving 139.
  _exit(128 + signal);
}

}  // namespace

int VelWriteDiagnosticReport(const EXCEPTION_POINTERS* exception, DWORD threadId, WCHAR* buffer, int capacity) {
  VelReportText text(buffer, capacity);
  text.Append(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<crashreport>\n");
  // Without an exception the element is left out, so a report can also be written for a healthy
  // process.
  if (exception && exception->ExceptionRecord)
    text.Format("<exception code=\"0x%08X\" address=\"%08llX\" thread=\"%u\"/>\n",
                exception->ExceptionRecord->ExceptionCode,
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(exception->ExceptionRecord->ExceptionAddress)),
                threadId);
  SYSTEM_INFO system;
  VelGetSystemInfo(system);
  Section(text, [&](WCHAR* b, int c) { return VelWriteSystemInfo(system, b, c); });
  OSVERSIONINFOW version;
  VelGetVersionInfo(version);
  Section(text, [&](WCHAR* b, int c) { return VelWriteOsVersionInfo(version, b, c); });
  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  Section(text, [&](WCHAR* b, int c) { return VelWriteMemoryStatus(memory, b, c); });
  Section(text, [&](WCHAR* b, int c) { return VelWriteVideoDriverInfo(b, c); });
  RegistrySection(text, HKEY_LOCAL_MACHINE, u"HKEY_LOCAL_MACHINE");
  RegistrySection(text, HKEY_CURRENT_USER, u"HKEY_CURRENT_USER");
  Section(text, [&](WCHAR* b, int c) { return VelWriteModuleList(GetCurrentProcessId(), b, c); });
  text.Append(u"</crashreport>\n");
  return text.Length();
}

HRESULT VelSaveDiagnosticReport(const WCHAR* path, const EXCEPTION_POINTERS* exception, DWORD threadId) {
  std::string local;
  if (!path || ks::ToLocalPath(ks::WView(path), local) != ERROR_SUCCESS) return E_INVALIDARG;
  std::unique_ptr<WCHAR[]> buffer(new WCHAR[kReportCapacity]);
  const int length = VelWriteDiagnosticReport(exception, threadId, buffer.get(), kReportCapacity);
  const std::string utf8 = ks::ToUtf8(ks::wstring_view(buffer.get(), static_cast<size_t>(length)));
  DWORD error = 0;
  const int fd = VelOpenPrivateFile(local, error);
  // Packs a system error code into a Win32 HRESULT: code 5 becomes 0x80070005.
  if (fd < 0) return static_cast<HRESULT>((error & 0xFFFF) | 0x80070000);
  const bool ok = VelWriteAll(fd, utf8.data(), utf8.size());
  close(fd);
  return ok ? S_OK : E_FAIL;
}

bool VelInstallCrashHandler(const WCHAR* folder, const WCHAR* name) {
  if (!folder || !name) return false;
  // Static because the handler reaches it through g_target long after this call returns. A second
  // call replaces the names.
  static CrashTarget target;
  const ks::wstring base = ks::wstring(ks::WView(folder)) + u"/" + ks::wstring(ks::WView(name));
  target.report = base + u".xml";
  target.dump = base + u".dmp";
  // Set before the handlers are installed, so that a fault right afterwards already finds its file
  // names.
  g_target = &target;
  // The handler runs on its own stack, so a stack overflow is reported too.
  static std::unique_ptr<char[]> stack(new char[256 * 1024]);
  stack_t alternate{};
  alternate.ss_sp = stack.get();
  alternate.ss_size = 256 * 1024;
  sigaltstack(&alternate, nullptr);
  struct sigaction action{};
  action.sa_sigaction = OnFault;
  // SA_RESETHAND restores the default action on entry, so the same signal raised again does not
  // re-enter OnFault.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  bool ok = true;
  // sigaction stands left of the && so that one failure does not skip the remaining signals; the
  // result is still false.
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ok = sigaction(signal, &action, nullptr) == 0 && ok;
  return ok;
}
