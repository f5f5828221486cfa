// KSOlePluginHolder: the verb plug-ins of an Office OLE object. Every verb
// with a positive number is offered to the plug-ins listed as subkeys (their
// ProgIDs) of "Plugins" under the installed application "Kestrane Reader",
// in the registry's order, until one answers S_OK. The last plug-in created
// is kept and made again only for another class; it is attached to the
// object (SetEmbeddedObject) only for the length of its DoVerb.
//
//   proole::KSOlePluginHolder plugins(holder);
//   HRESULT hr = plugins.DoVerb(1, readerOle, parent, &position);  // S_FALSE: none listed
#pragma once

#include "app/iks_reader.h"
#include "office/kestraneproole/src/kso_ole_base.h"
#include "platform/com/comptr.h"
#include "platform/ui/window_types.h"

namespace proole {

inline constexpr const char16_t* kReaderApplication = u"Kestrane Reader";
inline constexpr const char16_t* kPluginsKey = u"Plugins";

class KSOlePluginHolder {
 public:
  explicit KSOlePluginHolder(KSOOleBase& owner) : owner_(owner) {}
  KSOlePluginHolder(const KSOlePluginHolder&) = delete;
  KSOlePluginHolder& operator=(const KSOlePluginHolder&) = delete;

  // S_OK when a plug-in handled the verb; else the last plug-in's result,
  // or S_FALSE when none is listed (no application or "Plugins" key, or an
  // empty one).
  HRESULT DoVerb(LONG verb, IKSReaderOle* object, HWND parent, const RECT* position);

 private:
  HRESULT CallPlugin(const WCHAR* progId, LONG verb, IKSReaderOle* object, HWND parent, const RECT* position);

  KSOOleBase& owner_;
  ks::ComPtr<IKSReaderPlugin> plugin_;
  CLSID pluginClass_{};
};

}  // namespace proole
