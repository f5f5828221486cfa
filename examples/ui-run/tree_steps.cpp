/*
 * Drives one COM tree pane inside a host window and prints what it shows. Start creates the
 * object, keeps each tree interface it answers to and finds the inner tree control's window; the
 * other steps use that window or the site without testing them, so they need a Start that returned
 * true. A mouse step turns a caption path into an item number, the item into a point on its row,
 * and the point into posted messages. Posted input takes effect only when the thread's message
 * loop runs, so true from such a step means the input was queued. Edit and Drag empty the queue
 * themselves halfway, because their second half depends on the selection made by the first.
 */
#include "examples/ui-run/tree_steps.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/late_call.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/event_sink.h"
#include "platform/com/guid.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_control.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/window.h"
#include "ui/kestraneui_ids.h"

namespace ui_run {
namespace {

// Inner empty parts are kept but a trailing one is not: "a//b" gives "a", "", "b", while "a/b/"
// gives "a", "b". Empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

ks::ui::TreeControl* TreeOf(HWND window) { return window ? ks::ui::TreeControlOf(window) : nullptr; }

// Packs a client point as mouse messages carry it, x in the low word and y in the high word: (10,
// 20) becomes 0x0014000A. The mask on x keeps the sign bits of a negative x out of the y half.
LPARAM At(POINT at) { return static_cast<LPARAM>((at.x & 0xFFFF) | ((at.y & 0xFFFF) << 16)); }

// Prints a 3D tree's events (OrbisModified, 1 on both) as "event NAME".
template <class EventsItf>
class ModifiedPrinter final : public ks::EventSink<ModifiedPrinter<EventsItf>, EventsItf> {
 public:
  HRESULT OnEvent(DISPID id, DISPPARAMS*) {
    if (id == kAsmTreeOrbisModified) std::printf("event OrbisModified\n");
    // Redirected output is buffered in blocks, so the flush lets a reader see the event when it
    // happens and not at exit.
    std::fflush(stdout);
    return S_OK;
  }
};

}  // namespace

AsmTree::AsmTree(TreeKind kind) : kind_(kind) {}

// Advise and Unadvise both look up their connection point by this id, since a cookie means
// something only to the point that issued it.
const IID& AsmTree::EventsIid() const {
  return kind_ == TreeKind::kMarkups3D ? ks::IidOf<_IKsui3DMarkupTreeEvents>() : ks::IidOf<_IKsui3DAsmTreeEvents>();
}

AsmTree::~AsmTree() {
  if (cookie_)
    if (ks::ComPtr<IConnectionPointContainer> points = tree_.As<IConnectionPointContainer>()) {
      ks::ComPtr<IConnectionPoint> point;
      if (SUCCEEDED(points->FindConnectionPoint(EventsIid(), point.Put()))) point->Unadvise(cookie_);
    }
  // Interfaces the object did not answer to are null and skipped, which also covers a Start that
  // failed early. The viewer is cleared while the tree still sits in its site; Detach comes last.
  if (tree_) tree_->SetViewerControl(nullptr);
  if (markupTree_) markupTree_->SetViewerControl(nullptr);
  if (drawingTree_) drawingTree_->SetViewerControl(nullptr);
  if (markup3dTree_) markup3dTree_->SetViewerControl(nullptr);
  if (viewTree_) viewTree_->SetViewerControl(nullptr);
  if (pmiTree_) pmiTree_->SetViewerControl(nullptr);
  if (site_) site_->Detach();
}

bool AsmTree::Start(HWND host, int width, int height, IDispatch& viewer) {
  const char16_t* progId = kind_ == TreeKind::kAssembly    ? kKsui3DAsmTreeVersionIndependentProgId
                           : kind_ == TreeKind::kMarkups2D ? kKsui2DMarkupTreeVersionIndependentProgId
                           : kind_ == TreeKind::kMarkups3D ? kKsui3DMarkupTreeVersionIndependentProgId
                           : kind_ == TreeKind::kViews     ? kKsui3DViewTreeVersionIndependentProgId
                           : kind_ == TreeKind::kPmi       ? kKsui3DAnnotationTreeVersionIndependentProgId
                                                           : kKsui2DDrawingTreeVersionIndependentProgId;
  CLSID clsid{};
  ks::ComPtr<IUnknown> made;
  // Either failure, of the ProgID lookup or of the creation, ends in the one message. COM must
  // already be initialised on this thread.
  if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), made.PutVoid()))) {
    std::fprintf(stderr, "ui-run: %s is not registered\n", ks::ToUtf8(progId).c_str());
    return false;
  }
  // The one object is asked for all six interfaces. Later steps choose their call by which pointer
  // is set, not by kind_.
  tree_ = made.As<IKsui3DAsmTree>();
  markupTree_ = made.As<IKsui2DMarkupTree>();
  drawingTree_ = made.As<IKsui2DDrawingTree>();
  markup3dTree_ = made.As<IKsui3DMarkupTree>();
  viewTree_ = made.As<IKsui3DViewTree>();
  pmiTree_ = made.As<IKsui3DAnnotationTree>();
  site_ = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, width, height});
  if (FAILED(site_->Attach(made.Get()))) {
    std::fprintf(stderr, "ui-run: the tree cannot be activated\n");
    return false;
  }
  // The search runs after Attach because the control's child windows are needed. It looks at
  // direct children only and stops at the first one that TreeOf recognises; if there is none,
  // treeWindow_ stays null and the test below fails.
  for (HWND child = GetWindow(site_->ControlWindow(), GW_CHILD); child && !treeWindow_;
       child = GetWindow(child, GW_HWNDNEXT))
    if (TreeOf(child)) treeWindow_ = child;
  if (!TreeOf(treeWindow_)) {
    std::fprintf(stderr, "ui-run: the tree made no tree control\n");
    return false;
  }
  // Only the 3D assembly and 3D markup trees get a sink. It is connected before SetViewerControl,
  // so events raised while the viewer is being bound are printed too. A failed connection is not
  // an error: cookie_ stays 0 and Start goes on.
  if (ks::ComPtr<IConnectionPointContainer> points =
          tree_ || markup3dTree_ ? made.As<IConnectionPointContainer>() : nullptr) {
    ks::ComPtr<IConnectionPoint> point;
    if (tree_)
      events_ = static_cast<IDispatch*>(ks::MakeComObject<ModifiedPrinter<_IKsui3DAsmTreeEvents>>().Get());
    else
      events_ = static_cast<IDispatch*>(ks::MakeComObject<ModifiedPrinter<_IKsui3DMarkupTreeEvents>>().Get());
    if (SUCCEEDED(points->FindConnectionPoint(EventsIid(), point.Put()))) point->Advise(events_.Get(), &cookie_);
  }
  const HRESULT hr = tree_           ? tree_->SetViewerControl(&viewer)
                     : markupTree_   ? markupTree_->SetViewerControl(&viewer)
                     : markup3dTree_ ? markup3dTree_->SetViewerControl(&viewer)
                     : viewTree_     ? viewTree_->SetViewerControl(&viewer)
                     : pmiTree_      ? pmiTree_->SetViewerControl(&viewer)
                                     : drawingTree_->SetViewerControl(&viewer);
  if (FAILED(hr)) {
    std::fprintf(stderr, "ui-run: SetViewerControl failed (0x%08X)\n", static_cast<unsigned>(hr));
    return false;
  }
  return true;
}

