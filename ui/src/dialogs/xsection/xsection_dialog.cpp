/*
 * Runs the modeless cross-section dialog over a 3D control. Show creates the window and its three
 * pages, records the section's state and then switches the section on; later calls only change the
 * tab. Applying goes through ApplyPages, after which RefreshPage rereads the values from the
 * control. OK applies and keeps the section, Cancel writes the recorded state back, and both end
 * in CloseWindow. A pick begun by StartPick ends when OnPick accepts it or CancelPick drops it.
 * Failed control calls travel as VelComError and are caught in the notification, OK, Cancel and
 * pick handlers.
 */
#include "ui/src/dialogs/xsection/xsection_dialog.h"

#include <charconv>

#include "platform/com/bstr.h"
#include "platform/registry/registry.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/dialog_placement.h"
#include "ui/src/helpers/item_texts.h"
#include "ui/src/helpers/unit_scale.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

XSectionDlg* sectionDialog = nullptr;

// The pages in tab order: their tab texts and the index each is inserted at.
constexpr UINT kSectionTabTexts[3] = {103, 89, 90};
// The first insertion meets an empty control, so index 3 lands at position 0; 1 and 2 then follow
// it. Tab positions therefore equal the indexes of m_pages.
constexpr int kSectionTabInsertAt[3] = {3, 1, 2};

void CheckDialogCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
}

void SetSectionRunningMode(bool on) { KsuiSettings::GetInstance().put_RunningMode(on ? VARIANT_TRUE : VARIANT_FALSE); }

// Reads the section's direction or position. A refused control call throws; an answer that is not
// a point returns false and leaves `out` untouched, which is why Show zeroes the arrays first.
bool ReadDialogSectionValue(IOrbis* control, bool direction, std::array<double, 3>& out) {
  ks::ComPtr<IUnknown> answer;
  CheckDialogCall(direction ? control->SceneGetXSectionDir(answer.Put()) : control->SceneGetXSectionPos(answer.Put()));
  ks::ComPtr<IKS_Point> point;
  if (!answer || FAILED(answer->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid())) || !point) return false;
  point->get_x(&out[0]);
  point->get_y(&out[1]);
  point->get_z(&out[2]);
  return true;
}

}  // namespace

XSectionDlg* XSectionDlg::GetInstance(const MenuContext* context) {
  if (!sectionDialog) sectionDialog = new XSectionDlg(OwnerWindowOf(context));
  return sectionDialog;
}

XSectionDlg* XSectionDlg::Existing() { return sectionDialog; }

XSectionDlg::XSectionDlg(HWND owner) : VelDialog<XSectionDlg>(UiResourceModule(), kTemplate, owner) {}

