/*
 * Hosts the kit's command bars control in a child window of the frame and joins it to the
 * application. Create builds the window, the control, its options, the event connection and the
 * first two bar wrappers, in that order, and throws VelComError when a checked step fails.
 * Afterwards the kit's events come in through the sink and go on to the command dispatch or the
 * frame's layout, while automation calls go out to the kit. The destructor takes the same things
 * down, beginning with the events so that none reaches an object half destroyed.
 */
#include "app/src/commandbars/ks_command_bars.h"

#include <vector>

#include "app/src/commandbars/command_dispatch.h"
#include "app/src/commandbars/ks3_command_bars_model.h"
#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/ole/ole_picture.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/com_guard.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/event_sink.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_app_management.h"
#include "utility/vel_bitmap.h"
#include "utility/vel_com_error.h"

namespace kestrane {

// The kit's events: Execute(control) 1, Update(control) 2, Resize() 3.
class KSCommandBarsEventSink final : public ks::EventSink<KSCommandBarsEventSink, _DCommandBarsEvents> {
 public:
  static constexpr bool kApartmentThreaded = true;
  // The host is not counted, since the host itself holds the sink and a counted pointer would keep
  // both alive.
  explicit KSCommandBarsEventSink(KSCommandBars* host) : m_host(host) {}
  void Forget() { m_host = nullptr; }

  // Events that are unknown, malformed or late are answered with S_OK and ignored. Resize is
  // handled before the argument checks because it carries no control.
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    // The kit may still hold the sink after the host has gone; Forget has then cleared the
    // pointer.
    if (!m_host) return S_OK;
    if (id == kCbEventResize) {
      m_host->OnKitResize();
      return S_OK;
    }
    if ((id != kCbEventExecute && id != kCbEventUpdate) || !params || params->cArgs != 1) return S_OK;
    // The dispatch asks the control for the kit's control interface.
    const VARIANT& argument = params->rgvarg[0];
    IDispatch* control = argument.vt == VT_DISPATCH ? argument.pdispVal : nullptr;
    if (!control) return S_OK;
    if (id == kCbEventExecute)
      m_host->OnKitExecute(control);
    else
      m_host->OnKitUpdate(control);
    return S_OK;
  }

 private:
  KSCommandBars* m_host;
};

namespace {

constexpr int kCommandBarsHostId = 59392;

// The leading decimal integer of a text (white space and a sign allowed),
// 0 when it does not begin with one.
long LeadingInteger(const WCHAR* text) {
  while (*text == u' ' || *text == u'\t') ++text;
  bool negative = false;
  // The sign is compared first and then stepped over, so "+7" gives 7 and "-12px" gives -12, while
  // "large" has no digits and gives 0.
  if (*text == u'+' || *text == u'-') negative = *text++ == u'-';
  long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) value = value * 10 + (*text - u'0');
  return negative ? -value : value;
}

// Turns a failed result into a VelComError, which lets Create run as a plain sequence of steps.
// Callers of Create and ReadLargeIcons have to expect the exception.
void BarsCheck(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<ICommandBars>());
}

}  // namespace

// Null without an application, or when its model is not a KS3_CommandBarsModel; callers must test
// for it.
KSCommandBars* CommandBarsOf(KS3_App* app) {
  if (!app) return nullptr;
  auto* model = dynamic_cast<KS3_CommandBarsModel*>(&app->Model());
  return model ? model->GetCommandBars() : nullptr;
}

// The order matters: events stop first, then the wrappers let go of their kit bars, then the
// control is released, and its window goes last. IsWindow is asked because destroying the frame
// already destroys its child windows. A Create that threw halfway is cleaned up here too, since
// null members are passed over.
KSCommandBars::~KSCommandBars() {
  UnhookEvents();
  RemoveAll();
  m_menuBar = nullptr;
  m_standardBar = nullptr;
  m_kit = nullptr;
  m_globalSettings = nullptr;
  if (m_host && IsWindow(m_host)) DestroyWindow(m_host);
}

