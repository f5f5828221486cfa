#include "components/library/src/commandbar/ks3_dr_command_bar_window.h"

#include "components/library/src/commandbar/dispatch_calls.h"
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/library_texts.h"
#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/event_sink.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_app_management.h"
#include "utility/vel_reg_key.h"

namespace ksdrep {

// The control's events: Execute 1 and Update 2 reach the window; the third
// (Resize) is bound to nothing. A wrong count, a wrong argument or another
// event is answered as a dispatch error and reaches no handler.
class CommandBarEventSink final : public ks::EventSink<CommandBarEventSink, _DCommandBarsEvents> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit CommandBarEventSink(KS3_DRCommandBarWindow* window) : m_window(window) {}
  void Forget() { m_window = nullptr; }

  HRESULT OnEvent(DISPID id, DISPPARAMS* params, UINT* badArgument) {
    if (id == kCbEventResize) return S_OK;
    if (id != kCbEventExecute && id != kCbEventUpdate) return DISP_E_MEMBERNOTFOUND;
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    const VARIANT& argument = params->rgvarg[0];
    if (argument.vt != VT_DISPATCH || !argument.pdispVal) {
      if (badArgument) *badArgument = 0;
      return DISP_E_TYPEMISMATCH;
    }
    if (!m_window) return S_OK;
    if (id == kCbEventExecute)
      m_window->OnExecute(argument.pdispVal);
    else
      m_window->OnUpdate(argument.pdispVal);
    return S_OK;
  }

 private:
  KS3_DRCommandBarWindow* m_window;
};

