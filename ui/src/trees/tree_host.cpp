#include "ui/src/trees/tree_host.h"

#include <climits>
#include <cstdio>
#include <string>
#include <tuple>

#include "platform/base/resources.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/ui_texts.h"
#include "utility/vel_error.h"

namespace ksui {
namespace {

constexpr UINT kTextCannotMakeTree = 1026;
constexpr UINT kTextNoTreeInterface = 1027;
constexpr UINT kTextTreeTooOld = 1081;
constexpr UINT kTextTreeNotUnicode = 1073;
constexpr COLORREF kNodePicturesMask = 0xFF00FF;

[[noreturn]] void Fail(const ks::wstring& message) { throw VelError(message.c_str()); }

}  // namespace

void CheckTreeControlVersion(ks::wstring_view version) {
  const std::string narrow(version.begin(), version.end());
  unsigned v[4] = {0, 0, 0, 0};
  std::sscanf(narrow.c_str(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
  if (std::tie(v[0], v[1]) < std::make_tuple(1u, 0u) ||
      (std::tie(v[0], v[1]) == std::make_tuple(1u, 0u) && std::tie(v[2], v[3]) < std::make_tuple(5u, 5u)))
    Fail(UiTextWith(kTextTreeTooOld, version));
  if (narrow.find("UNICODE") == std::string::npos) Fail(UiText(kTextTreeNotUnicode));
}

KsuiTreeHost::KsuiTreeHost(int controlId, int toolbarId, bool* updating)
    : controlId_(controlId), toolbarId_(toolbarId), updating_(updating), toolbarBand_(toolbarId ? kToolbarBand : 0) {}

KsuiTreeHost::~KsuiTreeHost() {
  Destroy();
  if (images_) ImageList_Destroy(images_);
}

void KsuiTreeHost::Create(HWND parent) {
  CreateTreeControl(parent);
  CreateToolbar(parent);
}

void KsuiTreeHost::CreateTreeControl(HWND parent) {
  parent_ = parent;
  treeWindow_ = CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId_)), nullptr, nullptr);
  if (!treeWindow_) Fail(UiText(kTextCannotMakeTree));
  ks::ui::TreeControl* tree = ks::ui::TreeControlOf(treeWindow_);
  if (!tree) Fail(UiText(kTextNoTreeInterface));
  CheckTreeControlVersion(tree->Version());
  tree->BeginUpdate();
  for (const auto& [member, value] : {std::pair{58, -1}, {64, 0}, {26, 0}, {9, 0}, {44, -1}, {37, -1}, {88, 2},
                                      {41, -1}, {28, 1}, {11, 0}})
    tree->SetOption(member, value);
  if (!images_) {
    HINSTANCE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&CheckTreeControlVersion));
    images_ = ImageList_LoadImageW(self, MAKEINTRESOURCEW(kNodePicturesBitmap), 16, 10, kNodePicturesMask,
                                   IMAGE_BITMAP, 0);
  }
  tree->SetImageList(images_);
  for (int state = 0; state < 3; ++state) tree->SetCheckPicture(state, state + 2);
  tree->Columns().Clear();
  tree->SetOption(60, 12);
  ApplyFont();
  tree->EndUpdate();
  tree->SetEvents(this);
}

// The tool bar on the command bars is not built yet: no tool bar, and the
// tree takes the whole window.
void KsuiTreeHost::CreateToolbar(HWND) {}

