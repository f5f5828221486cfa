// The tree view control: items under a hidden root, expansion, the caret
// and the drop highlight, hit tests, painting of the visible rows, and the
// notifications of each change.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/image_list.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

namespace ks::ui {
// Named, not anonymous: the names stay apart from the other controls' in a unity build.
namespace tree_view_detail {

constexpr int kExtraTree = kExtraState;
constexpr int kRowHeight = 18;
constexpr int kIndent = 19;
constexpr int kButtonSide = 9;
constexpr int kImageSide = 16;
constexpr int kTextMargin = 3;
constexpr int kWheelRows = 3;

struct Node {
  ks::wstring text;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  UINT state = 0;
  int image = 0;
  int selectedImage = 0;
  int childrenFlag = 0;
  LPARAM data = 0;

  bool Expanded() const { return (state & TVIS_EXPANDED) != 0; }
  bool ShowsButton() const { return childrenFlag != 0 || !children.empty(); }
};

struct TreeState {
  Node root;
  std::unordered_set<const Node*> live;  // handles are checked against it
  Node* caret = nullptr;
  Node* drop = nullptr;
  HIMAGELIST images = nullptr;
  HIMAGELIST stateImages = nullptr;
  COLORREF background = CLR_INVALID;  // the system window colour
  int top = 0;  // the first visible row shown
};

TreeState* StateOf(HWND tree) { return reinterpret_cast<TreeState*>(GetWindowLongPtrW(tree, kExtraTree)); }
DWORD StyleOf(HWND tree) { return static_cast<DWORD>(GetWindowLongPtrW(tree, GWL_STYLE)); }
void Redraw(HWND tree) { InvalidateRect(tree, nullptr, TRUE); }
HTREEITEM HandleOf(const Node* node) { return reinterpret_cast<HTREEITEM>(const_cast<Node*>(node)); }

// The node of a handle; the root for TVI_ROOT or null when `rootAllowed`; null for a stale one.
Node* NodeOf(TreeState& s, HTREEITEM item, bool rootAllowed) {
  if (rootAllowed && (item == TVI_ROOT || !item)) return &s.root;
  auto* node = reinterpret_cast<Node*>(item);
  return s.live.count(node) ? node : nullptr;
}

int IndexIn(const Node* node) {
  const auto& siblings = node->parent->children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == node) return static_cast<int>(i);
  return -1;
}

// The items shown, top to bottom: the root's children and, under each
// expanded item, its own.
void Visible(const Node& node, std::vector<Node*>& out) {
  for (const auto& child : node.children) {
    out.push_back(child.get());
    if (child->Expanded()) Visible(*child, out);
  }
}

int Depth(const Node* node) {
  int depth = 0;
  for (const Node* up = node->parent; up && up->parent; up = up->parent) ++depth;
  return depth;
}

void CopyText(const ks::wstring& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = 0;
}

TVITEMW Describe(const Node* node) {
  TVITEMW item{};
  if (!node) return item;
  item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  item.hItem = HandleOf(node);
  item.state = node->state;
  item.stateMask = 0xFFFF;
  item.iImage = node->image;
  item.iSelectedImage = node->selectedImage;
  item.cChildren = node->childrenFlag;
  item.lParam = node->data;
  return item;
}

LRESULT Notify(HWND tree, UINT code, NMHDR& header) {
  header.hwndFrom = tree;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tree));
  header.code = code;
  HWND parent = GetParent(tree);
  return parent ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

LRESULT NotifyTree(HWND tree, UINT code, UINT action, const Node* oldNode, const Node* newNode) {
  NMTREEVIEWW note{};
  note.action = action;
  note.itemOld = Describe(oldNode);
  note.itemNew = Describe(newNode);
  return Notify(tree, code, note.hdr);
}

void Forget(TreeState& s, Node* node) {
  for (auto& child : node->children) Forget(s, child.get());
  s.live.erase(node);
  if (s.caret == node) s.caret = nullptr;
  if (s.drop == node) s.drop = nullptr;
}