bool AsmTree::Print() {
  ks::ui::TreeControl* tree = TreeOf(treeWindow_);
  ks::ui::TreeItems& items = *tree->Items();
  // The lambda receives itself as an argument because it cannot name itself while being defined.
  // Item 0 stands for the parent of the top rows, and 0 also ends a chain of siblings.
  const auto walk = [&](auto&& self, int parent) -> void {
    for (int item = items.ItemChild(parent); item; item = items.NextSiblingItem(item)) {
      std::string flags;
      if (items.IsSelected(item)) flags += 's';
      if (items.IsExpanded(item)) flags += 'e';
      // An item that reports children but has no first child has not had them loaded yet. A
      // selected, collapsed item in that state prints "sl".
      if (items.ItemHasChildren(item) && !items.ItemChild(item)) flags += 'l';
      if (flags.empty()) flags = ".";
      const std::string check = items.CellHasCheckBox(item, 0) ? std::to_string(items.CellState(item, 0)) : "-";
      // Picture 0 is a real index and prints as "0"; only a negative value prints as "-".
      const int image = items.CellImage(item, 0);
      std::printf("%d\t%s\t%s\t%s\t%s\n", items.Depth(item), check.c_str(),
                  image < 0 ? "-" : std::to_string(image).c_str(), flags.c_str(),
                  ks::ToUtf8(items.CellCaption(item, 0)).c_str());
      self(self, item);
    }
  };
  walk(walk, 0);
  return true;
}

