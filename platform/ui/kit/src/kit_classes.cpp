// The kit's class table: one row per class, its id, the name a host window
// creates it by (none for a class that is no control) and its class object.
// A new class of the kit adds its row here.
#include "platform/ui/kit/kit_classes.h"

#include <mutex>

#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/classfactory.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/kit/src/command_bars_control.h"
#include "platform/ui/kit/src/command_bars_settings.h"
#include "platform/ui/kit/src/shortcut_bar_control.h"
#include "platform/ui/kit/src/tab_control.h"
#include "platform/ui/kit/src/tab_global_settings.h"

namespace ks::ui::kit {
namespace {

struct KitClass {
  const CLSID* clsid;
  const WCHAR* controlName;
  HRESULT (*classObject)(REFIID riid, void** ppv);
};

const KitClass kKitClasses[] = {
    {&CLSID_KsTabStrip, kKsTabStripName, ClassFactory<TabControl>::GetClassObject},
    {&CLSID_KsTabGlobalSettings, nullptr, ClassFactory<TabGlobalSettings>::GetClassObject},
    {&CLSID_KsCommandBars, kKsCommandBarsName, ClassFactory<CommandBarsControl>::GetClassObject},
    {&CLSID_KsCommandBarsGlobalSettings, nullptr, ClassFactory<CommandBarsGlobalSettings>::GetClassObject},
    {&CLSID_KsShortcutBar, kKsShortcutBarName, ClassFactory<ShortcutBarControl>::GetClassObject},
    {&CLSID_KsShortcutCaption, kKsShortcutCaptionName, ClassFactory<ShortcutCaptionControl>::GetClassObject},
    {&CLSID_KsShortcutBarGlobalSettings, nullptr, ClassFactory<ShortcutBarGlobalSettings>::GetClassObject},
};

}  // namespace

void RegisterKitClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const KitClass& kit : kKitClasses) {
      ComPtr<IUnknown> factory;
      if (FAILED(kit.classObject(IidOf<IClassFactory>(), factory.PutVoid()))) continue;
      DWORD cookie = 0;
      CoRegisterClassObject(*kit.clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
      if (kit.controlName) RegisterControlClassName(kit.controlName, *kit.clsid);
    }
  });
}

}  // namespace ks::ui::kit