void ApplyItem(Node& node, const TVITEMW& item) {
  if ((item.mask & TVIF_TEXT) && item.pszText && !IS_INTRESOURCE(item.pszText))
    node.text = ks::wstring(ks::WView(item.pszText));
  if (item.mask & TVIF_IMAGE) node.image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_CHILDREN) node.childrenFlag = item.cChildren;
  if (item.mask & TVIF_PARAM) node.data = item.lParam;
  // Selection and the drop highlight follow TVM_SELECTITEM only.
  if (item.mask & TVIF_STATE) {
    const UINT mask = item.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED);
    node.state = (node.state & ~mask) | (item.state & mask);
  }
}

LRESULT Insert(HWND tree, TreeState& s, const TVINSERTSTRUCTW* insert) {
  if (!insert) return 0;
  Node* parent = NodeOf(s, insert->hParent, true);
  if (!parent) return 0;
  auto node = std::make_unique<Node>();
  node->parent = parent;
  ApplyItem(*node, insert->item);
  auto& siblings = parent->children;
  auto at = siblings.end();
  if (insert->hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (insert->hInsertAfter == TVI_SORT) {
    at = std::find_if(siblings.begin(), siblings.end(),
                      [&](const auto& other) { return ks::WCompareNoCase(other->text, node->text) > 0; });
  } else if (insert->hInsertAfter != TVI_LAST) {
    auto after = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& other) { return HandleOf(other.get()) == insert->hInsertAfter; });
    if (after != siblings.end()) at = after + 1;
  }
  Node* made = node.get();
  siblings.insert(at, std::move(node));
  s.live.insert(made);
  Redraw(tree);
  return reinterpret_cast<LRESULT>(made);
}

void DeleteChildren(TreeState& s, Node& node) {
  for (auto& child : node.children) Forget(s, child.get());
  node.children.clear();
}

LRESULT Delete(HWND tree, TreeState& s, HTREEITEM item) {
  Node* node = NodeOf(s, item, true);
  if (!node) return FALSE;
  if (node == &s.root) {
    DeleteChildren(s, s.root);
    s.top = 0;
  } else {
    Forget(s, node);
    auto& siblings = node->parent->children;
    siblings.erase(siblings.begin() + IndexIn(node));
  }
  Redraw(tree);
  return TRUE;
}

LRESULT Expand(HWND tree, UINT code, HTREEITEM item) {
  TreeState* s = StateOf(tree);
  Node* node = NodeOf(*s, item, false);
  if (!node) return FALSE;
  const UINT action = code & TVE_TOGGLE;
  const bool open = action == TVE_EXPAND || (action == TVE_TOGGLE && !node->Expanded());
  if (action == 0 || open == node->Expanded()) {
    if ((code & TVE_COLLAPSERESET) && !open) {
      DeleteChildren(*s, *node);
      node->state &= ~TVIS_EXPANDEDONCE;
      Redraw(tree);
    }
    return FALSE;
  }
  if (NotifyTree(tree, TVN_ITEMEXPANDINGW, open ? TVE_EXPAND : TVE_COLLAPSE, nullptr, node)) return FALSE;
  // The parent may have changed the tree while it heard of it.
  if (!(s = StateOf(tree)) || !(node = NodeOf(*s, item, false))) return FALSE;
  if (open) {
    node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    node->state &= ~TVIS_EXPANDED;
    for (Node* up = s->caret ? s->caret->parent : nullptr; up; up = up->parent)
      if (up == node) s->caret = node;  // the caret does not hide in a closed item
    if (code & TVE_COLLAPSERESET) {
      DeleteChildren(*s, *node);
      node->state &= ~TVIS_EXPANDEDONCE;
    }
  }
  Redraw(tree);
  NotifyTree(tree, TVN_ITEMEXPANDEDW, open ? TVE_EXPAND : TVE_COLLAPSE, nullptr, node);
  return TRUE;
}

