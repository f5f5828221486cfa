// The popup menus: a process-wide table of menu objects behind their
// handles, each a list of items.
#include "platform/ui/menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"

namespace ks::ui {
namespace menu_detail {

// One line of a menu. Separators and popup items share this type and are told apart by
// MF_SEPARATOR and MF_POPUP in the flags.
struct MenuItem {
  UINT flags = 0;  // MF_ state and type bits
  // Stays 0 for a popup item unless MIIM_ID gives it one, so in Item a 0 on a popup means "not
  // named".
  UINT id = 0;
  // Belongs to the item while MF_POPUP is set: destroying the holding menu, or giving the item
  // another submenu, destroys this one too.
  HMENU submenu = nullptr;
  ks::wstring text;
  ULONG_PTR data = 0;
};

struct Menu {
  std::vector<MenuItem> items;
};

// The lock is not recursive. The helpers in this namespace expect it to be held already, and the
// public functions take it once at the top, so a helper must not call back into a public function.
struct MenuTable {
  std::mutex lock;
  // The menus sit behind pointers, so a Menu* from Find stays good while other handles are added
  // or erased.
  std::map<HMENU, std::unique_ptr<Menu>> menus;
  // Moves up by 4 before each use, so the first handle is 0x4004. Handles of destroyed menus are
  // not handed out again, which lets Find refuse a stale one.
  uintptr_t next = 0x4000;
};

MenuTable& Table() {
  static MenuTable table;
  return table;
}

// Null for an unknown handle. The pointer may be used only while the lock is held.
Menu* Find(HMENU menu) {
  auto it = Table().menus.find(menu);
  return it == Table().menus.end() ? nullptr : it->second.get();
}

// The item named by command (searched through submenus) or by position.
MenuItem* Item(HMENU handle, UINT item, UINT flags) {
  Menu* menu = Find(handle);
  if (!menu) return nullptr;
  // The result points into the items vector, so an insert into that menu makes it stale. A
  // position counts in this menu alone, while a command is looked for below it too.
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
  for (MenuItem& entry : menu->items) {
    // A popup item counts by command only when it was given an id of its own.
    const bool named = !(entry.flags & MF_POPUP) || entry.id != 0;
    if (!(entry.flags & MF_SEPARATOR) && named && entry.id == item) return &entry;
    // Depth first: a match inside this submenu is found before any item that follows the popup.
    if (entry.flags & MF_POPUP)
      if (MenuItem* inner = Item(entry.submenu, item, flags)) return inner;
  }
  return nullptr;
}

void Destroy(HMENU handle) {
  auto it = Table().menus.find(handle);
  if (it == Table().menus.end()) return;
  // The menu leaves the table before its submenus are visited. The recursion may erase other
  // entries freely, and a submenu that leads back here finds no entry and stops.
  std::unique_ptr<Menu> menu = std::move(it->second);
  Table().menus.erase(it);
  for (const MenuItem& entry : menu->items)
    if (entry.flags & MF_POPUP) Destroy(entry.submenu);
}

// The flag bits that callers may set and read as state. MF_POPUP and MF_SEPARATOR are kept apart,
// since they say what the item is and must outlast a change of state.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MFS_DEFAULT;

// Checked before other members are read, as the caller's cbSize must match the layout this code
// was built with.
bool SizeFits(const MENUITEMINFOW* info) { return info && info->cbSize == sizeof(MENUITEMINFOW); }

// Applies the members `info` names to `item`; false for a submenu that may
// not go there (unknown, or the menu that holds the item).
bool ApplyInfo(HMENU holder, MenuItem& item, const MENUITEMINFOW& info) {
  if (info.fMask & MIIM_SUBMENU) {
    // Tested before anything is changed, so a refused submenu leaves both the item and its old
    // submenu as they were.
    if (info.hSubMenu && (!Find(info.hSubMenu) || info.hSubMenu == holder)) return false;
    // The replaced submenu has no other owner. Naming the same submenu again must not destroy it,
    // hence the comparison.
    if (item.submenu && item.submenu != info.hSubMenu) Destroy(item.submenu);
    item.submenu = info.hSubMenu;
    item.flags = info.hSubMenu ? (item.flags | MF_POPUP) : (item.flags & ~MF_POPUP);
  }
  if (info.fMask & MIIM_ID) item.id = info.wID;
  // The state is replaced as a whole: a state bit missing from fState is cleared, not kept.
  if (info.fMask & MIIM_STATE) item.flags = (item.flags & ~kStateBits) | (info.fState & kStateBits);
  if (info.fMask & (MIIM_FTYPE | MIIM_TYPE)) item.flags = (item.flags & ~MF_SEPARATOR) | (info.fType & MFT_SEPARATOR);
  // MIIM_TYPE is the older mask that covers type and text together, so it sets the text too,
  // except for a separator, where dwTypeData is not read.
  const bool typedText = (info.fMask & MIIM_TYPE) && !(info.fType & MFT_SEPARATOR);
  if ((info.fMask & MIIM_STRING) || typedText)
    item.text = info.dwTypeData ? ks::wstring(ks::WView(info.dwTypeData)) : ks::wstring();
  // Runs after both type and text are applied, so an item that ends up a separator holds no text
  // whichever members were named.
  if (item.flags & MF_SEPARATOR) item.text.clear();
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
  return true;
}

}  // namespace menu_detail
}  // namespace ks::ui

