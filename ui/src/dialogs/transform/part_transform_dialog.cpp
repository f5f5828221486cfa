/*
 * Keeps one modeless dialog that hosts a page per transform mode and passes the viewer's events
 * and the buttons on to the page shown. Callers run Show first, since SetParts resolves parts
 * through the viewer and SelectMode needs both the controls and at least one part. Movements stay
 * pending on the nodes: Commit makes them permanent, RestoreSavedPositions takes them back to the
 * last saved position. OK and Cancel differ in which of the two runs before CloseWindow. The
 * object outlives its window and can be shown again.
 */
#include "ui/src/dialogs/transform/part_transform_dialog.h"

#include <utility>

#include "platform/com/bstr.h"
#include "platform/registry/registry.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/dialogs/transform/frame_to_frame_page.h"
#include "ui/src/dialogs/transform/free_transform_page.h"
#include "ui/src/dialogs/transform/mirror_page.h"
#include "ui/src/dialogs/transform/move_page.h"
#include "ui/src/dialogs/transform/rotate_page.h"
#include "ui/src/dialogs/ref_frame/ref_frame_dialog.h"
#include "ui/src/helpers/dialog_placement.h"
#include "ui/src/helpers/unit_scale.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

PartTransformDlg* transformDialog = nullptr;

// The mode list's texts by index (the list's order).
constexpr UINT kModeTexts[PartTransformDlg::kModeCount] = {6078, 6077, 6079, 6080, 6081};

ks::wstring TransformText(UINT id) { return ks::wstring(VelResString(UiResourceModule(), id).Text()); }

void SetTransformRunningMode(bool on) { KsuiSettings::GetInstance().put_RunningMode(on ? VARIANT_TRUE : VARIANT_FALSE); }

}  // namespace

PartTransformDlg* PartTransformDlg::GetInstance(const MenuContext* context) {
  // The context matters only for the call that creates the dialog; later calls return the existing
  // one with its first owner.
  if (!transformDialog) transformDialog = new PartTransformDlg(OwnerWindowOf(context));
  return transformDialog;
}

PartTransformDlg* PartTransformDlg::Existing() { return transformDialog; }

void PartTransformDlg::DestroyInstance() {
  // The pointer is cleared before the destructor runs, so Existing() returns null while OnCancel
  // closes the window. Deleting null does nothing, so the call may be repeated.
  delete std::exchange(transformDialog, nullptr);
}

void DestroyDialogSingletons() {
  PartTransformDlg::DestroyInstance();
  RefFrameDlg::DestroyInstance();
}

PartTransformDlg::PartTransformDlg(HWND owner) : VelDialog<PartTransformDlg>(UiResourceModule(), kTemplate, owner) {}

// A window still open goes as Cancel takes it: the parts back where the mode
// found them, RunningMode off.
PartTransformDlg::~PartTransformDlg() {
  if (m_open) OnCancel();
  UnadviseEvents();
}

void PartTransformDlg::Show(IOrbis* control) {
  m_viewer = control;
  LONG unit = 1;
  if (!m_viewer || FAILED(m_viewer->GetUnit(&unit))) unit = 1;
  m_unitScale = GetUnitScale(static_cast<unsigned long>(unit));
  SetPicking(false);
  // For a window already open, only the viewer, its unit scale and the picking state are renewed.
  if (m_open) return;
  if (!CreateModeless()) return;
  SetupControls();
  // Holding Shift skips the saved placement.
  if (GetAsyncKeyState(VK_SHIFT) == 0) RestoreDialogPlacement(*this, kPlacementPath);
  ShowWindow(m_hwnd, SW_SHOW);
  m_open = true;
}

