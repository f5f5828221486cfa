/*
 * A modeless dialog shows the progress that is reported to it through IWorkspaceProgress. Its
 * window is created first, then lines, counts and fractions arrive, each painted at once. Count
 * and percentage share one remembered text, so a report that repeats it changes nothing on screen,
 * and each hides the other's control. Reports without a window are still accepted, and after the
 * window is destroyed a new one can be created for the same object.
 */
#include "components/mdoc/src/md_progress_dlg.h"

#include <algorithm>
#include <cstdio>

#include "components/mdoc/src/mdoc_texts.h"
#include "platform/base/module.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace mdoc {
namespace {

// The library that holds this code (the component's server), for its icon
// 1; none when the code is part of the program itself.
HMODULE OwnModule() {
  // The function's own address tells which module the code was loaded from.
  const ks::wstring self = ks::ModuleFileOf(reinterpret_cast<const void*>(&OwnModule));
  WCHAR program[1024] = {};
  GetModuleFileNameW(nullptr, program, 1024);
  if (self.empty() || self == ks::WView(program)) return nullptr;
  // Loading the library again takes a further reference, which the destructor gives back with
  // FreeLibrary.
  return LoadLibraryW(self.c_str());
}

void Repaint(HWND window) {
  // RDW_UPDATENOW paints before the call returns, so a change is visible even while the thread is
  // busy and handles no messages.
  if (window && IsWindow(window)) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace

KS_MDProgressDlg::KS_MDProgressDlg(HWND parent)
    : VelDialog<KS_MDProgressDlg>(static_cast<HINSTANCE>(MDocResources()), kTemplate, parent) {
  m_iconModule = OwnModule();
  if (m_iconModule) m_icon = LoadIconW(m_iconModule, MAKEINTRESOURCEW(1));
}

KS_MDProgressDlg::~KS_MDProgressDlg() {
  // The window goes first, as its icon control still shows m_icon; the module the icon came from
  // is released last.
  DestroyDialogWindow();
  if (m_icon) DestroyIcon(m_icon);
  if (m_iconModule) FreeLibrary(m_iconModule);
}

HRESULT KS_MDProgressDlg::QueryOtherInterface(REFIID riid, void** ppv) {
  if (riid != IID_IWorkspaceProgress) return E_NOINTERFACE;
  *ppv = static_cast<IWorkspaceProgress*>(this);
  AddRef();
  return S_OK;
}

bool KS_MDProgressDlg::HasWindow() const { return !m_destroyed && m_hwnd && IsWindow(m_hwnd); }

bool KS_MDProgressDlg::CreateWindowModeless() {
  if (HasWindow()) return true;
  // Cleared before creation, because OnInitDialog runs during it and the texts set by Reset are
  // dropped while HasWindow is false.
  m_destroyed = false;
  return CreateModeless();
}

void KS_MDProgressDlg::DestroyDialogWindow() {
  if (HasWindow()) {
    // Sent while the window still exists. The lines after this block run without a window too, so
    // a second call only clears the same fields again.
    NotifyModelessActive(false);
    DestroyWindow(m_hwnd);
  }
  m_hwnd = nullptr;
  m_ended = true;
  m_destroyed = true;
  m_firstLine = m_secondLine = m_bar = m_countText = m_iconControl = nullptr;
}

void KS_MDProgressDlg::OnInitDialog() {
  m_firstLine = GetDlgItem(m_hwnd, kFirstLine);
  m_secondLine = GetDlgItem(m_hwnd, kSecondLine);
  m_countText = GetDlgItem(m_hwnd, kCountText);
  m_bar = GetDlgItem(m_hwnd, kBar);
  m_iconControl = GetDlgItem(m_hwnd, kIcon);
  if (m_iconControl && m_icon) SendMessageW(m_iconControl, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icon));
  // With a range of 0 to 100 a bar position is a percentage. Count and bar both start hidden, and
  // the first changed report shows the one it needs.
  if (m_bar) SendMessageW(m_bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  if (m_countText) ShowWindow(m_countText, SW_HIDE);
  if (m_bar) ShowWindow(m_bar, SW_HIDE);
  Reset();
}

void KS_MDProgressDlg::SetControlText(HWND control, const WCHAR* text) {
  if (!HasWindow() || !control) return;
  SetWindowTextW(control, text ? text : u"");
  Repaint(control);
}

void KS_MDProgressDlg::Reset() {
  SetFirstLine(u"");
  SetSecondLine(u"");
  SetControlText(m_countText, u"0%");
  if (HasWindow() && m_bar) SendMessageW(m_bar, PBM_SETPOS, 0, 0);
}

// Keeps the text, cut to the buffer, and tells whether it differs from the one kept before. The
// update methods call it ahead of HasWindow in their conditions, so the text is remembered even
// when there is nothing to draw on.
bool KS_MDProgressDlg::TakeText(const ks::wstring& text) {
  const bool changed = ks::WView(m_lastText) != text;
  const size_t kept = std::min(text.size(), kLastTextLength - 1);
  std::copy_n(text.data(), kept, m_lastText);
  m_lastText[kept] = u'\0';
  return changed;
}

void KS_MDProgressDlg::ShowDialog() {
  if (!HasWindow()) return;
  ShowWindow(m_hwnd, SW_SHOW);
  Repaint(m_hwnd);
}

HRESULT KS_MDProgressDlg::SetTitle(BSTR) { return E_NOTIMPL; }

HRESULT KS_MDProgressDlg::SetLine(ULONG dwLineNum, BSTR bstrString, VARIANT_BOOL) {
  // The path is shown as given: no compacting.
  const WCHAR* text = bstrString ? bstrString : u"";
  // Without a window the line is accepted; with a window that lacks the control it fails, as do
  // line numbers other than 1 and 2.
  if (dwLineNum == 1 && (m_firstLine || !HasWindow())) {
    SetFirstLine(text);
    return S_OK;
  }
  if (dwLineNum == 2 && (m_secondLine || !HasWindow())) {
    SetSecondLine(text);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT KS_MDProgressDlg::UpdateProgress(ULONG dwCompleted, ULONG dwTotal) {
  ks::wstring text;
  // 3 of 10 gives a text, while 0 of 10 and 10 of 10 give the empty one. An empty text clears the
  // count but does not bring up the dialog.
  if (dwCompleted != 0 && dwCompleted < dwTotal)
    text = MDocFormat(kTextLoadingCount, ks::ToUtf16(std::to_string(dwCompleted)).c_str(),
                      ks::ToUtf16(std::to_string(dwTotal)).c_str());
  if (TakeText(text) && HasWindow()) {
    if (!text.empty()) ShowDialog();
    if (m_bar) ShowWindow(m_bar, SW_HIDE);
    if (m_countText) ShowWindow(m_countText, SW_SHOW);
    SetControlText(m_countText, text.c_str());
  }
  return S_OK;
}

HRESULT KS_MDProgressDlg::UpdateProgressPct(float percentCompleted) {
  // The fraction as a whole percentage, as an unsigned integer would take it.
  const double scaled = static_cast<double>(percentCompleted) * 100.0;
  // Converting a value outside the range of unsigned is undefined, hence the bounds; NaN fails
  // both tests and gives 0. So 0.375 becomes 37, 0.005 becomes 0, and 1.5 becomes 150, which is
  // capped at 100 below.
  const unsigned value = scaled >= 1.0 && scaled < 4294967296.0 ? static_cast<unsigned>(scaled) : 0u;
  ks::wstring text;
  if (value != 0) text = ks::ToUtf16(std::to_string(std::min(value, 100u)) + "%");
  // The percentage text only detects changes and is not displayed: 0.371 and 0.375 both give
  // "37%", so the second leaves the bar alone.
  if (TakeText(text) && HasWindow()) {
    if (!text.empty()) ShowDialog();
    if (m_countText) ShowWindow(m_countText, SW_HIDE);
    if (m_bar) {
      ShowWindow(m_bar, SW_SHOW);
      SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(std::min(value, 100u)), 0);
    }
  }
  return S_OK;
}

HRESULT KS_MDProgressDlg::Progress(float perc) { return UpdateProgressPct(perc); }

HRESULT KS_MDProgressDlg::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

}  // namespace mdoc
