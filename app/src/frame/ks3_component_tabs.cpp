/*
 * Shows the program's components as tabs of a hosted ActiveX strip. KS3_ComponentTabs creates the
 * strip and owns the tab windows; each window adds its own item, whose Tag is the component's id.
 * That Tag is the link in both directions: SelectTab and MarkHomeTab search the items by it, and a
 * SelectedChanged event passes through the sink to OnSelectedChanged, which reads it and switches
 * the component. If the strip cannot be made, m_control stays null and the methods that need it
 * throw through Required.
 */
#include "app/src/frame/ks3_component_tabs.h"

#include "app/src/components/ks3_component.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/event_sink.h"
#include "platform/com/variant.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_com_error.h"

namespace kestrane {

// The strip's events: SelectedChanged(item) makes the item's component
// the active one; MouseUp is heard and passed over.
class KS3_TabEventSink final : public ks::EventSink<KS3_TabEventSink, _DKsTabControlEvents> {
 public:
  explicit KS3_TabEventSink(KS3_ComponentTabs* tabs) : m_tabs(tabs) {}
  // The control may keep its reference to the sink after the tabs are gone; from this call on,
  // events do nothing.
  void Forget() { m_tabs = nullptr; }

  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    // The argument's count and type are checked before pdispVal is read. Other events also get
    // S_OK.
    if (id == kKsTabEventSelectedChanged && m_tabs && params && params->cArgs == 1 &&
        params->rgvarg[0].vt == VT_DISPATCH)
      m_tabs->OnSelectedChanged(params->rgvarg[0].pdispVal);
    return S_OK;
  }

 private:
  KS3_ComponentTabs* m_tabs;
};

KS3_ComponentTabWindow::KS3_ComponentTabWindow(VelApp* app, IKsTabControl* tabs, HWND strip, const WCHAR* name)
    : VelWindow<KS3_ComponentTabWindow>(app), m_tabs(tabs) {
  HWND window = CreateWindowExW(0, kClassName, name, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, strip, nullptr,
                                app ? app->GetInstance() : nullptr, nullptr);
  // When the window cannot be created nothing is bound, and the constructor still completes.
  if (window) Bind(window);
}

void KS3_ComponentTabWindow::AttachComponent(KS3_Component* entry) {
  if (!m_tabs) throw VelComError(E_POINTER, ks::IidOf<IKsTabControl>());
  LONG count = 0;
  m_tabs->get_ItemCount(&count);
  const ks::Bstr caption(entry->GetName());
  ks::ComPtr<IKsTabItem> item;
  // The count is used as the index, so the tab goes to the end: with three tabs it gets index 3.
  // The window's handle goes along as the item's content, so the window must exist by now.
  VelCheck(m_tabs->InsertItem(count, caption.Get(), reinterpret_cast<LONGLONG>(GetHwnd()), -1, item.Put()),
           ks::IidOf<IKsTabControl>());
  const int id = entry->GetID();
  // Stored as a 32-bit integer because the readers accept only VT_I4; with another type the tab
  // would belong to no component.
  item->put_Tag(ks::Variant(static_cast<int32_t>(id)));
  // The icon is added under the component's id before put_Image refers to it by that same id.
  m_tabs->AddIcon(reinterpret_cast<LONGLONG>(entry->GetIcon()), id);
  item->put_Image(id);
}

void KS3_ComponentTabWindow::TellObservers() {
  // The rectangles are updated first, so that observers who ask for them during the notice get the
  // new ones.
  UpdateRects();
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  NotifyObservers(client);
}

void KS3_ComponentTabWindow::OnSize() { TellObservers(); }

void KS3_ComponentTabWindow::OnMove() { TellObservers(); }

KS3_ComponentTabs::KS3_ComponentTabs(KS3_App* app, HWND parent) : m_app(app), m_parent(parent) {
  try {
    m_host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 1,
                             1, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHostId)), nullptr, nullptr);
    ks::ComPtr<IUnknown> hostObject;
    ks::ComPtr<IAxWinHostWindow> host;
    if (!m_host || FAILED(AtlAxGetHost(m_host, hostObject.Put())) || FAILED(hostObject.As(std::addressof(host))))
      return;
    VelCheck(host->CreateControl(kKsTabStripName, m_host, nullptr), ks::IidOf<IAxWinHostWindow>());
    VelCheck(host->QueryControl(ks::IidOf<IKsTabControl>(), m_control.PutVoid()), ks::IidOf<IKsTabControl>());
    CoCreateInstance(CLSID_KsTabGlobalSettings, nullptr, CLSCTX_ALL, ks::IidOf<IKsTabGlobalSettings>(),
                     m_settings.PutVoid());
    // The look: a thin header margin, roomy buttons, the client area flush.
    m_control->put_Margin(kKsTabMarginHeader, kKsTabSideTop, 3);
    m_control->put_Margin(kKsTabMarginButton, kKsTabSideLeft, 8);
    m_control->put_Margin(kKsTabMarginButton, kKsTabSideRight, 8);
    m_control->put_Enabled(VARIANT_TRUE);
    // Comes last because it needs m_control.
    HookEvents();
  } catch (...) {
    m_control = nullptr;  // the frame goes on without a strip
  }
}

