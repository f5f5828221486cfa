// The component tabs: KS3_ComponentTabs owns the frame's tab strip (the
// kit's "KsTabStrip" control in an ActiveX host window) and the tab
// windows it made; KS3_ComponentTabWindow is the window one component
// draws in, the window its tab shows while selected.
//
//   KS3_ComponentTabs tabs(&app, frame.GetHwnd());
//   KS3_ComponentTabWindow* window = tabs.CreateTabWindow(u"Home");
//   ... the component entry made in `window` ...
//   window->AttachComponent(entry);      // the tab: caption, icon, the entry's id as its Tag
//   tabs.SelectTab(15, false);           // by component id
//
// A tab's Tag is the component id (VT_I4); a user's click on a tab makes
// that component the active one. When the strip cannot be built the object
// stands without a control, and every call that needs it raises
// VelComError(E_POINTER).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/ui/kit/itab_control.h"
#include "utility/ui/vel_window.h"

namespace kestrane {

class KS3_App;
class KS3_Component;
class KS3_TabEventSink;

class KS3_ComponentTabWindow final : public VelWindow<KS3_ComponentTabWindow> {
 public:
  static constexpr const WCHAR* kClassName = u"KS3_ComponentTabWindow";

  KS3_ComponentTabWindow(VelApp* app, IKsTabControl* tabs, HWND strip, const WCHAR* name);
  // Adds the entry's tab at the end of the strip.
  void AttachComponent(KS3_Component* entry);

  void OnSize() override;
  void OnMove() override;
  void OnDraw(HDC) override {}

 private:
  void TellObservers();

  IKsTabControl* m_tabs;  // not owned
};

class KS3_ComponentTabs {
 public:
  static constexpr int kHostId = 100;

  // Failures while building the strip are swallowed.
  KS3_ComponentTabs(KS3_App* app, HWND parent);
  ~KS3_ComponentTabs();
  KS3_ComponentTabs(const KS3_ComponentTabs&) = delete;
  KS3_ComponentTabs& operator=(const KS3_ComponentTabs&) = delete;

  KS3_ComponentTabWindow* CreateTabWindow(const WCHAR* name);
  // By position (byIndex) or by the component id of the tab's Tag; nothing
  // when there is no such tab.
  void SelectTab(int value, bool byIndex);
  // Closable false for the tab of the component named "Home" (exactly), true for the others.
  void MarkHomeTab();
  // The vertical margins of the header, button and client sets; the
  // header's horizontal margins.
  int GetHeaderHeight();
  int GetHeaderMargins();
  void HookEvents();
  void UnhookEvents();

  // The host window of the strip: what the frame lays out and disables.
  HWND Window() const { return m_host; }
  IKsTabControl* Control() const { return m_control.Get(); }
  // The user selected the tab of `item`: its component becomes the active one.
  void OnSelectedChanged(IDispatch* item);

 private:
  IKsTabControl& Required() const;
  // Each tab in order with its component's id (none for a Tag that is no
  // integer), until `visit` answers false; false then.
  bool EachItem(const std::function<bool(LONG index, IKsTabItem& item, std::optional<int> componentId)>& visit);
  int Margin(LONG set, LONG side);

  KS3_App* m_app;
  HWND m_parent;
  HWND m_host = nullptr;
  ks::ComPtr<IKsTabControl> m_control;
  ks::ComPtr<IKsTabGlobalSettings> m_settings;
  std::vector<std::unique_ptr<KS3_ComponentTabWindow>> m_windows;
  ks::ComPtr<KS3_TabEventSink> m_sink;
  ks::ComPtr<IConnectionPoint> m_point;
  DWORD m_cookie = 0;
};

}  // namespace kestrane
