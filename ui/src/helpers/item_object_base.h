// What the library's item objects share (the 3D part, markup and
// reference-frame items, the 2D markup and drawing items): the COM face with
// a connection point for their events (which they never fire),
// IProvideClassInfo2 without type information, error info for the default
// interface only, and the guard that turns a raised error into its HRESULT
// (another exception into E_FAIL).
//
//   class Ksui3DPartItem final : public ItemObjectBase<Ksui3DPartItem, IKsui3DPartItem, _IKsui3DPartItemEvents> {...};
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "utility/vel_com_error.h"

namespace ksui {

template <class Derived, class Interface, class Events>
class ItemObjectBase : public ks::ComObject<Derived, ks::Dual<Interface>, ks::ConnectionPointContainerImpl,
                                            IProvideClassInfo2, ISupportErrorInfo> {
 public:
  static constexpr bool kAggregatable = true;
  using DefaultInterface = Interface;

  ItemObjectBase() { this->AddConnectionPoint(ks::IidOf<Events>()); }

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override {
    if (!guid) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
    *guid = ks::IidOf<Events>();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == ks::IidOf<Interface>() ? S_OK : S_FALSE;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<IProvideClassInfo>()) return E_NOINTERFACE;
    *ppv = static_cast<IProvideClassInfo*>(static_cast<IProvideClassInfo2*>(this));
    this->AddRef();
    return S_OK;
  }

 protected:
  template <class Body>
  static HRESULT Guarded(Body&& body) {
    try {
      return body();
    } catch (const VelComError& error) {
      return error.Error();
    } catch (...) {
      return E_FAIL;
    }
  }
  // `pointer` asked for I: its failure unchanged, E_NOINTERFACE without one.
  template <class I>
  static HRESULT Query(IUnknown* pointer, ks::ComPtr<I>& out) {
    const HRESULT hr = pointer->QueryInterface(ks::IidOf<I>(), out.PutVoid());
    if (FAILED(hr) || !out) return FAILED(hr) ? hr : E_NOINTERFACE;
    return S_OK;
  }
};

}  // namespace ksui
