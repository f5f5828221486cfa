// Popup menus of the window layer: items by command or by position,
// separators, submenus, check marks and enabling, and tracking. A headless
// TrackPopupMenu opens nothing: the modal answerer chooses the command
// (ModalScript::ChooseMenuItem in tests), the headless default chooses none.
//
//   HMENU menu = CreatePopupMenu();
//   InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 991, u"Stay On Top");
//   CheckMenuItem(menu, 991, MF_BYCOMMAND | MF_CHECKED);
//   UINT cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
//   DestroyMenu(menu);                        // also destroys its submenus
//
// Commands are looked up through submenus as well; a position past the end
// appends. A disabled or grayed item is never chosen.
//
// An item can also be described whole (MENUITEMINFOW, cbSize its size on
// this platform), the way a popup item with its own command id is made:
//
//   MENUITEMINFOW info{};
//   info.cbSize = sizeof info;
//   info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE;
//   info.wID = 600;  info.hSubMenu = units;  info.dwTypeData = text;  info.fState = MFS_CHECKED;
//   InsertMenuItemW(menu, 99, TRUE, &info);     // by position, past the end: appended
//   info.fMask = MIIM_STRING;  info.dwTypeData = other;
//   SetMenuItemInfoW(menu, 600, FALSE, &info);  // by command: a new text
//
// A menu resource (RT_MENU, the standard menu template: a 4-byte header,
// then items of flags, a command id unless MF_POPUP, and a text, the last
// item of each level flagged MF_END, a popup's items right after it) is
// loaded whole; a language file's "menu" kind is read into that form
// (utility/vel_resource_dll.h):
//
//   HMENU bar = LoadMenuW(languageModule, MAKEINTRESOURCEW(135));
//   HMENU popup = GetSubMenu(bar, 0);   // the first popup of the menu
//   TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
//   DestroyMenu(bar);
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_END = 0x0080;  // menu templates: the last item of its level
constexpr UINT MF_SEPARATOR = 0x0800;
// The default item's state bit (shown bold; GetMenuState reports it).
constexpr UINT MFS_DEFAULT = 0x1000;

// MENUITEMINFOW: which members count (fMask), the item's type and state.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_TYPE = 0x0010;  // fType, with the text in dwTypeData for a string item
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;
constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_SEPARATOR = 0x0800;
constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_UNCHECKED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = 0x0008;

struct MENUITEMINFOW {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  void* hbmpChecked;  // check-mark bitmaps: not drawn by this layer
  void* hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPWSTR dwTypeData;
  UINT cch;  // characters of dwTypeData (get: its room; answered with the text's length)
  void* hbmpItem;
};

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

KS_PLATFORM_API HMENU CreatePopupMenu();
// A menu built from the module's RT_MENU resource; null
// (ERROR_RESOURCE_NAME_NOT_FOUND, or ERROR_INVALID_DATA for a template that
// ends early or nests past 16 levels) when there is none.
KS_PLATFORM_API HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
// Destroys the menu and its submenus; FALSE for an unknown handle.
KS_PLATFORM_API BOOL DestroyMenu(HMENU menu);
KS_PLATFORM_API BOOL IsMenu(HMENU menu);
// With MF_POPUP, idNewItem is the submenu's handle (owned by the menu from then on).
KS_PLATFORM_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
// The item from `info` (cbSize must be sizeof(MENUITEMINFOW)); a
// submenu becomes owned by the menu. FALSE for a missing menu, a wrong
// size, or a submenu that is unknown or the menu itself.
KS_PLATFORM_API BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
// Reads the members fMask names. MIIM_STRING (or MIIM_TYPE of a string
// item) copies at most cch - 1 characters and a terminator into
// dwTypeData and sets cch to the text's length; a null dwTypeData only
// sets cch. FALSE for no such item or a wrong size.
KS_PLATFORM_API BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
// Changes the members fMask names; a new submenu replaces (and destroys)
// the old one.
KS_PLATFORM_API BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
KS_PLATFORM_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
// The previous check state (MF_CHECKED or MF_UNCHECKED), or (DWORD)-1 for no such item.
KS_PLATFORM_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The previous state (MF_GRAYED, MF_DISABLED bits), or -1 for no such item.
KS_PLATFORM_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The item's MF_ flags (a submenu: its item count in the high byte of the
// low word, with MF_POPUP), or (UINT)-1 for no such item.
KS_PLATFORM_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies at most max - 1 characters and a terminator; the length of the
// text (the whole text when buffer is null); 0 for no such item.
KS_PLATFORM_API int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int max, UINT flags);
KS_PLATFORM_API int GetMenuItemCount(HMENU menu);
KS_PLATFORM_API UINT GetMenuItemID(HMENU menu, int position);
KS_PLATFORM_API HMENU GetSubMenu(HMENU menu, int position);
// One default item per menu: the item (by command, or by position when
// byPosition is TRUE) gets MFS_DEFAULT, every other item loses it; (UINT)-1
// clears the default. FALSE for a missing menu or item.
KS_PLATFORM_API BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// The default item's command (its position when byPosition is TRUE), or
// (UINT)-1 when the menu has none; flags are not used.
KS_PLATFORM_API UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
// With TPM_RETURNCMD: the chosen command, 0 for none. Without it: a chosen
// command is posted to owner as WM_COMMAND and the answer is TRUE.
KS_PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