namespace kmd = ks::ui::menu_detail;

HMENU CreatePopupMenu() {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  HMENU handle = reinterpret_cast<HMENU>(kmd::Table().next += 4);
  kmd::Table().menus.emplace(handle, std::make_unique<kmd::Menu>());
  return handle;
}

// Takes the submenus along, at every depth, so their handles are unknown afterwards as well.
BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  if (!kmd::Find(menu)) return FALSE;
  kmd::Destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  return kmd::Find(menu) ? TRUE : FALSE;
}

// Puts the new item before the one named by position or command. When none is found there it goes
// to the end, which is not an error.
BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::Menu* menu = kmd::Find(handle);
  if (!menu) return FALSE;
  kmd::MenuItem item;
  item.flags = flags & (kmd::kStateBits | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    // With MF_POPUP the id argument carries the submenu's handle. It must be a known menu other
    // than the one being filled. On success the item owns it; on failure it stays with the caller.
    item.submenu = reinterpret_cast<HMENU>(idNewItem);
    if (!kmd::Find(item.submenu) || item.submenu == handle) return FALSE;
  } else {
    item.id = static_cast<UINT>(idNewItem);
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = ks::wstring(ks::WView(text));
  auto at = menu->items.end();
  if (flags & MF_BYPOSITION) {
    if (position < menu->items.size()) at = menu->items.begin() + position;
  } else {
    // Looks through this menu only, not its submenus, and passes over popups and separators, so a
    // command id found deeper down does not decide the place.
    for (auto it = menu->items.begin(); it != menu->items.end(); ++it)
      if (!(it->flags & (MF_POPUP | MF_SEPARATOR)) && it->id == position) {
        at = it;
        break;
      }
  }
  menu->items.insert(at, std::move(item));
  return TRUE;
}

BOOL InsertMenuItemW(HMENU handle, UINT position, BOOL byPosition, const MENUITEMINFOW* info) {
  if (!kmd::SizeFits(info)) return FALSE;
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::Menu* menu = kmd::Find(handle);
  if (!menu) return FALSE;
  kmd::MenuItem item;
  // The item is filled before it is inserted, so a refused submenu leaves the menu unchanged.
  if (!kmd::ApplyInfo(handle, item, *info)) return FALSE;
  auto at = menu->items.end();
  if (byPosition) {
    if (position < menu->items.size()) at = menu->items.begin() + position;
  } else {
    for (auto it = menu->items.begin(); it != menu->items.end(); ++it)
      if (!(it->flags & (MF_POPUP | MF_SEPARATOR)) && it->id == position) {
        at = it;
        break;
      }
  }
  menu->items.insert(at, std::move(item));
  return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
  if (!kmd::SizeFits(info)) return FALSE;
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  const kmd::MenuItem* entry = kmd::Item(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!entry) return FALSE;
  // Each member is written only when its mask bit is set; the others keep what the caller had in
  // them.
  if (info->fMask & MIIM_STATE) info->fState = entry->flags & kmd::kStateBits;
  if (info->fMask & MIIM_ID) info->wID = entry->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = entry->flags & MF_POPUP ? entry->submenu : nullptr;
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = entry->flags & MF_SEPARATOR;
  if (info->fMask & MIIM_DATA) info->dwItemData = entry->data;
  const bool typedText = (info->fMask & MIIM_TYPE) && !(entry->flags & MF_SEPARATOR);
  if ((info->fMask & MIIM_STRING) || typedText) {
    // cch goes in as the buffer's size and comes out as the full text length. For the text "Open"
    // and cch 3, two characters and a terminator are written and cch becomes 4, which tells the
    // caller that the text was cut. A null buffer just asks for the length.
    const UINT length = static_cast<UINT>(entry->text.size());
    if (info->dwTypeData && info->cch > 0) {
      const UINT n = std::min(length, info->cch - 1);
      std::copy_n(entry->text.data(), n, info->dwTypeData);
      info->dwTypeData[n] = 0;
    }
    info->cch = length;
  }
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  if (!kmd::SizeFits(info)) return FALSE;
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::MenuItem* entry = kmd::Item(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!entry) return FALSE;
  // The changes are made on a copy and stored only after ApplyInfo accepts them, so a failed call
  // does not leave the item half changed.
  kmd::MenuItem changed = *entry;
  if (!kmd::ApplyInfo(menu, changed, *info)) return FALSE;
  *entry = std::move(changed);
  return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  // The position lies past the end of any real menu, and InsertMenuW then appends.
  return InsertMenuW(menu, 0xFFFFFFFFu, (flags & ~MF_BYPOSITION) | MF_BYPOSITION, idNewItem, text);
}

