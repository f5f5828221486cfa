/*
 * Builds a pane from a caption strip and a shortcut bar, each in its own host window, and keeps
 * the two in step. Create runs Build, which prepares the kit's settings, makes the controls and
 * trees, adds the two items and then connects to the bar's events. A selection comes back through
 * the event receiver to OnSelectedChanged, which copies the item's caption into the strip.
 * AttachViewer and DetachViewer pass the 2D control to both trees and switch the items on and off.
 * Failures travel as exceptions, and Create stops those of Build.
 */
#include "components/viewer2d/src/navigation/ks_2dviewer_nav_bar.h"

#include <utility>

#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "components/viewer2d/src/navigation/ks_2dviewer_nav_bar_events.h"
#include "components/common/late_bound.h"
#include "components/common/shortcut_bar_resource_file.h"
#include "platform/base/resources.h"
#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/connectionpoint.h"
#include "platform/registry/registry.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "utility/vel_com_error.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_res_string.h"
#include "viewer2d/iplover.h"

namespace ks2dviewer {

using kscommon::CallByName;
using kscommon::CallMethod;
using kscommon::GetProperty;
using kscommon::Invoke;
using kscommon::PutProperty;
using kscommon::SetShortcutBarResourceFile;
using kscommon::ShortcutBarResourceFileOf;

namespace {

constexpr DISPID kPaintSettingsStyle = 3;
constexpr LONG kPaintStyle = 3;
constexpr LONG kExpandedLines = 4;
constexpr UINT kProductKeyAccess = 0x20019;

const IID& BarIid() { return ks::IidOf<IShortcutBar>(); }
const IID& ItemIid() { return ks::IidOf<IShortcutBarItem>(); }

// The module is looked up from the address of a function, so pictures and icons come from the
// module that holds this function and not from the owner's language module.
HMODULE OwnModule() { return ks::ModuleHandleOf(reinterpret_cast<const void*>(&ShortcutBarResourceFileOf)); }

// The step through intptr_t keeps the whole pointer and sign-extends it where pointers have 32
// bits, so 0xFFFF0001 travels there as 0xFFFFFFFFFFFF0001.
ks::Variant Handle(const void* handle) { return ks::Variant(static_cast<int64_t>(reinterpret_cast<intptr_t>(handle))); }

// Accepts just a non-null VT_DISPATCH value; anything else throws E_NOINTERFACE. No reference is
// added, so the variant has to outlive the use of the returned pointer.
IDispatch* DispatchOf(const ks::Variant& v) {
  if (v.vt != VT_DISPATCH || !v.pdispVal) throw VelComError(E_NOINTERFACE, IID_IDispatch);
  return v.pdispVal;
}

}  // namespace

// Without a parent the application comes from VelApp::GetApp(). The owner may be null: texts are
// then loaded with a null module and failures go unreported.
KS_2DViewerNavBar::KS_2DViewerNavBar(VelWinBase* parent, KS_2DViewerOwner* owner)
    : VelChildWindow(parent ? parent->GetApplication() : VelApp::GetApp(), kWindowText, parent, true),
      m_owner(owner) {}

KS_2DViewerNavBar::~KS_2DViewerNavBar() {
  // Must come before m_bar is released, because the connection point is reached through the bar.
  UnadviseBarEvents();
  m_markupTree = nullptr;
  m_drawingTree = nullptr;
  m_markupsItem = nullptr;
  m_drawingsItem = nullptr;
  m_bar = nullptr;
  m_caption = nullptr;
  m_settings = nullptr;
  // The receiver is reference counted and may outlive this window if someone else still holds it,
  // so its plain pointer back to the bar is cleared before the reference is dropped.
  if (m_events) m_events->Forget();
  m_events = nullptr;
}

void KS_2DViewerNavBar::Create() {
  try {
    Build();
  } catch (...) {
    // Stays inside the catch block because ReportError takes the exception being handled.
    if (m_owner) m_owner->ReportError(kCreateFailedText);
  }
}

// Runs straight through and throws at the first step that fails; members filled until then keep
// their values, which is why the other methods test for null.
void KS_2DViewerNavBar::Build() {
  // Does nothing on a first build, when the cookie is still 0; otherwise it cuts the old
  // connection while m_bar still names the old control.
  UnadviseBarEvents();
  VelCheck(CoCreateInstance(CLSID_KsShortcutBarGlobalSettings, nullptr, CLSCTX_ALL,
                            ks::IidOf<IShortcutBarGlobalSettings>(), m_settings.PutVoid()),
           ks::IidOf<IShortcutBarGlobalSettings>());
  SetShortcutBarResourceFile(m_settings.Get());
  const ks::Variant paint = GetProperty(m_settings.Get(), kSbSettingsPaintSettings, ks::IidOf<IShortcutBarGlobalSettings>());
  PutProperty(DispatchOf(paint), kPaintSettingsStyle, ks::Variant(kPaintStyle), IID_IDispatch);
  m_captionHost = HostControl(kCaptionHostId, {0, 0, 0, kCaptionHeight}, kKsShortcutCaptionName,
                              ks::IidOf<IShortcutCaption>(), m_caption);
  m_barHost = HostControl(kBarHostId, {0, kCaptionHeight, 0, kCaptionHeight}, kKsShortcutBarName, BarIid(), m_bar);
  // The tree hosts start with no size and are not laid out in OnSize; their window handles go to
  // the bar as the clients of its items.
  HWND drawingHost = HostControl(kDrawingTreeHostId, {0, 0, 0, 0}, kDrawingTreeName, IID_IDispatch, m_drawingTree);
  HWND markupHost = HostControl(kMarkupTreeHostId, {0, 0, 0, 0}, kMarkupTreeName, IID_IDispatch, m_markupTree);
  m_drawingsItem = AddItem(kDrawingsItem, kDrawingsText, drawingHost);
  m_markupsItem = AddItem(kMarkupsItem, kMarkupsText, markupHost);
  // The items stay disabled until AttachViewer has given the trees a control to show.
  SetItemsEnabled(false);
  SetIcons();
  // Connected after both items exist, so events raised while they are being added do not reach
  // OnSelectedChanged.
  AdviseBarEvents();
  SetCaptionFont();
  PutProperty(m_bar.Get(), kSbExpandedLinesCount, ks::Variant(kExpandedLines), BarIid());
}

// Makes the host window, asks it for its hosting interface, creates the named control in it and
// fetches the control's `iid` face into `control`. The rectangle holds edges, not sizes: {0, 24,
// 0, 24} gives a window at y 24 with width 0 and height 0, which OnSize enlarges later.
HWND KS_2DViewerNavBar::HostControl(int id, RECT at, const WCHAR* name, const IID& iid,
                                    ks::ComPtr<IDispatch>& control) {
  // For a child window the menu argument carries the child id, hence the cast of `id` to HMENU.
  HWND host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, at.left, at.top,
                              at.right - at.left, at.bottom - at.top, m_hwnd,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  if (!host) throw VelComError(E_FAIL, iid);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  VelCheck(AtlAxGetHost(host, unknown.Put()), iid);
  VelCheck(unknown->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid()), iid);
  VelCheck(hostWindow->CreateControl(name, host, nullptr), iid);
  VelCheck(hostWindow->QueryControl(iid, control.PutVoid()), iid);
  return host;
}

