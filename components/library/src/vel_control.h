// VelControl and its kinds: the list views, tree views and header bars of
// the common controls as framework windows. Each is a VelChildWindow over a
// window of the control's own class, created at (0, 0) at 100 x 100 with a
// client edge for its owner to place later; the window's user data names
// the object and its messages reach the object's handlers first.
//
//   ksdrep::VelListControl files(app, &component, LVS_REPORT | LVS_OWNERDRAWFIXED);
//   int row = files.InsertRow(u"Bracket.3d", item, -1);
//   files.SetCell(row, 1, u"3D document");
//   ksdrep::VelTreeControl folders(app, &component, TVS_HASLINES | TVS_HASBUTTONS);
//   HTREEITEM root = folders.InsertItem(u"Library", TVI_ROOT, 0, 1, folder);
//   folders.SetHasChildren(root, true);
//
// GetRow and GetItem put the text into one 260-character buffer shared by
// the whole component: the next call overwrites it. A failed creation
// raises VelError "Cannot create window <kind name>".
#pragma once

#include "platform/base/wstr.h"
#include "platform/ui/header_control.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"
#include "utility/ui/vel_child_window.h"

namespace ksdrep {

// The component's one text buffer of GetRow and GetItem.
constexpr int kSharedTextLength = 260;
WCHAR* SharedItemText();

class VelControl : public VelChildWindow {
 public:
  // Creates a window of `className` with `kindName` as its text.
  VelControl(VelApp* app, const WCHAR* className, const WCHAR* kindName, VelWinBase* parent, DWORD style,
             DWORD exStyle);
  // Wraps an existing control (a dialog's); kind name "VelControl".
  VelControl(VelApp* app, HWND window, VelWinBase* parent);
  const ks::wstring& KindName() const { return m_kindName; }

 private:
  ks::wstring m_kindName;
};

class VelListControl : public VelControl {
 public:
  VelListControl(VelApp* app, VelWinBase* parent, DWORD style);
  VelListControl(VelApp* app, HWND window, VelWinBase* parent);

  // The default row of an owner-drawn list: column 0's text on white at the
  // rectangle's top-left corner.
  virtual void DrawItem(DRAWITEMSTRUCT* draw);
  // Appends a row (index 65535 and on: at the end) with `text` in column 0
  // and `data` as its item data, and image `image` when it is 0 or more;
  // the new row's index.
  int InsertRow(const WCHAR* text, LPARAM data, int image);
  BOOL SetCell(int row, int column, const WCHAR* text);
  // Text (into the shared buffer), image, item data and the selected bit.
  BOOL GetRow(int row, LVITEMW* item);
  // The row under the position of the last message, on its icon or label; -1 otherwise.
  int RowAtCursor();

  // Holds the list's repaints back while it lives (many rows filled or
  // sorted at once); the list repaints once when it goes.
  class HeldRedraw {
   public:
    explicit HeldRedraw(VelListControl* list);
    ~HeldRedraw();
    HeldRedraw(const HeldRedraw&) = delete;
    HeldRedraw& operator=(const HeldRedraw&) = delete;

   private:
    HWND m_list;
  };

 private:
  WCHAR m_drawText[256] = {};
};

class VelTreeControl : public VelControl {
 public:
  // With the system window colour as background; TVS_HASLINES is set anew
  // so that the lines take it.
  VelTreeControl(VelApp* app, VelWinBase* parent, DWORD style);

  // The parent's last child; the images only when `image` is 0 or more.
  HTREEITEM InsertItem(const WCHAR* text, HTREEITEM parentItem, int image, int selectedImage, LPARAM data);
  // Text (into the shared buffer), item data and state.
  BOOL GetItem(HTREEITEM item, TVITEMW* out);
  // The item under the position of the last message, on its icon, label or state icon; null otherwise.
  HTREEITEM ItemAtCursor();
  // Deletes the item's children one by one; the item stays (TVI_ROOT: the tree empties).
  void DeleteChildren(HTREEITEM item);
  // Only the children flag, so that the button shows before the children are loaded.
  bool SetHasChildren(HTREEITEM item, bool hasChildren);
};

class VelHeaderControl : public VelControl {
 public:
  // In the default GUI font (the system font where that is missing).
  VelHeaderControl(VelApp* app, VelWinBase* parent, DWORD style);
};

}  // namespace ksdrep