// The check argument does two jobs: MF_BYPOSITION in it says how to find the item, and MF_CHECKED
// is the new mark. Returns the old mark, or -1 for no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::MenuItem* entry = kmd::Item(menu, item, check);
  if (!entry) return static_cast<DWORD>(-1);
  const DWORD before = entry->flags & MF_CHECKED;
  entry->flags = (entry->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return before;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::MenuItem* entry = kmd::Item(menu, item, enable);
  if (!entry) return -1;
  const BOOL before = static_cast<BOOL>(entry->flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together. MF_ENABLED is 0, so passing it clears them and enables the
  // item.
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return before;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::MenuItem* entry = kmd::Item(menu, item, flags);
  if (!entry) return static_cast<UINT>(-1);
  if (entry->flags & MF_POPUP) {
    const kmd::Menu* sub = kmd::Find(entry->submenu);
    // A popup reports its item count in the second byte, capped at 255 to fit. A grayed popup of 3
    // items gives 0x300 | 0x11 = 0x311. The count can cover the MF_SEPARATOR bit (8 items give
    // 0x800), so test MF_POPUP before that bit.
    const UINT count = sub ? static_cast<UINT>(std::min<size_t>(sub->items.size(), 255)) : 0;
    return (count << 8) | (entry->flags & 0xFF) | MF_POPUP;
  }
  return entry->flags;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int max, UINT flags) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::MenuItem* entry = kmd::Item(menu, item, flags);
  if (!entry) return 0;
  const int length = static_cast<int>(entry->text.size());
  // Without a buffer the whole length is returned; with one, the number of characters copied, not
  // counting the terminator.
  if (!buffer) return length;
  if (max <= 0) return 0;
  const int n = std::min(length, max - 1);
  std::copy_n(entry->text.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

int GetMenuItemCount(HMENU handle) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  const kmd::Menu* menu = kmd::Find(handle);
  // Tells an empty menu (0) from an unknown handle (-1).
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  const kmd::Menu* menu = kmd::Find(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return static_cast<UINT>(-1);
  const kmd::MenuItem& entry = menu->items[position];
  // A popup gives -1 here even when it has an id of its own.
  return entry.flags & MF_POPUP ? static_cast<UINT>(-1) : entry.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  const kmd::Menu* menu = kmd::Find(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
  const kmd::MenuItem& entry = menu->items[position];
  // The submenu still belongs to the item, so the caller must not destroy it on its own.
  return entry.flags & MF_POPUP ? entry.submenu : nullptr;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT item, UINT byPosition) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  kmd::Menu* menu = kmd::Find(handle);
  if (!menu) return FALSE;
  kmd::MenuItem* chosen = nullptr;
  // An item of -1 skips the search and leaves chosen null, which just removes the present default.
  if (item != static_cast<UINT>(-1)) {
    if (byPosition) {
      if (item >= menu->items.size()) return FALSE;
      chosen = &menu->items[item];
    } else {
      for (kmd::MenuItem& entry : menu->items)
        if (!(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item) chosen = &entry;
      if (!chosen) return FALSE;
    }
  }
  // Reached only once the new default is known, so a failed call keeps the old one. Clearing all
  // items first keeps at most one default in the menu.
  for (kmd::MenuItem& entry : menu->items) entry.flags &= ~MFS_DEFAULT;
  if (chosen) chosen->flags |= MFS_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU handle, UINT byPosition, UINT) {
  std::lock_guard<std::mutex> hold(kmd::Table().lock);
  const kmd::Menu* menu = kmd::Find(handle);
  if (!menu) return static_cast<UINT>(-1);
  for (size_t i = 0; i < menu->items.size(); ++i)
    if (menu->items[i].flags & MFS_DEFAULT) return byPosition ? static_cast<UINT>(i) : menu->items[i].id;
  return static_cast<UINT>(-1);
}

// Asks the current modal answerer for the choice instead of running a menu loop here. The table's
// lock is not held during that call, so the answerer may use the menu functions itself.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) return FALSE;
  const int chosen = ks::ui::CurrentModalAnswerer().OnPopupMenu(menu, x, y, owner);
  UINT command = 0;
  if (chosen > 0) {
    // The state is read after the answer, as the menu may have changed meanwhile. A choice that is
    // gone, disabled, a popup or a separator counts as no choice.
    const UINT state = GetMenuState(menu, static_cast<UINT>(chosen), MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR)))
      command = static_cast<UINT>(chosen);
  }
  // With TPM_RETURNCMD the result is the command, 0 for none, and nothing is posted. Otherwise the
  // owner gets WM_COMMAND through its queue, and TRUE means only that the menu was known.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  if (command && owner && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, command, 0);
  return TRUE;
}
