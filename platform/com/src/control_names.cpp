#include "platform/com/control_names.h"

#include <map>
#include <mutex>

#include "platform/base/wstr.h"

namespace ks {

namespace {

struct ControlNames {
  std::mutex lock;
  std::map<wstring, CLSID> byName;
};

// Never destroyed: host windows may look names up while the process ends.
ControlNames& Names() {
  static auto* names = new ControlNames();
  return *names;
}

}  // namespace

void RegisterControlClassName(const WCHAR* name, REFCLSID clsid) {
  if (!name || !*name) return;
  ControlNames& names = Names();
  std::lock_guard<std::mutex> hold(names.lock);
  names.byName[wstring(WView(name))] = clsid;
}

bool FindControlClassName(const WCHAR* name, CLSID& clsid) {
  if (!name || !*name) return false;
  ControlNames& names = Names();
  std::lock_guard<std::mutex> hold(names.lock);
  auto found = names.byName.find(wstring(WView(name)));
  if (found == names.byName.end()) return false;
  clsid = found->second;
  return true;
}

}  // namespace ks