// The id given here is the command that SetIcons later ties its bitmaps to, so both must use the
// same item constants.
ks::ComPtr<IDispatch> KS_2DViewerNavBar::AddItem(LONG id, UINT text, HWND client) {
  const VelResString caption(m_owner ? m_owner->LanguageModule() : nullptr, text);
  ks::Variant item = CallMethod(m_bar.Get(), kSbAddItem, {ks::Variant(id), ks::Variant(caption.Text()), Handle(client)},
                                BarIid());
  return ks::ComPtr<IDispatch>(DispatchOf(item));
}

void KS_2DViewerNavBar::SetItemsEnabled(bool enabled) {
  // An item is null when the build ended before adding it, and is passed over.
  for (IDispatch* item : {m_drawingsItem.Get(), m_markupsItem.Get()})
    if (item) PutProperty(item, kSbItemEnabled, ks::Variant(enabled), ItemIid());
}

// The registry value picks the source: 0, also the answer for a missing value, adds four bitmaps
// to the bar's image list, two for each item; 1 sets one icon on each item; any other value sets
// no pictures.
void KS_2DViewerNavBar::SetIcons() {
  const DWORD setting = ReadNoIconSetting();
  if (setting == 0) {
    const ks::Variant images = GetProperty(m_bar.Get(), kSbIcons, BarIid());
    const std::pair<UINT, int> kPictures[] = {{469, kDrawingsItem}, {471, kMarkupsItem}, {470, kDrawingsItem},
                                               {468, kMarkupsItem}};
    for (const auto& [picture, command] : kPictures) {
      // The GDI+ object lives for one round of the loop; GetHBITMAP makes a separate GDI bitmap
      // that this code has to delete.
      CGdiPlusBitmapResource loaded(KsIntResource(static_cast<WORD>(picture)), RT_BITMAP, OwnModule());
      HBITMAP bitmap = nullptr;
      if (!loaded.Bitmap() || loaded.Bitmap()->GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &bitmap) != Gdiplus::Ok)
        throw VelComError(E_FAIL, ks::IidOf<IShortcutBarImages>());
      ks::Variant commandId;
      commandId.vt = VT_INT;
      commandId.intVal = command;
      // The bitmap is deleted on both paths: here before the exception goes on, and below after a
      // successful call. Without the catch a failing call would leak it.
      try {
        CallMethod(DispatchOf(images), kSbImagesAddBitmap,
                   {Handle(bitmap), commandId, ks::Variant(static_cast<int32_t>(0)), ks::Variant(true)},
                   ks::IidOf<IShortcutBarImages>());
      } catch (...) {
        DeleteObject(bitmap);
        throw;
      }
      DeleteObject(bitmap);
    }
  } else if (setting == 1) {
    const std::pair<UINT, IDispatch*> kIcons[] = {{472, m_drawingsItem.Get()}, {473, m_markupsItem.Get()}};
    for (const auto& [icon, item] : kIcons) {
      // LoadIconW returns a shared icon, which must not be destroyed, so there is no clean-up as
      // for the bitmaps.
      HICON handle = LoadIconW(OwnModule(), KsIntResource(static_cast<WORD>(icon)));
      if (!handle) throw VelComError(E_FAIL, ItemIid());
      PutProperty(item, kSbItemIcon, Handle(handle), ItemIid());
    }
  }
}