KS3_DRCommandBarWindow::KS3_DRCommandBarWindow(VelApp* app, KS3_DesignRepositoryComponent* owner)
    : VelChildWindow(app, kWindowName, owner, false), m_owner(owner) {
  SetWindowLongPtrW(GetHwnd(), GWL_STYLE, GetWindowLongPtrW(GetHwnd(), GWL_STYLE) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

KS3_DRCommandBarWindow::~KS3_DRCommandBarWindow() {
  UnhookEvents();
  m_bars = nullptr;
  m_globalSettings = nullptr;
}

void KS3_DRCommandBarWindow::SetUpCommandBars() {
  // Any failure ends the set-up here; the steps done stay.
  (void)SetUpSteps();
}

HRESULT KS3_DRCommandBarWindow::SetUpSteps() {
  static const bool kitReady = [] {
    ks::ui::kit::RegisterKitClasses();
    return AtlAxWinInit() != FALSE;
  }();
  if (!kitReady) return E_FAIL;
  // 1. The global settings object.
  HRESULT hr = CoCreateInstance(CLSID_KsCommandBarsGlobalSettings, nullptr, CLSCTX_ALL, IID_IUnknown,
                                m_globalSettings.PutVoid());
  if (FAILED(hr)) return hr;
  // 2. The control in a host window filling the bar.
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  m_host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                           GetHwnd(), nullptr, nullptr, nullptr);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  ks::ComPtr<IDispatch> bars;
  if (!m_host || FAILED(hr = AtlAxGetHost(m_host, unknown.Put())) || FAILED(hr = unknown.As(std::addressof(hostWindow))) ||
      FAILED(hr = hostWindow->CreateControl(kKsCommandBarsName, m_host, nullptr)) ||
      FAILED(hr = hostWindow->QueryControl(ks::IidOf<ICommandBars>(), bars.PutVoid())) || !bars)
    return FAILED(hr) ? hr : E_FAIL;
  m_bars = bars;
  // 3. The control's and the bars' options.
  ks::ComPtr<IDispatch> toolTips, options, paint, bar;
  if (FAILED(hr = DispObject(m_bars.Get(), kCbToolTips, {}, toolTips)) ||
      FAILED(hr = DispPut(toolTips.Get(), kToolTipsShowDescription, ks::Variant(false))))  // a
    return hr;
  const auto module = static_cast<int64_t>(reinterpret_cast<intptr_t>(LibraryResources()));
  if (FAILED(hr = DispCall(m_bars.Get(), kCbLoadCommandBars, {ks::Variant(int32_t{kLayout}), ks::Variant(module)})))  // b
    return hr;
  if (FAILED(hr = DispPut(m_bars.Get(), kCbVisualTheme, ks::Variant(int32_t{2}))) ||                   // c
      FAILED(hr = DispCall(m_bars.Get(), kCbEnableCustomization, {ks::Variant(false)})) ||             // d
      FAILED(hr = DispPut(m_bars.Get(), kCbKeyboardCues, ks::Variant(int32_t{1}))) ||                  // e
      FAILED(hr = DispObject(m_bars.Get(), kCbOptions, {}, options)) ||
      FAILED(hr = DispPut(options.Get(), kOptionsTextBelowIcons, ks::Variant(false))) ||               // f
      FAILED(hr = DispPut(options.Get(), kOptionsMenuAnimation, ks::Variant(false))) ||                // g
      FAILED(hr = DispPut(options.Get(), kOptionsShowFullMenus, ks::Variant(true))))                   // h
    return hr;
  ks::ComPtr<IDispatch> global;
  if (FAILED(hr = m_globalSettings.As(std::addressof(global))) ||
      FAILED(hr = DispObject(global.Get(), kGlobalPaintSettings, {}, paint)) ||
      FAILED(hr = DispPut(paint.Get(), kPaintColorScheme, ks::Variant(int32_t{3}))) ||                 // i
      FAILED(hr = DispPut(options.Get(), kOptionsToolTips, ks::Variant(true))))                        // j
    return hr;
  if (FAILED(hr = DispObject(m_bars.Get(), kCbItem, {ks::Variant(int32_t{1})}, bar)) ||
      FAILED(hr = DispCall(bar.Get(), kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||  // k
      FAILED(hr = DispPut(bar.Get(), kBarShowGripper, ks::Variant(false))) ||                          // l
      FAILED(hr = DispPut(bar.Get(), kBarCloseable, ks::Variant(false))) ||
      FAILED(hr = DispPut(bar.Get(), kBarVisible, ks::Variant(false))))
    return hr;
  // The layout's first bar is its (hidden) menu bar, the second the tool bar.
  ks::ComPtr<IDispatch> tools;
  if (FAILED(hr = DispObject(m_bars.Get(), kCbItem, {ks::Variant(int32_t{2})}, tools)) ||
      FAILED(hr = DispCall(tools.Get(), kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||  // m
      FAILED(hr = DispPut(tools.Get(), kBarShowGripper, ks::Variant(false))) ||                       // n
      FAILED(hr = DispPut(tools.Get(), kBarCloseable, ks::Variant(false))) ||
      FAILED(hr = DispCall(tools.Get(), kBarEnableDocking, {ks::Variant(int32_t{0x100000})})))          // o
    return hr;
  // 4. Large icons; 5. the layout; 6. the events.
  if (FAILED(hr = DispPut(options.Get(), kOptionsLargeIcons, ks::Variant(LargeIconsSetting()))) ||
      FAILED(hr = DispCall(m_bars.Get(), kCbRecalcLayout, {})))
    return hr;
  return HookEvents();
}

bool KS3_DRCommandBarWindow::LargeIconsSetting() {
  VelAppManagement apps;
  if (!apps.SelectApplication(kProductName, HKEY_CURRENT_USER, KEY_READ)) return true;
  VelRegKey key(apps.ApplicationKey(), kSettingsKey, KEY_READ);
  if (!key.IsOpen()) return true;
  WCHAR value[256] = {};
  key.QueryString(kLargeIconsValue, value, 256, u"1");
  return LibraryNumber(value) != 0;
}

HRESULT KS3_DRCommandBarWindow::HookEvents() {
  if (!m_bars) return S_FALSE;
  if (m_cookie) return S_OK;
  ks::ComPtr<IConnectionPointContainer> points;
  HRESULT hr = m_bars.As(std::addressof(points));
  if (FAILED(hr) || FAILED(hr = points->FindConnectionPoint(ks::IidOf<_DCommandBarsEvents>(), m_point.Put())))
    return hr;
  m_sink = ks::MakeComObject<CommandBarEventSink>(this);
  if (FAILED(hr = m_point->Advise(static_cast<IDispatch*>(m_sink.Get()), &m_cookie))) {
    m_sink = nullptr;
    m_point = nullptr;
    m_cookie = 0;
  }
  return hr;
}

HRESULT KS3_DRCommandBarWindow::UnhookEvents() {
  if (!m_bars || !m_cookie) return S_FALSE;
  if (m_sink) m_sink->Forget();
  const HRESULT hr = m_point ? m_point->Unadvise(m_cookie) : S_OK;
  m_cookie = 0;
  m_point = nullptr;
  m_sink = nullptr;
  return hr;
}

void KS3_DRCommandBarWindow::OnExecute(IDispatch* control) {
  if (m_owner) m_owner->OnCommandExecute(control);
}

void KS3_DRCommandBarWindow::OnUpdate(IDispatch* control) {
  if (m_owner) m_owner->OnCommandUpdate(control);
}

int KS3_DRCommandBarWindow::GetBarHeight() const {
  if (!m_bars) return 0;
  ks::ComPtr<IDispatch> options;
  ks::Variant large;
  if (FAILED(DispObject(m_bars.Get(), kCbOptions, {}, options)) ||
      FAILED(DispGet(options.Get(), kOptionsLargeIcons, &large)) || large.vt != VT_BOOL)
    return 0;
  return large.boolVal ? kLargeHeight : kSmallHeight;
}

void KS3_DRCommandBarWindow::SetLargeIcons(bool large) {
  if (!m_bars) return;
  ks::ComPtr<IDispatch> options;
  if (FAILED(DispObject(m_bars.Get(), kCbOptions, {}, options)) ||
      FAILED(DispPut(options.Get(), kOptionsLargeIcons, ks::Variant(large))))
    return;
  DispCall(m_bars.Get(), kCbRecalcLayout, {});
}

void KS3_DRCommandBarWindow::OnDestroy() { UnhookEvents(); }

void KS3_DRCommandBarWindow::OnSize() {
  // The control's host window fills the bar.
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  if (m_host && IsWindow(m_host)) MoveWindow(m_host, 0, 0, client.right, client.bottom, TRUE);
}

}  // namespace ksdrep
