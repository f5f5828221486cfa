// PartTransformDlg: the modeless dialog in which the user moves parts of the
// 3D control (template 173): a mode list (6072) of five modes, each a page
// in the page area (1101), Apply (1100), Reset (1113), OK and Cancel. The
// parts move through the control's temporary transformation of each node:
// Reset returns them to the positions saved when the mode was entered, OK
// makes the movement permanent, Cancel goes back to the saved positions.
//
// One object per process: the part menu's transform commands call, in
// this order,
//
//   PartTransformDlg* dialog = PartTransformDlg::GetInstance(&context);
//   dialog->Show(control);        // the window, made on first use
//   dialog->SetParts(parts);      // (instance GUID, element) pairs
//   dialog->SelectMode(PartTransformDlg::kRotate);
//
// and the 3D assembly tree hands it a new selection while the window is open
// (SetParts) and destroys it when it is torn down (DestroyInstance, through
// DestroyDialogSingletons). While the window exists the settings object's
// RunningMode is true. Its placement is kept per user under the
// application's "Workspace\Viewer\PartTransformDlg" (not read while SHIFT
// is held at Show; written by OK only).
//
// The control's Pick, RClickOnReferenceFrame and PartTransformed events
// reach the current page while a page is active. Node calls that fail leave
// that node as it was: nothing is raised through the dialog's window
// procedure. Parts that no longer name a node are left out of the list.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/com/comptr.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/items/part_ref.h"
#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_child_window.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class TransformPage;

class PartTransformDlg final : public VelDialog<PartTransformDlg>, private OrbisEventSink {
 public:
  static constexpr UINT kTemplate = 173;
  static constexpr int kApply = 1100;
  static constexpr int kModeList = 6072;
  static constexpr int kPageArea = 1101;
  static constexpr int kReset = 1113;
  // Indexes of the mode list.
  enum Mode : int { kMove = 0, kRotate = 1, kFrameToFrame = 2, kMirror = 3, kFreeTransform = 4, kModeCount = 5 };
  static constexpr const WCHAR* kPlacementPath = u"Workspace\\Viewer\\PartTransformDlg";

  // The process's dialog, made by the first call with the owner window of
  // `context` (the settings object's main window when it has none); later
  // calls ignore their argument. The window is not opened.
  static PartTransformDlg* GetInstance(const MenuContext* context);
  // The process's dialog, null when there is none.
  static PartTransformDlg* Existing();
  // Deletes the dialog (its window first) and forgets it.
  static void DestroyInstance();

  ~PartTransformDlg() override;

  void Show(IOrbis* control);
  void SetParts(const std::vector<PartRef>& parts);
  void SelectMode(int index);

  bool IsOpen() const { return m_open; }
  bool SinglePart() const { return m_single; }
  int CurrentMode() const { return m_mode; }
  double UnitScale() const { return m_unitScale; }
  IOrbis* Viewer() const { return m_viewer.Get(); }
  const std::vector<ks::ComPtr<IKS_Node>>& Parts() const { return m_parts; }
  TransformPage* CurrentPage() const { return m_page; }
  HWND PageArea() const { return m_pageAreaHwnd; }

  // What the pages change: the Apply and Reset buttons with their flags,
  // the pick state, the control's events, the commit of the parts.
  bool ApplyFlag() const { return m_applyEnabled; }
  bool ResetFlag() const { return m_resetEnabled; }
  bool Picking() const { return m_picking; }
  void SetApply(bool enabled);
  void SetReset(bool enabled);
  // Disables Reset without touching its flag (a page that closes).
  void DisableResetButton();
  // On arms a pick; off also tells the control to pick nothing.
  void SetPicking(bool on);
  void AdviseEvents();
  void UnadviseEvents();
  void Commit();

  void OnModeChanged(LPARAM = 0);
  void OnApply(LPARAM = 0);
  void OnReset(LPARAM = 0);
  void OnOK() override;
  void OnCancel() override;

 private:
  explicit PartTransformDlg(HWND owner);

  void SetupControls();
  // The page of the mode named by the list's text; -1 for none.
  static int ModeOfText(const ks::wstring& text);
  TransformPage* PageOf(int mode);
  void RestoreSavedPositions();
  void ClosePages();
  void CloseWindow();

  void OnPick(LONG id) override;
  void OnRClickOnReferenceFrame(LONG id) override;
  void OnPartTransformed(LONG partId, BSTR movement, float value) override;

  ks::ComPtr<IOrbis> m_viewer;
  double m_unitScale = 1.0;
  bool m_single = true;
  bool m_picking = false;
  bool m_resetEnabled = false;
  bool m_applyEnabled = false;
  bool m_controlsSetUp = false;
  bool m_open = false;
  std::vector<ks::ComPtr<IKS_Node>> m_parts;
  int m_mode = -1;
  HWND m_applyHwnd = nullptr;
  HWND m_modeListHwnd = nullptr;
  HWND m_pageAreaHwnd = nullptr;
  HWND m_resetHwnd = nullptr;
  std::unique_ptr<VelChildWindow> m_pageArea;
  std::array<std::unique_ptr<TransformPage>, kModeCount> m_pages;
  TransformPage* m_page = nullptr;
};

// Destroys the library's modeless 3D dialog singletons that exist (the part
// transform dialog and the reference-frame dialog) and forgets them.
void DestroyDialogSingletons();

}  // namespace ksui
