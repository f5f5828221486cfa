/*
 * Shows the open documents as tabs in an ActiveX tab strip and turns clicks on them into calls on
 * the component. Create builds the strip inside an ATL host window and connects the event sink; if
 * that fails, m_control stays null and the tab methods do nothing. Each tab carries its host's key
 * in its tag, and that key, not a pointer or an index, links a tab with its document. Selecting a
 * tab ends in ActivateDocument, and a right click opens a menu whose command goes through
 * RunCommand. UnhookEvents cuts the sink off before the window goes.
 */
#include "components/mdoc/src/md_doc_tabs.h"

#include <functional>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/mdoc_component.h"
#include "components/mdoc/src/mdoc_texts.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/event_sink.h"
#include "platform/com/variant.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "utility/ui/vel_message_dlg.h"

namespace mdoc {

// The strip's events: SelectedChanged(item) and MouseUp(button, shift, x, y).
class KS_MDTabEventSink final : public ks::EventSink<KS_MDTabEventSink, _DKsTabControlEvents> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KS_MDTabEventSink(KS_MDDocTabs* tabs) : m_tabs(tabs) {}
  // The sink is reference counted and may outlive the tab window if the strip still holds it.
  // After this call its events end in OnEvent's first test.
  void Forget() { m_tabs = nullptr; }

  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    if (!m_tabs || !params) return S_OK;
    // The count is tested before rgvarg[0] is read, as an event without arguments has no such
    // element. Events of another shape are ignored, still with S_OK.
    if (id == kKsTabEventSelectedChanged && params->cArgs == 1 && params->rgvarg[0].vt == VT_DISPATCH) {
      m_tabs->OnSelectedChanged(params->rgvarg[0].pdispVal);
    } else if (id == kKsTabEventMouseUp && params->cArgs == 4) {
      m_tabs->OnMouseUp(ks::EventArgument(*params, 0, VT_I2).iVal, ks::EventArgument(*params, 1, VT_I2).iVal,
                        ks::EventArgument(*params, 2, VT_I4).lVal, ks::EventArgument(*params, 3, VT_I4).lVal);
    }
    return S_OK;
  }

 private:
  KS_MDDocTabs* m_tabs;
};

namespace {

// The key a tab item's tag holds; 0 for none.
LONG KeyOf(IKsTabItem& item) {
  ks::Variant tag;
  item.get_Tag(&tag);
  // AddTab writes the tag as VT_I4. Host keys start at 1, which leaves 0 free to mean a tab
  // without a document.
  return tag.vt == VT_I4 ? tag.lVal : 0;
}

// Each tab in order until `visit` answers false.
void EachItem(IKsTabControl* control, const std::function<bool(LONG index, IKsTabItem& item)>& visit) {
  if (!control) return;
  // The count is read once, so a visitor must not insert or remove tabs. A tab that cannot be
  // fetched is skipped, but the later ones keep their true strip index.
  LONG count = 0;
  control->get_ItemCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsTabItem> item;
    if (FAILED(control->get_Item(i, item.Put())) || !item) continue;
    if (!visit(i, *item.Get())) return;
  }
}

}  // namespace

KS_MDDocTabs::KS_MDDocTabs(VelApp* app, KS_MDocComponent* parent) : m_component(parent) {
  // The base class is named because this class's own Create hides the inherited one. The strip
  // itself is built there, not here.
  VelChildWindow::Create(app, kWindowTitle, parent, false);
  ShowWindow(GetHwnd(), SW_HIDE);
}

KS_MDDocTabs::~KS_MDDocTabs() {
  // Events stop first, then the control references are released, and only then is the window that
  // hosts the control destroyed. It may already be gone by then, hence the IsWindow test.
  UnhookEvents();
  if (m_component) m_component->RemoveObserver(this);
  m_control = nullptr;
  m_settings = nullptr;
  if (m_controlWindow && IsWindow(m_controlWindow)) DestroyWindow(m_controlWindow);
}