void KSCommandBars::Create(KS3_App& app) {
  // 1. The application and its frame.
  m_app = &app;
  // Without a frame the handle is null, and creating a WS_CHILD window with no parent fails; the
  // m_host test below then throws.
  HWND frame = app.GetFrameWindow() ? app.GetFrameWindow()->GetHwnd() : nullptr;
  // 2. The global settings.
  BarsCheck(CoCreateInstance(CLSID_KsCommandBarsGlobalSettings, nullptr, CLSCTX_ALL,
                             ks::IidOf<ICommandBarsGlobalSettings>(), m_globalSettings.PutVoid()));
  // 3. The control, made by the kit in an ActiveX host window of the frame.
  RECT client{0, 0, 0, 0};
  if (frame) ::GetClientRect(frame, &client);
  // The width is at least 1, even when the frame's client area is still empty. For a child window
  // the menu parameter carries the child's id, hence the cast.
  m_host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                           std::max<LONG>(client.right, 1), ks::ui::kLargeToolBarHeight, frame,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCommandBarsHostId)), nullptr, nullptr);
  ks::ComPtr<IUnknown> hostObject;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  if (!m_host) BarsCheck(E_FAIL);
  // The window only hosts: its host object is fetched, told to create the control by name, and
  // then asked for the control's interface.
  BarsCheck(AtlAxGetHost(m_host, hostObject.Put()));
  BarsCheck(hostObject.As(std::addressof(hostWindow)));
  BarsCheck(hostWindow->CreateControl(kKsCommandBarsName, m_host, nullptr));
  BarsCheck(hostWindow->QueryControl(ks::IidOf<ICommandBars>(), m_kit.PutVoid()));
  // 4. The bars of layout 1000 of the language module.
  const auto module = static_cast<int32_t>(reinterpret_cast<uintptr_t>(app.Texts().Module()));
  BarsCheck(KitCall(m_kit.Get(), kCbLoadCommandBars, {ks::Variant(int32_t{1000}), ks::Variant(module)}));
  // 5. and 6. The look and the options.
  BarsCheck(KitPut(m_kit.Get(), kCbVisualTheme, ks::Variant(int32_t{2})));
  BarsCheck(KitCall(m_kit.Get(), kCbEnableCustomization, {ks::Variant(false)}));
  BarsCheck(KitPut(m_kit.Get(), kCbKeyboardCues, ks::Variant(int32_t{1})));
  ks::ComPtr<IDispatch> options = KitOptions();
  // KitOptions reports failure as null and not by a result code, so it is turned into an exception
  // here.
  if (!options) BarsCheck(E_NOINTERFACE);
  BarsCheck(KitPut(options.Get(), kOptionsTextBelowIcons, ks::Variant(false)));
  BarsCheck(KitPut(options.Get(), kOptionsMenuAnimation, ks::Variant(false)));
  BarsCheck(KitPut(options.Get(), kOptionsShowFullMenus, ks::Variant(true)));
  ks::ComPtr<IDispatch> paint;
  paint.Attach(static_cast<IDispatch*>(KitGetObject(m_globalSettings.Get(), kGlobalPaintSettings, IID_IDispatch)));
  if (!paint) BarsCheck(E_NOINTERFACE);
  BarsCheck(KitPut(paint.Get(), kPaintColorScheme, ks::Variant(int32_t{3})));
  BarsCheck(KitPut(options.Get(), kOptionsToolTips, ks::Variant(true)));
  // 7. and 8. The menu bar (hidden inside the reader control) and the standard tool bar.
  ks::ComPtr<IDispatch> menuBar = KitBar(1), standardBar = KitBar(2);
  // The loaded layout must supply both bars, since the steps below use them without further tests.
  if (!menuBar || !standardBar) BarsCheck(E_FAIL);
  if (app.IsHosted()) BarsCheck(KitPut(menuBar.Get(), kBarVisible, ks::Variant(false)));
  for (IDispatch* bar : {menuBar.Get(), standardBar.Get()}) {
    BarsCheck(KitCall(bar, kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})}));
    BarsCheck(KitPut(bar, kBarShowGripper, ks::Variant(false)));
    BarsCheck(KitPut(bar, kBarCloseable, ks::Variant(false)));
  }
  BarsCheck(KitCall(standardBar.Get(), kBarEnableDocking, {ks::Variant(int32_t{0x100000})}));
  // 9. The events.
  HookEvents();
  // 10. The list starts with the two bars.
  m_menuBar = KSCommandBar::Wrap(&app, nullptr, menuBar.Get());
  m_standardBar = KSCommandBar::Wrap(&app, nullptr, standardBar.Get());
  // FindControl tries the bars in list order, so a control found in the menu bar wins over one in
  // the standard bar.
  BarsCheck(Append(m_menuBar));
  BarsCheck(Append(m_standardBar));
  // 11. The tool bars' image size from the user's setting.
  ReadLargeIcons();
  // 12. Laid out.
  BarsCheck(KitCall(m_kit.Get(), kCbRecalcLayout, {}));
}

