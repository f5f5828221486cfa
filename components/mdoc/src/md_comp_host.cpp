/*
 * Runs one document's viewer inside a small child window. Attach is the entry point: it sizes and
 * shows the window, has LoadComponent create and initialise the viewer component, then sends the
 * first member calls and notes the viewer's own window. After that the host passes on name, paths,
 * size, paint and activation, and a null m_component turns such calls into no-ops. The viewer
 * window can be lent to another parent with MoveViewerInto and comes back through RestoreViewer,
 * at the latest on activation. The event kinds add a receiver, made at construction but connected
 * only by HookEvents.
 */
#include "components/mdoc/src/md_comp_host.h"

#include "components/mdoc/mdoc_ids.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_viewer_events.h"
#include "components/mdoc/src/mdoc_component.h"
#include "components/mdoc/src/mdoc_texts.h"
#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"

namespace mdoc {

HostType HostTypeOfWorksheet(int worksheetType) {
  switch (worksheetType) {
    case 1:
    case 5:
    case 8: return kHost3D;
    case 2:
    case 3:
    case 4:
    case 6: return kHost2D;
    default: return kHostGeneric;
  }
}

// Only the hidden window is made here. LoadComponent needs GetProgID, which is pure virtual in
// this class, so the viewer has to wait for an Attach on the finished object.
KS_MDCompHost::KS_MDCompHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation)
    : m_hostApp(app), m_parentComponent(parent), m_mainFrame(mainFrame), m_automation(automation) {
  Create(app, kWindowTitle, parent, false);
  ShowWindow(GetHwnd(), SW_HIDE);
}

// The order matters: the parent stops notifying first, then the viewer goes, and only then the
// main frame and automation object it was initialised with. Moving the viewer into a local empties
// m_component before the release, so a paint or size call arriving meanwhile finds no viewer.
KS_MDCompHost::~KS_MDCompHost() {
  if (m_parentComponent) m_parentComponent->RemoveObserver(this);
  ks::ComPtr<IKS_ComponentPrivate> component = std::move(m_component);
  component = nullptr;
  m_automation = nullptr;
  m_mainFrame = nullptr;
}

void KS_MDCompHost::Attach(LONG key, const WCHAR* uidText) {
  m_key = key;
  if (auto uid = ks::ParseGuid(ks::WView(uidText))) m_uid = *uid;
  // A host fills the component until its tab takes its window.
  RECT client{};
  if (m_parentComponent) GetClientRect(m_parentComponent->GetHwnd(), &client);
  MoveWindow(GetHwnd(), 0, 0, client.right, client.bottom, FALSE);
  ShowWindow(GetHwnd(), SW_SHOW);
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  if (m_parentComponent) m_parentComponent->AddObserver(this);
  // When this throws, the host stays registered as an observer with its window shown; the
  // destructor undoes the registration.
  LoadComponent();
  // The MoveWindow above came before there was a viewer to pass the size to, so the size is sent
  // again now.
  OnSize();
  if (!m_component) return;
  CallThroughContract(m_component.Get(), u"SetUID", uidText);
  CallThroughContract(m_component.Get(), u"New");
  const ks::Variant answer = CallThroughContract(m_component.Get(), u"GetViewerHostWnd");
  ks::Variant number;
  // An empty answer converts to 0 and leaves both window members null. The cast through uint32_t
  // stops sign extension on 64-bit: an lVal of -65536 becomes 0xFFFF0000, with the upper half
  // zero.
  if (SUCCEEDED(VariantChangeType(&number, &answer, 0, VT_I4))) {
    // The 32-bit answer names a window of this process, or none.
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(number.lVal)));
    if (window && IsWindow(window)) {
      m_viewerWindow = window;
      m_viewerParent = GetParent(window);
    }
  }
}

void KS_MDCompHost::LoadComponent() {
  const WCHAR* progId = GetProgID();
  CLSID clsid{};
  ks::ComPtr<IUnknown> object;
  if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), object.PutVoid())) || !object)
    throw VelError(MDocFormat(kTextViewerNotCreatable, progId).c_str());
  ks::ComPtr<IKS_ComponentPrivate> component;
  if (FAILED(object->QueryInterface(IID_IKS_ComponentPrivate, component.PutVoid())) || !component)
    throw VelError(MDocFormat(kTextViewerNoContract, progId).c_str());
  // The window travels as an untyped address, so it is first converted to VelWinBase, the base
  // whose address the viewer is given. m_component is set only after Initialize, anchoring and
  // showing, which keeps OnSize and OnDraw from reaching a half-started viewer.
  component->Initialize(reinterpret_cast<LONG*>(m_hostApp), reinterpret_cast<LONG*>(static_cast<VelWinBase*>(this)),
                        m_mainFrame.Get(), m_automation.Get());
  component->WindowAnchor(15, 0);
  component->WindowShow(SW_SHOW);
  m_component = component;
  if (m_parentComponent) SetWorkspacePathName(m_parentComponent->GetCurrentFileText().c_str());
}