void KsuiTreeHost::ApplyFont() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (!stock) stock = GetStockObject(SYSTEM_FONT);
  LOGFONTW logical{};
  if (!stock || GetObjectW(stock, sizeof logical, &logical) != static_cast<int>(sizeof logical)) return;
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  const int points = MulDiv(-logical.lfHeight, 72, dpi > 0 ? dpi : 96);
  FONTDESC desc{sizeof(FONTDESC), logical.lfFaceName, CY{.int64 = static_cast<LONGLONG>(points) * 10000},
                static_cast<SHORT>(logical.lfWeight), 0, logical.lfItalic, logical.lfUnderline, logical.lfStrikeOut};
  ks::ComPtr<IFontDisp> font;
  if (FAILED(OleCreateFontIndirect(&desc, ks::IidOf<IFontDisp>(), font.PutVoid()))) return;
  ks::ComPtr<IFont> face;
  HFONT gdi = nullptr;
  if (FAILED(font->QueryInterface(ks::IidOf<IFont>(), face.PutVoid())) || FAILED(face->get_hFont(&gdi))) return;
  tree->SetFont(gdi);
  font_ = font;  // the previous one goes
}

void KsuiTreeHost::Destroy() {
  if (ks::ui::TreeControl* tree = Tree()) tree->SetEvents(nullptr);
  if (treeWindow_ && IsWindow(treeWindow_)) DestroyWindow(treeWindow_);
  treeWindow_ = nullptr;
}

ks::ui::TreeControl* KsuiTreeHost::Tree() const { return treeWindow_ ? ks::ui::TreeControlOf(treeWindow_) : nullptr; }

void KsuiTreeHost::SetViewer(IUnknown* viewer) {
  if (inSetViewer_) return;
  inSetViewer_ = true;
  if (updating_) *updating_ = true;
  viewer_ = viewer;
  try {
    Rebuild();
  } catch (...) {
    if (updating_) *updating_ = false;
    inSetViewer_ = false;
    throw;
  }
  if (updating_) *updating_ = false;
  inSetViewer_ = false;
}

void KsuiTreeHost::Layout() {
  if (!treeWindow_ || !parent_) return;
  RECT area{};
  GetClientRect(parent_, &area);
  const int band = toolbarWindow_ && IsWindowVisible(toolbarWindow_) ? toolbarBand_ : 0;
  MoveWindow(treeWindow_, area.left, area.top + band, area.right - area.left,
             std::max(0, static_cast<int>(area.bottom - area.top) - band), FALSE);
}

void KsuiTreeHost::Clear() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  tree->BeginUpdate();
  tree->Items()->RemoveAllItems();
  tree->EndUpdate();
  Layout();
}

void KsuiTreeHost::UnselectAll() {
  ForEachSelectedItem([this](TreeItem item) { UnselectItem(item); });
}

void KsuiTreeHost::UnselectItem(TreeItem item) {
  if (ks::ui::TreeControl* tree = Tree()) tree->Items()->SelectItem(item, false);
}

void KsuiTreeHost::RemoveItemTree(TreeItem item) {
  ks::ui::TreeControl* tree = Tree();
  if (!tree || !item) return;
  ks::ui::TreeItems& items = *tree->Items();
  for (TreeItem child = items.ItemChild(item); child;) {
    const TreeItem next = items.NextSiblingItem(child);
    RemoveItemTree(child);
    child = next;
  }
  items.RemoveItem(item);
}

TreeItem KsuiTreeHost::FindChildItemByData(TreeItem parent, intptr_t value, bool recursive) {
  ks::ui::TreeControl* tree = Tree();
  if (!tree || !parent) return 0;
  ks::ui::TreeItems& items = *tree->Items();
  for (TreeItem child = items.ItemChild(parent); child; child = items.NextSiblingItem(child)) {
    if (items.ItemData(child) == value) return child;
    if (recursive)
      if (TreeItem found = FindChildItemByData(child, value, true)) return found;
  }
  return 0;
}

ks::wstring KsuiTreeHost::MakeUniqueName(TreeItem parent, ks::wstring_view caption) {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return ks::wstring(caption);
  ks::ui::TreeItems& items = *tree->Items();
  const ks::wstring prefix = parent ? items.FullPath(parent) + u'\\' : ks::wstring();
  for (unsigned long n = 0; n < static_cast<unsigned long>(INT_MAX); ++n) {
    ks::wstring candidate(caption);
    if (n) {
      const std::string number = " (" + std::to_string(n) + ")";
      candidate.append(number.begin(), number.end());
    }
    if (candidate.size() > 259) candidate.resize(259);
    if (!items.FindPath(prefix + candidate)) return candidate;
  }
  return ks::wstring(caption);
}

