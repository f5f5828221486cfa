#include "ui/src/menus/resource_menu.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/menu.h"
#include "ui/src/menus/late_bound.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {
constexpr DISPID kControlsAdd = 2;
constexpr DISPID kControlBeginGroup = 3;
constexpr DISPID kPopupBar = 50;
constexpr DISPID kPopupBarControls = 2;
constexpr LONG kButtonControl = 1;
constexpr LONG kPopupControl = 2;
constexpr size_t kMenuTextLength = 4094;

// The menus of the UI resource module, each loaded once: the module's
// templates never change and it stays loaded for the process, so a popup
// copies the menu loaded the first time instead of parsing its template
// again. A host module's menus are loaded afresh each time (a host may let
// its module go).
HMENU UiModuleMenu(const ks::wstring& resource) {
  HMODULE module = UiResourceModule();
  if (!module) return nullptr;
  static std::mutex lock;
  static auto* const menus = new std::map<std::pair<HMODULE, ks::wstring>, HMENU>();
  std::lock_guard<std::mutex> guard(lock);
  auto key = std::make_pair(module, resource);
  if (const auto found = menus->find(key); found != menus->end()) return found->second;
  HMENU menu = LoadMenuW(module, resource.c_str());
  if (menu) menus->emplace(std::move(key), menu);
  return menu;
}

// The menu of a popup: destroyed after the copy when it was loaded for it
// alone; the option is turned off on every way out.
class LoadedMenu {
 public:
  LoadedMenu(HMENU menu, bool owned) : menu_(menu), owned_(owned) {}
  ~LoadedMenu() {
    if (menu_ && owned_) DestroyMenu(menu_);
    ResetContextResources();
  }
  LoadedMenu(const LoadedMenu&) = delete;
  LoadedMenu& operator=(const LoadedMenu&) = delete;
  HMENU Get() const { return menu_; }

 private:
  HMENU menu_;
  bool owned_;
};

LoadedMenu LoadNamedMenu(ks::wstring_view name) {
  KsuiSettings& settings = KsuiSettings::GetInstance();
  HMODULE host = settings.GetHostResourceInstance();
  if (settings.UseContextResources() && host) {
    const ks::wstring resource = u"IDM_" + ks::wstring(name);
    if (HMENU menu = LoadMenuW(host, resource.c_str())) return LoadedMenu(menu, true);
    return LoadedMenu(UiModuleMenu(resource), false);
  }
  const ks::wstring resource = u"IDM" + ks::ToUtf16(std::to_string(settings.GetLevel())) + u"_" + ks::wstring(name);
  return LoadedMenu(UiModuleMenu(resource), false);
}

ks::ComPtr<IDispatch> AddControl(IDispatch* controls, LONG type, LONG id, const WCHAR* caption) {
  return CallObject(controls, kControlsAdd,
                    {ks::Variant(type), ks::Variant(id), ks::Variant(caption), ks::Variant(-1), ks::Variant(1)},
                    DISPATCH_METHOD);
}

// The controls of a popup control's drop-down bar.
ks::ComPtr<IDispatch> PopupControls(IDispatch* control) {
  ks::ComPtr<IDispatch> popup;
  if (FAILED(control->QueryInterface(ks::IidOf<ICommandBarPopup>(), popup.PutVoid())) || !popup)
    throw VelComError(E_NOINTERFACE, ks::IidOf<ICommandBarPopup>());
  ks::ComPtr<IDispatch> bar = GetObject(popup.Get(), kPopupBar);
  return GetObject(bar.Get(), kPopupBarControls);
}
}  // namespace

void ResetContextResources() {
  try {
    KsuiSettings::GetInstance().PutStyle(u"usecontextresources=false;");
  } catch (...) {
    // The put itself never fails; a sink's failure is its own.
  }
}

void LoadResourceMenu(ks::wstring_view name, IDispatch* controls) {
  const LoadedMenu menu = LoadNamedMenu(name);
  if (!menu.Get()) return;
  if (HMENU popup = GetSubMenu(menu.Get(), 0)) CopyMenuToCommandBar(popup, controls);
}

void CopyMenuToCommandBar(HMENU menu, IDispatch* controls) {
  bool groupMark = false;
  const int count = GetMenuItemCount(menu);
  std::vector<WCHAR> text(kMenuTextLength + 1);
  for (int position = 0; position < count; ++position) {
    text[0] = u'\0';
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(kMenuTextLength);
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    if (info.hSubMenu) {
      ks::ComPtr<IDispatch> popup = AddControl(controls, kPopupControl, 0, text.data());
      CopyMenuToCommandBar(info.hSubMenu, PopupControls(popup.Get()).Get());
      if (groupMark) Put(popup.Get(), kControlBeginGroup, ks::Variant(true));
      groupMark = false;
    } else if (info.fType & MFT_SEPARATOR) {
      groupMark = true;
    } else if (info.fType == MFT_STRING) {
      ks::ComPtr<IDispatch> button = AddControl(controls, kButtonControl, static_cast<LONG>(info.wID), text.data());
      if (groupMark) Put(button.Get(), kControlBeginGroup, ks::Variant(true));
      groupMark = false;
    }
  }
}

}  // namespace ksui