// Walks down one level per path part, starting from item 0: "Model/Sub" looks for Model among the
// top rows, then for Sub among Model's children. The first of several equal captions wins.
// Children that are not loaded cannot be found, so their parent must be expanded first. An empty
// path leaves item 0, which counts as not found.
int AsmTree::FindRow(const std::string& path, bool report) {
  ks::ui::TreeControl* tree = TreeOf(treeWindow_);
  ks::ui::TreeItems& items = *tree->Items();
  int item = 0;
  for (const std::string& name : Split(path, '/')) {
    int child = items.ItemChild(item);
    while (child && ks::ToUtf8(items.CellCaption(child, 0)) != name) child = items.NextSiblingItem(child);
    item = child;
    if (!item) break;
  }
  if (!item && report) std::printf("tree %s: no such row\n", path.c_str());
  if (item) {
    // Callers go on to measure the row, so it is scrolled into view and pending painting is done
    // now instead of at the next turn of the message loop.
    items.EnsureVisible(item);
    UpdateWindow(treeWindow_);
  }
  return item;
}

// Scans the row's middle line from the left and stops at the first pixel whose hit test names this
// item with every bit of area set. A row from 40 to 58 is scanned at y = 49. An empty rectangle
// gives false, and the point may have been changed even when the answer is false.
bool AsmTree::PointOf(int item, unsigned area, POINT& at) {
  ks::ui::TreeControl* tree = TreeOf(treeWindow_);
  const RECT row = tree->RowRect(item);
  if (row.bottom <= row.top) return false;
  at.y = (row.top + row.bottom) / 2;
  for (at.x = row.left; at.x < row.right; ++at.x) {
    const ks::ui::TreeHit hit = tree->HitTest(at.x, at.y);
    if (hit.item == item && (hit.area & area) == area) return true;
  }
  return false;
}

// The button bit goes only with the press, as the release reports the state after the button is
// up. A Ctrl click therefore posts 8 for the move, 9 for the press (MK_CONTROL 8 plus MK_LBUTTON
// 1) and 8 for the release.
void AsmTree::Click(UINT down, UINT up, POINT at, WPARAM keys) {
  const WPARAM button = down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
  PostMessageW(treeWindow_, WM_MOUSEMOVE, keys, At(at));
  PostMessageW(treeWindow_, down, keys | button, At(at));
  PostMessageW(treeWindow_, up, keys, At(at));
}

bool AsmTree::Expand(const std::string& path) {
  const int item = FindRow(path, true);
  POINT at{};
  if (!item) return false;
  // An expander click toggles, so clicking a row that is already open would close it.
  if (TreeOf(treeWindow_)->Items()->IsExpanded(item)) return true;
  if (!PointOf(item, ks::ui::kTreeHitExpander, at)) {
    std::printf("tree %s: the row has no expander\n", path.c_str());
    return false;
  }
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, at, 0);
  return true;
}

