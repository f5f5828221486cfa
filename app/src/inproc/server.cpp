// libKestranePro.so: the program's core as an in-process server, so that a
// caller's own process can make "KestranePro.Application",
// "KestranePro.Components" and the reader control "Kestrane3.KestraneProAx"
// by ProgID (their class keys name it as InprocServer32 beside the
// program's LocalServer32). The program registers it; this file has no
// registration of its own. An Application or Components object made here
// attaches to this process's running application: the one the first
// reader control made here hosts.
#include <vector>

#include "app/kestrane_ids.h"
#include "app/src/automation/automation_classes.h"
#include "app/src/reader/reader_class.h"
#include "platform/base/export.h"
#include "platform/com/server.h"

namespace {

const std::vector<kestrane::ObjectMapEntry>& Classes() {
  static const std::vector<kestrane::ObjectMapEntry> classes = [] {
    std::vector<kestrane::ObjectMapEntry> map;
    kestrane::AddAutomationClasses(map);
    kestrane::AddReaderClass(map);
    return map;
  }();
  return classes;
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  for (const kestrane::ObjectMapEntry& entry : Classes())
    if (IsEqualGUID(*entry.clsid, rclsid)) return entry.getClassObject(riid, ppv);
  return CLASS_E_CLASSNOTAVAILABLE;
}

KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
