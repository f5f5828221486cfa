// Window procedures of the standard controls and of the dialog class.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

LRESULT ButtonProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT StaticProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT EditProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT ProgressProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT TooltipProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT CommandBarsProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT ShortcutBarProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT ShortcutCaptionProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT ListViewProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT TreeViewProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT HeaderProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT ToolbarProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT TabStripProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT TrackbarProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT TabControlProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT UpDownProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT PrintPreviewProc(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT TreeControlProc(HWND window, UINT message, WPARAM w, LPARAM l);

// Window extra bytes the controls keep their state in.
constexpr int kControlExtraBytes = 32;
constexpr int kExtraFont = 0;    // HFONT from WM_SETFONT
constexpr int kExtraState = 8;   // button check state / edit selection start / combo box entries
constexpr int kExtraImage = 16;  // static icon or bitmap / edit selection end
constexpr int kExtraPressed = 24;  // button pressed / edit text limit

// A text too wide for `width` pixels in the DC's font: the longest start
// that fits with "..." after it (as much of "..." as fits when nothing does).
ks::wstring FitToWidth(HDC dc, ks::wstring_view text, LONG width);

// Notifies the parent with WM_COMMAND(id, code, control).
void NotifyParent(HWND control, WORD code);

// What every control answers alike, the end of each control's procedure:
// WM_SETFONT keeps the font (and redraws when asked, if redrawOnFont),
// WM_GETFONT returns it, WM_ERASEBKGND erases nothing (the control paints
// all of itself), WM_PAINT calls paint; anything else goes to DefWindowProcW.
LRESULT ControlDefaultProc(HWND window, UINT message, WPARAM w, LPARAM l, void (*paint)(HWND), bool redrawOnFont);

}  // namespace ks::ui