// Reads the caption's font object, changes it property by property and puts it back on the
// caption. The three style flags are cleared explicitly, so nothing set on the font before shows
// through.
void KS_2DViewerNavBar::SetCaptionFont() {
  WCHAR face[256] = {};
  VelResString::Load(m_owner ? m_owner->LanguageModule() : nullptr, kCaptionFontText, face, 256);
  const ks::Variant font = GetProperty(m_caption.Get(), kSbCaptionFont, ks::IidOf<IShortcutCaption>());
  IDispatch* description = DispatchOf(font);
  PutProperty(description, kFontName, ks::Variant(face), ks::IidOf<IKitFont>());
  PutProperty(description, kFontSize, ks::Variant(12.0), ks::IidOf<IKitFont>());
  PutProperty(description, kFontWeight, ks::Variant(static_cast<int16_t>(700)), ks::IidOf<IKitFont>());
  PutProperty(description, kFontCharset, ks::Variant(static_cast<int16_t>(0)), ks::IidOf<IKitFont>());
  for (DISPID flag : {kFontItalic, kFontUnderline, kFontStrikethrough})
    PutProperty(description, flag, ks::Variant(false), ks::IidOf<IKitFont>());
  PutProperty(m_caption.Get(), kSbCaptionFont, ks::Variant(description), ks::IidOf<IShortcutCaption>());
}

void KS_2DViewerNavBar::Show(bool visible) {
  if (visible) {
    VelChildWindow::Show(SW_SHOW, false);
    return;
  }
  // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; the call just
  // hides the window.
  SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
  VelChildWindow::Show(SW_HIDE, false);
}