LRESULT Next(TreeState& s, UINT code, HTREEITEM item) {
  if (code == TVGN_CARET) return reinterpret_cast<LRESULT>(s.caret);
  if (code == TVGN_DROPHILITE) return reinterpret_cast<LRESULT>(s.drop);
  if (code == TVGN_ROOT) return s.root.children.empty() ? 0 : reinterpret_cast<LRESULT>(s.root.children[0].get());
  std::vector<Node*> shown;
  if (code == TVGN_FIRSTVISIBLE || code == TVGN_NEXTVISIBLE || code == TVGN_PREVIOUSVISIBLE) Visible(s.root, shown);
  if (code == TVGN_FIRSTVISIBLE)
    return s.top < static_cast<int>(shown.size()) ? reinterpret_cast<LRESULT>(shown[s.top]) : 0;
  Node* node = NodeOf(s, item, code == TVGN_CHILD);
  if (!node) return 0;
  switch (code) {
    case TVGN_CHILD: return node->children.empty() ? 0 : reinterpret_cast<LRESULT>(node->children[0].get());
    case TVGN_PARENT: return node->parent == &s.root ? 0 : reinterpret_cast<LRESULT>(node->parent);
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      const int at = IndexIn(node) + (code == TVGN_NEXT ? 1 : -1);
      const auto& siblings = node->parent->children;
      return at >= 0 && at < static_cast<int>(siblings.size()) ? reinterpret_cast<LRESULT>(siblings[at].get()) : 0;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      const auto it = std::find(shown.begin(), shown.end(), node);
      if (it == shown.end()) return 0;
      if (code == TVGN_NEXTVISIBLE) return it + 1 == shown.end() ? 0 : reinterpret_cast<LRESULT>(*(it + 1));
      return it == shown.begin() ? 0 : reinterpret_cast<LRESULT>(*(it - 1));
    }
  }
  return 0;
}

int VisibleRows(HWND tree) {
  RECT client;
  GetClientRect(tree, &client);
  return std::max<int>(1, client.bottom / kRowHeight);
}

void ScrollTo(HWND tree, TreeState& s, int top) {
  std::vector<Node*> shown;
  Visible(s.root, shown);
  top = std::clamp(top, 0, std::max<int>(0, static_cast<int>(shown.size()) - VisibleRows(tree)));
  if (top != s.top) {
    s.top = top;
    Redraw(tree);
  }
}

// Opens every item above `node` and scrolls it into view.
void EnsureVisible(HWND tree, Node* node) {
  for (Node* up = node->parent; up && up->parent; up = up->parent) up->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  TreeState* s = StateOf(tree);
  std::vector<Node*> shown;
  Visible(s->root, shown);
  const int row = static_cast<int>(std::find(shown.begin(), shown.end(), node) - shown.begin());
  if (row < s->top) ScrollTo(tree, *s, row);
  else if (row >= s->top + VisibleRows(tree)) ScrollTo(tree, *s, row - VisibleRows(tree) + 1);
}

LRESULT Select(HWND tree, UINT code, HTREEITEM item, UINT action) {
  TreeState* s = StateOf(tree);
  Node* node = item ? NodeOf(*s, item, false) : nullptr;
  if (item && !node) return FALSE;
  if (code == TVGN_DROPHILITE) {
    if (s->drop) s->drop->state &= ~TVIS_DROPHILITED;
    s->drop = node;
    if (node) node->state |= TVIS_DROPHILITED;
    Redraw(tree);
    return TRUE;
  }
  if (code != TVGN_CARET) return FALSE;
  if (node == s->caret) return TRUE;
  Node* before = s->caret;
  if (NotifyTree(tree, TVN_SELCHANGINGW, action, before, node)) return FALSE;
  if (!(s = StateOf(tree)) || (item && !(node = NodeOf(*s, item, false)))) return FALSE;
  if (s->caret) s->caret->state &= ~TVIS_SELECTED;
  s->caret = node;
  if (node) {
    node->state |= TVIS_SELECTED;
    EnsureVisible(tree, node);
  }
  Redraw(tree);
  NotifyTree(tree, TVN_SELCHANGEDW, action, s->live.count(before) ? before : nullptr, node);
  return TRUE;
}

LRESULT GetItem(TreeState& s, TVITEMW* item) {
  if (!item) return FALSE;
  Node* node = NodeOf(s, item->hItem, false);
  if (!node) return FALSE;
  if (item->mask & TVIF_TEXT) CopyText(node->text, item->pszText, item->cchTextMax);
  if (item->mask & TVIF_IMAGE) item->iImage = node->image;
  if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = node->selectedImage;
  if (item->mask & TVIF_CHILDREN) item->cChildren = node->childrenFlag;
  if (item->mask & TVIF_PARAM) item->lParam = node->data;
  if (item->mask & TVIF_STATE) item->state = node->state & item->stateMask;
  return TRUE;
}

