/*
 * Carries the behaviour that button and popup wrappers share, mostly short calls on the kit's
 * control by dispatch id, with a default for a wrapper that has none. A wrapper keeps two kit
 * pointers: the common interface for the shared members, and the specific one for Style and a
 * popup's bar. The application is reached through the collection that made the wrapper, so once
 * that collection is gone a picture or icon can no longer be set on a kit control, while the plain
 * properties still work.
 */
#include "app/src/commandbars/ks_command_bar_control.h"

#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/commandbars/ks_command_bar_controls.h"
#include "app/src/commandbars/ks_command_bars.h"
#include "platform/com/com_guard.h"
#include "platform/ole/ole_picture.h"
#include "platform/ui/kit/icommand_bars.h"

namespace kestrane {

void KSCommandBarControl::Attach(KSCommandBarControls* collection, IDispatch* kit, IDispatch* specific) {
  m_collection = collection;
  m_kit = kit;
  m_specific = specific;
}

// Null after Forget; Application then falls back to the process's application inside
// CommandBarsApplication.
KS3_App* KSCommandBarControl::App() const { return m_collection ? m_collection->App() : nullptr; }

LONG KSCommandBarControl::KitId() const {
  LONG id = -1;
  if (m_kit) KitGetLong(m_kit.Get(), kControlId, &id);
  return id;
}

HRESULT KSCommandBarControl::Application(IDispatch** application) {
  return CommandBarsApplication(App(), application);
}

HRESULT KSCommandBarControl::GetFlag(DISPID id, VARIANT_BOOL* value) {
  if (!value) return E_INVALIDARG;
  *value = VARIANT_FALSE;
  if (m_kit) KitGetBool(m_kit.Get(), id, value);
  return S_OK;
}

// Any nonzero value counts as true, so a client that passes 1 sets the flag just as one that
// passes VARIANT_TRUE (-1) does.
HRESULT KSCommandBarControl::PutFlag(DISPID id, VARIANT_BOOL value) {
  if (m_kit) KitPut(m_kit.Get(), id, ks::Variant(value != VARIANT_FALSE));
  return S_OK;
}

HRESULT KSCommandBarControl::GetText(DISPID id, BSTR* text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  if (m_kit) KitGetText(m_kit.Get(), id, text);
  return S_OK;
}

HRESULT KSCommandBarControl::PutText(DISPID id, BSTR text) {
  if (m_kit) KitPut(m_kit.Get(), id, ks::Variant(text ? text : u""));
  return S_OK;
}

HRESULT KSCommandBarControl::GetLong(DISPID id, LONG* value) {
  if (!value) return E_INVALIDARG;
  *value = -1;
  if (m_kit) KitGetLong(m_kit.Get(), id, value);
  return S_OK;
}

// Builds a new collection on each call, so two calls give two objects with separate wrappers. The
// collection counts this control as its parent, but the control keeps no pointer to the
// collection, which avoids a cycle. It has no owning bar, so Parent of the controls inside it is
// null.
HRESULT KSCommandBarControl::Controls(IKSCommandBarControls** controls) {
  if (!controls) return E_INVALIDARG;
  *controls = nullptr;
  return ks::Guarded([&] {
    ks::ComPtr<IDispatch> kitControls;
    if (m_kit) kitControls.Attach(static_cast<IDispatch*>(KitGetObject(m_kit.Get(), kControlControls, IID_IDispatch)));
    ks::ComPtr<KSCommandBarControls> made = KSCommandBarControls::Make(App(), nullptr, Self(), kitControls.Get());
    *controls = made.Detach();
    return S_OK;
  });
}

// Null with S_OK when the wrapper has no collection, when the collection belongs to a control
// instead of a bar, or when the owning bar has gone.
HRESULT KSCommandBarControl::Parent(IKSCommandBar** bar) {
  if (!bar) return E_INVALIDARG;
  *bar = m_collection ? m_collection->Owner() : nullptr;
  if (*bar) (*bar)->AddRef();
  return S_OK;
}

HRESULT KSCommandBarControl::Type(LONG* type) {
  if (!type) return E_INVALIDARG;
  *type = Kind();
  return S_OK;
}

HRESULT KSCommandBarControl::Run(DISPID method) {
  if (m_kit) KitCall(m_kit.Get(), method, {});  // the kit's errors are the kit's
  return S_OK;
}

HRESULT KSCommandBarControl::GetStyle(DISPID id, LONG* style) {
  if (!style) return E_INVALIDARG;
  *style = 0;
  if (m_specific) KitGetLong(m_specific.Get(), id, style);
  return S_OK;
}

HRESULT KSCommandBarControl::PutStyle(DISPID id, LONG style) {
  if (m_specific) KitPut(m_specific.Get(), id, ks::Variant(static_cast<int32_t>(style)));
  return S_OK;
}

// Takes a picture object or a path to load one from. The argument is checked and the picture
// loaded before the kit control is looked at, so a bad argument fails even on a wrapper without
// one.
HRESULT KSCommandBarControl::Picture(const VARIANT& picture) {
  if (picture.vt != VT_DISPATCH && picture.vt != VT_BSTR) return E_INVALIDARG;
  ks::ComPtr<IPicture> image;
  if (picture.vt == VT_BSTR) {
    // Copied because OleLoadPicturePath takes a non-const path.
    ks::wstring path(ks::BstrView(picture.bstrVal));
    if (const HRESULT hr = OleLoadPicturePath(path.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), image.PutVoid());
        FAILED(hr))
      return hr;
  } else if (!picture.pdispVal ||
             FAILED(picture.pdispVal->QueryInterface(ks::IidOf<IPicture>(), image.PutVoid())) || !image) {
    return E_FAIL;
  }
  if (!m_kit) return S_OK;
  KSCommandBars* host = CommandBarsOf(App());
  if (!host) return E_FAIL;
  // `image` holds the picture until the call returns, which keeps the handle read from it valid.
  return ks::Guarded([&] { return host->SetControlPicture(KitId(), image.Get()) ? S_OK : E_FAIL; });
}

