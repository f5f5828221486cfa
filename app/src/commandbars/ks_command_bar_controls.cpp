/*
 * Builds and keeps the wrappers for a kit collection of controls. Make stores the links and calls
 * Fill, which walks the kit's items and passes each through Wrap; Add makes a control in the kit
 * first and then sends it the same way. Each wrapper is recorded twice: counted in the base
 * collection that clients enumerate, and as a plain pointer in m_wrappers, which serves FindById
 * and the Forget calls.
 */
#include "app/src/commandbars/ks_command_bar_controls.h"

#include "app/kestrane_cmdid.h"
#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/commandbars/ks_command_bar_control.h"
#include "platform/com/com_guard.h"
#include "platform/ui/kit/icommand_bars.h"
#include "utility/vel_com_error.h"

namespace kestrane {
namespace {

// Accepts whatever VariantChangeType can turn into a 32-bit integer: the text "12" gives 12 and an
// empty variant gives 0. An omitted argument (VT_ERROR) does not convert and gives false.
bool ControlsArgumentAsLong(const VARIANT& value, LONG* out) {
  ks::Variant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4))) return false;
  *out = converted.lVal;
  return true;
}

}  // namespace

// Runs before the base class drops its references, so the plain pointers are still valid here.
// Wrappers held by clients live on with a null collection.
KSCommandBarControls::~KSCommandBarControls() {
  for (KSCommandBarControl* wrapper : m_wrappers) wrapper->Forget();
}

ks::ComPtr<KSCommandBarControls> KSCommandBarControls::Make(KS3_App* app, KSCommandBar* owner,
                                                            IKSCommandBarControl* parent, IDispatch* kitControls) {
  ks::ComPtr<KSCommandBarControls> made = ks::MakeComObject<KSCommandBarControls>();
  made->m_app = app;
  made->m_owner = owner;
  made->m_parent = parent;
  made->m_kit = kitControls;
  made->Fill();
  return made;
}

// The old wrappers are told first, because RemoveAll may release the last reference to them and
// leave m_wrappers pointing at freed objects.
void KSCommandBarControls::Fill() {
  for (KSCommandBarControl* wrapper : m_wrappers) wrapper->Forget();
  m_wrappers.clear();
  RemoveAll();
  LONG count = 0;
  if (!m_kit || !KitGetLong(m_kit.Get(), kControlsCount, &count)) return;
  // The kit counts from 1. Skipped items leave no gap: for a button, a combo box and a popup the
  // popup is item 3 in the kit but item 2 here.
  for (LONG i = 1; i <= count; ++i) {
    ks::Variant item;
    if (FAILED(KitInvoke(m_kit.Get(), kControlsItem, DISPATCH_PROPERTYGET, {ks::Variant(static_cast<int32_t>(i))},
                         &item)) ||
        item.vt != VT_DISPATCH)
      continue;
    ks::ComPtr<IKSCommandBarControl> wrapper;
    if (SUCCEEDED(Wrap(item.pdispVal, wrapper.Put())) && wrapper) Append(wrapper);
  }
}

// Another kind of control leaves the wrapper null and still returns S_OK, so callers must test the
// pointer. The reference of `made` passes to the caller; m_wrappers adds none.
HRESULT KSCommandBarControls::Wrap(IDispatch* kitControl, IKSCommandBarControl** wrapper) {
  *wrapper = nullptr;
  ks::ComPtr<IDispatch> common, button, popup;
  kitControl->QueryInterface(ks::IidOf<ICommandBarControl>(), common.PutVoid());
  if (SUCCEEDED(kitControl->QueryInterface(ks::IidOf<ICommandBarButton>(), button.PutVoid()))) {
    ks::ComPtr<KSCommandBarButton> made = KSCommandBarButton::Wrap(this, common.Get(), button.Get());
    m_wrappers.push_back(made.Get());
    *wrapper = static_cast<IKSCommandBarControl*>(made.Detach());
  } else if (SUCCEEDED(kitControl->QueryInterface(ks::IidOf<ICommandBarPopup>(), popup.PutVoid()))) {
    ks::ComPtr<KSCommandBarPopup> made = KSCommandBarPopup::Wrap(this, common.Get(), popup.Get());
    m_wrappers.push_back(made.Get());
    *wrapper = static_cast<IKSCommandBarControl*>(made.Detach());
  }
  return S_OK;
}

