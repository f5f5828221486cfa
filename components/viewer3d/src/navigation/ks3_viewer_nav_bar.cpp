/*
 * Builds a pane from ActiveX controls hosted in child windows, a caption strip above a shortcut
 * bar whose items each show one tree, and drives them late bound through IDispatch. One row index
 * ties everything together: row i of the table describes the host window, the tree and the bar
 * item numbered i. Create builds it all with the items disabled; Attach then gives the trees their
 * viewer and enables the items, and Detach reverses that. Selection changes come back through an
 * event sink that holds a plain pointer to the pane, so the pane must cut that link before it goes
 * away.
 */
#include "components/viewer3d/src/navigation/ks3_viewer_nav_bar.h"

#include <algorithm>

#include "components/common/late_bound.h"
#include "components/common/shortcut_bar_resource_file.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "platform/base/resources.h"
#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/event_sink.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/registry/registry.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/kestraneui_ids.h"
#include "utility/vel_com_error.h"
#include "utility/vel_reg_key.h"

namespace ksviewer {

using kscommon::CallByName;
using kscommon::CallMethod;
using kscommon::GetProperty;
using kscommon::Invoke;
using kscommon::PutProperty;

namespace {

// The first 3 is the member's DISPID, the second the value put there; changing one does not call
// for changing the other.
constexpr DISPID kPaintSettingsStyle = 3;
constexpr LONG kPaintStyle = 3;
constexpr LONG kExpandedLines = 5;
constexpr UINT kProductKeyAccess = 0x20019;

const IID& BarIid() { return ks::IidOf<IShortcutBar>(); }
const IID& ItemIid() { return ks::IidOf<IShortcutBarItem>(); }

// Finds the module from the address of a function compiled into it, so the pictures load from the
// binary holding this class, even when that is not the process's executable.
HMODULE OwnModule() { return ks::ModuleHandleOf(reinterpret_cast<const void*>(&KS3_ViewerNavBar::ReadNoIconSetting)); }

ks::Variant Handle(const void* handle) { return ks::Variant(static_cast<int64_t>(reinterpret_cast<intptr_t>(handle))); }

// The pointer is borrowed from the variant and is good only while the variant lives, so callers
// keep the variant in a named local.
IDispatch* DispatchOf(const ks::Variant& v) {
  if (v.vt != VT_DISPATCH || !v.pdispVal) throw VelComError(E_NOINTERFACE, IID_IDispatch);
  return v.pdispVal;
}

}  // namespace

// The shortcut bar's SelectedChanged (1, the item) reaches the bar; its
// other events are heard and left.
class NavBarSink final : public ks::EventSink<NavBarSink, _DShortcutBarEvents> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit NavBarSink(KS3_ViewerNavBar* bar) : m_bar(bar) {}
  // The kit may hold its own reference to the sink and outlive the pane's. After this call a late
  // selection event returns S_OK without touching the pane.
  void Forget() { m_bar = nullptr; }

  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    if (id != kSbEventSelectedChanged) return S_OK;
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    const VARIANT& item = params->rgvarg[0];
    if (item.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    if (!m_bar) return S_OK;
    // A C++ exception must not cross the COM call back into the kit.
    try {
      m_bar->OnSelectionChanged(item.pdispVal);
    } catch (...) {
      // The caption keeps its text.
    }
    return S_OK;
  }

 private:
  KS3_ViewerNavBar* m_bar;
};

// Columns are item number, caption text, ProgID, large bitmap, small bitmap and icon. The order of
// rows matters: the header's getters pick trees by fixed index, such as m_trees[1] for the markup
// tree, and Attach selects the item of row 0.
const KS3_ViewerNavBar::TreeRow KS3_ViewerNavBar::kTrees[kTreeCount] = {
    {1, 73, kKsui3DAsmTreeVersionIndependentProgId, 543, 544, 601},
    {2, 118, u"Orvane.UI.3DMarkupTree", 545, 546, 602},
    {3, 120, kKsui3DAnnotationTreeVersionIndependentProgId, 541, 542, 600},
    {4, 119, kKsui3DViewTreeVersionIndependentProgId, 547, 540, 603},
};

