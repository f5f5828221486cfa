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
constexpr UINT MF_SEPARATOR = 0x0800;
// The default item's state bit (shown bold; GetMenuState reports it).
constexpr UINT MFS_DEFAULT = 0x1000;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

KS_PLATFORM_API HMENU CreatePopupMenu();
// Destroys the menu and its submenus; FALSE for an unknown handle.
KS_PLATFORM_API BOOL DestroyMenu(HMENU menu);
KS_PLATFORM_API BOOL IsMenu(HMENU menu);
// With MF_POPUP, idNewItem is the submenu's handle (owned by the menu from then on).
KS_PLATFORM_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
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
KS_PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                    const RECT* rect);