void PartTransformDlg::SetupControls() {
  SetTransformRunningMode(true);
  m_applyHwnd = GetDlgItem(m_hwnd, kApply);
  m_modeListHwnd = GetDlgItem(m_hwnd, kModeList);
  m_pageAreaHwnd = GetDlgItem(m_hwnd, kPageArea);
  m_resetHwnd = GetDlgItem(m_hwnd, kReset);
  if (m_pageAreaHwnd) m_pageArea = std::make_unique<VelChildWindow>(GetApplication(), m_pageAreaHwnd, this, true);
  for (int index = 0; index < kModeCount; ++index) {
    const ks::wstring text = TransformText(kModeTexts[index]);
    SendMessageW(m_modeListHwnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  }
  AddControl(m_modeListHwnd, CBN_SELCHANGE, &PartTransformDlg::OnModeChanged);
  AddControl(m_applyHwnd, BN_CLICKED, &PartTransformDlg::OnApply);
  AddControl(m_resetHwnd, BN_CLICKED, &PartTransformDlg::OnReset);
  m_controlsSetUp = true;
}

void PartTransformDlg::SetParts(const std::vector<PartRef>& parts) {
  // The old parts are committed before the list is replaced; afterwards nothing here could reach
  // their pending movement.
  Commit();
  m_parts.clear();
  for (const PartRef& part : parts)
    if (ks::ComPtr<IKS_Node> node = NodeOf(m_viewer.Get(), part)) m_parts.push_back(node);
  m_single = parts.size() < 2;
  for (const auto& node : m_parts) node->CancelTransformation();
  if (m_page) m_page->Reset();
}

void PartTransformDlg::SelectMode(int index) {
  if (!m_controlsSetUp || m_parts.empty()) return;
  SendMessageW(m_modeListHwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the change is handled by a direct call.
  OnModeChanged();
}

// Finds the mode by the list's text instead of its row; a text that matches none gives -1, for
// which PageOf returns null.
int PartTransformDlg::ModeOfText(const ks::wstring& text) {
  for (int mode : {kFreeTransform, kMove, kRotate, kMirror, kFrameToFrame})
    if (text == TransformText(kModeTexts[mode])) return mode;
  return -1;
}

void PartTransformDlg::OnModeChanged(LPARAM) {
  const LRESULT selected = SendMessageW(m_modeListHwnd, CB_GETCURSEL, 0, 0);
  ks::wstring text;
  if (selected >= 0) {
    const LRESULT length = SendMessageW(m_modeListHwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    if (length > 0)
      SendMessageW(m_modeListHwnd, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  }
  // m_mode holds the row last accepted, so a refusal shows it again; with -1, CB_SETCURSEL clears
  // the selection.
  const auto reselectPrevious = [this] { SendMessageW(m_modeListHwnd, CB_SETCURSEL, static_cast<WPARAM>(m_mode), 0); };
  const int mode = ModeOfText(text);
  // Refused before the shown page is left, so that it stays as it was.
  if (mode == kFreeTransform && !m_single) {
    const ks::wstring warning = TransformText(1076);
    VelMessageBox(this, warning.c_str(), nullptr, nullptr, MB_ICONEXCLAMATION);
    reselectPrevious();
    return;
  }
  if (m_page) {
    if (m_applyEnabled) {
      const ks::wstring question = TransformText(573), caption = TransformText(137), details = TransformText(574);
      // Only Yes leaves the mode: Escape or the close box keep it as No does.
      if (VelMessageBox(this, question.c_str(), caption.c_str(), details.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        reselectPrevious();
        return;
      }
    }
    m_page->Deactivate(false);
    ShowWindow(m_page->Window(), SW_HIDE);
    SetApply(false);
    SetReset(false);
    // This position becomes the one Reset and Cancel return to, so they no longer undo movements
    // of the mode being left.
    for (const auto& node : m_parts) node->SaveCurrentPosition();
  }
  TransformPage* page = PageOf(mode);
  if (!page) {
    m_page = nullptr;
    m_mode = -1;
    return;
  }
  RECT area{};
  GetClientRect(m_pageAreaHwnd, &area);
  MoveWindow(page->Window(), 0, 0, area.right - area.left, area.bottom - area.top, TRUE);
  ShowWindow(page->Window(), SW_SHOW);
  SetApply(false);
  // Set before Activate so that events arriving during it are passed to the new page.
  m_page = page;
  m_mode = static_cast<int>(selected);
  page->Activate();
}

TransformPage* PartTransformDlg::PageOf(int mode) {
  if (mode < 0 || mode >= kModeCount) return nullptr;
  std::unique_ptr<TransformPage>& page = m_pages[static_cast<size_t>(mode)];
  // Pages are created on first use and reused until ClosePages, so switching modes back and forth
  // keeps the same objects.
  if (page) return page.get();
  switch (mode) {
    case kMove: page = std::make_unique<MovePage>(*this); break;
    case kRotate: page = std::make_unique<RotatePage>(*this); break;
    case kFrameToFrame: page = std::make_unique<FrameToFramePage>(*this); break;
    case kMirror: page = std::make_unique<MirrorPage>(*this); break;
    default: page = std::make_unique<FreeTransformPage>(*this); break;
  }
  // A page whose window could not be created is dropped, so the next choice of the mode tries
  // again.
  if (!page->CreateIn(m_pageAreaHwnd)) page.reset();
  return page.get();
}

void PartTransformDlg::OnApply(LPARAM) {
  if (m_page && m_page->Apply()) SetApply(true);
}

void PartTransformDlg::RestoreSavedPositions() {
  for (const auto& node : m_parts) node->RestoreSavedPosition();
  if (m_viewer) m_viewer->Refresh();
}

void PartTransformDlg::OnReset(LPARAM) {
  RestoreSavedPositions();
  if (m_page) m_page->Reset();
  SetApply(false);
  m_resetEnabled = false;
}

void PartTransformDlg::Commit() {
  for (const auto& node : m_parts) node->CommitTransformation();
  SetReset(false);
  // OnModeChanged asks about leaving only while this flag is set, so after a commit it changes
  // mode without a question.
  m_applyEnabled = false;
}

void PartTransformDlg::OnOK() {
  if (!m_open) return;
  Commit();
  // Done while the window still exists, as CloseWindow destroys it. Cancel stores no placement.
  SaveDialogPlacement(*this, kPlacementPath);
  if (m_page) m_page->Deactivate(true);
  CloseWindow();
}

void PartTransformDlg::OnCancel() {
  if (!m_open) return;
  // Reset has to come before Deactivate: the free page's Reset binds the manipulator again, and
  // Deactivate then removes it.
  OnReset();
  if (m_page) m_page->Deactivate(true);
  CloseWindow();
}

void PartTransformDlg::ClosePages() {
  // DestroyWindow sends its messages before it returns, so the page objects are freed only after
  // their windows are gone, and m_page is cleared before them.
  for (auto& page : m_pages)
    if (page && page->Window()) DestroyWindow(page->Window());
  m_page = nullptr;
  m_mode = -1;
  for (auto& page : m_pages) page.reset();
}

void PartTransformDlg::CloseWindow() {
  ClosePages();
  // Cleared before DestroyWindow, so a further OnOK or OnCancel during the teardown returns at
  // once.
  m_open = false;
  m_controlsSetUp = false;
  RemoveAllControls();
  if (m_pageArea) m_pageArea->DetachHwnd();
  m_pageArea.reset();
  // SetApply and SetReset test their handles, so they may still be called once the window is gone.
  m_applyHwnd = m_modeListHwnd = m_pageAreaHwnd = m_resetHwnd = nullptr;
  if (m_hwnd) DestroyWindow(m_hwnd);
  SetTransformRunningMode(false);
}

void PartTransformDlg::SetApply(bool enabled) {
  m_applyEnabled = enabled;
  if (m_applyHwnd) EnableWindow(m_applyHwnd, enabled ? TRUE : FALSE);
}

void PartTransformDlg::SetReset(bool enabled) {
  m_resetEnabled = enabled;
  if (m_resetHwnd) EnableWindow(m_resetHwnd, enabled ? TRUE : FALSE);
}

// Greys the button but leaves m_resetEnabled as it is, unlike SetReset.
void PartTransformDlg::DisableResetButton() {
  if (m_resetHwnd) EnableWindow(m_resetHwnd, FALSE);
}

void PartTransformDlg::SetPicking(bool on) {
  // Turning picking on changes only the flag, as the page sets the picking type itself. Turning it
  // off also takes the viewer back to None.
  if (!on && m_viewer) m_viewer->PickingType(ks::Bstr(u"None").Get());
  m_picking = on;
}

void PartTransformDlg::AdviseEvents() { Advise(m_viewer.Get()); }

void PartTransformDlg::UnadviseEvents() { Unadvise(); }

void PartTransformDlg::OnPick(LONG id) {
  // A pick counts only while armed; a right click on a frame is passed on regardless.
  if (m_picking && m_page) m_page->OnFramePicked(id);
}

void PartTransformDlg::OnRClickOnReferenceFrame(LONG id) {
  if (m_page) m_page->OnFramePicked(id);
}

void PartTransformDlg::OnPartTransformed(LONG partId, BSTR movement, float value) {
  if (m_page) m_page->OnPartTransformed(partId, movement, value);
}

}  // namespace ksui
