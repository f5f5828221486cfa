// XSectionDlg: the process's modeless cross-section dialog (template 143):
// the tab control 1074 over the page area 212 with the Movement, Position
// and Orientation pages, Apply (248), the section's length (1098) in the
// control's unit (1099), OK and Cancel. While it is open the control shows
// its section and the section's handler; OK keeps what was done, Cancel (or
// the close box) puts the section back as it was at open.
//
//   XSectionDlg::GetInstance(&context)->Show(control, 1);   // the Position tab
//
// The first Show opens the window on that control (its placement under the
// application's "Workspace\Viewer\XSectionDlg" unless SHIFT is down); a
// Show while it is open only selects the tab and keeps the first control.
// Picks come through the control's Pick event to the page's pick mode. OK,
// Cancel and a change of tab end a running pick first; a finished pick
// unchecks its page's pick button. OK and Apply write only pages that were
// filled from the control since the window opened. The settings object's
// RunningMode is true while the window exists.
#pragma once

#include <array>
#include <memory>

#include "platform/com/comptr.h"
#include "ui/src/dialogs/xsection/xsection_pages.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_child_window.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class XSectionDlg final : public VelDialog<XSectionDlg>, private OrbisEventSink {
 public:
  static constexpr UINT kTemplate = 143;
  static constexpr int kApply = 248, kTabs = 1074, kPageArea = 212, kLength = 1098, kUnit = 1099;
  static constexpr const WCHAR* kPlacementPath = u"Workspace\\Viewer\\XSectionDlg";

  // The process's dialog, made by the first call with the owner window of
  // `context`; later calls ignore their argument. Never destroyed.
  static XSectionDlg* GetInstance(const MenuContext* context);
  static XSectionDlg* Existing();

  void Show(IOrbis* control, int tab);

  bool IsOpen() const { return m_hwnd != nullptr && m_controlsSetUp; }
  IOrbis* Viewer() const { return m_viewer.Get(); }
  int CurrentTab() const { return m_tab; }
  bool Picking() const { return m_picking; }
  bool Changed() const { return m_changed; }
  XSectionPage* Page(int tab) const { return m_pages[static_cast<size_t>(tab)].get(); }

  // What the pages call.
  void UpdateLength(bool changed);
  void UpdateApplyButton();
  void CancelPick();
  void StartPick(PickMode* mode);
  void RefreshPage();

  void OnTabChanged(LPARAM = 0);
  void OnApply(LPARAM = 0);
  void OnOK() override;
  void OnCancel() override;
  // A handler's refused call ends that handler, never the window procedure.
  void OnNotify(HWND control, int code, LPARAM data) override;
  // The control's Pick event (also public for the host's tests).
  void OnPick(LONG id) override;

 private:
  explicit XSectionDlg(HWND owner);
  void SetupControls();
  // OK (keep) or Cancel (the section as at open), the window closed.
  void Close(bool keep);
  void ApplyPages();
  void SetSection(VARIANT_BOOL enabled, VARIANT_BOOL handler);
  void ReleaseControls();
  void CloseWindow();

  ks::ComPtr<IOrbis> m_viewer;
  HWND m_tabsHwnd = nullptr;
  HWND m_applyHwnd = nullptr;
  HWND m_lengthHwnd = nullptr;
  HWND m_unitHwnd = nullptr;
  HWND m_shownPage = nullptr;
  std::unique_ptr<VelChildWindow> m_pageArea;
  HWND m_pageAreaHwnd = nullptr;
  std::array<std::unique_ptr<XSectionPage>, 3> m_pages;
  int m_tab = 0;
  PickMode* m_pickMode = nullptr;
  bool m_controlsSetUp = false;
  bool m_picking = false;
  bool m_changed = false;
  bool m_applying = false;
  VARIANT_BOOL m_enabledAtOpen = VARIANT_FALSE;
  VARIANT_BOOL m_handlerAtOpen = VARIANT_FALSE;
};

}  // namespace ksui
