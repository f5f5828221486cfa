/*
 * Answers the add-in callbacks by describing their arguments in a line of text and handing it to
 * Log, which looks up the file in the registry and appends to it. No state is kept between calls,
 * and a failure to log does not change the HRESULT returned to the caller.
 */
#include "examples/sample-addin/connect.h"

#include <cstdio>

#include "examples/sample-addin/sample_addin_ids.h"
#include "platform/base/wstr.h"
#include "platform/com/safearray.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"

namespace sample_addin {
namespace {

// The starting bounds make an absent array count 0, as -1 - 0 + 1 = 0; bounds 1 to 3 give 3. Only
// the first dimension is counted.
std::string CustomCount(SAFEARRAY** custom) {
  LONG low = 0, high = -1;
  if (custom && *custom) {
    SafeArrayGetLBound(*custom, 1, &low);
    SafeArrayGetUBound(*custom, 1, &high);
  }
  return std::to_string(high - low + 1);
}

// The "LogFile" value of the add-in's key; empty when there is none.
ks::wstring LogFilePath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSampleAddinKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR path[1024] = {};
  // Keeps one zeroed WCHAR out of reach, since a registry string may be stored without its
  // terminator. A value that does not fit makes the query fail and so counts as no path.
  DWORD size = sizeof path - sizeof(WCHAR);
  DWORD type = 0;
  const LONG read = RegQueryValueExW(key, u"LogFile", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return {};
  return ks::wstring(path);
}

// Interface pointers of one object may differ, so COM identity is decided by comparing what
// QueryInterface returns for IUnknown. Null is never the same as anything.
bool SameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  ks::ComPtr<IUnknown> first, second;
  a->QueryInterface(ks::IidOf<IUnknown>(), first.PutVoid());
  b->QueryInterface(ks::IidOf<IUnknown>(), second.PutVoid());
  return first && first == second;
}

}  // namespace

// The path is read anew for each line, so a changed value holds from the next call. A file that
// cannot be opened drops the line silently.
void Connect::Log(const std::string& line) {
  const ks::wstring path = LogFilePath();
  if (path.empty()) return;
  if (FILE* file = std::fopen(ks::ToUtf8(path).c_str(), "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

HRESULT Connect::OnConnection(IDispatch* application, ext_ConnectMode mode, IDispatch* addin, SAFEARRAY** custom) {
  Log("OnConnection mode " + std::to_string(mode) + " application " + (application ? "yes" : "no") + " self " +
      (SameObject(addin, static_cast<IDTExtensibility2*>(this)) ? "yes" : "no") + " custom " + CustomCount(custom));
  return S_OK;
}

HRESULT Connect::OnDisconnection(ext_DisconnectMode mode, SAFEARRAY** custom) {
  Log("OnDisconnection mode " + std::to_string(mode) + " custom " + CustomCount(custom));
  return S_OK;
}

HRESULT Connect::OnAddInsUpdate(SAFEARRAY** custom) {
  Log("OnAddInsUpdate custom " + CustomCount(custom));
  return S_OK;
}

HRESULT Connect::OnStartupComplete(SAFEARRAY** custom) {
  Log("OnStartupComplete custom " + CustomCount(custom));
  return S_OK;
}

HRESULT Connect::OnBeginShutdown(SAFEARRAY** custom) {
  Log("OnBeginShutdown custom " + CustomCount(custom));
  return S_OK;
}

HRESULT Connect::Setup(LONG hwndParent, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  // The handle arrives as a 32-bit LONG and is widened to pointer size before the cast.
  HWND parent = reinterpret_cast<HWND>(static_cast<intptr_t>(hwndParent));
  const int answer = MessageBoxW(parent, u"The sample add-in has nothing to set up.", u"Kestrane Sample Add-in",
                                 MB_OK | MB_ICONINFORMATION);
  // Written only after the message box has closed, because the line includes its answer.
  Log("Setup parent " + std::to_string(hwndParent) + " answer " + std::to_string(answer));
  *result = VARIANT_FALSE;
  return S_OK;
}

}  // namespace sample_addin
