// The combo box "ComboBox": a drop-down list (CBS_DROPDOWNLIST) of texts,
// each with a pointer-sized value, one of them selected and shown in the
// box. A click on the box, Alt+Down or F4 drops the list, a pop-up window
// of class "ComboLBox" below the box (GetComboBoxInfo names it); a click on
// an entry or Enter takes the highlighted entry, Escape or a click outside
// closes it unchanged. Up and Down on the closed box move the selection.
// The parent hears WM_COMMAND with CBN_SELCHANGE when the user changes
// the selection (never for CB_SETCURSEL), CBN_SETFOCUS and CBN_KILLFOCUS.
//
//   HWND combo = CreateWindowExW(0, WC_COMBOBOXW, nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
//                                10, 10, 160, 22, dialog, reinterpret_cast<HMENU>(1201), nullptr, nullptr);
//   const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"World"));
//   SendMessageW(combo, CB_SETITEMDATA, at, 0);
//   SendMessageW(combo, CB_SETCURSEL, at, 0);
//
// Entries keep the order they are given in. Everything is readable
// without a display: the entries and selection by message, the list's
// window and its highlighted entry (LB_GETCURSEL on it) while it is down.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR WC_COMBOBOXW[] = u"ComboBox";

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;

constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;

constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;

// The list's own messages, answered while it is down.
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETCURSEL = 0x0188;

struct COMBOBOXINFO {
  DWORD cbSize;
  RECT rcItem;    // where the selected text shows, client coordinates
  RECT rcButton;  // the drop button
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;  // no edit field in a drop-down list: the box itself
  HWND hwndList;  // the dropped list; null while it is up
};

// FALSE for a window that is no combo box or a wrong cbSize.
KS_PLATFORM_API BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info);