void KS_MDDocTabs::Create() {
  Anchor(VelAnchor::kLeft | VelAnchor::kRight | VelAnchor::kTop | VelAnchor::kBottom, 0);
  if (m_component) {
    m_component->AddObserver(this);
    RECT client{};
    GetClientRect(m_component->GetHwnd(), &client);
    MoveWindow(GetHwnd(), 0, 0, client.right, client.bottom, FALSE);
  }
  try {
    // The settings object is optional: if it cannot be made, m_settings stays null and the strip
    // is built without the colour.
    CoCreateInstance(CLSID_KsTabGlobalSettings, nullptr, CLSCTX_ALL, ks::IidOf<IKsTabGlobalSettings>(),
                     m_settings.PutVoid());
    if (m_settings) m_settings->put_Color(kFaceColorEntry, kFaceColor);
    m_controlWindow =
        CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 1, 1,
                        GetHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHostId)), nullptr, nullptr);
    ks::ComPtr<IUnknown> hostObject;
    ks::ComPtr<IAxWinHostWindow> host;
    // This throw, like those of VelCheck, is caught at the end of this function and does not reach
    // the caller.
    if (!m_controlWindow || FAILED(AtlAxGetHost(m_controlWindow, hostObject.Put())) ||
        FAILED(hostObject.As(std::addressof(host))))
      throw VelComError(E_FAIL);
    // The control has to exist in the host window before QueryControl can give its interface.
    VelCheck(host->CreateControl(kKsTabStripName, m_controlWindow, nullptr), ks::IidOf<IAxWinHostWindow>());
    VelCheck(host->QueryControl(ks::IidOf<IKsTabControl>(), m_control.PutVoid()), ks::IidOf<IKsTabControl>());
    // The look: a thin header margin, roomy buttons, the client area flush.
    m_control->put_Margin(kKsTabMarginHeader, kKsTabSideTop, 2);
    m_control->put_Margin(kKsTabMarginButton, kKsTabSideLeft, 8);
    m_control->put_Margin(kKsTabMarginButton, kKsTabSideRight, 8);
    m_control->put_Enabled(VARIANT_TRUE);
    ShowWindow(m_controlWindow, SW_SHOW);
    // The host window was made 1 by 1; this stretches it over the client area.
    OnSize();
    // Connected last, so nothing the strip raises while being set up reaches the component.
    HookEvents();
  } catch (...) {
    // The component goes on with an empty tab window.
    m_control = nullptr;
  }
  ShowWindow(GetHwnd(), SW_SHOW);
  RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void KS_MDDocTabs::HookEvents() {
  // A non-null m_point means connected, so a second call does not advise twice. A failed Advise
  // clears it again, which lets a later call retry.
  if (!m_control || m_point) return;
  ks::ComPtr<IConnectionPointContainer> points;
  if (FAILED(m_control.As(std::addressof(points))) ||
      FAILED(points->FindConnectionPoint(ks::IidOf<_DKsTabControlEvents>(), m_point.Put())))
    return;
  m_sink = ks::MakeComObject<KS_MDTabEventSink>(this);
  if (FAILED(m_point->Advise(static_cast<IDispatch*>(m_sink.Get()), &m_cookie))) m_point = nullptr;
}

void KS_MDDocTabs::UnhookEvents() {
  // The cookie is valid only together with m_point. Forget follows for the case that the strip
  // keeps a reference to the sink.
  if (m_point) m_point->Unadvise(m_cookie);
  m_point = nullptr;
  if (m_sink) m_sink->Forget();
  m_sink = nullptr;
}

void KS_MDDocTabs::AddTab(KS_MDCompHost* host, const WCHAR* caption) {
  // One tab per host: a key already in the strip is left as it is.
  if (!m_control || !host || FindTabIndex(host->GetKey()) >= 0) return;
  LONGLONG strip = 0;
  m_control->get_hWnd(&strip);
  // The host's window lives in the strip, which shows and sizes it.
  if (HWND stripWindow = reinterpret_cast<HWND>(strip); stripWindow && GetParent(host->GetHwnd()) != stripWindow) {
    // From here on the strip sizes the host, so the component must no longer do so as its
    // observer.
    if (m_component) m_component->RemoveObserver(host);
    SetParent(host->GetHwnd(), stripWindow);
  }
  // The count serves as the insert position, which appends: with three tabs, at 0 to 2, the new
  // one goes to 3.
  LONG count = 0;
  m_control->get_ItemCount(&count);
  ks::ComPtr<IKsTabItem> item;
  if (FAILED(m_control->InsertItem(count, ks::Bstr(caption ? caption : u"").Get(),
                                   reinterpret_cast<LONGLONG>(host->GetHwnd()), -1, item.Put())) ||
      !item)
    return;
  // The cast gives the VT_I4 that KeyOf expects. If the strip reports a selection during
  // InsertItem, the tag is not there yet, and OnSelectedChanged ignores the tab.
  item->put_Tag(ks::Variant(static_cast<int32_t>(host->GetKey())));
  item->put_Closable(VARIANT_FALSE);
}