void XSectionDlg::Show(IOrbis* control, int tab) {
  // With the window already open, `control` is ignored and only the tab changes.
  if (!IsOpen()) {
    if (!control) return;
    m_viewer = control;
    m_module = UiResourceModule();
    if (!CreateModeless()) return;
    SetupControls();
    RefreshPage();
    // The state must be recorded before SetSection below switches the section on; otherwise Cancel
    // would restore the dialog's own settings.
    CheckDialogCall(m_viewer->SceneGetXSectionEnabled(&m_enabledAtOpen));
    CheckDialogCall(m_viewer->SceneGetXSectionHandler(&m_handlerAtOpen));
    auto& position = static_cast<XSectionPositionPage&>(*m_pages[1]);
    auto& orientation = static_cast<XSectionOrientationPage&>(*m_pages[2]);
    position.m_atOpen = {};
    orientation.m_atOpen = {};
    ReadDialogSectionValue(m_viewer.Get(), false, position.m_atOpen);
    ReadDialogSectionValue(m_viewer.Get(), true, orientation.m_atOpen);
    // Holding SHIFT while opening skips the stored placement.
    if (GetAsyncKeyState(VK_SHIFT) == 0) RestoreDialogPlacement(*this, kPlacementPath);
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
    Advise(m_viewer.Get());
    SetSection(VARIANT_TRUE, VARIANT_TRUE);
  }
  SendMessageW(m_tabsHwnd, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
  OnTabChanged();
}

void XSectionDlg::SetupControls() {
  // ReleaseControls sets this back to false.
  SetSectionRunningMode(true);
  m_applyHwnd = GetDlgItem(m_hwnd, kApply);
  m_tabsHwnd = GetDlgItem(m_hwnd, kTabs);
  m_lengthHwnd = GetDlgItem(m_hwnd, kLength);
  m_unitHwnd = GetDlgItem(m_hwnd, kUnit);
  AddControl(m_applyHwnd, BN_CLICKED, &XSectionDlg::OnApply);
  AddControl(m_tabsHwnd, TCN_SELCHANGE, &XSectionDlg::OnTabChanged);
  m_pageAreaHwnd = GetDlgItem(m_hwnd, kPageArea);
  m_pageArea = std::make_unique<VelChildWindow>(GetApplication(), m_pageAreaHwnd, this, true);
  for (int index = 0; index < 3; ++index) {
    const ks::wstring text(VelResString(UiResourceModule(), kSectionTabTexts[index]).Text());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<WCHAR*>(text.c_str());
    SendMessageW(m_tabsHwnd, TCM_INSERTITEMW, static_cast<WPARAM>(kSectionTabInsertAt[index]), reinterpret_cast<LPARAM>(&item));
    std::unique_ptr<XSectionPage>& page = m_pages[static_cast<size_t>(index)];
    if (index == 0)
      page = std::make_unique<XSectionMovementPage>(*this, m_viewer.Get());
    else if (index == 1)
      page = std::make_unique<XSectionPositionPage>(*this, m_viewer.Get());
    else
      page = std::make_unique<XSectionOrientationPage>(*this, m_viewer.Get());
    page->CreateIn(m_pageAreaHwnd);
  }
  WCHAR unit[256] = {};
  LONG code = -1;
  m_viewer->GetUnit(&code);
  GetUnitName(code, unit, 256);
  SetWindowTextW(m_unitHwnd, unit);
  m_controlsSetUp = true;
  m_tab = 0;
  OnTabChanged();
}

void XSectionDlg::OnTabChanged(LPARAM) {
  // A pending pick belongs to the page being left, so it ends before that page is hidden.
  CancelPick();
  if (m_shownPage) ShowWindow(m_shownPage, SW_HIDE);
  const LRESULT selected = SendMessageW(m_tabsHwnd, TCM_GETCURSEL, 0, 0);
  // No selection (-1) or an index outside the pages falls back to the first page.
  m_tab = selected >= 0 && selected < 3 ? static_cast<int>(selected) : 0;
  XSectionPage* page = m_pages[static_cast<size_t>(m_tab)].get();
  if (!page || !page->Window()) return;
  page->Refresh();
  m_shownPage = page->Window();
  // The same string yields the same message number throughout the session, so the root owner can
  // recognise it and learn which page is now active.
  static const UINT modelessMessage = RegisterWindowMessageW(u"VelDialogModelessActive");
  if (HWND root = GetAncestor(m_shownPage, GA_ROOTOWNER))
    SendMessageW(root, modelessMessage, 1, reinterpret_cast<LPARAM>(m_shownPage));
  RECT area{};
  GetClientRect(m_pageAreaHwnd, &area);
  ShowWindow(m_shownPage, SW_SHOW);
  // The page is one pixel smaller than its area each way: a 300 by 200 area gives 299 by 199.
  MoveWindow(m_shownPage, 0, 0, area.right - area.left - 1, area.bottom - area.top - 1, TRUE);
}

void XSectionDlg::RefreshPage() {
  // A refresh arriving during ApplyPages is dropped, so it cannot reload a page between the two
  // Apply calls.
  if (m_applying) return;
  if (m_tab == 1 || m_tab == 2) m_pages[static_cast<size_t>(m_tab)]->Refresh();
  // Passing false clears m_changed, so the button update that follows disables Apply.
  UpdateLength(false);
  UpdateApplyButton();
}

// Shows the length in the control's unit with three decimals: 0.0125 at a scale of 1000 reads
// "12.500". The decimal separator is a point in every locale, and a number too long for the buffer
// shows as empty text.
void XSectionDlg::UpdateLength(bool changed) {
  m_changed = changed;
  LONG unit = -1;
  double length = 0;
  CheckDialogCall(m_viewer->GetUnit(&unit));
  CheckDialogCall(m_viewer->SceneGetXSectionLength(&length));
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, GetUnitScale(static_cast<unsigned long>(unit)) * length,
                                     std::chars_format::fixed, 3);
  const ks::wstring text = written.ec == std::errc() ? ks::ToUtf16(std::string(buffer, written.ptr)) : u"";
  SetWindowTextW(m_lengthHwnd, text.c_str());
}

void XSectionDlg::UpdateApplyButton() { EnableWindow(m_applyHwnd, m_changed ? TRUE : FALSE); }

void XSectionDlg::ApplyPages() {
  m_applying = true;
  try {
    // The first tab has nothing to apply here; from either other tab both pages are applied,
    // position before direction.
    if (m_tab != 0) {
      m_pages[1]->Apply();
      m_pages[2]->Apply();
    }
  } catch (...) {
    // Left set, the flag would block every later RefreshPage.
    m_applying = false;
    throw;
  }
  m_applying = false;
}

void XSectionDlg::OnApply(LPARAM) {
  ApplyPages();
  RefreshPage();
}