LRESULT SetItem(HWND tree, TreeState& s, const TVITEMW* item) {
  Node* node = item ? NodeOf(s, item->hItem, false) : nullptr;
  if (!node) return FALSE;
  ApplyItem(*node, *item);
  Redraw(tree);
  return TRUE;
}

int IndentOf(HWND tree, const Node* node) {
  return (Depth(node) + ((StyleOf(tree) & TVS_LINESATROOT) ? 1 : 0)) * kIndent;
}

// The parts of a row from the left: indent (with the button), state image,
// image, label.
struct RowLayout {
  int button;  // the button's centre
  int stateIcon, icon, label, labelEnd;
};

RowLayout LayoutOf(HWND tree, HDC dc, const TreeState& s, const Node* node) {
  RowLayout layout{};
  const int indent = IndentOf(tree, node);
  layout.button = indent - kIndent / 2;
  layout.stateIcon = indent;
  layout.icon = layout.stateIcon + (s.stateImages ? kImageSide : 0);
  layout.label = layout.icon + (s.images ? kImageSide + kTextMargin : 0);
  SIZE size{};
  GetTextExtentPoint32W(dc, node->text.c_str(), static_cast<int>(node->text.size()), &size);
  layout.labelEnd = layout.label + size.cx + 2 * kTextMargin;
  return layout;
}

HDC MeasuringDC(HWND tree) {
  HDC dc = GetDC(tree);
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(tree, kExtraFont))) SelectObject(dc, font);
  return dc;
}

LRESULT HitTest(HWND tree, TreeState& s, TVHITTESTINFO* info) {
  if (!info) return 0;
  RECT client;
  GetClientRect(tree, &client);
  const POINT pt = info->pt;
  info->hItem = nullptr;
  info->flags = 0;
  if (pt.y < 0) info->flags |= TVHT_ABOVE;
  if (pt.y >= client.bottom) info->flags |= TVHT_BELOW;
  if (pt.x < 0) info->flags |= TVHT_TOLEFT;
  if (pt.x >= client.right) info->flags |= TVHT_TORIGHT;
  if (info->flags) return 0;
  std::vector<Node*> shown;
  Visible(s.root, shown);
  const int row = s.top + pt.y / kRowHeight;
  if (row >= static_cast<int>(shown.size())) {
    info->flags = TVHT_NOWHERE;
    return 0;
  }
  Node* node = shown[row];
  HDC dc = MeasuringDC(tree);
  const RowLayout layout = LayoutOf(tree, dc, s, node);
  ReleaseDC(tree, dc);
  if (pt.x < layout.stateIcon)
    info->flags = node->ShowsButton() && (StyleOf(tree) & TVS_HASBUTTONS) && pt.x >= layout.button - kButtonSide / 2 - 1 &&
                          pt.x <= layout.button + kButtonSide / 2 + 1
                      ? TVHT_ONITEMBUTTON
                      : TVHT_ONITEMINDENT;
  else if (pt.x < layout.icon) info->flags = TVHT_ONITEMSTATEICON;
  else if (pt.x < layout.label) info->flags = TVHT_ONITEMICON;
  else if (pt.x < layout.labelEnd) info->flags = TVHT_ONITEMLABEL;
  else info->flags = TVHT_ONITEMRIGHT;
  info->hItem = HandleOf(node);
  return reinterpret_cast<LRESULT>(node);
}

COLORREF BackgroundOf(const TreeState& s) {
  return s.background == CLR_INVALID ? GetSysColor(COLOR_WINDOW) : s.background;
}