// Without a parent the application comes from VelApp::GetApp(). The component is not owned and may
// be null, in which case a failed Create goes unreported.
KS3_ViewerNavBar::KS3_ViewerNavBar(VelWinBase* parent, KS3_ViewerComponent* component)
    : VelChildWindow(parent ? parent->GetApplication() : VelApp::GetApp(), kWindowText, parent, true),
      m_component(component) {}

// Unsubscribe comes first because it needs the bar to reach the connection point. The trees and
// items are then released before the bar that shows them.
KS3_ViewerNavBar::~KS3_ViewerNavBar() {
  Unsubscribe();
  for (int i = kTreeCount - 1; i >= 0; --i) m_trees[i].Reset();
  for (int i = kTreeCount - 1; i >= 0; --i) m_items[i].Reset();
  m_caption.Reset();
  m_bar.Reset();
  m_settings.Reset();
}

// No exception from Build gets out, so a caller cannot tell success from failure here; later
// methods therefore check for null members.
void KS3_ViewerNavBar::Create() {
  try {
    Build();
  } catch (...) {
    if (m_component) m_component->ReportException(kCreateFailedText);
  }
}

void KS3_ViewerNavBar::Build() {
  Unsubscribe();
  // Runs once per process and keeps its result: if registration fails the first time, each later
  // Build throws E_FAIL without trying again.
  static const bool kitReady = [] {
    ks::ui::kit::RegisterKitClasses();
    return AtlAxWinInit() != FALSE;
  }();
  if (!kitReady) throw VelComError(E_FAIL);
  VelCheck(CoCreateInstance(CLSID_KsShortcutBarGlobalSettings, nullptr, CLSCTX_ALL,
                            ks::IidOf<IShortcutBarGlobalSettings>(), m_settings.PutVoid()),
           ks::IidOf<IShortcutBarGlobalSettings>());
  // The resource file and paint style go into the kit's global settings before the caption and bar
  // are created.
  kscommon::SetShortcutBarResourceFile(m_settings.Get());
  const ks::Variant paint = GetProperty(m_settings.Get(), kSbSettingsPaintSettings, ks::IidOf<IShortcutBarGlobalSettings>());
  PutProperty(DispatchOf(paint), kPaintSettingsStyle, ks::Variant(kPaintStyle), IID_IDispatch);
  m_captionHost = MakeHost(kCaptionHostId, {0, 0, 0, kCaptionHeight});
  HostControl(m_captionHost, kKsShortcutCaptionName, ks::IidOf<IShortcutCaption>(), m_caption);
  m_barHost = MakeHost(kBarHostId, {0, kCaptionHeight, 0, 0});
  HostControl(m_barHost, kKsShortcutBarName, BarIid(), m_bar);
  HWND treeHosts[kTreeCount] = {};
  for (int i = 0; i < kTreeCount; ++i) {
    treeHosts[i] = MakeHost(kFirstTreeHostId + i, {0, 0, 0, 0});
    CLSID clsid{};
    // Only an unregistered ProgID is tolerated. The tree pointer stays null, which Attach and
    // Detach skip, and the item is still added below. A registered tree that fails to be created
    // throws and ends Build.
    if (FAILED(CLSIDFromProgID(kTrees[i].progId, &clsid))) continue;  // not installed: an empty pane
    HostControl(treeHosts[i], kTrees[i].progId, IID_IDispatch, m_trees[i]);
  }
  for (int i = 0; i < kTreeCount; ++i) {
    const ks::wstring caption = ViewerText(kTrees[i].caption);
    const ks::Variant item = CallMethod(
        m_bar.Get(), kSbAddItem, {ks::Variant(kTrees[i].item), ks::Variant(caption.c_str()), Handle(treeHosts[i])},
        BarIid());
    m_items[i] = DispatchOf(item);
  }
  // The items stay disabled until Attach supplies a viewer. SetImages needs the items in place,
  // and a throw from it ends Build before Subscribe, so the strip would then not follow the
  // selection.
  SetItemsEnabled(false);
  SetImages();
  Subscribe();
  SetCaptionFont();
  PutProperty(m_bar.Get(), kSbExpandedLinesCount, ks::Variant(kExpandedLines), BarIid());
}

// A host is made at least a pixel wide and high (a display takes no empty
// window); the bar's size gives the hosts theirs.
HWND KS3_ViewerNavBar::MakeHost(int id, RECT at) {
  // The bar's host is asked for at {0, 24, 0, 0}: its width 0 and height 0 - 24 = -24 both become
  // 1. The left and top given here last, since OnSize changes only sizes.
  HWND host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, at.left, at.top,
                              std::max<int>(at.right - at.left, 1), std::max<int>(at.bottom - at.top, 1), m_hwnd,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  if (!host) throw VelComError(E_FAIL);
  return host;
}

