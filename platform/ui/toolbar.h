// The tool bar control ("ToolbarWindow32"): buttons with an image from the
// bar's image list and a text from its string pool, laid out in rows
// (TBSTYLE_WRAPABLE starts a new row where the next button would not fit),
// check and check-group buttons, and WM_COMMAND to the parent on a click.
//
//   SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
//   SendMessageW(bar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(100, 100));
//   const int first = static_cast<int>(SendMessageW(bar, TB_ADDSTRINGW, 0,
//                                                    reinterpret_cast<LPARAM>(u"My 3D\0Desktop\0")));
//   SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
//   TBBUTTON buttons[2] = {{0, 122, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, first},
//                          {1, 120, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, first + 1}};
//   SendMessageW(bar, TB_ADDBUTTONSW, 2, reinterpret_cast<LPARAM>(buttons));
//
// The button records are this platform's TBBUTTON: TB_BUTTONSTRUCTSIZE
// takes sizeof(TBBUTTON) and refuses any other size, and TB_ADDBUTTONSW
// and TB_INSERTBUTTONW add nothing until the size was given. A button's
// iString is a pool index (or -1 for none). A button is the bar's button
// width (TB_SETBUTTONWIDTH's minimum and maximum, else the image plus 16)
// by the image and a row of text plus 12 pixels; its image is centred at
// its top, its text below. A press and release on an enabled button sends
// WM_COMMAND(MAKEWPARAM(command, BN_CLICKED), bar) to the parent: a check
// button changes its checked state first, and a check-group button is
// checked and the other buttons of its group (the neighbouring run of
// BTNS_GROUP buttons) unchecked. A disabled button draws grey and takes no
// click. The bar's own styles (flat, transparent, custom erase, tooltips)
// are kept and change nothing in the drawing here; no tooltip is made.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR TOOLBARCLASSNAMEW[] = u"ToolbarWindow32";

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
};

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_WRAP = 0x20;

constexpr BYTE BTNS_BUTTON = 0x00;
constexpr BYTE BTNS_SEP = 0x01;
constexpr BYTE BTNS_CHECK = 0x02;
constexpr BYTE BTNS_GROUP = 0x04;
constexpr BYTE BTNS_CHECKGROUP = BTNS_GROUP | BTNS_CHECK;

constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD TBSTYLE_CUSTOMERASE = 0x2000;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// wParam the command, lParam MAKELONG(TRUE/FALSE, 0); FALSE for an unknown command.
constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_SETSTATE = WM_USER + 17;
// wParam the command; -1 for an unknown one.
constexpr UINT TB_GETSTATE = WM_USER + 18;
constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
// wParam the index, lParam a TBBUTTON to fill.
constexpr UINT TB_GETBUTTON = WM_USER + 23;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
// wParam the index, lParam a RECT in client coordinates.
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
// lParam MAKELONG(width, height).
constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
constexpr UINT TB_AUTOSIZE = WM_USER + 33;
// lParam the HIMAGELIST (the caller keeps it); the previous one.
constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
constexpr UINT TB_SETSTYLE = WM_USER + 56;
constexpr UINT TB_GETSTYLE = WM_USER + 57;
// lParam MAKELONG(minimum, maximum).
constexpr UINT TB_SETBUTTONWIDTH = WM_USER + 59;
// wParam the index to insert before, lParam one TBBUTTON.
constexpr UINT TB_INSERTBUTTONW = WM_USER + 67;
// wParam the count, lParam the TBBUTTON records.
constexpr UINT TB_ADDBUTTONSW = WM_USER + 68;
// wParam the command, lParam a buffer (null: the length only); -1 for none.
constexpr UINT TB_GETBUTTONTEXTW = WM_USER + 75;
// wParam 0 and lParam texts each ended by a null, the list by another; the
// pool index of the first text, -1 for none (and for a module's string
// resource: texts are handed over loaded).
constexpr UINT TB_ADDSTRINGW = WM_USER + 77;