// Null when the kit has no such item or answers with something other than an object. `out` takes a
// reference of its own, because `bar` gives up its reference on return.
ks::ComPtr<IDispatch> KSCommandBars::KitBar(LONG index) {
  ks::Variant bar;
  ks::ComPtr<IDispatch> out;
  if (SUCCEEDED(KitInvoke(m_kit.Get(), kCbItem, DISPATCH_PROPERTYGET, {ks::Variant(static_cast<int32_t>(index))},
                          &bar)) &&
      bar.vt == VT_DISPATCH)
    out = bar.pdispVal;
  return out;
}

// Attach takes over the reference that KitGetObject hands out instead of adding another. Null
// without a kit control, which lets put_LargeIcons skip the step.
ks::ComPtr<IDispatch> KSCommandBars::KitOptions() {
  ks::ComPtr<IDispatch> options;
  if (m_kit) options.Attach(static_cast<IDispatch*>(KitGetObject(m_kit.Get(), kCbOptions, IID_IDispatch)));
  return options;
}

// Needs m_kit, so it runs after the control exists. The sink is kept twice: m_sink holds the
// reference, and m_sinkObject is a plain pointer for calling Forget.
void KSCommandBars::HookEvents() {
  ks::ComPtr<IConnectionPointContainer> points;
  if (FAILED(m_kit.As(std::addressof(points)))) BarsCheck(E_NOINTERFACE);
  BarsCheck(points->FindConnectionPoint(ks::IidOf<_DCommandBarsEvents>(), m_point.Put()));
  ks::ComPtr<KSCommandBarsEventSink> sink = ks::MakeComObject<KSCommandBarsEventSink>(this);
  m_sinkObject = sink.Get();
  m_sink = static_cast<IDispatch*>(sink.Get());
  BarsCheck(m_point->Advise(m_sink.Get(), &m_cookie));
}

// Forget comes first, so an event raised during Unadvise or afterwards finds no host. m_sinkObject
// is cleared before m_sink, whose release may destroy the sink. A zero cookie means no connection
// was made, so the method can run after a failed Create or a second time.
void KSCommandBars::UnhookEvents() {
  if (m_sinkObject) m_sinkObject->Forget();
  m_sinkObject = nullptr;
  if (m_point && m_cookie) m_point->Unadvise(m_cookie);
  m_point = nullptr;
  m_cookie = 0;
  m_sink = nullptr;
}

void KSCommandBars::ReadLargeIcons() {
  VelAppManagement apps;
  // On failure both the member and the kit's option stay as they are.
  if (!apps.SelectApplication(KS3_App::kProduct, HKEY_CURRENT_USER, KEY_ALL_ACCESS)) return;
  VelRegKey key;
  if (key.Open(apps.ApplicationKey(), kCommandBarsSettingsKey, KEY_READ)) {
    WCHAR text[256] = {};
    key.QueryString(kLargeIconsValue, text, 256, u"1");
    // The setting is text: "1" gives large icons, "0" small ones, and text that does not begin
    // with a number counts as 0. Without the key the icons are large.
    m_largeIcons = LeadingInteger(text) != 0;
  } else {
    m_largeIcons = true;
  }
  if (ks::ComPtr<IDispatch> options = KitOptions())
    BarsCheck(KitPut(options.Get(), kOptionsLargeIcons, ks::Variant(m_largeIcons)));
}