// Creates the control named by ProgID inside an existing host and stores its `iid` interface. The
// pointer is written into an IDispatch holder without conversion, so `iid` must be IDispatch or
// derive from it. The same `iid` labels the errors.
void KS3_ViewerNavBar::HostControl(HWND host, const WCHAR* name, const IID& iid, ks::ComPtr<IDispatch>& control) {
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  VelCheck(AtlAxGetHost(host, unknown.Put()), iid);
  VelCheck(unknown->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid()), iid);
  VelCheck(hostWindow->CreateControl(name, host, nullptr), iid);
  VelCheck(hostWindow->QueryControl(iid, control.PutVoid()), iid);
  if (!control) throw VelComError(E_NOINTERFACE, iid);
}

// Items are null when Build stopped early, and those are skipped.
void KS3_ViewerNavBar::SetItemsEnabled(bool enabled) {
  for (const auto& item : m_items)
    if (item) PutProperty(item.Get(), kSbItemEnabled, ks::Variant(enabled), ItemIid());
}

void KS3_ViewerNavBar::SetImages() {
  const DWORD setting = ReadNoIconSetting();
  // A setting other than 0 or 1 matches neither branch and leaves the items without pictures.
  if (setting == 0) {
    const ks::Variant list = GetProperty(m_bar.Get(), kSbIcons, BarIid());
    IDispatch* images = DispatchOf(list);
    // The large pictures of the four items, then the small ones.
    for (bool large : {true, false})
      for (const TreeRow& row : kTrees) {
        // Both sizes are added under the same item number: item 1 gets bitmap 543 in the first
        // pass and 544 in the second.
        HBITMAP bitmap = LoadBitmapW(OwnModule(), KsIntResource(large ? row.largeBitmap : row.smallBitmap));
        if (!bitmap) throw VelComError(E_FAIL, ks::IidOf<IShortcutBarImages>());
        ks::Variant item;
        item.vt = VT_INT;
        item.intVal = row.item;
        try {
          CallMethod(images, kSbImagesAddBitmap, {Handle(bitmap), item, ks::Variant(int32_t{0}), ks::Variant(true)},
                     ks::IidOf<IShortcutBarImages>());
        } catch (...) {
          // The bitmap remains this method's to free, whether AddBitmap throws or succeeds.
          DeleteObject(bitmap);
          throw;
        }
        DeleteObject(bitmap);
      }
  } else if (setting == 1) {
    for (int i = 0; i < kTreeCount; ++i) {
      // LoadIconW returns a shared icon, which must not be destroyed, hence no cleanup as for the
      // bitmaps.
      HICON icon = LoadIconW(OwnModule(), KsIntResource(kTrees[i].icon));
      if (!icon) throw VelComError(E_FAIL, ItemIid());
      PutProperty(m_items[i].Get(), kSbItemIcon, Handle(icon), ItemIid());
    }
  }
}

void KS3_ViewerNavBar::SetCaptionFont() {
  const ks::wstring face = ViewerText(kCaptionFontText, 255);
  // Starts from the font object the caption returns, changes its members and puts the same object
  // back as the last step. This variant keeps `font` alive until then.
  const ks::Variant description = GetProperty(m_caption.Get(), kSbCaptionFont, ks::IidOf<IShortcutCaption>());
  IDispatch* font = DispatchOf(description);
  PutProperty(font, kFontName, ks::Variant(face.c_str()), ks::IidOf<IKitFont>());
  PutProperty(font, kFontSize, ks::Variant(12.0), ks::IidOf<IKitFont>());
  PutProperty(font, kFontWeight, ks::Variant(static_cast<int16_t>(700)), ks::IidOf<IKitFont>());
  PutProperty(font, kFontCharset, ks::Variant(static_cast<int16_t>(0)), ks::IidOf<IKitFont>());
  for (DISPID flag : {kFontItalic, kFontUnderline, kFontStrikethrough})
    PutProperty(font, flag, ks::Variant(false), ks::IidOf<IKitFont>());
  PutProperty(m_caption.Get(), kSbCaptionFont, ks::Variant(font), ks::IidOf<IShortcutCaption>());
}