// A popup's own bar is searched before the next sibling: with popup 10 holding control 30,
// followed by a button 30, the one inside the popup is found. Asking for SubBar may create
// wrappers along the way. The result carries no reference of its own.
IKSCommandBarControl* KSCommandBarControls::FindById(LONG id) {
  for (KSCommandBarControl* wrapper : m_wrappers) {
    if (wrapper->KitId() == id) return wrapper->Face();
    if (KSCommandBar* sub = wrapper->SubBar())
      if (KSCommandBarControls* inner = sub->ControlList())
        if (IKSCommandBarControl* found = inner->FindById(id)) return found;
  }
  return nullptr;
}

HRESULT KSCommandBarControls::get_Application(IDispatch** application) {
  return CommandBarsApplication(m_app, application);
}

HRESULT KSCommandBarControls::get_Parent(IKSCommandBarControl** control) {
  if (!control) return E_INVALIDARG;
  *control = m_parent.Get();
  if (*control) (*control)->AddRef();
  return S_OK;
}

HRESULT KSCommandBarControls::Add(VARIANT type, VARIANT id, VARIANT caption, VARIANT before,
                                  IKSCommandBarControl** control) {
  if (!control) return E_INVALIDARG;
  *control = nullptr;
  // A place of -1 goes to the kit when `before` is omitted or empty.
  LONG kind = 0, identifier = 0, place = -1;
  if (!ControlsArgumentAsLong(type, &kind) || !ControlsArgumentAsLong(id, &identifier)) return E_INVALIDARG;
  if ((kind != ksControlTypeButton && kind != ksControlTypePopup) || identifier > kCmdIdScriptMax)
    return E_INVALIDARG;
  if (before.vt != VT_ERROR && before.vt != VT_EMPTY && !ControlsArgumentAsLong(before, &place)) return E_INVALIDARG;
  ks::Variant text;
  if (caption.vt != VT_ERROR && caption.vt != VT_EMPTY && FAILED(VariantChangeType(&text, &caption, 0, VT_BSTR)))
    return E_INVALIDARG;
  // An omitted or empty caption leaves `text` unset, and the kit is then given an empty string.
  if (text.vt != VT_BSTR) text = ks::Variant(u"");
  // Tested after the arguments, so a bad argument gives E_INVALIDARG even without a kit
  // collection.
  if (!m_kit) return E_FAIL;
  try {
    ks::Variant made;
    VelCheck(KitCall(m_kit.Get(), kControlsAdd,
                     {ks::Variant(static_cast<int32_t>(kind)), ks::Variant(static_cast<int32_t>(identifier)), text,
                      ks::Variant(static_cast<int32_t>(place)), ks::Variant(false)},
                     &made));
    if (made.vt != VT_DISPATCH || !made.pdispVal) return E_FAIL;
    // The kit gives a new popup an id of its own: it takes the caller's after the add.
    if (kind == ksControlTypePopup)
      VelCheck(KitPut(made.pdispVal, kControlId, ks::Variant(static_cast<int32_t>(identifier))));
    ks::ComPtr<IKSCommandBarControl> wrapper;
    Wrap(made.pdispVal, wrapper.Put());
    if (!wrapper) return E_FAIL;
    if (FAILED(Append(wrapper))) return E_FAIL;
    *control = wrapper.Detach();
    return S_OK;
  } catch (const VelComError& error) {
    return error.Error();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kestrane