// Writes the "1" or "0" that ReadLargeIcons parses. A key that cannot be opened is passed over
// silently, and the choice then lasts only as long as this object.
void KSCommandBars::WriteLargeIcons(bool large) {
  VelRegKey key;
  const ks::wstring path = ks::wstring(VelAppManagement::kInstallAppsPath) + u"\\" + KS3_App::kProduct + u"\\" +
                           kCommandBarsSettingsKey;
  if (key.CreateRoot(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS)) key.SetString(kLargeIconsValue, large ? u"1" : u"0");
}

// The kit returns the four edges through by-reference variants that point into `edges`, in the
// order left, top, right, bottom. The result is the area the bars leave free, so its top is the
// height they take.
RECT KSCommandBars::GetClientRect() {
  LONG edges[4] = {0, 0, 0, 0};
  if (m_kit) {
    std::vector<ks::Variant> outs(4);
    for (int i = 0; i < 4; ++i) {
      outs[i].vt = VT_I4 | VT_BYREF;
      outs[i].plVal = &edges[i];
    }
    // A failed call may have written some of the edges, so all are set back to zero.
    if (FAILED(KitCall(m_kit.Get(), kCbGetClientRect, {outs[0], outs[1], outs[2], outs[3]})))
      for (LONG& edge : edges) edge = 0;
    // The variants only borrow the addresses of `edges`; emptied, they leave nothing for their
    // destructors to handle.
    for (ks::Variant& out : outs) out.vt = VT_EMPTY;
  }
  return RECT{edges[0], edges[1], edges[2], edges[3]};
}

// Sets the width first, because the height the bars need can depend on it, and then the height.
// With a host of 800 by 30 in a frame 1000 wide, the host becomes 1000 by 30; if the kit now
// reports a top of 52, it becomes 1000 by 52 and 52 is returned.
int KSCommandBars::FitToFrame() {
  if (!m_host || !m_app || !m_app->GetFrameWindow()) return GetClientRect().top;
  RECT frame{}, host{};
  ::GetClientRect(m_app->GetFrameWindow()->GetHwnd(), &frame);
  ::GetClientRect(m_host, &host);
  if (host.right != frame.right) MoveWindow(m_host, 0, 0, frame.right, host.bottom, TRUE);
  const int top = GetClientRect().top;
  // The height measured before the first move is still right, because that move kept it.
  if (host.bottom != top) MoveWindow(m_host, 0, 0, frame.right, top, TRUE);
  return top;
}

bool KSCommandBars::SetControlIcon(LONG id, HICON icon) {
  if (!m_kit) return false;
  // Icon handles have only 32 significant bits, also on 64-bit Windows, so they fit the kit's
  // integer argument.
  const auto handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(icon));
  return SUCCEEDED(KitCall(m_kit.Get(), kCbSetIcon,
                           {ks::Variant(handle), ks::Variant(static_cast<int32_t>(id)), ks::Variant(int32_t{0}),
                            ks::Variant(false)}));
}

// GetHICON creates a new icon that the caller owns and must destroy. Null when any step fails; the
// bitmap passed in is left to its owner.
HICON MakeTransparentIcon(HBITMAP bitmap) {
  std::unique_ptr<Gdiplus::Bitmap> plain(Gdiplus::Bitmap::FromHBITMAP(bitmap));
  if (!plain) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> clear(CloneBitmapTransparent(plain.get(), kCloneTransparentKey));
  if (!clear) return nullptr;
  HICON icon = nullptr;
  return clear->GetHICON(&icon) == Gdiplus::Ok ? icon : nullptr;
}

bool KSCommandBars::SetControlBitmap(LONG id, HBITMAP bitmap) {
  HICON icon = MakeTransparentIcon(bitmap);
  if (!icon) return false;
  const bool set = SetControlIcon(id, icon);
  DestroyIcon(icon);  // the kit keeps a copy of its own
  return set;
}

// The handle belongs to the picture, so it is not destroyed here and the picture must outlive the
// call. A bitmap is first made into an icon, an icon goes on as it is, and another type, such as a
// metafile, passes a null icon.
bool KSCommandBars::SetControlPicture(LONG id, IPicture* picture) {
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (!picture || FAILED(picture->get_Type(&type)) || FAILED(picture->get_Handle(&handle))) return false;
  if (type == PICTYPE_BITMAP) return SetControlBitmap(id, reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle)));
  return SetControlIcon(id, type == PICTYPE_ICON ? reinterpret_cast<HICON>(static_cast<uintptr_t>(handle)) : nullptr);
}