// Gives both hosts the full client width and leaves their positions as Build set them. A client
// area of 200 by 400 makes the caption 200 by 24 and the bar 200 by 375; at a height of 25 or less
// the bar gets 0 and never a negative height.
void KS_2DViewerNavBar::OnSize() {
  VelChildWindow::OnSize();
  RECT client{};
  GetClientRect(m_hwnd, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  // Sizing can happen before Build has made the hosts, so each handle is tested.
  if (m_captionHost) SetWindowPos(m_captionHost, nullptr, 0, 0, width, kCaptionHeight, flags);
  if (m_barHost) SetWindowPos(m_barHost, nullptr, 0, 0, width, height > 25 ? height - 25 : 0, flags);
}

void KS_2DViewerNavBar::Select(IDispatch* item) {
  if (!m_bar || !item) return;
  // The selected item is an object, so the property is put by reference.
  Invoke(m_bar.Get(), kSbSelected, DISPATCH_PROPERTYPUTREF, {ks::Variant(item)}, BarIid());
}

void KS_2DViewerNavBar::SelectDrawings() { Select(m_drawingsItem.Get()); }

void KS_2DViewerNavBar::SelectMarkups() { Select(m_markupsItem.Get()); }

// The trees get the control before the items are enabled and the drawings selected, so the tree
// that comes up already has its document. If a tree's call throws, the items stay as they were and
// the exception reaches the caller.
void KS_2DViewerNavBar::AttachViewer(IPlover* control) {
  for (IDispatch* tree : {m_drawingTree.Get(), m_markupTree.Get()})
    if (tree) CallByName(tree, u"SetViewerControl", {ks::Variant(static_cast<IUnknown*>(control))}, IID_IDispatch);
  SetItemsEnabled(true);
  SelectDrawings();
}

void KS_2DViewerNavBar::DetachViewer() {
  for (IDispatch* tree : {m_drawingTree.Get(), m_markupTree.Get()})
    if (tree) CallByName(tree, u"SetViewerControl", {ks::Variant(static_cast<IUnknown*>(nullptr))}, IID_IDispatch);
  SetItemsEnabled(false);
}

// The receiver is made once and used again by later connections. The cookie that Advise fills in
// is the one means of cutting the connection, and a nonzero value marks it as open.
void KS_2DViewerNavBar::AdviseBarEvents() {
  if (!m_bar) return;
  if (!m_events) m_events = ks::MakeComObject<KS_2DViewerNavBarEvents>(this);
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  VelCheck(m_bar->QueryInterface(IID_IConnectionPointContainer, points.PutVoid()), BarIid());
  VelCheck(points->FindConnectionPoint(ks::IidOf<_DShortcutBarEvents>(), point.Put()), BarIid());
  VelCheck(point->Advise(static_cast<IDispatch*>(m_events.Get()), &m_cookie), BarIid());
}

// Can be called at any time and repeatedly: a cookie of 0 means not connected. Failures are
// ignored because the destructor calls this too, and the cookie is cleared whatever the bar
// answers.
void KS_2DViewerNavBar::UnadviseBarEvents() {
  if (!m_bar || m_cookie == 0) return;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (SUCCEEDED(m_bar->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_DShortcutBarEvents>(), point.Put())))
    point->Unadvise(m_cookie);
  m_cookie = 0;
}

// May throw when a property call fails; the event receiver turns that into a failure code before
// it reaches the bar.
void KS_2DViewerNavBar::OnSelectedChanged(IDispatch* item) {
  if (!item || !m_caption) return;
  const ks::Variant caption = GetProperty(item, kSbItemCaption, ItemIid());
  PutProperty(m_caption.Get(), kSbCaptionCaption, caption, ks::IidOf<IShortcutCaption>());
}

DWORD KS_2DViewerNavBar::ReadNoIconSetting() {
  VelRegKey product(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", kProductKeyAccess);
  DWORD value = 0;
  // The value starts at 0 and 0 is also passed as the default, so a missing entry leads SetIcons
  // to the bitmaps.
  product.QueryDWord(u"SBNoIcon", value, 0);
  return value;
}

}  // namespace ks2dviewer