void DrawButton(HDC dc, int x, int y, bool open) {
  RECT box{x - kButtonSide / 2, y - kButtonSide / 2, x + kButtonSide / 2 + 1, y + kButtonSide / 2 + 1};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x - 2, y, nullptr);
  LineTo(dc, x + 3, y);
  if (!open) {
    MoveToEx(dc, x, y - 2, nullptr);
    LineTo(dc, x, y + 3);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void DrawLines(HDC dc, HWND tree, const Node* node, int top) {
  HPEN pen = CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, pen);
  const int centre = top + kRowHeight / 2;
  const int x = IndentOf(tree, node) - kIndent / 2;
  if (x > 0) {
    const bool last = IndexIn(node) + 1 == static_cast<int>(node->parent->children.size());
    MoveToEx(dc, x, top, nullptr);
    LineTo(dc, x, last ? centre : top + kRowHeight);
    MoveToEx(dc, x, centre, nullptr);
    LineTo(dc, x + kIndent / 2, centre);
  }
  // The lines of the ancestors that have later siblings pass through.
  int upX = x - kIndent;
  for (const Node* up = node->parent; up && up->parent && upX > 0; up = up->parent, upX -= kIndent)
    if (IndexIn(up) + 1 < static_cast<int>(up->parent->children.size())) {
      MoveToEx(dc, upX, top, nullptr);
      LineTo(dc, upX, top + kRowHeight);
    }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Paint(HWND tree) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tree, &ps);
  RECT client;
  GetClientRect(tree, &client);
  TreeState* s = StateOf(tree);
  HBRUSH background = CreateSolidBrush(s ? BackgroundOf(*s) : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &client, background);
  DeleteObject(background);
  if (!s) {
    EndPaint(tree, &ps);
    return;
  }
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(tree, kExtraFont))) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const DWORD style = StyleOf(tree);
  const bool showSelection = GetFocus() == tree || (style & TVS_SHOWSELALWAYS);
  std::vector<Node*> shown;
  Visible(s->root, shown);
  for (int row = s->top; row < static_cast<int>(shown.size()); ++row) {
    const int top = (row - s->top) * kRowHeight;
    if (top >= client.bottom) break;
    const Node* node = shown[row];
    const RowLayout layout = LayoutOf(tree, dc, *s, node);
    if (style & TVS_HASLINES) DrawLines(dc, tree, node, top);
    if ((style & TVS_HASBUTTONS) && node->ShowsButton() && layout.button > 0)
      DrawButton(dc, layout.button, top + kRowHeight / 2, node->Expanded());
    const UINT stateImage = (node->state & TVIS_STATEIMAGEMASK) >> 12;
    if (s->stateImages && stateImage)
      ImageList_Draw(s->stateImages, static_cast<int>(stateImage), dc, layout.stateIcon, top + 1, ILD_TRANSPARENT);
    if (s->images)
      ImageList_Draw(s->images, node == s->caret ? node->selectedImage : node->image, dc, layout.icon, top + 1,
                     ILD_TRANSPARENT);
    const bool marked = node == s->drop || (node == s->caret && showSelection);
    RECT label{layout.label, top, layout.labelEnd, top + kRowHeight};
    if (marked) FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!IsWindowEnabled(tree) ? COLOR_GRAYTEXT : marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    label.left += kTextMargin;
    DrawTextW(dc, node->text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(tree, &ps);
}

void Click(HWND tree, LPARAM at, bool twice) {
  TreeState* s = StateOf(tree);
  if (!s || !IsWindowEnabled(tree)) return;
  SetFocus(tree);
  TVHITTESTINFO hit{.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)}, .flags = 0, .hItem = nullptr};
  HitTest(tree, *s, &hit);
  if (!hit.hItem) return;
  if (hit.flags & TVHT_ONITEMBUTTON) {
    Expand(tree, TVE_TOGGLE, hit.hItem);
  } else if (hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) {
    Select(tree, TVGN_CARET, hit.hItem, TVC_BYMOUSE);
    if (twice) Expand(tree, TVE_TOGGLE, hit.hItem);
  }
}

void Key(HWND tree, WPARAM key) {
  NMTVKEYDOWN note{};
  note.wVKey = static_cast<WORD>(key);
  Notify(tree, TVN_KEYDOWN, note.hdr);
  TreeState* s = StateOf(tree);
  if (!s || !IsWindowEnabled(tree) || s->root.children.empty()) return;
  Node* caret = s->caret;
  if (!caret) {
    Select(tree, TVGN_CARET, HandleOf(s->root.children[0].get()), TVC_BYKEYBOARD);
    return;
  }
  const HTREEITEM item = HandleOf(caret);
  switch (key) {
    case VK_UP:
    case VK_DOWN:
      if (auto next = reinterpret_cast<HTREEITEM>(Next(*s, key == VK_UP ? TVGN_PREVIOUSVISIBLE : TVGN_NEXTVISIBLE, item)))
        Select(tree, TVGN_CARET, next, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!caret->Expanded()) Expand(tree, TVE_EXPAND, item);
      else if (!caret->children.empty()) Select(tree, TVGN_CARET, HandleOf(caret->children[0].get()), TVC_BYKEYBOARD);
      break;
    case VK_LEFT:
      if (caret->Expanded()) Expand(tree, TVE_COLLAPSE, item);
      else if (caret->parent != &s->root) Select(tree, TVGN_CARET, HandleOf(caret->parent), TVC_BYKEYBOARD);
      break;
  }
}

