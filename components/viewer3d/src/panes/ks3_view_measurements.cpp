/*
 * Keeps a measurement text in m_text and shows it in a child dialog as a separate step: SetText
 * stores the text, ShowPane writes it to the static. Creation fills the static with the
 * coordinates instead, so until the first ShowPane the screen and m_text differ. Copying takes
 * m_text, not what the static shows. Controls are placed later by LayOutPane, which the base
 * class's timer runs after StartLayout.
 */
#include "components/viewer3d/src/panes/ks3_view_measurements.h"

#include <cstdio>
#include <cstring>

#include "components/viewer3d/src/viewer_texts.h"
#include "platform/base/codepage.h"
#include "platform/base/global_memory.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

namespace ksviewer {
namespace {

// Three decimals, so 0 gives "0.000"; snprintf cuts a number longer than 63 characters rather than
// overrun the buffer.
ks::wstring Coordinate(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return ks::ToUtf16(text);
}

}  // namespace

KS3_ViewMeasurements::KS3_ViewMeasurements(KS3_ViewerComponent*, HWND parent)
    : ViewPaneDialog<KS3_ViewMeasurements>(ViewerResources(), kTemplate, parent) {}

void KS3_ViewMeasurements::OnInitDialog() {
  const ks::wstring coordinates = ViewerText(kCoordinateTexts[0]) + Coordinate(m_x) +
                                  ViewerText(kCoordinateTexts[1]) + Coordinate(m_y) +
                                  ViewerText(kCoordinateTexts[2]) + Coordinate(m_z);
  SetDlgItemTextW(m_hwnd, kText, coordinates.c_str());
  AddControl(GetDlgItem(m_hwnd, kCopy), BN_CLICKED, &KS3_ViewMeasurements::OnCopy);
  AddControl(GetDlgItem(m_hwnd, kClose), BN_CLICKED, &KS3_ViewMeasurements::OnCloseButton);
  StartLayout();
}

void KS3_ViewMeasurements::SetText(const WCHAR* text) { m_text = text ? ks::wstring(ks::WView(text)) : ks::wstring(); }

// Returns at most 1024 characters of the static, and an empty string while there is no window.
ks::wstring KS3_ViewMeasurements::GetShownText() const {
  if (!m_hwnd) return {};
  WCHAR text[1025] = {};
  GetDlgItemTextW(m_hwnd, kText, text, 1025);
  return ks::wstring(ks::WView(text));
}

void KS3_ViewMeasurements::ShowPane(bool show) {
  if (!m_hwnd) return;
  StartLayout();
  SetDlgItemTextW(m_hwnd, kText, m_text.c_str());
  if (show) {
    SetWindowPos(m_hwnd, HWND_TOP, 0, kTop, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowWindow(m_hwnd, SW_SHOW);
  } else {
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    ShowWindow(m_hwnd, SW_HIDE);
  }
}

void KS3_ViewMeasurements::OnCloseButton(LPARAM) {
  SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  AnimateWindow(m_hwnd, kAnimation, AW_HIDE);
}

void KS3_ViewMeasurements::CopyText() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const int length = static_cast<int>(m_text.size());
  // This call just measures. The explicit length leaves the terminator out of the count: "D=10.00
  // mm" needs 10 bytes, so the block gets 11. An empty text skips the conversion, which treats a
  // length of 0 as an error.
  const int bytes = length ? WideCharToMultiByte(CP_ACP, 0, m_text.c_str(), length, nullptr, 0, nullptr, nullptr) : 0;
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(bytes) + 1)) {
    if (auto* out = static_cast<char*>(GlobalLock(block))) {
      if (bytes) WideCharToMultiByte(CP_ACP, 0, m_text.c_str(), length, out, bytes, nullptr, nullptr);
      out[bytes] = 0;
      GlobalUnlock(block);
      // Once this succeeds the system owns the block; it is freed here only when the call fails.
      if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    } else {
      GlobalFree(block);
    }
  }
  CloseClipboard();
}

// Works from the right edge inwards. With a parent 400 wide the pane spans 396 from x = 2, and the
// close button ends at 392; if that button is 20 wide, its left edge is 372 and the copy button
// ends at 368.
void KS3_ViewMeasurements::LayOutPane(int parentWidth) {
  RECT client{};
  GetClientRect(m_hwnd, &client);
  SetWindowPos(m_hwnd, nullptr, 2, 0, parentWidth - 4, client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE);
  const int closeLeft = PlaceRightEdge(kClose, parentWidth - 8);
  const int copyLeft = PlaceRightEdge(kCopy, closeLeft - 4);
  PlaceRightEdge(kText, copyLeft - 4);
}

}  // namespace ksviewer