void XSectionDlg::SetSection(VARIANT_BOOL enabled, VARIANT_BOOL handler) {
  CheckDialogCall(m_viewer->SceneEnableXSection(enabled));
  CheckDialogCall(m_viewer->SceneEnableXSectionHandler(handler));
}

void XSectionDlg::OnNotify(HWND control, int code, LPARAM data) {
  try {
    VelDialog<XSectionDlg>::OnNotify(control, code, data);
  } catch (const VelComError&) {
    // A call the control refused ends the handler; the dialog stays as it is.
  }
}

void XSectionDlg::OnOK() {
  if (!IsOpen()) return;
  try {
    Close(true);
  } catch (const VelComError&) {
    // The window closes even when the control refuses a call, though the steps of Close after the
    // failure are skipped.
    CloseWindow();
  }
}

void XSectionDlg::OnCancel() {
  if (!IsOpen()) return;
  try {
    Close(false);
  } catch (const VelComError&) {
    CloseWindow();
  }
}

void XSectionDlg::Close(bool keep) {
  // This must come first: ending a pick switches the section and its handler on, which would
  // overwrite the state restored below.
  CancelPick();
  if (!keep) {
    SaveDialogPlacement(*this, kPlacementPath);
    SetSection(m_enabledAtOpen, m_handlerAtOpen);
    // These refer to members of the pages, so they must be used before CloseWindow destroys them.
    const auto& p = static_cast<XSectionPositionPage&>(*m_pages[1]).m_atOpen;
    const auto& n = static_cast<XSectionOrientationPage&>(*m_pages[2]).m_atOpen;
    CheckDialogCall(m_viewer->SceneSetXSectionPos(p[0], p[1], p[2]));
    CheckDialogCall(m_viewer->SceneSetXSectionDir(n[0], n[1], n[2]));
    CloseWindow();
    return;
  }
  ApplyPages();
  SetSection(VARIANT_TRUE, VARIANT_TRUE);
  // The placement is read from the window, so it is saved while that still exists.
  SaveDialogPlacement(*this, kPlacementPath);
  CloseWindow();
}

void XSectionDlg::CloseWindow() {
  ReleaseControls();
  Unadvise();
  if (m_hwnd) DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  // Released last, since the pages were built with this pointer.
  m_viewer.Reset();
}

void XSectionDlg::ReleaseControls() {
  m_controlsSetUp = false;
  m_picking = false;
  // OnPick checks this pointer, so a late pick event after closing finds no mode to run.
  m_pickMode = nullptr;
  RemoveAllControls();
  if (m_pageArea) m_pageArea->DetachHwnd();
  m_pageArea.reset();
  for (auto& page : m_pages) {
    // The window goes before its object, so messages sent during destruction still find the page
    // alive.
    if (page && page->Window()) DestroyWindow(page->Window());
    page.reset();
  }
  m_shownPage = m_pageAreaHwnd = m_tabsHwnd = m_applyHwnd = m_lengthHwnd = m_unitHwnd = nullptr;
  SetSectionRunningMode(false);
}

void XSectionDlg::StartPick(PickMode* mode) {
  m_pickMode = mode;
  // Section modes need the control before Begin runs.
  if (auto* section = dynamic_cast<XSectionPickMode*>(mode)) section->SetControl(m_viewer.Get());
  mode->Begin();
  // Set only once Begin has returned, so a mode that throws while starting leaves no pick to
  // cancel.
  m_picking = true;
}

void XSectionDlg::CancelPick() {
  if (!m_picking) return;
  // Cleared before the calls that may throw, so a failure does not make the next tab change or
  // close repeat them.
  m_picking = false;
  CheckDialogCall(m_viewer->PickingType(ks::Bstr(u"None").Get()));
  SetSection(VARIANT_TRUE, VARIANT_TRUE);
  for (int tab : {1, 2})
    if (m_pages[static_cast<size_t>(tab)]) SendMessageW(m_pages[static_cast<size_t>(tab)]->GetPickButton(), BM_SETCHECK, BST_UNCHECKED, 0);
  UpdateApplyButton();
}

void XSectionDlg::OnPick(LONG) {
  if (!m_pickMode || !IsOpen()) return;
  try {
    // False means the mode has not finished: the pick stays armed and its button checked. A
    // refused call has the same effect.
    if (!m_pickMode->OnPick()) return;
  } catch (const VelComError&) {
    return;
  }
  m_picking = false;
  m_changed = false;
  for (int tab : {1, 2}) SendMessageW(m_pages[static_cast<size_t>(tab)]->GetPickButton(), BM_SETCHECK, BST_UNCHECKED, 0);
  RefreshPage();
}

}  // namespace ksui