LRESULT HandleTree(HWND tree, TreeState& s, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case TVM_INSERTITEMW: return Insert(tree, s, reinterpret_cast<const TVINSERTSTRUCTW*>(l));
    case TVM_DELETEITEM: return Delete(tree, s, reinterpret_cast<HTREEITEM>(l));
    case TVM_EXPAND: return Expand(tree, static_cast<UINT>(w), reinterpret_cast<HTREEITEM>(l));
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      Node* node = rect ? NodeOf(s, *reinterpret_cast<HTREEITEM*>(rect), false) : nullptr;
      if (!node) return FALSE;
      std::vector<Node*> shown;
      Visible(s.root, shown);
      const auto it = std::find(shown.begin(), shown.end(), node);
      if (it == shown.end()) return FALSE;
      const int top = static_cast<int>(it - shown.begin() - s.top) * kRowHeight;
      RECT client;
      GetClientRect(tree, &client);
      *rect = RECT{0, top, client.right, top + kRowHeight};
      if (w) {
        HDC dc = MeasuringDC(tree);
        const RowLayout layout = LayoutOf(tree, dc, s, node);
        ReleaseDC(tree, dc);
        rect->left = layout.label;
        rect->right = layout.labelEnd;
      }
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(s.live.size());
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = w == TVSIL_STATE ? s.stateImages : s.images;
      HIMAGELIST before = slot;
      slot = reinterpret_cast<HIMAGELIST>(l);
      Redraw(tree);
      return reinterpret_cast<LRESULT>(before);
    }
    case TVM_GETNEXTITEM: return Next(s, static_cast<UINT>(w), reinterpret_cast<HTREEITEM>(l));
    case TVM_SELECTITEM: return Select(tree, static_cast<UINT>(w), reinterpret_cast<HTREEITEM>(l), TVC_UNKNOWN);
    case TVM_HITTEST: return HitTest(tree, s, reinterpret_cast<TVHITTESTINFO*>(l));
    case TVM_SETBKCOLOR: {
      const COLORREF before = s.background;
      s.background = static_cast<COLORREF>(l);
      Redraw(tree);
      return static_cast<LRESULT>(before);
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(s.background);
    case TVM_GETITEMW: return GetItem(s, reinterpret_cast<TVITEMW*>(l));
    case TVM_SETITEMW: return SetItem(tree, s, reinterpret_cast<const TVITEMW*>(l));
  }
  return 0;
}

}  // namespace tree_view_detail

LRESULT TreeViewProc(HWND tree, UINT message, WPARAM w, LPARAM l) {
  using namespace tree_view_detail;
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(tree, kExtraTree, reinterpret_cast<LONG_PTR>(new TreeState));
      return DefWindowProcW(tree, message, w, l);  // keeps the window text
    case WM_NCDESTROY:
      delete StateOf(tree);
      SetWindowLongPtrW(tree, kExtraTree, 0);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Click(tree, l, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_RBUTTONDOWN: {
      NMHDR note{};
      Notify(tree, NM_RCLICK, note);
      return 0;
    }
    case WM_KEYDOWN:
      Key(tree, w);
      return 0;
    case WM_MOUSEWHEEL:
      if (TreeState* s = StateOf(tree)) ScrollTo(tree, *s, s->top - GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA * kWheelRows);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE:
      Redraw(tree);
      return 0;
  }
  if (message >= TV_FIRST && message <= TVM_SETITEMW)
    if (TreeState* s = StateOf(tree)) return HandleTree(tree, *s, message, w, l);
  return ControlDefaultProc(tree, message, w, l, Paint, true);
}

}  // namespace ks::ui