bool AsmTree::Check(const std::string& path, int state) {
  const int item = FindRow(path, true);
  POINT at{};
  if (!item) return false;
  // The wanted state only decides whether to click. A cell at 1 with 0 wanted gets one click, and
  // the control decides which state follows.
  if (TreeOf(treeWindow_)->Items()->CellState(item, 0) == state) return true;
  if (!PointOf(item, ks::ui::kTreeHitCheckBox, at)) {
    std::printf("tree %s: the row has no check box\n", path.c_str());
    return false;
  }
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, at, 0);
  return true;
}

bool AsmTree::Select(const std::string& paths) {
  bool first = true;
  for (const std::string& path : Split(paths, ';')) {
    const int item = FindRow(path, true);
    POINT at{};
    // A path that fails ends the loop, but clicks already posted for earlier paths stay in the
    // queue.
    if (!item || !PointOf(item, ks::ui::kTreeHitCaption, at)) return false;
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, at, first ? 0 : MK_CONTROL);
    first = false;
    PostMessageW(treeWindow_, WM_NULL, 0, 0);
  }
  return true;
}

bool AsmTree::RightClick(const std::string& path) {
  const int item = FindRow(path, true);
  POINT at{};
  if (!item || !PointOf(item, ks::ui::kTreeHitCaption, at)) return false;
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP, at, 0);
  return true;
}

bool AsmTree::Edit(const std::string& path, const std::string& text) {
  if (!Select(path)) return false;
  // The rename below acts at once and not through the queue, so the selection clicks must be
  // handled first. This loop empties the queue for all windows of the thread.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  VARIANT_BOOL done = VARIANT_FALSE;
  if (tree_)
    tree_->ExecuteCommand(CMD_PART_RENAME, ExecuteSelFlags_Root, &done);
  else
    TreeOf(treeWindow_)->Items()->Edit(FindRow(path, true), 0);
  // The editor window is the test of success for both ways of opening it; the command's own result
  // is not looked at.
  HWND editor = TreeOf(treeWindow_)->EditorWindow();
  if (!editor) {
    std::printf("tree %s: no cell editor opened\n", path.c_str());
    return false;
  }
  PostMessageW(editor, EM_SETSEL, 0, -1);  // the text replaces the caption
  // Characters are posted as WM_CHAR directly, so no key translation is needed; one outside the
  // basic plane goes as two messages. With empty text none is posted, and the selected caption is
  // still in place when Return arrives.
  for (char16_t c : ks::ToUtf16(text)) PostMessageW(editor, WM_CHAR, c, 0);
  PostMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
  return true;
}

bool AsmTree::Drag(const std::string& sources, const std::string& target) {
  if (!Select(sources)) return false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  const int from = FindRow(Split(sources, ';').front(), true);
  const int to = FindRow(target, true);
  // Both rows are found before either point is measured, because finding the target may scroll the
  // tree and move the source row.
  POINT start{}, end{};
  if (!from || !to || !PointOf(from, ks::ui::kTreeHitCaption, start) || !PointOf(to, ks::ui::kTreeHitCaption, end))
    return false;
  PostMessageW(treeWindow_, WM_LBUTTONDOWN, MK_LBUTTON, At(start));
  // The first move goes just beyond the drag threshold, towards the target, so that the press
  // turns into a drag before the pointer reaches the target. If the threshold were 4, a start at y
  // = 50 would move to 56 for a target below and to 44 for one above.
  const POINT past{start.x, start.y + (end.y > start.y ? 1 : -1) * (ks::ui::kTreeDragThreshold + 2)};
  PostMessageW(treeWindow_, WM_MOUSEMOVE, MK_LBUTTON, At(past));
  PostMessageW(treeWindow_, WM_MOUSEMOVE, MK_LBUTTON, At(end));
  PostMessageW(treeWindow_, WM_LBUTTONUP, 0, At(end));
  return true;
}

