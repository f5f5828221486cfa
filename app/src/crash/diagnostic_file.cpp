/*
 * Builds the diagnostic XML in memory and saves it as UTF-8. DiagnosticDocument collects the
 * fragments through Section, which lends each writer a buffer and appends what it returns. The
 * home folder is hidden in one last pass over the joined text, so the pass covers each fragment,
 * whichever writer made it. SaveDiagnosticFile converts and writes only that finished text.
 */
#include "app/src/crash/diagnostic_file.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/memstatus.h"
#include "platform/base/path.h"
#include "platform/base/thread.h"
#include "platform/registry/registry.h"
#include "utility/ui/vel_module_list.h"
#include "utility/ui/vel_private_file.h"
#include "utility/ui/vel_reg_dump.h"
#include "utility/ui/vel_system_report.h"

namespace kestrane {
namespace {

constexpr int kSectionCapacity = 65536;
// The largest buffer a fragment is given (a registry tree of many values).
constexpr int kMaxSectionCapacity = kSectionCapacity * 256;
constexpr const WCHAR* kMakerKey = u"Software\\Orvane";

using Writer = std::function<int(WCHAR*, int)>;

// One fragment, in a buffer of the Part's size that grows sixteenfold
// while the fragment fills it (each try writes the fragment again).
void Section(ks::wstring& document, const Writer& write) {
  // Capacities count characters, not bytes: 65,536, then 1,048,576, then 16,777,216.
  for (int capacity = kSectionCapacity; capacity <= kMaxSectionCapacity; capacity *= 16) {
    std::unique_ptr<WCHAR[]> buffer(new WCHAR[static_cast<size_t>(capacity)]);
    const int length = write(buffer.get(), capacity);
    // A length of capacity - 1 means a full buffer and perhaps a cut fragment: 65,535 on the first
    // try is thrown away and written again with the next size. At the largest size the text is
    // taken as it is.
    if (length >= capacity - 1 && capacity < kMaxSectionCapacity) continue;
    if (length > 0) document.append(buffer.get(), static_cast<size_t>(length));
    return;
  }
}

void RegistrySection(ks::wstring& document, HKEY key, const WCHAR* keyPath) {
  // The dump object is made anew for each try, so a retry starts again from the top of the key.
  Section(document, [&](WCHAR* b, int c) { return VelRegDump(key, keyPath).Write(b, c); });
}

void MakerSection(ks::wstring& document, HKEY root, const WCHAR* keyPath) {
  HKEY key = nullptr;
  // A key that is missing or cannot be opened just leaves its section out; the document goes on.
  if (RegOpenKeyExW(root, kMakerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  RegistrySection(document, key, keyPath);
  RegCloseKey(key);
}

bool IsNameCharacter(WCHAR c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
         c == u'_' || c == u'-';
}

}  // namespace

CrashReportPaths MakeCrashReportPaths() {
  std::string folder = "/tmp";
  if (const char* temporary = std::getenv("TMPDIR"); temporary && *temporary) folder = temporary;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Trailing slashes are gone by now, so "/var/tmp/" gives "/var/tmp/KSDG_1347.xml".
  // RunCrashReporter tests for this same ending, so a change of the name must be made there too.
  const ks::wstring base = ks::ToUtf16(folder) + u"/KSDG_" + kCrashBuild;
  return {base + u".mdmp", base + u".xml"};
}

ks::wstring HideHomeFolder(ks::wstring text, ks::wstring_view home) {
  while (home.size() > 1 && home.back() == u'/') home.remove_suffix(1);
  // A home of "/" would otherwise turn each slash of the document into "~".
  if (home.size() <= 1) return text;
  ks::wstring hidden;
  hidden.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(home); at != ks::wstring::npos; at = text.find(home, at)) {
    const size_t end = at + home.size();
    // The match must end where a name ends: with the home "/home/u1", "/home/u1/x" becomes "~/x"
    // but "/home/u10/x" stays. A skipped match is not copied here; "from" stays behind, so the
    // next append or the final one takes it along.
    if (end < text.size() && IsNameCharacter(text[end])) {
      at = end;
      continue;
    }
    hidden.append(text, from, at - from);
    hidden += u'~';
    from = at = end;
  }
  hidden.append(text, from, ks::wstring::npos);
  return hidden;
}

ks::wstring DiagnosticDocument() {
  ks::wstring document = u"<?xml version=\"1.0\"?>\n<kspdiag>\n";
  Section(document, [](WCHAR* b, int c) { return VelWriteModuleList(GetCurrentProcessId(), b, c); });
  SYSTEM_INFO system;
  VelGetSystemInfo(system);
  Section(document, [&](WCHAR* b, int c) { return VelWriteSystemInfo(system, b, c); });
  OSVERSIONINFOW version;
  VelGetVersionInfo(version);
  Section(document, [&](WCHAR* b, int c) { return VelWriteOsVersionInfo(version, b, c); });
  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  Section(document, [&](WCHAR* b, int c) { return VelWriteMemoryStatus(memory, b, c); });
  MakerSection(document, HKEY_CURRENT_USER, u"HKCU\\Software\\Orvane");
  MakerSection(document, HKEY_LOCAL_MACHINE, u"HKLM\\Software\\Orvane");
  Section(document, [](WCHAR* b, int c) { return VelWriteVideoDriverInfo(b, c); });
  // The opened key belongs to this function and is closed once its section is written.
  if (HKEY device = VelOpenVideoDriverKey()) {
    RegistrySection(document, device, u"HKLM\\[DeviceVideo]");
    RegCloseKey(device);
  }
  // Puts the closing tag on its own line whatever the last fragment ended with. The document is
  // never empty here, as it starts with the declaration, so back() is valid.
  if (document.back() != u'\n') document += u'\n';
  document += u"</kspdiag>\n";
  const char* home = std::getenv("HOME");
  return home ? HideHomeFolder(std::move(document), ks::ToUtf16(home)) : document;
}

HRESULT SaveDiagnosticFile(const ks::wstring& path) {
  std::string local;
  // The path is resolved first, so an unusable one fails before the whole document is built.
  if (ks::ToLocalPath(path, local) != ERROR_SUCCESS) return E_INVALIDARG;
  const std::string utf8 = ks::ToUtf8(DiagnosticDocument());
  DWORD error = 0;
  const int fd = VelOpenPrivateFile(local, error);
  if (fd < 0) return HRESULT_FROM_WIN32(error);
  const bool written = VelWriteAll(fd, utf8.data(), utf8.size());
  close(fd);
  // An incomplete write gives E_FAIL, which ShowCannotCreate reports without a system reason.
  return written ? S_OK : E_FAIL;
}

}  // namespace kestrane