// Answers the index the tab had, or -1 when there was none. An index of 0 or more also proves that
// m_control is set, since FindTabIndex searches through it. The host itself stays with the
// manager.
int KS_MDDocTabs::RemoveTab(LONG key) {
  const int index = FindTabIndex(key);
  if (index >= 0) m_control->RemoveItem(index);
  return index;
}

void KS_MDDocTabs::SelectTab(LONG key) {
  const int index = FindTabIndex(key);
  if (index < 0) return;
  ks::ComPtr<IKsTabItem> item;
  // If the strip answers with SelectedChanged, the document is activated on the same path as after
  // a click.
  if (SUCCEEDED(m_control->get_Item(index, item.Put())) && item) item->put_Selected(VARIANT_TRUE);
}

void KS_MDDocTabs::RenameTab(LONG key, const WCHAR* caption) {
  const int index = FindTabIndex(key);
  if (index < 0) return;
  ks::ComPtr<IKsTabItem> item;
  if (SUCCEEDED(m_control->get_Item(index, item.Put())) && item)
    item->put_Caption(ks::Bstr(caption ? caption : u"").Get());
}

void KS_MDDocTabs::RemoveAllTabs() {
  if (m_control) m_control->RemoveAllItems();
}

// The order of names becomes the tab order. A name without a host is skipped, and a repeated one
// gives a single tab, because AddTab refuses the second.
void KS_MDDocTabs::RebuildTabs(const std::vector<ks::wstring>& names, IWorkspace* workspace) {
  RemoveAllTabs();
  KS_MDCompHostMgr* hosts = m_component ? m_component->GetHostManager() : nullptr;
  if (!hosts) return;
  for (const ks::wstring& name : names) {
    KS_MDCompHost* host = hosts->FindByName(name.c_str());
    if (!host) continue;
    // The host's name is the fallback. The worksheet, found by UID, may have been renamed since: a
    // host named "Part1" whose worksheet is now "Lid" is found as "Part1" but gets a tab reading
    // "Lid".
    ks::wstring caption = host->GetName();
    ks::ComPtr<IWorksheet> worksheet;
    ks::Bstr current;
    if (workspace && SUCCEEDED(workspace->GetWorksheet(ks::Bstr(GuidText(host->GetUID())).Get(), worksheet.Put())) &&
        worksheet && SUCCEEDED(worksheet->get_Name(current.Out())) && current.Get())
      caption = ks::wstring(ks::BstrView(current.Get()));
    AddTab(host, caption.c_str());
  }
}

// Indexes shift whenever a tab is inserted or removed, so the answer holds only until the next
// change. It is -1 when no tab has the key or there is no strip.
int KS_MDDocTabs::FindTabIndex(LONG key) {
  int found = -1;
  EachItem(m_control.Get(), [&](LONG index, IKsTabItem& item) {
    if (KeyOf(item) == key) found = static_cast<int>(index);
    return true;  // with duplicates the last one wins
  });
  return found;
}

LONG KS_MDDocTabs::KeyAt(LONG index) {
  ks::ComPtr<IKsTabItem> item;
  if (!m_control || FAILED(m_control->get_Item(index, item.Put())) || !item) return 0;
  return KeyOf(*item.Get());
}

std::vector<ks::wstring> KS_MDDocTabs::Captions() {
  std::vector<ks::wstring> captions;
  EachItem(m_control.Get(), [&](LONG, IKsTabItem& item) {
    ks::Bstr caption;
    item.get_Caption(caption.Out());
    // A null caption still adds an empty entry, so the later captions do not move up.
    captions.emplace_back(caption.Get() ? ks::BstrView(caption.Get()) : ks::wstring_view());
    return true;
  });
  return captions;
}

