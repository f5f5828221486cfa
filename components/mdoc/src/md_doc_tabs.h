// KS_MDDocTabs: the document tabs of the multi-document component, one per
// document host in document order, the document's name as caption. A child
// window ("KS_MDDocTabs") that fills the component's window holds the kit's
// tab strip ("KsTabStrip") in an ActiveX host window; each tab carries its
// host's window, which the strip shows and sizes while the tab is
// selected, and the host's key as its tag (VT_I4): the key, never an
// address, names the document in every tab operation.
//
//   mdoc::KS_MDDocTabs tabs(app, component);
//   tabs.Create();                         // failures leave an empty tab window
//   tabs.AddTab(host, host->GetName().c_str());
//   tabs.SelectTab(host->GetKey());
//
// A user's selection of a tab activates its document; a right click on a
// tab opens the document menu (menu 135 of the component's language
// module). Without a strip every operation does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/kit/itab_control.h"
#include "utility/ui/vel_child_window.h"
#include "workspace/iworkspace.h"

namespace mdoc {

class KS_MDocComponent;
class KS_MDCompHost;
class KS_MDTabEventSink;

class KS_MDDocTabs final : public VelChildWindow {
 public:
  static constexpr const WCHAR* kWindowTitle = u"KS_MDDocTabs";
  static constexpr int kHostId = 100;
  static constexpr UINT kMenu = 135;
  // Entry 15 of the kit's colour table: the strip's face.
  static constexpr LONG kFaceColorEntry = 15;
  static constexpr OLE_COLOR kFaceColor = 0x00E7DBDB;

  // The menu's commands.
  enum Command : UINT {
    kRename = 32777,
    kReorder = 32790,
    kAddDocument = 32791,
    kRemove = 32792,
    kCloseWorkspace = 32793,
    kNew2D = 32799,
    kNew3D = 32800,
  };

  // The hidden child window of the component.
  KS_MDDocTabs(VelApp* app, KS_MDocComponent* parent);
  ~KS_MDDocTabs() override;
  KS_MDDocTabs(const KS_MDDocTabs&) = delete;
  KS_MDDocTabs& operator=(const KS_MDDocTabs&) = delete;

  // Builds the strip; any failure is swallowed and the window shown.
  void Create();
  // A tab for the host unless its key has one; not selected.
  void AddTab(KS_MDCompHost* host, const WCHAR* caption);
  // The removed tab's index, or -1 when the key has no tab.
  int RemoveTab(LONG key);
  void SelectTab(LONG key);
  void RenameTab(LONG key, const WCHAR* caption);
  void RemoveAllTabs();
  // The tabs again, one per name whose host exists, in the list's order,
  // each captioned with its worksheet's current name.
  void RebuildTabs(const std::vector<ks::wstring>& names, IWorkspace* workspace);
  // The index of the (last) tab whose tag is the key, or -1.
  int FindTabIndex(LONG key);
  // The document menu for the key's tab, its command run.
  void ShowTabMenu(LONG key);
  // Runs a command of the menu for the key's document.
  void RunCommand(UINT command, LONG key);

  // The strip's events.
  void OnSelectedChanged(IDispatch* item);
  void OnMouseUp(SHORT button, SHORT shift, LONG x, LONG y);

  void OnSize() override;

  IKsTabControl* Control() const { return m_control.Get(); }
  HWND ControlWindow() const { return m_controlWindow; }
  // The captions in tab order.
  std::vector<ks::wstring> Captions();
  // The tag of the tab at `index`; 0 when none.
  LONG KeyAt(LONG index);

 private:
  void HookEvents();
  void UnhookEvents();

  KS_MDocComponent* m_component;
  HWND m_controlWindow = nullptr;
  ks::ComPtr<IKsTabControl> m_control;
  ks::ComPtr<IKsTabGlobalSettings> m_settings;
  ks::ComPtr<KS_MDTabEventSink> m_sink;
  ks::ComPtr<IConnectionPoint> m_point;
  DWORD m_cookie = 0;
};

}  // namespace mdoc