KS3_ComponentTabs::~KS3_ComponentTabs() {
  // Events are cut first, so that closing the tabs cannot switch components. The tab windows,
  // which were given the control's pointer, go before the control is released, and the host window
  // goes last.
  UnhookEvents();
  m_windows.clear();
  m_control = nullptr;
  m_settings = nullptr;
  if (m_host && IsWindow(m_host)) DestroyWindow(m_host);
}

IKsTabControl& KS3_ComponentTabs::Required() const {
  if (!m_control) throw VelComError(E_POINTER, ks::IidOf<IKsTabControl>());
  return *m_control.Get();
}

KS3_ComponentTabWindow* KS3_ComponentTabs::CreateTabWindow(const WCHAR* name) {
  LONGLONG strip = 0;
  Required().get_hWnd(&strip);
  // The list owns the window and the caller gets a plain pointer. Growing the list moves only the
  // unique_ptr, so pointers given out earlier stay valid.
  m_windows.push_back(std::make_unique<KS3_ComponentTabWindow>(m_app, m_control.Get(), reinterpret_cast<HWND>(strip),
                                                                name));
  return m_windows.back().get();
}

// Visits the items from left to right until `visit` returns false, and then returns false itself.
// An item that cannot be fetched is skipped without shifting the later indices, and a Tag that is
// not VT_I4 arrives as an empty id.
bool KS3_ComponentTabs::EachItem(
    const std::function<bool(LONG index, IKsTabItem& item, std::optional<int> componentId)>& visit) {
  IKsTabControl& control = Required();
  LONG count = 0;
  control.get_ItemCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsTabItem> item;
    if (FAILED(control.get_Item(i, item.Put()))) continue;
    ks::Variant tag;
    item->get_Tag(&tag);
    if (!visit(i, *item.Get(), tag.vt == VT_I4 ? std::optional<int>(tag.lVal) : std::nullopt)) return false;
  }
  return true;
}

void KS3_ComponentTabs::SelectTab(int value, bool byIndex) {
  EachItem([&](LONG index, IKsTabItem& item, std::optional<int> componentId) {
    // An empty id differs from every value, so a tab without a component is never chosen by id.
    // When nothing matches, the selection stays as it was.
    if (byIndex ? index != value : componentId != value) return true;
    item.put_Selected(VARIANT_TRUE);
    return false;  // the first such tab
  });
}

void KS3_ComponentTabs::MarkHomeTab() {
  EachItem([&](LONG, IKsTabItem& item, std::optional<int> componentId) {
    const KS3_Component* entry = componentId ? m_app->FindComponent(*componentId) : nullptr;
    // A tab without a known component is not home and so can be closed.
    const bool home = entry && entry->GetName() == u"Home";
    item.put_Closable(home ? VARIANT_FALSE : VARIANT_TRUE);
    return true;
  });
}

int KS3_ComponentTabs::Margin(LONG set, LONG side) {
  // Stays 0 if the control does not give the margin.
  LONG pixels = 0;
  Required().get_Margin(set, side, &pixels);
  return static_cast<int>(pixels);
}

int KS3_ComponentTabs::GetHeaderHeight() {
  int height = 0;
  // Adds six margins, top and bottom of three sets, among them the 3 that the constructor puts
  // above the header.
  for (LONG set : {kKsTabMarginHeader, kKsTabMarginButton, kKsTabMarginClient})
    height += Margin(set, kKsTabSideTop) + Margin(set, kKsTabSideBottom);
  return height;
}

int KS3_ComponentTabs::GetHeaderMargins() {
  // Only the header's own sides count; the 8 on each side of a button are not in this sum.
  return Margin(kKsTabMarginHeader, kKsTabSideLeft) + Margin(kKsTabMarginHeader, kKsTabSideRight);
}

void KS3_ComponentTabs::HookEvents() {
  // A set m_point means the events are already hooked, so a second call does not subscribe twice.
  if (!m_control || m_point) return;
  ks::ComPtr<IConnectionPointContainer> points;
  if (FAILED(m_control.As(std::addressof(points))) ||
      FAILED(points->FindConnectionPoint(ks::IidOf<_DKsTabControlEvents>(), m_point.Put())))
    return;
  m_sink = ks::MakeComObject<KS3_TabEventSink>(this);
  // Without a subscription there is no cookie, so m_point is cleared to keep UnhookEvents from
  // calling Unadvise.
  if (FAILED(m_point->Advise(static_cast<IDispatch*>(m_sink.Get()), &m_cookie))) m_point = nullptr;
}

void KS3_ComponentTabs::UnhookEvents() {
  if (m_point) m_point->Unadvise(m_cookie);
  m_point = nullptr;
  if (m_sink) m_sink->Forget();
  m_sink = nullptr;
}

void KS3_ComponentTabs::OnSelectedChanged(IDispatch* item) {
  // The Tag is read by name, as any host of the tab control reads it.
  LPOLESTR name = const_cast<LPOLESTR>(u"Tag");
  DISPID tagId = DISPID_UNKNOWN;
  if (!item || FAILED(item->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &tagId))) return;
  ks::Variant tag;
  DISPPARAMS none{};
  if (FAILED(item->Invoke(tagId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &tag, nullptr, nullptr)))
    return;
  // An empty Tag, or one that is no integer, names no component.
  if (tag.vt != VT_I4) return;
  m_app->SwitchComponent(tag.lVal, false);
}

}  // namespace kestrane
