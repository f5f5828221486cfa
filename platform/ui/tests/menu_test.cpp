// Popup menus: items by position and command, state, strings, submenus,
// and tracking answered by the modal answerer.
#include <gtest/gtest.h>

#include "platform/base/wstr.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal_script.h"

namespace {

// Takes popup menus from creation to destruction, with items put in by position or as whole
// MENUITEMINFOW records and read back by position or command. Each test builds its own menus, so
// nothing passes from one test to the next. A submenu belongs to its parent once inserted, so
// destroying the parent is all the clean-up a test needs. Tracking picks an item only when a
// ModalScript is alive and has an answer queued.
TEST(PopupMenu, ItemsGoByPositionAndAreFoundByCommandThroughSubmenus) {
  HMENU menu = CreatePopupMenu();
  HMENU units = CreatePopupMenu();
  ASSERT_TRUE(menu && units && menu != units);
  EXPECT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 1, u"Title"));
  EXPECT_TRUE(InsertMenuW(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
  EXPECT_TRUE(InsertMenuW(menu, 10, MF_BYPOSITION | MF_STRING, 210, u"Normal"));  // past the end: appended
  EXPECT_TRUE(InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, 5, u"Second"));
  EXPECT_TRUE(InsertMenuW(units, 0, MF_BYPOSITION | MF_STRING, 601, u"Millimeters"));
  EXPECT_TRUE(InsertMenuW(menu, 500, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(units), u"Units"));
  // A menu inside itself would be a cycle that a search by command or a recursive destroy could
  // not leave. The refusal adds no item, so the count below stays at five.
  EXPECT_FALSE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(menu), u"Self"));
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  // The late insert at 1 pushed the rest down: Title, Second, separator, Normal, Units. So command
  // 210 is now at 3 and the submenu at 4.
  EXPECT_EQ(GetMenuItemID(menu, 1), 5u);
  EXPECT_EQ(GetMenuItemID(menu, 3), 210u);
  EXPECT_EQ(GetSubMenu(menu, 4), units);

  WCHAR text[8] = {};
  // Command 601 lives in the submenu and is found from the parent. Eight characters of room hold
  // seven and the terminator, and the result counts what was copied.
  EXPECT_EQ(GetMenuStringW(menu, 601, text, 8, MF_BYCOMMAND), 7);
  EXPECT_EQ(ks::WView(text), u"Millime");
  // With no buffer the result is the whole length of the text, here that of "Units".
  EXPECT_EQ(GetMenuStringW(menu, 4, nullptr, 0, MF_BYPOSITION), 5);
  EXPECT_EQ(GetMenuStringW(menu, 999, text, 8, MF_BYCOMMAND), 0);

  // The result is the state before the call, so unchecked is right although the item is now
  // checked; the next line reads the new state through the submenu.
  EXPECT_EQ(CheckMenuItem(menu, 601, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(units, 0, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));
  // MF_UNCHECKED is 0, so an unknown command needs -1 to be told from an item that was unchecked.
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  EXPECT_EQ(EnableMenuItem(menu, 210, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(menu, 210, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // For a popup item the low byte carries the flags and the next byte the number of items in the
  // submenu, here one.
  EXPECT_EQ(GetMenuState(menu, 4, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (1 << 8)));
  EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(units)) << "a menu's submenus go with it";
  EXPECT_FALSE(DestroyMenu(menu));
}

TEST(PopupMenu, ItemsDescribedWholeAreInsertedReadAndChanged) {
  HMENU menu = CreatePopupMenu();
  HMENU units = CreatePopupMenu();
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  WCHAR title[] = u"Ruler Options";
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = 100;
  info.dwTypeData = title;
  info.fState = MFS_DEFAULT;
  ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &info));
  // Only fields named by fMask count, so the ID and text left over from the first item do not
  // reach the separator.
  info.fMask = MIIM_FTYPE;
  info.fType = MFT_SEPARATOR;
  ASSERT_TRUE(InsertMenuItemW(menu, 7, TRUE, &info));
  WCHAR hide[] = u"Hide Ruler";
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = 300;
  info.dwTypeData = hide;
  info.fState = MFS_GRAYED | MFS_CHECKED;
  ASSERT_TRUE(InsertMenuItemW(menu, 9, TRUE, &info));
  WCHAR unitsText[] = u"Units";
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
  info.wID = 600;
  info.hSubMenu = units;
  info.dwTypeData = unitsText;
  ASSERT_TRUE(InsertMenuItemW(menu, 9, TRUE, &info));
  info.hSubMenu = menu;
  EXPECT_FALSE(InsertMenuItemW(menu, 9, TRUE, &info)) << "a menu inside itself";
  info.cbSize = sizeof info - 4;
  EXPECT_FALSE(InsertMenuItemW(menu, 9, TRUE, &info)) << "another layout";

  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 100u);
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_SEPARATOR);
  // MFS_GRAYED is made of two bits, so a grayed item reads back as both MF_GRAYED and MF_DISABLED.
  EXPECT_EQ(GetMenuState(menu, 300, MF_BYCOMMAND), MF_GRAYED | MF_DISABLED | MF_CHECKED);
  EXPECT_EQ(GetSubMenu(menu, 3), units);
  EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1)) << "a popup item has no command of its own to choose";

  // Read back: the text cut to the room given, its whole length reported.
  MENUITEMINFOW read{};
  read.cbSize = sizeof read;
  WCHAR small[5] = {};
  read.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_STATE;
  read.dwTypeData = small;
  // cch is room on the way in and text length on the way out. Five characters hold "Unit" and the
  // terminator; the 5 reported back is the length of "Units".
  read.cch = 5;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 600, FALSE, &read));
  EXPECT_EQ(ks::WView(small), u"Unit");
  EXPECT_EQ(read.cch, 5u);
  EXPECT_EQ(read.wID, 600u);
  EXPECT_EQ(read.hSubMenu, units);
  read.dwTypeData = nullptr;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &read));
  EXPECT_EQ(read.cch, 13u) << "without a buffer only the length";
  EXPECT_EQ(read.fState, MFS_DEFAULT);
  EXPECT_FALSE(GetMenuItemInfoW(menu, 999, FALSE, &read));

  // A new text by command, the rest kept.
  WCHAR show[] = u"Show Ruler";
  MENUITEMINFOW change{};
  change.cbSize = sizeof change;
  change.fMask = MIIM_STRING;
  change.dwTypeData = show;
  ASSERT_TRUE(SetMenuItemInfoW(menu, 300, FALSE, &change));
  WCHAR text[32] = {};
  EXPECT_EQ(GetMenuStringW(menu, 300, text, 32, MF_BYCOMMAND), 10);
  EXPECT_EQ(ks::WView(text), u"Show Ruler");
  // The mask named only the string, so the check mark set at insertion must survive.
  EXPECT_EQ(GetMenuState(menu, 300, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_FALSE(SetMenuItemInfoW(menu, 999, FALSE, &change));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(units));
}

TEST(PopupMenu, TrackingReturnsTheScriptedCommandAndNeverADisabledOne) {
  HMENU menu = CreatePopupMenu();
  InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 991, u"Stay On Top");
  InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING | MF_GRAYED, 994, u"Show XTEXT");
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 5, 6, 0, nullptr, nullptr), 0)
      << "headless: nothing is chosen";
  {
    ks::ui::ModalScript script;
    // Each tracking call takes one answer: 991 is enabled and comes back, 994 is grayed and 12345
    // is not in the menu, so both give 0. The fourth call finds no answer left and is the one
    // counted as unanswered.
    script.ChooseMenuItem(991).ChooseMenuItem(994).ChooseMenuItem(12345);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 5, 6, 0, nullptr, nullptr), 991);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 7, 8, 0, nullptr, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 7, 8, 0, nullptr, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 7, 8, 0, nullptr, nullptr), 0);
    ASSERT_EQ(script.MenuPositions().size(), 4u);
    EXPECT_EQ(script.MenuPositions()[0].x, 5);
    EXPECT_EQ(script.Unanswered(), 1);
  }
  DestroyMenu(menu);
  EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr));
}

}  // namespace
