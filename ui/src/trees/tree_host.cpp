/*
 * Builds a tree control and, when a tool bar id is given, a command bar strip above it, then
 * passes the events of both to virtual handlers that a derived tree overrides. Failures around the
 * tree control are thrown as VelError, while tool bar failures are undone quietly and the tree
 * goes on without one. The item helpers fetch the control through Tree() on each call and do
 * nothing, or return a neutral value, when there is no window. Both event sources hold a way back
 * to the host, so teardown cuts them off before it destroys the windows. The image list, font
 * object and viewer are kept by the host, not by the windows.
 */
#include "ui/src/trees/tree_host.h"

#include <climits>
#include <cstdio>
#include <string>
#include <tuple>

#include "platform/base/resources.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/comobject.h"
#include "platform/com/late_call.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_error.h"

namespace ksui {
namespace {

constexpr UINT kTextCannotMakeTree = 1026;
constexpr UINT kTextNoTreeInterface = 1027;
constexpr UINT kTextTreeTooOld = 1081;
constexpr UINT kTextTreeNotUnicode = 1073;
// Pixels of this colour in the node bitmap become transparent when the image list is loaded. Red
// and blue are both 255, so the value reads the same in RGB and in COLORREF byte order.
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

// A toolbarId of 0 means no tool bar and gives a band of height 0. The updating flag belongs to
// the caller, may be null, and must outlive the host because SetViewer writes through it.
KsuiTreeHost::KsuiTreeHost(int controlId, int toolbarId, bool* updating)
    : controlId_(controlId), toolbarId_(toolbarId), updating_(updating), toolbarBand_(toolbarId ? kToolbarBand : 0) {}

// The control goes before the image list, since it draws from that list for as long as it exists.
KsuiTreeHost::~KsuiTreeHost() {
  Destroy();
  if (images_) ImageList_Destroy(images_);
}

void KsuiTreeHost::Create(HWND parent) {
  CreateTreeControl(parent);
  CreateToolbar(parent);
}

// Throws when the window, its interface or its version is not usable. In the last two cases
// treeWindow_ is already set, and Destroy removes that window later.
void KsuiTreeHost::CreateTreeControl(HWND parent) {
  parent_ = parent;
  // The window starts with no size; it gets its place when Layout runs.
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
  // Destroy leaves images_ alone, so a control created again on the same host reuses the list
  // instead of loading a second one.
  if (!images_) {
    // The address of a function in this code finds the module that holds it, so the bitmap is
    // looked up there and not in the executable that started the process.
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
  // Events are connected last, so nothing raised by the configuration above reaches a handler of
  // the derived tree.
  tree->SetEvents(this);
}

// The receiver of the tool bar's events, cut off when the tree lets go.
class KsuiTreeHost::ToolbarEvents final : public ks::ComObject<KsuiTreeHost::ToolbarEvents, IDispatch> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit ToolbarEvents(KsuiTreeHost* tree) : tree_(tree) {}
  // The bars may hold their own reference to this object and keep it alive after the host is gone.
  // Once the pointer is cleared, a late event ends in Invoke without touching the host.
  void Forget() { tree_ = nullptr; }

  // The event interface is a dispatch interface with no methods of its own, so the IDispatch
  // pointer answers for it. The reference added here belongs to the caller.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_DCommandBarsEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Events other than execute and update are accepted and ignored. These two must carry exactly
  // one argument, a non-null control. That pointer is borrowed from the caller's arguments, so a
  // handler that wants to keep it must add its own reference.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (id != kCbEventExecute && id != kCbEventUpdate) return S_OK;
    if (!params || params->cArgs != 1 || params->rgvarg[0].vt != VT_DISPATCH || !params->rgvarg[0].pdispVal)
      return DISP_E_BADPARAMCOUNT;
    if (!tree_) return S_OK;
    IDispatch* control = params->rgvarg[0].pdispVal;
    if (id == kCbEventExecute)
      tree_->OnToolbarExecute(control);
    else
      tree_->OnToolbarUpdate(control);
    return S_OK;
  }