bool AsmTree::Toolbar(long id) {
  ks::ComPtr<IDispatch> bars;
  for (HWND child = GetWindow(site_->ControlWindow(), GW_CHILD); child && !bars; child = GetWindow(child, GW_HWNDNEXT)) {
    WCHAR name[64] = {};
    GetClassNameW(child, name, 64);
    ks::ComPtr<IUnknown> control;
    if (ks::wstring_view(name) == kAxHostWindowClass && SUCCEEDED(AtlAxGetControl(child, control.Put())) && control)
      control->QueryInterface(ks::IidOf<IDispatch>(), bars.PutVoid());
  }
  ks::Variant found;
  // The lookup can succeed and still find nothing, so the result must also be a non-null object
  // pointer.
  if (!bars || FAILED(ks::LateInvoke(bars.Get(), kCbFindControl, DISPATCH_METHOD,
                                     {ks::Variant(), ks::Variant(static_cast<int32_t>(id))}, &found)) ||
      found.vt != VT_DISPATCH || !found.pdispVal) {
    std::printf("toolbar %ld: no such control\n", id);
    return false;
  }
  // The bars ask the tree for the control's state before it is used.
  ks::LateInvoke(bars.Get(), kCbRecalcLayout, DISPATCH_METHOD, {}, nullptr);
  // If the property cannot be read this stays empty and the control counts as disabled. A disabled
  // control is reported and not executed, yet the step still answers true.
  ks::Variant enabled;
  ks::LateInvoke(found.pdispVal, kControlEnabled, DISPATCH_PROPERTYGET, {}, &enabled);
  const bool on = enabled.vt == VT_BOOL && enabled.boolVal == VARIANT_TRUE;
  std::printf("toolbar %ld %s\n", id, on ? "enabled" : "disabled");
  if (on) ks::LateInvoke(found.pdispVal, kControlExecute, DISPATCH_METHOD, {}, nullptr);
  return true;
}

// Calls the tree directly, so clicks still waiting in the queue have not taken effect yet. The
// answer follows the HRESULT alone: a command that reports false with hr 0 is printed as such and
// still returns true.
bool AsmTree::Execute(long id, unsigned long flags) {
  VARIANT_BOOL done = VARIANT_FALSE;
  const CMDID command = static_cast<CMDID>(id);
  const HRESULT hr = tree_           ? tree_->ExecuteCommand(command, flags, &done)
                     : markupTree_   ? markupTree_->ExecuteCommand(command, flags, &done)
                     : markup3dTree_ ? markup3dTree_->ExecuteCommand(command, flags, &done)
                     : viewTree_     ? viewTree_->ExecuteCommand(command, flags, &done)
                     : pmiTree_      ? pmiTree_->ExecuteCommand(command, flags, &done)
                                     : drawingTree_->ExecuteCommand(command, flags, &done);
  std::printf("tree-execute %ld result %s hr 0x%08X\n", id, done == VARIANT_TRUE ? "true" : "false",
              static_cast<unsigned>(hr));
  return SUCCEEDED(hr);
}

// The last two numbers let a reader place any row: with a first row at 20 and a height of 18, the
// row three below it starts at 20 + 3 * 18 = 74. They come from the tree control, while the size
// is that of the pane's window.
void AsmTree::PrintPane() const {
  ks::ui::TreeControl* tree = TreeOf(treeWindow_);
  RECT area{};
  GetClientRect(site_->ControlWindow(), &area);
  // The pane stands at the left of the host's client area.
  std::printf("pane 0x%lx 0 0 %ld %ld rows %d %d\n",
              static_cast<unsigned long>(reinterpret_cast<uintptr_t>(site_->ControlWindow())),
              static_cast<long>(area.right), static_cast<long>(area.bottom), tree->FirstRowTop(),
              ks::ui::kTreeRowHeight);
}

}  // namespace ui_run