void KsuiTreeHost::ForEachSelectedItem(const std::function<void(TreeItem)>& action) {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  std::vector<TreeItem> selected;
  for (int i = 0; i < tree->Items()->SelectCount(); ++i) selected.push_back(tree->Items()->SelectedItem(i));
  for (TreeItem item : selected) action(item);
}

int KsuiTreeHost::SelectedCount() const {
  ks::ui::TreeControl* tree = Tree();
  return tree ? tree->Items()->SelectCount() : 0;
}

int KsuiTreeHost::ItemCount() const {
  ks::ui::TreeControl* tree = Tree();
  return tree ? tree->Items()->ItemCount() : 0;
}

void KsuiTreeHost::CreateNodesObject() {
  nodes_ = ks::MakeComObject<KsuiTreeNodes>();
  if (ks::ui::TreeControl* tree = Tree()) nodes_->SetItems(tree->Items());
}

void KsuiTreeHost::OnMouseUp(short, short, long, long) {}
void KsuiTreeHost::OnMouseDown(short, short, long, long) {}
void KsuiTreeHost::OnCheckChanged(TreeItem, int) {}
void KsuiTreeHost::OnDblClick(short, long, long) {}
void KsuiTreeHost::OnSelectionChanged() {}
void KsuiTreeHost::OnStartDrag(ks::ui::TreeDragData&, long&) {}
void KsuiTreeHost::OnDragOver(ks::ui::TreeDragData&, long&, short, short, long, long, short) {}
void KsuiTreeHost::OnDrop(ks::ui::TreeDragData&, long&, short, short, long, long) {}
void KsuiTreeHost::OnEvent33(TreeItem) {}
void KsuiTreeHost::OnEvent34(TreeItem, long) {}
void KsuiTreeHost::OnEvent35(TreeItem, short) {}
void KsuiTreeHost::OnBeforeEdit(TreeItem, int, bool&) {}
void KsuiTreeHost::OnAfterEdit(TreeItem, int, const ks::wstring&) {}
void KsuiTreeHost::OnItemRemoved(TreeItem) {}
void KsuiTreeHost::OnExpandItem(TreeItem) {}

void KsuiTreeHost::MouseDown(short button, short shift, long x, long y) { OnMouseDown(button, shift, x, y); }
void KsuiTreeHost::MouseUp(short button, short shift, long x, long y) { OnMouseUp(button, shift, x, y); }
void KsuiTreeHost::DblClick(short shift, long x, long y) { OnDblClick(shift, x, y); }
void KsuiTreeHost::CellStateChanged(TreeItem item, int column) { OnCheckChanged(item, column); }
void KsuiTreeHost::SelectionChanged() { OnSelectionChanged(); }
void KsuiTreeHost::StartDrag(ks::ui::TreeDragData& data, long& allowed) { OnStartDrag(data, allowed); }
void KsuiTreeHost::DragOver(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y,
                            short state) {
  OnDragOver(data, effect, button, shift, x, y, state);
}
void KsuiTreeHost::Drop(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y) {
  OnDrop(data, effect, button, shift, x, y);
}
void KsuiTreeHost::BeforeEdit(TreeItem item, int column, bool& cancel) { OnBeforeEdit(item, column, cancel); }
void KsuiTreeHost::AfterEdit(TreeItem item, int column, const ks::wstring& caption) {
  OnAfterEdit(item, column, caption);
}
void KsuiTreeHost::ItemRemoved(TreeItem item) { OnItemRemoved(item); }
void KsuiTreeHost::ExpandItem(TreeItem item) { OnExpandItem(item); }

}  // namespace ksui
