/*
 * Exposes one bar of the kit to automation clients. Name, visibility, id and width are read from
 * the kit's bar at the time of the call, while Controls and FindControl answer with this program's
 * own wrappers. Wrap builds a bar together with its controls collection; the bar counts the
 * collection, and the collection points back uncounted, so neither keeps the other alive in a
 * cycle.
 */
#include "app/src/commandbars/ks_command_bar.h"

#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks_command_bar_controls.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/com_guard.h"
#include "platform/ui/kit/icommand_bars.h"
#include "utility/ui/vel_app.h"

namespace kestrane {

// With no application from either source the answer is null and still S_OK, so a caller has to
// test the pointer as well as the result.
HRESULT CommandBarsApplication(KS3_App* app, IDispatch** application) {
  if (!application) return E_INVALIDARG;
  if (!app) app = dynamic_cast<KS3_App*>(VelApp::GetApp());
  *application = app ? app->GetApplicationDispatch() : nullptr;
  if (*application) (*application)->AddRef();
  return S_OK;
}

// A client may hold the collection longer than the bar, so the collection's uncounted back pointer
// is cleared here. A bar made by a client has no collection.
KSCommandBar::~KSCommandBar() {
  if (m_controls) m_controls->ForgetOwner();
}

ks::ComPtr<KSCommandBar> KSCommandBar::Wrap(KS3_App* app, IKSCommandBarControl* parent, IDispatch* kitBar) {
  ks::ComPtr<KSCommandBar> made = ks::MakeComObject<KSCommandBar>();
  made->m_app = app;
  made->m_parent = parent;
  made->m_kit = kitBar;
  ks::ComPtr<IDispatch> kitControls;
  if (kitBar) kitControls.Attach(static_cast<IDispatch*>(KitGetObject(kitBar, kBarControls, IID_IDispatch)));
  // Made even when there is no kit bar, then over no kit controls; get_Controls tests m_kit and
  // answers null in that case.
  made->m_controls = KSCommandBarControls::Make(app, made.Get(), nullptr, kitControls.Get());
  return made;
}

HRESULT KSCommandBar::get_Application(IDispatch** application) { return CommandBarsApplication(m_app, application); }

HRESULT KSCommandBar::get_BarId(LONG* id) {
  if (!id) return E_INVALIDARG;
  *id = 0;
  if (m_kit) KitGetLong(m_kit.Get(), kBarId, id);
  return S_OK;
}

HRESULT KSCommandBar::get_Controls(IKSCommandBarControls** controls) {
  if (!controls) return E_INVALIDARG;
  *controls = m_kit ? m_controls.Get() : nullptr;
  if (*controls) (*controls)->AddRef();
  return S_OK;
}

HRESULT KSCommandBar::get_Name(BSTR* name) {
  if (!name) return E_INVALIDARG;
  *name = nullptr;
  if (m_kit) KitGetText(m_kit.Get(), kBarTitle, name);
  return S_OK;
}

HRESULT KSCommandBar::put_Name(BSTR name) {
  // A null BSTR is the usual form of an empty string, so it is written as one.
  if (m_kit) KitPut(m_kit.Get(), kBarTitle, ks::Variant(name ? name : u""));
  return S_OK;
}

HRESULT KSCommandBar::get_Parent(IKSCommandBarControl** popup) {
  if (!popup) return E_INVALIDARG;
  *popup = m_parent;
  if (*popup) (*popup)->AddRef();
  return S_OK;
}

HRESULT KSCommandBar::get_Visible(VARIANT_BOOL* visible) {
  if (!visible) return E_INVALIDARG;
  *visible = VARIANT_FALSE;
  if (m_kit) KitGetBool(m_kit.Get(), kBarVisible, visible);
  return S_OK;
}

HRESULT KSCommandBar::put_Visible(VARIANT_BOOL visible) {
  if (m_kit) KitPut(m_kit.Get(), kBarVisible, ks::Variant(visible != VARIANT_FALSE));
  return S_OK;
}

HRESULT KSCommandBar::get_Width(LONG* width) {
  if (!width) return E_INVALIDARG;
  *width = 0;
  if (m_kit) KitGetLong(m_kit.Get(), kBarWidth, width);
  return S_OK;
}

HRESULT KSCommandBar::put_Width(LONG) { return E_NOTIMPL; }

// The kit searches, then its control is translated by id: if the kit finds a control with id 120,
// the first wrapper whose KitId is 120 is returned, with a reference for the caller. When no
// wrapper has that id the result is E_FAIL.
HRESULT KSCommandBar::FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                  IKSCommandBarControl** control) {
  if (!control) return E_INVALIDARG;
  *control = nullptr;
  if (!m_kit || !m_controls) return E_FAIL;
  return ks::Guarded([&] {
    ks::Variant found;
    if (FAILED(KitCall(m_kit.Get(), kBarFindControl,
                       {ks::Variant(type), ks::Variant(static_cast<int32_t>(id)), ks::Variant(visible),
                        ks::Variant(recursive)},
                       &found)) ||
        found.vt != VT_DISPATCH || !found.pdispVal)
      return E_FAIL;
    LONG kitId = 0;
    if (!KitGetLong(found.pdispVal, kControlId, &kitId)) return E_FAIL;
    // The bar's own wrappers answer, whatever `recursive` told the kit.
    *control = m_controls->FindById(kitId);
    if (!*control) return E_FAIL;
    (*control)->AddRef();
    return S_OK;
  });
}

}  // namespace kestrane