void KS3_ViewerNavBar::Show(bool visible) {
  if (visible) {
    VelChildWindow::Show(SW_SHOW, false);
    return;
  }
  // The zeros are ignored because of the no-move and no-size flags, so the pane keeps its place
  // and size for the next showing.
  SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
  VelChildWindow::Show(SW_HIDE, false);
}

// The trees get the viewer before the items are enabled, so a tree that refuses it throws and
// leaves the items disabled.
void KS3_ViewerNavBar::Attach(IUnknown* viewer) {
  for (const auto& tree : m_trees)
    if (tree) CallByName(tree.Get(), u"SetViewerControl", {ks::Variant(viewer)}, IID_IDispatch);
  SetItemsEnabled(true);
  // The selection is an object property, so it is set by reference. It is also what fills the
  // strip, through the sink, once the kit reports the change.
  if (m_bar && m_items[0])
    Invoke(m_bar.Get(), kSbSelected, DISPATCH_PROPERTYPUTREF, {ks::Variant(m_items[0].Get())}, BarIid());
}

// The cast makes the argument a null interface pointer, which tells a tree to let the viewer go. A
// tree that throws leaves the items enabled.
void KS3_ViewerNavBar::Detach() {
  for (const auto& tree : m_trees)
    if (tree) CallByName(tree.Get(), u"SetViewerControl", {ks::Variant(static_cast<IUnknown*>(nullptr))}, IID_IDispatch);
  SetItemsEnabled(false);
}

void KS3_ViewerNavBar::Subscribe() {
  // A nonzero cookie means the sink is already connected, so a repeated call does not make events
  // arrive twice.
  if (!m_bar || m_cookie) return;
  if (!m_sink) m_sink = ks::MakeComObject<NavBarSink>(this);
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  VelCheck(m_bar->QueryInterface(IID_IConnectionPointContainer, points.PutVoid()), BarIid());
  VelCheck(points->FindConnectionPoint(ks::IidOf<_DShortcutBarEvents>(), point.Put()), BarIid());
  VelCheck(point->Advise(static_cast<IDispatch*>(m_sink.Get()), &m_cookie), BarIid());
}

// Forgetting comes before Unadvise, so an event arriving in between finds no pane. Failures to
// disconnect are ignored, since the destructor also calls this, and the cookie is cleared
// regardless so that Subscribe can connect again with a new sink.
void KS3_ViewerNavBar::Unsubscribe() {
  if (m_sink) m_sink->Forget();
  m_sink.Reset();
  if (!m_bar || m_cookie == 0) return;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (SUCCEEDED(m_bar->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_DShortcutBarEvents>(), point.Put())))
    point->Unadvise(m_cookie);
  m_cookie = 0;
}

// Called by the sink. The caption variant is passed on as received, so the strip shows the text
// Build gave the item.
void KS3_ViewerNavBar::OnSelectionChanged(IDispatch* item) {
  if (!item || !m_caption) return;
  const ks::Variant caption = GetProperty(item, kSbItemCaption, ItemIid());
  PutProperty(m_caption.Get(), kSbCaptionCaption, caption, ks::IidOf<IShortcutCaption>());
}

// The caption keeps its 24 pixels; the bar ends a pixel above the bottom.
void KS3_ViewerNavBar::OnSize() {
  VelChildWindow::OnSize();
  RECT client{};
  GetClientRect(m_hwnd, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  // A size message can come before Build has made the hosts, hence the null checks.
  if (m_captionHost) SetWindowPos(m_captionHost, nullptr, 0, 0, width, kCaptionHeight, flags);
  // 25 is the caption's 24 plus the free pixel. With a height of 600 the bar is 575 high from 24
  // and ends at 599; at 25 or less it gets height 0 instead of a negative one.
  if (m_barHost) SetWindowPos(m_barHost, nullptr, 0, 0, width, height > 25 ? height - 25 : 0, flags);
}

DWORD KS3_ViewerNavBar::ReadNoIconSetting() {
  VelRegKey product(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", kProductKeyAccess);
  // Zero leads SetImages to the bitmaps, so a machine without the value still gets pictures.
  DWORD value = 0;
  product.QueryDWord(u"SBNoIcon", value, 0);
  return value;
}

}  // namespace ksviewer