void KS_MDDocTabs::OnSelectedChanged(IDispatch* item) {
  ks::ComPtr<IKsTabItem> tab;
  if (!m_component || !item || FAILED(item->QueryInterface(ks::IidOf<IKsTabItem>(), tab.PutVoid())) || !tab) return;
  if (const LONG key = KeyOf(*tab.Get())) m_component->ActivateDocument(key);
  // The Office picture dialog over the new document comes with the Office insertion.
}

void KS_MDDocTabs::OnMouseUp(SHORT button, SHORT, LONG x, LONG y) {
  if (button != 2 || !m_control) return;
  ks::ComPtr<IKsTabItem> item;
  // The menu belongs to the tab under the pointer, which need not be the selected one. A click
  // beside the tabs opens nothing.
  if (FAILED(m_control->HitTest(x, y, item.Put())) || !item) return;
  if (const LONG key = KeyOf(*item.Get())) ShowTabMenu(key);
}

void KS_MDDocTabs::ShowTabMenu(LONG key) {
  UINT command = 0;
  if (HMENU menu = LoadMenuW(static_cast<HINSTANCE>(MDocResources()), MAKEINTRESOURCEW(kMenu))) {
    // Where the pointer is: the right click that asked for the menu.
    POINT at{};
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending WM_COMMAND; a
    // dismissed menu returns 0. The popup is the first submenu of the loaded resource, which is
    // freed after the choice.
    command = static_cast<UINT>(
        TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, GetHwnd(), nullptr));
    DestroyMenu(menu);
  }
  RunCommand(command, key);
}

void KS_MDDocTabs::RunCommand(UINT command, LONG key) {
  KS_MDocComponent* component = m_component;
  if (!component) return;
  // A document closed while its menu was open takes its commands with it.
  KS_MDCompHostMgr* hosts = component->GetHostManager();
  const bool hostStands = hosts && hosts->FindByKey(key);
  // Errors end here in a message box. The call comes from the strip's event through the sink, and
  // a C++ exception must not cross a COM call.
  try {
    if (hostStands) {
      switch (command) {
        case kAddDocument:
          // AddDocumentWithDialog takes no key, so the clicked document is made the active one
          // first.
          component->ActivateDocument(key);
          component->AddDocumentWithDialog();
          break;
        case kCloseWorkspace:
          // The workspace closes only if the question about unsaved changes is answered with true;
          // otherwise it stays as it is.
          if (component->QuerySaveChanges(component->GetHwnd())) component->CloseOpenWorkspace();
          break;
        case kRename: component->RenameDocument(key); break;
        case kReorder: component->ReorderDocuments(key); break;
        case kRemove: component->RemoveDocument(key, true); break;
        case kNew2D: component->NewDocument2D(); break;
        case kNew3D: component->NewDocument3D(); break;
        default: break;
      }
    }
  } catch (const VelError& error) {
    VelMessageDlg(this, error.GetMessage(), MDocText(kTextErrorTitle).c_str(), error.GetDetails(),
                  MB_ICONERROR | MB_SETFOREGROUND)
        .DoModal();
  } catch (...) {
    VelMessageDlg(this, MDocText(kTextCommandFailed).c_str(), MDocText(kTextErrorTitle).c_str(),
                  static_cast<const WCHAR*>(nullptr), MB_ICONERROR | MB_SETFOREGROUND)
        .DoModal();
  }
  // Runs after success, after an error and after a dismissed menu alike, since a failed command
  // may have changed part of the documents. Only the local component pointer is used from here,
  // not this object's members.
  component->NotifyInterface();
  component->LayOutChildren();
  if (HWND window = component->GetHwnd()) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void KS_MDDocTabs::OnSize() {
  VelChildWindow::OnSize();
  // Null until Create has made the strip's window, so earlier size changes reach only the base
  // class.
  if (m_controlWindow) {
    RECT client{};
    GetClientRect(GetHwnd(), &client);
    MoveWindow(m_controlWindow, 0, 0, client.right, client.bottom, FALSE);
  }
}

}  // namespace mdoc