GUID KS_MDCompHost::NewUID() {
  GUID fresh{};
  if (FAILED(CoCreateGuid(&fresh))) return m_uid;
  m_uid = fresh;
  if (m_component) CallThroughContract(m_component.Get(), u"SetUID", GuidText(m_uid).c_str());
  return m_uid;
}

void KS_MDCompHost::SetName(const WCHAR* name) {
  // Kept even without a viewer, because the manager's FindByName searches this text.
  m_name = ks::wstring(ks::WView(name));
  if (m_component) CallThroughContract(m_component.Get(), u"SetName", m_name.c_str());
}

void KS_MDCompHost::SetWorkspacePathName(const WCHAR* path) {
  if (m_component) CallThroughContract(m_component.Get(), u"SetWorkspacePathName", path ? path : u"");
}

void KS_MDCompHost::SetWorkingFolder(const WCHAR* folder) {
  if (m_component)
    CallThroughContract(m_component.Get(), u"SetWorkingFolder", QuotedPath(ks::WView(folder)).c_str());
}

ks::ComPtr<IDispatch> KS_MDCompHost::GetControl() {
  ks::ComPtr<IDispatch> control;
  if (!m_component) return control;
  const ks::Variant answer = CallThroughContract(m_component.Get(), u"GetControl");
  // An answer of another variant type counts as no control.
  if (answer.vt == VT_DISPATCH && answer.pdispVal) control = answer.pdispVal;
  return control;
}

void KS_MDCompHost::DemandLoad() {
  if (m_component) CallThroughContract(m_component.Get(), u"DemandLoad");
}

// m_viewerParent is left as it was, since RestoreViewer needs it to find the way back.
void KS_MDCompHost::MoveViewerInto(HWND window) {
  if (!m_component || !m_viewerWindow || !IsWindow(m_viewerWindow) || !window) return;
  RECT client{};
  GetClientRect(window, &client);
  SetParent(m_viewerWindow, window);
  SetWindowPos(m_viewerWindow, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOREDRAW);
}

void KS_MDCompHost::RestoreViewer() {
  if (!m_component || !m_viewerWindow || !IsWindow(m_viewerWindow) || !m_viewerParent) return;
  // A viewer still in its place is left alone, so Activate can call this each time without a
  // needless layout.
  if (GetParent(m_viewerWindow) == m_viewerParent) return;
  SetParent(m_viewerWindow, m_viewerParent);
  RECT client{};
  GetClientRect(m_viewerParent, &client);
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW;
  // Setting a window to the size it already has brings no size change. With a client area of 800
  // by 600 the parent goes to 1 by 1 and then to 800 by 600, which does. The client size must
  // therefore be read before the shrink.
  SetWindowPos(m_viewerParent, nullptr, 0, 0, 1, 1, flags);
  SetWindowPos(m_viewerParent, nullptr, 0, 0, client.right, client.bottom, flags);
}

void KS_MDCompHost::Activate(bool active) {
  if (!m_component) return;
  // The window returns to its own parent before the viewer is told that it is active.
  if (active) RestoreViewer();
  m_component->WindowActivate(active ? VARIANT_TRUE : VARIANT_FALSE);
}

void KS_MDCompHost::ShowParent(int nCmdShow) {
  if (!m_parentComponent) return;
  ShowWindow(m_parentComponent->GetHwnd(), nCmdShow);
  InvalidateRect(m_parentComponent->GetHwnd(), nullptr, TRUE);
}

void KS_MDCompHost::OnDraw(HDC dc) {
  if (m_component) m_component->WindowDraw(dc);
}

void KS_MDCompHost::OnSize() {
  VelChildWindow::OnSize();
  if (!m_component) return;
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  m_component->WindowResize(client.right, client.bottom);
}

KS_MDEventHost::KS_MDEventHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation)
    : KS_MDCompHost(app, parent, mainFrame, automation) {}

KS_MDEventHost::~KS_MDEventHost() {
  // This runs before the base destructor, so the receiver is disconnected while the viewer
  // component is still held. The call resolves to this class's version, as virtual calls in a
  // destructor do.
  UnhookEvents();
  m_receiver = nullptr;
}

void KS_MDEventHost::MakeReceiver(bool threeD) { m_receiver = ks::MakeComObject<ViewerEventReceiver>(this, threeD); }

void KS_MDEventHost::HookEvents() {
  if (!m_receiver) return;
  // The control is fetched anew for each connection, and this reference lasts only for the call.
  ks::ComPtr<IDispatch> control = GetControl();
  m_receiver->Connect(control.Get());
}

void KS_MDEventHost::UnhookEvents() {
  if (m_receiver) m_receiver->Disconnect();
}

KS_MD3DHost::KS_MD3DHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation)
    : KS_MDEventHost(app, parent, mainFrame, automation) {
  MakeReceiver(true);
}

const WCHAR* KS_MD3DHost::GetProgID() const { return kViewer3DProgId; }

KS_MD2DHost::KS_MD2DHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation)
    : KS_MDEventHost(app, parent, mainFrame, automation) {
  MakeReceiver(false);
}

const WCHAR* KS_MD2DHost::GetProgID() const { return kViewer2DProgId; }

const WCHAR* KS_MDGenHost::GetProgID() const { return kGenViewerProgId; }

}  // namespace mdoc