 private:
  KsuiTreeHost* tree_;
};

void KsuiTreeHost::CreateToolbar(HWND parent) {
  if (!toolbarId_ || toolbarWindow_) return;
  // The setup can stop at any step, so the cleanup tests for each piece. It disconnects the events
  // while the bars still exist, then releases the bars, and destroys their host window last. With
  // toolbarWindow_ null again, a later call can retry.
  if (FAILED(SetUpToolbar(parent))) {
    UnhookToolbar();
    bars_.Reset();
    if (toolbarWindow_ && IsWindow(toolbarWindow_)) DestroyWindow(toolbarWindow_);
    toolbarWindow_ = nullptr;
  }
}

// The steps of the trees' tool bar on the kit's command bars; the first
// failure ends them.
HRESULT KsuiTreeHost::SetUpToolbar(HWND parent) {
  // Runs once per process, on the first tool bar. The result is remembered, so if the host window
  // class could not be registered then, later tool bars fail here at once.
  static const bool kitReady = [] {
    ks::ui::kit::RegisterKitClasses();
    return AtlAxWinInit() != FALSE;
  }();
  HMODULE texts = UiResourceModule();
  if (!kitReady || !texts) return E_FAIL;
  RECT client{};
  GetClientRect(parent, &client);
  toolbarWindow_ = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                   toolbarBand_, parent, nullptr, nullptr, nullptr);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  HRESULT hr = E_FAIL;
  // The conditions run left to right and each needs the result of the one before. A query that
  // succeeds but yields no object leaves hr a success code, which is why the return turns it into
  // E_FAIL.
  if (!toolbarWindow_ || FAILED(hr = AtlAxGetHost(toolbarWindow_, unknown.Put())) ||
      FAILED(hr = unknown.As(std::addressof(hostWindow))) ||
      FAILED(hr = hostWindow->CreateControl(kKsCommandBarsName, toolbarWindow_, nullptr)) ||
      FAILED(hr = hostWindow->QueryControl(ks::IidOf<ICommandBars>(), bars_.PutVoid())) || !bars_)
    return FAILED(hr) ? hr : E_FAIL;
  // Succeeds only when the property holds a non-null object, so the chains below can use the
  // result without testing it again.
  const auto get = [](IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args,
                      ks::ComPtr<IDispatch>& out) {
    ks::Variant value;
    HRESULT result = ks::LateInvoke(object, id, DISPATCH_PROPERTYGET, args, &value);
    if (SUCCEEDED(result) && (value.vt != VT_DISPATCH || !value.pdispVal)) result = E_FAIL;
    if (SUCCEEDED(result)) out = value.pdispVal;
    return result;
  };
  const auto put = [](IDispatch* object, DISPID id, ks::Variant value) {
    return ks::LateInvoke(object, id, DISPATCH_PROPERTYPUT, {value}, nullptr);
  };
  const auto call = [](IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args) {
    return ks::LateInvoke(object, id, DISPATCH_METHOD, args, nullptr);
  };
  IDispatch* bars = bars_.Get();
  ks::ComPtr<IDispatch> toolTips, options, paint, menuBar, toolBar;
  // A module handle is as wide as a pointer, so it travels as a 64-bit integer to arrive whole in
  // a 64-bit process.
  const auto module = static_cast<int64_t>(reinterpret_cast<intptr_t>(texts));
  // The order matters: an object is fetched before its properties are set, and the layout must be
  // loaded before its bars can be fetched by index further down. The first failure skips the rest.
  if (FAILED(hr = get(bars, kCbToolTips, {}, toolTips)) ||
      FAILED(hr = put(toolTips.Get(), kToolTipsShowDescription, ks::Variant(false))) ||
      FAILED(hr = call(bars, kCbLoadCommandBars, {ks::Variant(int32_t{toolbarId_}), ks::Variant(module)})) ||
      FAILED(hr = put(bars, kCbVisualTheme, ks::Variant(int32_t{2}))) ||
      FAILED(hr = call(bars, kCbEnableCustomization, {ks::Variant(false)})) ||
      FAILED(hr = put(bars, kCbKeyboardCues, ks::Variant(int32_t{1}))) || FAILED(hr = get(bars, kCbOptions, {}, options)) ||
      FAILED(hr = put(options.Get(), kOptionsTextBelowIcons, ks::Variant(false))) ||
      FAILED(hr = put(options.Get(), kOptionsMenuAnimation, ks::Variant(false))) ||
      FAILED(hr = put(options.Get(), kOptionsShowFullMenus, ks::Variant(true))) ||
      FAILED(hr = put(options.Get(), kOptionsLargeIcons, ks::Variant(false))) ||
      FAILED(hr = get(bars, kCbPaintSettings, {}, paint)) ||
      FAILED(hr = put(paint.Get(), kPaintColorScheme, ks::Variant(int32_t{3}))) ||
      FAILED(hr = put(options.Get(), kOptionsToolTips, ks::Variant(true))))
    return hr;
  // The layout's first bar is its menu bar, kept hidden; the second the tool bar.
  if (FAILED(hr = get(bars, kCbItem, {ks::Variant(int32_t{1})}, menuBar)) ||
      FAILED(hr = call(menuBar.Get(), kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||
      FAILED(hr = put(menuBar.Get(), kBarShowGripper, ks::Variant(false))) ||
      FAILED(hr = put(menuBar.Get(), kBarCloseable, ks::Variant(false))) ||
      FAILED(hr = put(menuBar.Get(), kBarVisible, ks::Variant(false))) ||
      FAILED(hr = get(bars, kCbItem, {ks::Variant(int32_t{2})}, toolBar)) ||
      FAILED(hr = call(toolBar.Get(), kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||
      FAILED(hr = put(toolBar.Get(), kBarShowGripper, ks::Variant(false))) ||
      FAILED(hr = put(toolBar.Get(), kBarCloseable, ks::Variant(false))) ||
      FAILED(hr = call(toolBar.Get(), kBarEnableDocking, {ks::Variant(int32_t{0x100000})})) ||
      FAILED(hr = call(bars, kCbRecalcLayout, {})))
    return hr;
  // The connection point is kept in toolbarPoint_ because the cookie from Advise can only be given
  // back to the point that issued it.
  ks::ComPtr<IConnectionPointContainer> points;
  if (FAILED(hr = bars_.As(std::addressof(points))) ||
      FAILED(hr = points->FindConnectionPoint(ks::IidOf<_DCommandBarsEvents>(), toolbarPoint_.Put())))
    return hr;
  // The host keeps its own reference to the receiver next to the one the bars take, so that
  // UnhookToolbar can still call Forget on it. Connecting after the layout is complete keeps setup
  // activity away from the derived tree.
  toolbarEvents_ = ks::MakeComObject<ToolbarEvents>(this);
  return toolbarPoint_->Advise(static_cast<IDispatch*>(toolbarEvents_.Get()), &toolbarCookie_);
}

// Walks from the bars to the second bar, its controls and their count, and calls the same handler
// as the update event. A step that fails or returns an unexpected type ends the refresh silently.
void KsuiTreeHost::RefreshToolbarStates() {
  if (!bars_ || !IsWindowVisible(toolbarWindow_)) return;  // a hidden tool bar shows no states
  ks::Variant bar, controls, count;
  if (FAILED(ks::LateInvoke(bars_.Get(), kCbItem, DISPATCH_PROPERTYGET, {ks::Variant(int32_t{2})}, &bar)) ||
      bar.vt != VT_DISPATCH || !bar.pdispVal ||
      FAILED(ks::LateInvoke(bar.pdispVal, kBarControls, DISPATCH_PROPERTYGET, {}, &controls)) ||
      controls.vt != VT_DISPATCH || !controls.pdispVal ||
      FAILED(ks::LateInvoke(controls.pdispVal, kControlsCount, DISPATCH_PROPERTYGET, {}, &count)) || count.vt != VT_I4)
    return;
  // The collection counts from 1, so a count of 3 visits 1, 2 and 3. A control that cannot be
  // fetched is skipped and the others still get their update.
  for (int32_t i = 1; i <= count.lVal; ++i) {
    ks::Variant control;
    if (SUCCEEDED(ks::LateInvoke(controls.pdispVal, kControlsItem, DISPATCH_PROPERTYGET, {ks::Variant(i)}, &control)) &&
        control.vt == VT_DISPATCH && control.pdispVal)
      OnToolbarUpdate(control.pdispVal);
  }
}

// Fits any stage of the setup, since each part is tested first, and a second call finds nothing
// left to do. Forget must come before the reset, because afterwards the host has no way to reach a
// receiver that the bars still hold.
void KsuiTreeHost::UnhookToolbar() {
  if (toolbarPoint_ && toolbarCookie_) toolbarPoint_->Unadvise(toolbarCookie_);
  if (toolbarEvents_) toolbarEvents_->Forget();
  toolbarEvents_.Reset();
  toolbarPoint_.Reset();
  toolbarCookie_ = 0;
}

// Goes from the stock font through its LOGFONT to an OLE font, and gives the control that font's
// handle. If a step fails, the control keeps the font it had.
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
  // A negative lfHeight is the character height in pixels. At 96 dpi, -11 gives 11 * 72 / 96 =
  // 8.25, which MulDiv rounds to 8 points. The CY below counts in ten-thousandths, so 8 points are
  // stored as 80000.
  const int points = MulDiv(-logical.lfHeight, 72, dpi > 0 ? dpi : 96);
  FONTDESC desc{sizeof(FONTDESC), logical.lfFaceName, CY{.int64 = static_cast<LONGLONG>(points) * 10000},
                static_cast<SHORT>(logical.lfWeight), 0, logical.lfItalic, logical.lfUnderline, logical.lfStrikeOut};
  ks::ComPtr<IFontDisp> font;
  if (FAILED(OleCreateFontIndirect(&desc, ks::IidOf<IFontDisp>(), font.PutVoid()))) return;
  ks::ComPtr<IFont> face;
  HFONT gdi = nullptr;
  if (FAILED(font->QueryInterface(ks::IidOf<IFont>(), face.PutVoid())) || FAILED(face->get_hFont(&gdi))) return;
  // The handle belongs to the OLE font object, so font_ has to keep that object alive while the
  // control draws with it. The control gets the new handle before the old object is dropped.
  tree->SetFont(gdi);
  font_ = font;  // the previous one goes
}

// Can be called again, or after a creation that failed halfway, as each window is tested and its
// handle cleared.
void KsuiTreeHost::Destroy() {
  UnhookToolbar();
  bars_.Reset();
  // Windows destroys child windows together with their parent, so the handle may already be dead
  // here; IsWindow covers that case.
  if (toolbarWindow_ && IsWindow(toolbarWindow_)) DestroyWindow(toolbarWindow_);
  toolbarWindow_ = nullptr;
  // Events are cut before the window goes, so the control's own teardown reaches no handler. This
  // matters most from the destructor, when the derived tree no longer exists.
  if (ks::ui::TreeControl* tree = Tree()) tree->SetEvents(nullptr);
  if (treeWindow_ && IsWindow(treeWindow_)) DestroyWindow(treeWindow_);
  treeWindow_ = nullptr;
}

// Null before creation and after Destroy, so callers test the result before using it.
ks::ui::TreeControl* KsuiTreeHost::Tree() const { return treeWindow_ ? ks::ui::TreeControlOf(treeWindow_) : nullptr; }

// A call made while Rebuild is running returns at once and its viewer is dropped, which keeps a
// rebuild from starting another one.
void KsuiTreeHost::SetViewer(IUnknown* viewer) {
  if (inSetViewer_) return;
  inSetViewer_ = true;
  if (updating_) *updating_ = true;
  viewer_ = viewer;
  try {
    Rebuild();
  } catch (...) {
    // Both flags are restored before the exception goes on. Otherwise inSetViewer_ would stay true
    // and later calls would return without doing anything. The new viewer stays bound even though
    // the rebuild failed.
    if (updating_) *updating_ = false;
    inSetViewer_ = false;
    throw;
  }
  if (updating_) *updating_ = false;
  inSetViewer_ = false;
}

// With the 27 pixel band shown in a 300 x 200 client area, the tool bar takes 300 x 27 and the
// tree 300 x 173 from y = 27. In an area only 20 high the tree's height would be -7 and is held at
// 0. A hidden tool bar leaves the whole area to the tree, but is still moved so that its width is
// right when it is shown.
void KsuiTreeHost::Layout() {
  if (!treeWindow_ || !parent_) return;
  RECT area{};
  GetClientRect(parent_, &area);
  const int band = toolbarWindow_ && IsWindowVisible(toolbarWindow_) ? toolbarBand_ : 0;
  if (toolbarWindow_) MoveWindow(toolbarWindow_, area.left, area.top, area.right - area.left, toolbarBand_, FALSE);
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

// Since the method is virtual and calls itself, an override is also entered for each descendant.
// Item 0 is ignored.
void KsuiTreeHost::RemoveItemTree(TreeItem item) {
  ks::ui::TreeControl* tree = Tree();
  if (!tree || !item) return;
  ks::ui::TreeItems& items = *tree->Items();
  for (TreeItem child = items.ItemChild(item); child;) {
    // The next sibling is read before the child is removed, because a removed item can no longer
    // be asked for it.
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
  // The parent's own data is not compared. With `recursive`, a child's whole subtree is searched
  // before its next sibling, so a deep match under the first child wins over a direct match on the
  // second.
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
  // Names are tested as full paths. If "Root\Part" and "Root\Part (1)" exist, the caption "Part"
  // under "Root" comes back as "Part (2)".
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
  // The selection changes while an action unselects. With A, B and C selected, unselecting index 0
  // would move B to 0, and index 1 would then be C, so B would be missed. The collected items are
  // not checked again, so an action must not remove another selected item.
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

// Belongs after Create: without a control the new object gets no items. Calling it again replaces
// the earlier object.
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
// Leaves `cancel` as it came, so cells can be edited unless a tree overrides this.
void KsuiTreeHost::OnBeforeEdit(TreeItem, int, bool&) {}
void KsuiTreeHost::OnAfterEdit(TreeItem, int, const ks::wstring&) {}
void KsuiTreeHost::OnItemRemoved(TreeItem) {}
void KsuiTreeHost::OnExpandItem(TreeItem) {}
void KsuiTreeHost::OnToolbarExecute(IDispatch*) {}
void KsuiTreeHost::OnToolbarUpdate(IDispatch*) {}

// From here on the control's private callbacks pass their arguments on unchanged. Reference
// arguments such as `allowed`, `effect` and `cancel` go straight through, so what a handler writes
// into them reaches the control.
void KsuiTreeHost::MouseDown(short button, short shift, long x, long y) { OnMouseDown(button, shift, x, y); }
void KsuiTreeHost::MouseUp(short button, short shift, long x, long y) { OnMouseUp(button, shift, x, y); }
void KsuiTreeHost::DblClick(short shift, long x, long y) { OnDblClick(shift, x, y); }
// A changed cell state arrives at the trees as a changed check mark, with the column it happened
// in.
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