// The icon arrives as a handle in a LONG. It is widened with its sign, the way 32-bit handle
// values are extended on 64-bit Windows: -2 becomes 0xFFFFFFFFFFFFFFFE.
HRESULT KSCommandBarControl::Icon(LONG icon) {
  if (icon == 0) return E_INVALIDARG;
  if (!m_kit) return S_OK;
  KSCommandBars* host = CommandBarsOf(App());
  if (!host) return E_FAIL;
  return ks::Guarded([&] {
    return host->SetControlIcon(KitId(), reinterpret_cast<HICON>(static_cast<intptr_t>(icon))) ? S_OK : E_FAIL;
  });
}

ks::ComPtr<KSCommandBarButton> KSCommandBarButton::Wrap(KSCommandBarControls* collection, IDispatch* kit,
                                                        IDispatch* button) {
  ks::ComPtr<KSCommandBarButton> made = ks::MakeComObject<KSCommandBarButton>();
  made->Attach(collection, kit, button);
  return made;
}

// The button's own interface derives from IKSCommandBarControl, so the same object pointer serves
// for both.
HRESULT KSCommandBarButton::QueryOtherInterface(REFIID riid, void** ppv) {
  if (riid != ks::IidOf<IKSCommandBarControl>()) return E_NOINTERFACE;
  *ppv = static_cast<IKSCommandBarControl*>(this);
  AddRef();
  return S_OK;
}

ks::ComPtr<KSCommandBarPopup> KSCommandBarPopup::Wrap(KSCommandBarControls* collection, IDispatch* kit,
                                                      IDispatch* popup) {
  ks::ComPtr<KSCommandBarPopup> made = ks::MakeComObject<KSCommandBarPopup>();
  made->Attach(collection, kit, popup);
  return made;
}

// A client may still hold the sub-bar, whose pointer to this popup is not counted; without this
// call its Parent would dangle.
KSCommandBarPopup::~KSCommandBarPopup() {
  if (m_subBar) m_subBar->ForgetParent();
}

HRESULT KSCommandBarPopup::QueryOtherInterface(REFIID riid, void** ppv) {
  if (riid != ks::IidOf<IKSCommandBarControl>()) return E_NOINTERFACE;
  *ppv = static_cast<IKSCommandBarControl*>(this);
  AddRef();
  return S_OK;
}

// The wrapper is kept, so repeated calls give the same bar and its controls are collected once.
// When the kit gives no bar nothing is stored, and the next call asks again.
KSCommandBar* KSCommandBarPopup::SubBar() {
  if (!m_subBar && KitSpecific()) {
    ks::ComPtr<IDispatch> kitBar;
    kitBar.Attach(static_cast<IDispatch*>(KitGetObject(KitSpecific(), kPopupCommandBar, IID_IDispatch)));
    if (kitBar) m_subBar = KSCommandBar::Wrap(App(), this, kitBar.Get());
  }
  return m_subBar.Get();
}

HRESULT KSCommandBarPopup::get_CommandBar(IKSCommandBar** bar) {
  if (!bar) return E_INVALIDARG;
  *bar = nullptr;
  return ks::Guarded([&] {
    *bar = SubBar();
    if (*bar) (*bar)->AddRef();
    return S_OK;
  });
}

}  // namespace kestrane