void KSCommandBars::OnKitExecute(IDispatch* control) {
  // m_app is set by Create; an object on which Create has not run has no application to dispatch
  // to.
  if (m_app) OnCommandExecute(*m_app, control);
}

void KSCommandBars::OnKitUpdate(IDispatch* control) {
  if (m_app) OnCommandUpdate(*m_app, control);
}

void KSCommandBars::OnKitResize() {
  if (m_app) m_app->RecalcLayout();
}

HRESULT KSCommandBars::get_Application(IDispatch** application) { return CommandBarsApplication(m_app, application); }

// Answers null with S_OK, whichever bars exist.
HRESULT KSCommandBars::get_ActiveMenuBar(IKSCommandBar** bar) {
  if (!bar) return E_INVALIDARG;
  *bar = nullptr;
  return S_OK;
}

HRESULT KSCommandBars::get_LargeIcons(VARIANT_BOOL* large) {
  if (!large) return E_INVALIDARG;
  *large = m_largeIcons ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Applies the setting to the kit, then to the components, then to the registry, and stores it
// last. An exception on the way ends the sequence with m_largeIcons unchanged, and the caller
// still gets S_OK.
HRESULT KSCommandBars::put_LargeIcons(VARIANT_BOOL large) {
  ks::Guarded([&] {
    const bool on = large != VARIANT_FALSE;
    if (ks::ComPtr<IDispatch> options = KitOptions()) KitPut(options.Get(), kOptionsLargeIcons, ks::Variant(on));
    if (m_kit) KitCall(m_kit.Get(), kCbRecalcLayout, {});
    if (m_app)
      for (int id : {KS3_App::kDocumentComponentId, 5}) {
        ks::ComPtr<IDispatch> component;
        component.Attach(m_app->GetComponentDispatch(id));
        if (!component) continue;
        LPOLESTR name = const_cast<LPOLESTR>(u"LargeToolbars");
        DISPID member = DISPID_UNKNOWN;
        // The member is looked up by name at run time, so a component that lacks it is simply
        // passed over.
        if (FAILED(component->GetIDsOfNames(IID_NULL, &name, 1, 0, &member))) continue;
        KitCall(component.Get(), member, {ks::Variant(on)});
      }
    WriteLargeIcons(on);
    m_largeIcons = on;
    return S_OK;
  });
  return S_OK;
}

// Asks the bars one after another; one that fails only passes the search on to the next. E_FAIL
// means that none of them had the control.
HRESULT KSCommandBars::FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                   IKSCommandBarControl** control) {
  if (!control) return E_INVALIDARG;
  *control = nullptr;
  for (const ks::ComPtr<IKSCommandBar>& bar : Snapshot())
    if (SUCCEEDED(bar->FindControl(type, id, visible, recursive, control)) && *control) return S_OK;
  return E_FAIL;
}

// The bar is made in the kit first and wrapped only once it is styled. Unlike the two bars of
// Create it shows a gripper. On success the list and the caller each hold a reference to the
// wrapper.
HRESULT KSCommandBars::Add(BSTR name, IKSCommandBar** bar) {
  if (!bar || !name) return E_INVALIDARG;
  *bar = nullptr;
  if (!m_kit) return E_FAIL;
  return ks::Guarded([&] {
    ks::Variant made;
    if (FAILED(KitCall(m_kit.Get(), kCbAdd, {ks::Variant(name), ks::Variant(int32_t{0})}, &made)) ||
        made.vt != VT_DISPATCH || !made.pdispVal)
      return E_FAIL;
    IDispatch* kitBar = made.pdispVal;
    if (FAILED(KitCall(kitBar, kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||
        FAILED(KitPut(kitBar, kBarShowGripper, ks::Variant(true))) ||
        FAILED(KitPut(kitBar, kBarCloseable, ks::Variant(false))))
      return E_FAIL;
    ks::ComPtr<KSCommandBar> wrapper = KSCommandBar::Wrap(m_app, nullptr, kitBar);
    if (FAILED(Append(wrapper))) return E_FAIL;
    *bar = wrapper.Detach();
    return S_OK;
  });
}

}  // namespace kestrane
